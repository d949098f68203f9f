// The pieces of the menu's fusion, wish and summon panels: the seven wish orbs with their
// rings, sparks and bursts, the fusion altar and its flash, the summon portal and the card a
// drawn hero's fragments lie on, and the red notice dot a panel puts on what can be bought.
#include <algorithm>
#include <cmath>
#include <string>

#include "present/art/sprite_painters.h"

namespace ac::present::art::sprites {
namespace {

const Rgb kInk = hex(0x141020);

// The orbs' colours, one a bonus: flat attack, flat health, energy, crit, attack per cent,
// health per cent, and the last that feeds both flat attack and flat health.
const unsigned kOrbColour[7] = {0xf04a30, 0x30c060, 0x3a8af0, 0xf0c020, 0xe060d0, 0x20c8c0, 0xf8f0e0};

// The bonus each orb feeds, as a pictogram in unit coordinates (about -1..1).
void orb_glyph(cairo_t* cr, int k) {
  switch (k) {
    case 0:  // a blade: attack
    case 4:  // two crossed blades: attack per cent
      for (int i = 0; i < (k == 4 ? 2 : 1); ++i) {
        cairo_save(cr);
        cairo_rotate(cr, k == 4 ? (i == 0 ? -0.6 : 0.6) : -0.7);
        cairo_move_to(cr, 0, -0.95);
        cairo_line_to(cr, 0.16, -0.7);
        cairo_line_to(cr, 0.13, 0.35);
        cairo_line_to(cr, 0.42, 0.35);
        cairo_line_to(cr, 0.42, 0.5);
        cairo_line_to(cr, 0.11, 0.5);
        cairo_line_to(cr, 0.11, 0.9);
        cairo_line_to(cr, -0.11, 0.9);
        cairo_line_to(cr, -0.11, 0.5);
        cairo_line_to(cr, -0.42, 0.5);
        cairo_line_to(cr, -0.42, 0.35);
        cairo_line_to(cr, -0.13, 0.35);
        cairo_line_to(cr, -0.16, -0.7);
        cairo_close_path(cr);
        cairo_restore(cr);
      }
      break;
    case 1:  // a heart: health
    case 5:  // a heart in a ring: health per cent
      cairo_move_to(cr, 0, 0.85);
      cairo_curve_to(cr, -0.9, 0.2, -0.95, -0.55, -0.45, -0.7);
      cairo_curve_to(cr, -0.2, -0.78, -0.05, -0.6, 0, -0.45);
      cairo_curve_to(cr, 0.05, -0.6, 0.2, -0.78, 0.45, -0.7);
      cairo_curve_to(cr, 0.95, -0.55, 0.9, 0.2, 0, 0.85);
      cairo_close_path(cr);
      if (k == 5) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0.02, 1.02, 0, 2 * M_PI);
        cairo_new_sub_path(cr);
        cairo_arc_negative(cr, 0, 0.02, 0.9, 2 * M_PI, 0);
      }
      break;
    case 2:  // a drop: energy
      cairo_move_to(cr, 0, -0.95);
      cairo_curve_to(cr, 0.35, -0.4, 0.7, 0.0, 0.7, 0.3);
      cairo_curve_to(cr, 0.7, 0.72, 0.35, 0.95, 0, 0.95);
      cairo_curve_to(cr, -0.35, 0.95, -0.7, 0.72, -0.7, 0.3);
      cairo_curve_to(cr, -0.7, 0.0, -0.35, -0.4, 0, -0.95);
      cairo_close_path(cr);
      break;
    case 3:  // a target: crit
      for (double r : {0.88, 0.5}) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
        cairo_new_sub_path(cr);
        cairo_arc_negative(cr, 0, 0, r - 0.16, 2 * M_PI, 0);
      }
      cairo_new_sub_path(cr);
      cairo_arc(cr, 0, 0, 0.16, 0, 2 * M_PI);
      break;
    default:  // a burst of eight points: both at once
      star(cr, 0, 0, 0.95, 0.45, 8, -M_PI / 2);
      break;
  }
}

