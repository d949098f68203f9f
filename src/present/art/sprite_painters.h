#pragma once
// The painters behind draw_sprite, one family per file. Each draws into a w x h canvas whose
// coordinates are pixels, so every picture scales to whatever size is asked.
#include <cairo.h>

#include <string>
#include <vector>

#include "present/art/canvas.h"

namespace ac::present::art::sprites {

// Arena sets 1..5; layer 0 far (opaque sky and distant scenery, tiles left to right, so nothing
// on it that must be one of a kind, like a sun), 1 mid (transparent nearer scenery), 2 ground
// (opaque strip, its top edge is the floor line), 3 the far scene drawn once, sun and all.
void background(cairo_t* cr, int set, int layer, double w, double h);
void menu_background(cairo_t* cr, double w, double h);
// The menu's six backgrounds: 0 the main menu (menu_background), 1 the hero screen, 2 fusion,
// 3 summon, 4 wish, 5 the shop.
void menu_backdrop(cairo_t* cr, int k, double w, double h);
void map_background(cairo_t* cr, double w, double h);

// "gold", "gem", "ball", "ticket"; false for anything else.
bool currency_icon(cairo_t* cr, const std::string& what, double w, double h);
void fragment_icon(cairo_t* cr, int hero, double w, double h);
// The main menu's button icons ("heroes", "fusion", "wish", ...); false for other names.
bool menu_icon(cairo_t* cr, const std::string& what, double w, double h);
std::vector<std::string> menu_icon_names();
// Head-and-shoulders portraits on a framed backdrop.
void hero_portrait(cairo_t* cr, int hero, int level, double w, double h);
// A hero's round medal for the hero strip, by awakening level (0: not yet owned, in greys).
void hero_icon(cairo_t* cr, int hero, int level, double w, double h);
// Upgrade milestone k (1 to 5).
void milestone_icon(cairo_t* cr, int k, double w, double h);
void boss_portrait(cairo_t* cr, int k, double w, double h);

// "button", "panel", "btn_attack", ...; false for names it does not know.
bool ui_piece(cairo_t* cr, const std::string& what, double w, double h);
// Every ui piece name, without the "ui/" prefix.
const char* const* ui_piece_names(int& count);

// The market's and the quest panel's pieces: "market_slot", "sale_tag", "quest_row",
// "done_stamp"; false for names it does not know.
bool economy_piece(cairo_t* cr, const std::string& what, double w, double h);
const char* const* economy_piece_names(int& count);

// The fusion, wish and summon panels' pieces: "wish_ball_<0..6>", "wish_ring", "wish_sparks",
// "wish_burst", "fusion_altar", "fusion_flash", "tab_glow", "summon_portal", "summon_card",
// "notice"; false for names it does not know.
bool progress_piece(cairo_t* cr, const std::string& what, double w, double h);
const char* const* progress_piece_names(int& count);

// Shared small helpers.
double hash01(unsigned a, unsigned b = 0);
// The white cap of light on the upper left of a round thing of radius r at (cx, cy).
void gloss_arc(cairo_t* cr, double cx, double cy, double r);
void radial(cairo_t* cr, double cx, double cy, double r0, double r1, Rgb c0, Rgb c1, double a0 = 1, double a1 = 1);

}  // namespace ac::present::art::sprites
