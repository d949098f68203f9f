// The market's and the quest panel's pieces: the card a market good sits on, its sale tag, the
// bar a quest lies on and the stamp of a quest done.
#include <algorithm>
#include <cmath>

#include "present/art/sprite_painters.h"

namespace ac::present::art::sprites {
namespace {

const Rgb kInk = hex(0x141020);

// A card: dark rim, a deep blue face lighter at the top, a thin gold inner line.
void market_slot(cairo_t* cr, double w, double h) {
  const double r = std::min(w, h) * 0.12, line = std::max(1.0, std::min(w, h) * 0.03);
  set(cr, kInk);
  rounded_rect(cr, 0, 0, w, h, r);
  cairo_fill(cr);
  set_linear(cr, 0, 0, 0, h, hex(0x3a5cc8), hex(0x16205a));
  rounded_rect(cr, line, line, w - 2 * line, h - 2 * line, r * 0.8);
  cairo_fill(cr);
  // The shelf the good stands on: a lighter oval in the upper part.
  radial(cr, w / 2, h * 0.40, 0, std::min(w, h) * 0.42, hex(0x8ab4ff), hex(0x3a5cc8), 0.55, 0);
  cairo_rectangle(cr, line, line, w - 2 * line, h - 2 * line);
  cairo_fill(cr);
  set(cr, hex(0xf0c040), 0.85);
  cairo_set_line_width(cr, line * 0.6);
  rounded_rect(cr, line * 2.2, line * 2.2, w - 4.4 * line, h - 4.4 * line, r * 0.6);
  cairo_stroke(cr);
}

// A tag with a notched tail on the left, red with a light rim.
void sale_tag(cairo_t* cr, double w, double h) {
  const double n = h * 0.5, line = std::max(1.0, h * 0.07);
  auto path = [&] {
    cairo_move_to(cr, line, line);
    cairo_line_to(cr, w - line, line);
    cairo_line_to(cr, w - line - n * 0.6, h / 2);
    cairo_line_to(cr, w - line, h - line);
    cairo_line_to(cr, line, h - line);
    cairo_close_path(cr);
  };
  outlined(cr, path, [&] { set_linear(cr, 0, 0, 0, h, hex(0xff5a48), hex(0xb01828)); }, kInk, line);
  set(cr, hex(0xffffff), 0.35);
  cairo_rectangle(cr, line * 2, line * 1.6, w * 0.6, h * 0.16);
  cairo_fill(cr);
}

// A long bar with rounded ends, a darker well on the right where the claim button sits.
void quest_row(cairo_t* cr, double w, double h) {
  const double r = h * 0.22, line = std::max(1.0, h * 0.04);
  set(cr, kInk, 0.9);
  rounded_rect(cr, 0, 0, w, h, r);
  cairo_fill(cr);
  set_linear(cr, 0, 0, 0, h, hex(0x4a4f8a), hex(0x242650));
  rounded_rect(cr, line, line, w - 2 * line, h - 2 * line, r * 0.85);
  cairo_fill(cr);
  set(cr, hex(0x10122a), 0.45);
  rounded_rect(cr, w * 0.76, line * 3, w * 0.24 - line * 4, h - line * 6, r * 0.6);
  cairo_fill(cr);
  set(cr, hex(0xffffff), 0.18);
  rounded_rect(cr, line * 3, line * 2, w - line * 6, h * 0.18, r * 0.4);
  cairo_fill(cr);
}

// A round green stamp with a tick, slightly turned, as if pressed on.
void done_stamp(cairo_t* cr, double w, double h) {
  const double cx = w / 2, cy = h / 2, r = std::min(w, h) * 0.44, line = std::max(1.0, r * 0.12);
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, -0.2);
  set(cr, hex(0x30c060), 0.95);
  cairo_set_line_width(cr, line);
  cairo_arc(cr, 0, 0, r - line / 2, 0, 2 * M_PI);
  cairo_stroke(cr);
  cairo_arc(cr, 0, 0, r * 0.72, 0, 2 * M_PI);
  cairo_stroke(cr);
  cairo_set_line_width(cr, line * 1.4);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_move_to(cr, -r * 0.36, 0);
  cairo_line_to(cr, -r * 0.08, r * 0.3);
  cairo_line_to(cr, r * 0.4, -r * 0.32);
  cairo_stroke(cr);
  cairo_restore(cr);
}

const char* const kNames[] = {"market_slot", "sale_tag", "quest_row", "done_stamp"};

}  // namespace

const char* const* economy_piece_names(int& count) {
  count = int(sizeof(kNames) / sizeof(kNames[0]));
  return kNames;
}

bool economy_piece(cairo_t* cr, const std::string& what, double w, double h) {
  if (what == "market_slot") market_slot(cr, w, h);
  else if (what == "sale_tag") sale_tag(cr, w, h);
  else if (what == "quest_row") quest_row(cr, w, h);
  else if (what == "done_stamp") done_stamp(cr, w, h);
  else return false;
  return true;
}

}  // namespace ac::present::art::sprites