// A wish orb: a glass sphere of its colour with a light core and its bonus inside.
void wish_orb(cairo_t* cr, int k, double w, double h) {
  const Rgb c = hex(kOrbColour[k]);
  double cx = w / 2, cy = h / 2, r = std::min(w, h) * 0.42;
  if (r < 1) return;
  radial(cr, cx, cy, r * 0.6, r * 1.18, lighten(c, 0.3), c, 0.55, 0.0);
  cairo_arc(cr, cx, cy, r * 1.18, 0, 2 * M_PI);
  cairo_fill(cr);
  set(cr, kInk);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_fill(cr);
  radial(cr, cx - r * 0.28, cy - r * 0.32, r * 0.05, r * 1.1, lighten(c, 0.75), mul(c, 0.55));
  cairo_arc(cr, cx, cy, r * 0.91, 0, 2 * M_PI);
  cairo_fill(cr);
  // Facets: a ring of lighter and darker wedges gives the glass its cut.
  cairo_save(cr);
  cairo_arc(cr, cx, cy, r * 0.91, 0, 2 * M_PI);
  cairo_clip(cr);
  for (int i = 0; i < 8; ++i) {
    double a0 = i * M_PI / 4 + 0.2, a1 = a0 + M_PI / 4;
    cairo_move_to(cr, cx + std::cos(a0) * r * 0.55, cy + std::sin(a0) * r * 0.55);
    cairo_line_to(cr, cx + std::cos(a0) * r, cy + std::sin(a0) * r);
    cairo_line_to(cr, cx + std::cos(a1) * r, cy + std::sin(a1) * r);
    cairo_line_to(cr, cx + std::cos(a1) * r * 0.55, cy + std::sin(a1) * r * 0.55);
    cairo_close_path(cr);
    set(cr, i % 2 ? Rgb{1, 1, 1} : kInk, i % 2 ? 0.14 : 0.16);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  // The bonus, white with a dark rim.
  cairo_save(cr);
  cairo_translate(cr, cx, cy + r * 0.04);
  cairo_scale(cr, r * 0.5, r * 0.5);
  cairo_new_path(cr);
  orb_glyph(cr, k);
  cairo_restore(cr);
  set(cr, kInk, 0.8);
  cairo_set_line_width(cr, std::max(1.0, r * 0.07));
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  // Rings are drawn against the turn of what they hold, so the winding rule cuts their middles
  // and crossed blades stay whole where they overlap.
  set(cr, Rgb{1, 1, 1}, 0.95);
  cairo_fill(cr);
  gloss_arc(cr, cx, cy, r);
}

// The ring round the orb the next wish raises: a gold band with soft light on both sides.
void wish_ring(cairo_t* cr, double w, double h) {
  double cx = w / 2, cy = h / 2, r = std::min(w, h) * 0.44;
  if (r < 1) return;
  radial(cr, cx, cy, r * 0.7, r * 1.12, hex(0xffe070), hex(0xffa020), 0.0, 0.0);
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, r * 0.72, cx, cy, r * 1.12);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.85, 0.3, 0);
  cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 0.9, 0.4, 0.85);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.6, 0.1, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, cx, cy, r * 1.12, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  set(cr, hex(0xfff4c0));
  cairo_set_line_width(cr, std::max(1.0, r * 0.05));
  cairo_arc(cr, cx, cy, r * 0.92, 0, 2 * M_PI);
  cairo_stroke(cr);
  for (int i = 0; i < 4; ++i) {
    double a = i * M_PI / 2 + M_PI / 4;
    set(cr, Rgb{1, 1, 1}, 0.95);
    star(cr, cx + std::cos(a) * r * 0.92, cy + std::sin(a) * r * 0.92, r * 0.12, r * 0.04, 4, 0);
    cairo_fill(cr);
  }
}

// Sparks round an orb already raised this round of seven: jagged arcs of pale blue light.
void wish_sparks(cairo_t* cr, double w, double h) {
  double cx = w / 2, cy = h / 2, r = std::min(w, h) * 0.46;
  if (r < 1) return;
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int pass = 0; pass < 2; ++pass) {
    for (int arc = 0; arc < 5; ++arc) {
      double a = arc * 2 * M_PI / 5 + 0.3;
      cairo_new_path(cr);
      for (int i = 0; i <= 6; ++i) {
        double t = a + i * 0.16;
        double rr = r * (0.86 + 0.14 * hash01(unsigned(arc), unsigned(i)));
        double x = cx + std::cos(t) * rr, y = cy + std::sin(t) * rr;
        if (i == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
      }
      if (pass == 0) {
        set(cr, hex(0x60b0ff), 0.45);
        cairo_set_line_width(cr, std::max(1.5, r * 0.1));
      } else {
        set(cr, hex(0xf0faff), 0.95);
        cairo_set_line_width(cr, std::max(0.8, r * 0.035));
      }
      cairo_stroke(cr);
    }
  }
}

// A burst of rays from the middle: a level-up's flash, the fusion's flash in gold.
void burst(cairo_t* cr, double w, double h, Rgb core, Rgb rays) {
  double cx = w / 2, cy = h / 2, r = std::min(w, h) * 0.5;
  if (r < 1) return;
  for (int i = 0; i < 16; ++i) {
    double a = i * M_PI / 8 + (hash01(unsigned(i), 7) - 0.5) * 0.2;
    double len = r * (0.7 + 0.3 * hash01(unsigned(i), 3));
    double wa = 0.07 + 0.05 * hash01(unsigned(i), 5);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + std::cos(a - wa) * len, cy + std::sin(a - wa) * len);
    cairo_line_to(cr, cx + std::cos(a + wa) * len, cy + std::sin(a + wa) * len);
    cairo_close_path(cr);
  }
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(p, 0, rays.r, rays.g, rays.b, 0.9);
  cairo_pattern_add_color_stop_rgba(p, 1, rays.r, rays.g, rays.b, 0.0);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  radial(cr, cx, cy, 0, r * 0.55, core, rays, 1.0, 0.0);
  cairo_arc(cr, cx, cy, r * 0.55, 0, 2 * M_PI);
  cairo_fill(cr);
}

// The altar the fusion stands on: a dark stone disc seen from the front, its rim lit, two
// pillars of light at the sides where the heroes stand.
void fusion_altar(cairo_t* cr, double w, double h) {
  double cx = w / 2, s = std::min(w, h);
  // The sky behind: a deep violet glow that fades out before the picture's edges.
  auto soft_oval = [&](double x, double y, double rx, double ry, Rgb c, double a) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, a);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
  };
  soft_oval(cx, h * 0.45, w * 0.5, h * 0.5, hex(0x6a3ac0), 0.85);
  // Two pillars of light where the heroes stand.
  for (double px : {w * 0.2, w * 0.8}) soft_oval(px, h * 0.42, w * 0.08, h * 0.44, hex(0xb0d0ff), 0.4);
  // The disc: rim, face and a ring of glowing marks.
  double ry = h * 0.12, rx = w * 0.46, dy = h * 0.82;
  set(cr, kInk);
  ellipse(cr, cx, dy + ry * 0.35, rx, ry);
  cairo_fill(cr);
  set_linear(cr, 0, dy - ry, 0, dy + ry, hex(0x6a6a88), hex(0x2a2a40));
  ellipse(cr, cx, dy, rx * 0.98, ry * 0.95);
  cairo_fill(cr);
  set(cr, hex(0x90d8ff), 0.85);
  cairo_set_line_width(cr, std::max(1.0, s * 0.01));
  ellipse(cr, cx, dy, rx * 0.8, ry * 0.72);
  cairo_stroke(cr);
  for (int i = 0; i < 12; ++i) {
    double a = i * M_PI / 6;
    set(cr, hex(0xc8f0ff), 0.9);
    cairo_arc(cr, cx + std::cos(a) * rx * 0.8, dy + std::sin(a) * ry * 0.72, std::max(1.0, s * 0.012), 0, 2 * M_PI);
    cairo_fill(cr);
  }
}

// The summon portal: rings of runes round a swirl of light.
void summon_portal(cairo_t* cr, double w, double h) {
  double cx = w / 2, cy = h / 2, r = std::min(w, h) * 0.48;
  if (r < 1) return;
  radial(cr, cx, cy, r * 0.1, r, hex(0xffe8ff), hex(0x5a1a9a), 0.95, 0.0);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_fill(cr);
  // The swirl: arms of light turning inward.
  for (int arm = 0; arm < 6; ++arm) {
    cairo_new_path(cr);
    for (int i = 0; i <= 20; ++i) {
      double t = i / 20.0;
      double a = arm * M_PI / 3 + t * 2.4;
      double rr = r * (0.12 + 0.62 * t);
      double x = cx + std::cos(a) * rr, y = cy + std::sin(a) * rr;
      if (i == 0) cairo_move_to(cr, x, y);
      else cairo_line_to(cr, x, y);
    }
    set(cr, hex(0xf0c8ff), 0.55);
    cairo_set_line_width(cr, std::max(1.0, r * 0.05));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  }
  // Two rune rings: a gold band with marks cut into it.
  for (double rr : {0.78, 0.94}) {
    set(cr, hex(0xf8c040), 0.9);
    cairo_set_line_width(cr, std::max(1.0, r * 0.035));
    cairo_arc(cr, cx, cy, r * rr, 0, 2 * M_PI);
    cairo_stroke(cr);
    const int marks = rr > 0.9 ? 24 : 16;
    for (int i = 0; i < marks; ++i) {
      double a = i * 2 * M_PI / marks;
      double x = cx + std::cos(a) * r * (rr - 0.06), y = cy + std::sin(a) * r * (rr - 0.06);
      set(cr, hex(0xfff0c0), 0.85);
      if (i % 3 == 0) star(cr, x, y, r * 0.03, r * 0.012, 4, a);
      else cairo_arc(cr, x, y, r * 0.012, 0, 2 * M_PI);
      cairo_fill(cr);
    }
  }
  radial(cr, cx, cy, 0, r * 0.22, Rgb{1, 1, 1}, hex(0xf0c8ff), 1.0, 0.0);
  cairo_arc(cr, cx, cy, r * 0.22, 0, 2 * M_PI);
  cairo_fill(cr);
}

// A drawn card: dark face, gold rim, a soft light where the fragment icon lies.
void summon_card(cairo_t* cr, double w, double h) {
  double s = std::min(w, h), rad = s * 0.12, m = std::max(1.0, s * 0.03);
  set(cr, kInk, 0.5);
  rounded_rect(cr, m, m * 2, w - 2 * m, h - 2.5 * m, rad);
  cairo_fill(cr);
  set_linear(cr, 0, 0, 0, h, hex(0xffe490), hex(0xb06a1a));
  rounded_rect(cr, m, m, w - 2 * m, h - 2.5 * m, rad);
  cairo_fill(cr);
  double b = std::max(1.5, s * 0.05);
  set_linear(cr, 0, 0, 0, h, hex(0x3a2a6a), hex(0x140c30));
  rounded_rect(cr, m + b, m + b, w - 2 * m - 2 * b, h - 2.5 * m - 2 * b, rad * 0.7);
  cairo_fill(cr);
  radial(cr, w / 2, h * 0.4, 0, s * 0.45, hex(0xb080ff), hex(0x3a2a6a), 0.7, 0.0);
  cairo_arc(cr, w / 2, h * 0.4, s * 0.45, 0, 2 * M_PI);
  cairo_fill(cr);
}

// A tab's frame when it is the one shown: a bright rim round a clear middle.
void tab_glow(cairo_t* cr, double w, double h) {
  double s = std::min(w, h), rad = s * 0.22, lw = std::max(2.0, s * 0.07);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.95, 0.6, 1);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.6, 0.1, 1);
  cairo_set_source(cr, p);
  cairo_set_line_width(cr, lw);
  rounded_rect(cr, lw / 2, lw / 2, w - lw, h - lw, rad);
  cairo_stroke(cr);
  cairo_pattern_destroy(p);
  set(cr, hex(0xfff0a0), 0.35);
  cairo_set_line_width(cr, lw * 2.2);
  rounded_rect(cr, lw * 1.5, lw * 1.5, w - lw * 3, h - lw * 3, rad * 0.8);
  cairo_stroke(cr);
}

// Something here can be bought: a red dot with a white mark.
void notice_dot(cairo_t* cr, double w, double h) {
  double cx = w / 2, cy = h / 2, r = std::min(w, h) * 0.46;
  if (r < 0.5) return;
  set(cr, kInk);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_fill(cr);
  radial(cr, cx - r * 0.3, cy - r * 0.3, r * 0.05, r, hex(0xff8a70), hex(0xd01810));
  cairo_arc(cr, cx, cy, r * 0.84, 0, 2 * M_PI);
  cairo_fill(cr);
  set(cr, Rgb{1, 1, 1});
  rounded_rect(cr, cx - r * 0.13, cy - r * 0.55, r * 0.26, r * 0.68, r * 0.1);
  cairo_fill(cr);
  cairo_arc(cr, cx, cy + r * 0.38, r * 0.14, 0, 2 * M_PI);
  cairo_fill(cr);
}

const char* const kNames[] = {"wish_ball_0",  "wish_ball_1",  "wish_ball_2", "wish_ball_3", "wish_ball_4",
                              "wish_ball_5",  "wish_ball_6",  "wish_ring",   "wish_sparks", "wish_burst",
                              "fusion_altar", "fusion_flash", "tab_glow",    "summon_portal", "summon_card",
                              "notice"};

}  // namespace

const char* const* progress_piece_names(int& count) {
  count = int(sizeof(kNames) / sizeof(kNames[0]));
  return kNames;
}

bool progress_piece(cairo_t* cr, const std::string& what, double w, double h) {
  if (what.rfind("wish_ball_", 0) == 0 && what.size() == 11 && what[10] >= '0' && what[10] <= '6')
    wish_orb(cr, what[10] - '0', w, h);
  else if (what == "wish_ring") wish_ring(cr, w, h);
  else if (what == "wish_sparks") wish_sparks(cr, w, h);
  else if (what == "wish_burst") burst(cr, w, h, Rgb{1, 1, 1}, hex(0x9ad8ff));
  else if (what == "fusion_altar") fusion_altar(cr, w, h);
  else if (what == "fusion_flash") burst(cr, w, h, Rgb{1, 1, 1}, hex(0xffd860));
  else if (what == "tab_glow") tab_glow(cr, w, h);
  else if (what == "summon_portal") summon_portal(cr, w, h);
  else if (what == "summon_card") summon_card(cr, w, h);
  else if (what == "notice") notice_dot(cr, w, h);
  else return false;
  return true;
}

}  // namespace ac::present::art::sprites
