// The main menu's button icons, "icon/menu/<what>": one small emblem per panel and corner
// button, bold shapes with a dark outline so they read at a thumb's size.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "present/art/sprite_painters.h"

namespace ac::present::art::sprites {
namespace {

// Draws small emblems with cairo and finds them by name. A request enters at menu_icon, which
// looks the name up in the kIcons table, moves the origin to a centred square and calls the
// painter stored there. The painters place everything in fractions of the square's side s, so one
// drawing fits any canvas size, and they layer shapes from back to front. Most shapes go through
// fill_inked, which gives them their shading and outline. The painters leave line widths, caps and
// colours set on the context, and menu_icon's save and restore keep these from reaching the
// caller.
const Rgb kInk = hex(0x1a1020);

// Fills the current path with a top-lit gradient and strokes it in ink.
void fill_inked(cairo_t* cr, double top, double bottom, Rgb lit, Rgb dark, double lw) {
  // The gradient runs between the two given heights, not the path's own bounds, so callers pass
  // the shape's real top and bottom or the shading is cut short.
  set_linear(cr, 0, top, 0, bottom, lit, dark);
  // Keeps the path for the outline; a plain fill would clear it and leave the stroke nothing to
  // draw. The stroke then clears it for the next shape.
  cairo_fill_preserve(cr);
  set(cr, kInk);
  cairo_set_line_width(cr, lw);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// A closed path through points given in fractions of the icon's side s.
void polygon(cairo_t* cr, double s, std::initializer_list<std::pair<double, double>> points) {
  cairo_new_path(cr);
  // With no current point, cairo treats the first line_to as a move_to, so the first point needs
  // no special case. The path is left for the caller to fill.
  for (auto [x, y] : points) cairo_line_to(cr, s * x, s * y);
  cairo_close_path(cr);
}

// A disc filled top-lit and inked.
void inked_disc(cairo_t* cr, double cx, double cy, double r, Rgb lit, Rgb dark, double lw) {
  // Without a fresh path, the arc would be joined by a line to whatever point was current before.
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  fill_inked(cr, cy - r, cy + r, lit, dark, lw);
}

// A white four-pointed sparkle.
void sparkle(cairo_t* cr, double x, double y, double r) {
  set(cr, hex(0xffffff));
  star(cr, x, y, r, r * 0.25, 4, 0);
  cairo_fill(cr);
}

// A fighter's head and shoulders with spiked hair.
void heroes(cairo_t* cr, double s, double lw) {
  cairo_new_path(cr);
  cairo_move_to(cr, s * 0.12, s * 0.95);
  cairo_curve_to(cr, s * 0.14, s * 0.7, s * 0.3, s * 0.64, s * 0.5, s * 0.64);
  cairo_curve_to(cr, s * 0.7, s * 0.64, s * 0.86, s * 0.7, s * 0.88, s * 0.95);
  cairo_close_path(cr);
  fill_inked(cr, s * 0.64, s * 0.95, hex(0xff9a30), hex(0xc04a10), lw);
  cairo_new_path(cr);
  const double spikes[][2] = {{0.2, 0.36}, {0.22, 0.12}, {0.38, 0.22}, {0.5, 0.02}, {0.62, 0.22}, {0.78, 0.12}, {0.8, 0.36}};
  cairo_move_to(cr, s * 0.26, s * 0.44);
  for (auto& p : spikes) cairo_line_to(cr, s * p[0], s * p[1]);
  cairo_line_to(cr, s * 0.74, s * 0.44);
  cairo_close_path(cr);
  // The hair is painted before the face, so the face covers the middle of its straight lower edge
  // and only the side locks show.
  fill_inked(cr, 0, s * 0.44, hex(0x4a4a60), hex(0x14141e), lw);
  cairo_new_path(cr);
  ellipse(cr, s * 0.5, s * 0.45, s * 0.17, s * 0.19);
  fill_inked(cr, s * 0.26, s * 0.64, hex(0xffe0c0), hex(0xe0a070), lw);
  set(cr, hex(0xd02020));
  cairo_rectangle(cr, s * 0.33, s * 0.33, s * 0.34, s * 0.05);
  cairo_fill(cr);
}

// Two energies, blue and orange, overlapping in a white spark.
void fusion(cairo_t* cr, double s, double lw) {
  inked_disc(cr, s * 0.36, s * 0.52, s * 0.28, hex(0x80d8ff), hex(0x1860c0), lw);
  inked_disc(cr, s * 0.64, s * 0.52, s * 0.28, hex(0xffd070), hex(0xd05010), lw);
  // The glow fades to nothing at 0.2 s, the radius of the disc filled with it, so it has no
  // visible rim. It sits at x 0.5, midway between the centres at 0.36 and 0.64.
  radial(cr, s * 0.5, s * 0.52, 0, s * 0.2, hex(0xffffff), hex(0xffffff), 1.0, 0.0);
  cairo_arc(cr, s * 0.5, s * 0.52, s * 0.2, 0, 2 * M_PI);
  cairo_fill(cr);
  sparkle(cr, s * 0.5, s * 0.52, s * 0.16);
}

// A wish orb with its sparkle.
void wish(cairo_t* cr, double s, double lw) {
  inked_disc(cr, s * 0.5, s * 0.54, s * 0.36, hex(0xffd060), hex(0xe06010), lw);
  set(cr, hex(0xd02018));
  for (int i = 0; i < 3; ++i) {
    // The stars stand at x 0.38, 0.50 and 0.62, the middle one lower at y 0.58 against 0.50. As y
    // grows downwards, the turn of -M_PI / 2 points them up.
    star(cr, s * (0.38 + 0.12 * i), s * (0.5 + 0.08 * (i % 2)), s * 0.08, s * 0.035, 5, -M_PI / 2);
    cairo_fill(cr);
  }
  set(cr, hex(0xffffff), 0.8);
  ellipse(cr, s * 0.38, s * 0.34, s * 0.11, s * 0.06);
  cairo_fill(cr);
  sparkle(cr, s * 0.82, s * 0.18, s * 0.12);
}

// A swirling gate.
void summon(cairo_t* cr, double s, double lw) {
  inked_disc(cr, s * 0.5, s * 0.5, s * 0.4, hex(0xc070ff), hex(0x400c90), lw);
  set(cr, hex(0xffe0ff), 0.9);
  cairo_set_line_width(cr, s * 0.05);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int arm = 0; arm < 3; ++arm) {
    cairo_new_path(cr);
    for (int i = 0; i <= 20; ++i) {
      // Each arm starts a third of a turn after the last and winds 2.4 radians as its radius grows
      // from 0.04 s to 0.34 s, which stays inside the disc's 0.4 s.
      double t = i / 20.0, a = arm * 2 * M_PI / 3 + t * 2.4, r = s * (0.04 + 0.3 * t);
      double x = s * 0.5 + std::cos(a) * r, y = s * 0.5 + std::sin(a) * r;
      if (i == 0) cairo_move_to(cr, x, y);
      else cairo_line_to(cr, x, y);
    }
    cairo_stroke(cr);
  }
  radial(cr, s * 0.5, s * 0.5, 0, s * 0.12, hex(0xffffff), hex(0xffffff), 1.0, 0.0);
  cairo_arc(cr, s * 0.5, s * 0.5, s * 0.12, 0, 2 * M_PI);
  cairo_fill(cr);
}

// A shopping bag with a gem on it.
void shop(cairo_t* cr, double s, double lw) {
  cairo_new_path(cr);
  // With y downwards, the angles from M_PI to 2 * M_PI trace the upper half circle. Its ends at
  // 0.34 s fall below the bag's top edge at 0.32 s, so the bag drawn next hides them.
  cairo_arc(cr, s * 0.5, s * 0.34, s * 0.16, M_PI, 2 * M_PI);
  set(cr, kInk);
  cairo_set_line_width(cr, s * 0.07);
  cairo_stroke(cr);
  cairo_new_path(cr);
  rounded_rect(cr, s * 0.16, s * 0.32, s * 0.68, s * 0.58, s * 0.08);
  fill_inked(cr, s * 0.32, s * 0.9, hex(0xffc050), hex(0xc06a10), lw);
  polygon(cr, s, {{0.36, 0.54}, {0.42, 0.46}, {0.58, 0.46}, {0.64, 0.54}, {0.5, 0.76}});
  fill_inked(cr, s * 0.46, s * 0.76, hex(0x90f0ff), hex(0x1a70d0), lw * 0.7);
}

// A market stall: a striped awning over a counter.
void market(cairo_t* cr, double s, double lw) {
  cairo_new_path(cr);
  cairo_rectangle(cr, s * 0.2, s * 0.44, s * 0.6, s * 0.46);
  fill_inked(cr, s * 0.44, s * 0.9, hex(0xc08850), hex(0x6a3a18), lw);
  for (int i = 0; i < 5; ++i) {
    cairo_new_path(cr);
    double x0 = s * (0.1 + 0.16 * i);
    cairo_move_to(cr, x0, s * 0.22);
    cairo_line_to(cr, x0 + s * 0.16, s * 0.22);
    cairo_line_to(cr, x0 + s * 0.16, s * 0.42);
    // Rounds the stripe's lower end from right to left, down to 0.5 s, which overlaps the
    // counter's top at 0.44 s and leaves no gap.
    cairo_arc(cr, x0 + s * 0.08, s * 0.42, s * 0.08, 0, M_PI);
    cairo_close_path(cr);
    fill_inked(cr, s * 0.22, s * 0.5, i % 2 ? hex(0xffffff) : hex(0xff4030), i % 2 ? hex(0xd0d0d0) : hex(0xb01810), lw * 0.7);
  }
  for (int i = 0; i < 3; ++i) {
    inked_disc(cr, s * (0.32 + 0.18 * i), s * 0.66, s * 0.07, i == 1 ? hex(0x90ff70) : hex(0xffd040),
               i == 1 ? hex(0x30a020) : hex(0xd08010), lw * 0.6);
  }
}

// A lucky wheel of eight colours with its pointer.
void spin(cairo_t* cr, double s, double lw) {
  const Rgb colours[] = {hex(0xff5040), hex(0xffd040), hex(0x50d060), hex(0x40a0ff)};
  double cx = s * 0.5, cy = s * 0.54, r = s * 0.38;
  for (int i = 0; i < 8; ++i) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy);
    // The arc is joined by a line to the centre set just before, and closing the path makes the
    // wedge. Four colours over eight wedges give opposite wedges the same colour.
    cairo_arc(cr, cx, cy, r, i * M_PI / 4, (i + 1) * M_PI / 4);
    cairo_close_path(cr);
    set(cr, colours[i % 4]);
    cairo_fill(cr);
  }
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  set(cr, kInk);
  cairo_set_line_width(cr, lw);
  cairo_stroke(cr);
  inked_disc(cr, cx, cy, r * 0.2, hex(0xfff0a0), hex(0xd09020), lw * 0.7);
  // The tip reaches 0.24 s while the wheel's top is at 0.16 s, so the pointer overlaps the rim and
  // must be drawn after it.
  polygon(cr, s, {{0.41, 0.06}, {0.59, 0.06}, {0.5, 0.24}});
  fill_inked(cr, s * 0.06, s * 0.24, hex(0xffffff), hex(0xc0c0c0), lw * 0.7);
}

// A scroll with a tick.
void quest(cairo_t* cr, double s, double lw) {
  cairo_new_path(cr);
  rounded_rect(cr, s * 0.2, s * 0.16, s * 0.6, s * 0.7, s * 0.05);
  fill_inked(cr, s * 0.16, s * 0.86, hex(0xfff0c8), hex(0xd8b880), lw);
  for (double y : {0.16, 0.86}) {
    cairo_new_path(cr);
    // The corner radius is half the bar's height, which rounds the ends fully. The bars are wider
    // than the sheet and cover its top and bottom edges.
    rounded_rect(cr, s * 0.12, s * (y - 0.06), s * 0.76, s * 0.12, s * 0.06);
    fill_inked(cr, s * (y - 0.06), s * (y + 0.06), hex(0xc08040), hex(0x704018), lw * 0.8);
  }
  cairo_new_path(cr);
  cairo_move_to(cr, s * 0.33, s * 0.5);
  cairo_line_to(cr, s * 0.46, s * 0.64);
  cairo_line_to(cr, s * 0.7, s * 0.34);
  set(cr, hex(0x20a040));
  cairo_set_line_width(cr, s * 0.08);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// A gear.
void setting(cairo_t* cr, double s, double lw) {
  double cx = s * 0.5, cy = s * 0.5;
  cairo_new_path(cr);
  const int teeth = 8;
  for (int i = 0; i < teeth * 2; ++i) {
    double a0 = i * M_PI / teeth, a1 = (i + 1) * M_PI / teeth, r = i % 2 ? s * 0.3 : s * 0.4;
    // Sixteen arcs of 22.5 degrees alternate between radius 0.4 s and 0.3 s; cairo joins each to
    // the one before with a straight line, which forms the sides of the teeth.
    cairo_arc(cr, cx, cy, r, a0, a1);
  }
  cairo_close_path(cr);
  cairo_new_sub_path(cr);
  // Runs against the direction of the outer arcs, so under cairo's default winding rule the middle
  // stays unfilled. The new sub-path before it prevents a line from the rim to the hole, and the
  // outline follows both edges.
  cairo_arc_negative(cr, cx, cy, s * 0.13, 2 * M_PI, 0);
  fill_inked(cr, s * 0.1, s * 0.9, hex(0xf0f4ff), hex(0x8090b0), lw);
}

// A framed picture of a mountain under the sun.
void gallery(cairo_t* cr, double s, double lw) {
  cairo_new_path(cr);
  rounded_rect(cr, s * 0.12, s * 0.2, s * 0.76, s * 0.6, s * 0.04);
  fill_inked(cr, s * 0.2, s * 0.8, hex(0x80c8ff), hex(0x3a70c0), lw);
  set(cr, hex(0xffe060));
  cairo_arc(cr, s * 0.66, s * 0.36, s * 0.07, 0, 2 * M_PI);
  cairo_fill(cr);
  polygon(cr, s, {{0.14, 0.78}, {0.38, 0.44}, {0.54, 0.62}, {0.64, 0.52}, {0.86, 0.78}});
  set(cr, hex(0x30a050));
  cairo_fill(cr);
}

// The power sign.
void quit(cairo_t* cr, double s, double lw) {
  set(cr, kInk);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int pass = 0; pass < 2; ++pass) {
    // An open stroke has no filled shape to outline, so the sign is drawn twice: first in ink,
    // wider by lw on each side, then in red on top.
    cairo_set_line_width(cr, pass ? s * 0.09 : s * 0.09 + lw * 2);
    if (pass) set(cr, hex(0xff6050));
    cairo_new_path(cr);
    // Leaves out 0.6 radians on either side of the top, a gap for the upright bar.
    cairo_arc(cr, s * 0.5, s * 0.54, s * 0.3, -M_PI / 2 + 0.6, 3 * M_PI / 2 - 0.6);
    cairo_stroke(cr);
    cairo_move_to(cr, s * 0.5, s * 0.14);
    cairo_line_to(cr, s * 0.5, s * 0.5);
    cairo_stroke(cr);
  }
}

using Painter = void (*)(cairo_t*, double, double);
struct Icon {
  const char* name;
  Painter paint;
};
// The names are matched exactly, and a painter can be reached only through its row here.
constexpr Icon kIcons[] = {{"heroes", heroes}, {"fusion", fusion}, {"wish", wish},       {"summon", summon},
                           {"shop", shop},     {"market", market}, {"spin", spin},       {"quest", quest},
                           {"setting", setting}, {"gallery", gallery}, {"quit", quit}};

}  // namespace

// Returns false without drawing anything when no name matches.
bool menu_icon(cairo_t* cr, const std::string& what, double w, double h) {
  for (const Icon& i : kIcons)
    if (what == i.name) {
      // Drawn in a square centred in the canvas.
      double s = std::min(w, h);
      cairo_save(cr);
      // A 200 by 100 canvas gives s = 100 and a shift of 50 across and 0 down.
      cairo_translate(cr, (w - s) / 2, (h - s) / 2);
      // The outline is 4.5 units at s = 100; at s = 20 it would be 0.9, so the floor of 1 keeps it
      // from thinning away.
      i.paint(cr, s, std::max(1.0, s * 0.045));
      cairo_restore(cr);
      return true;
    }
  return false;
}

// Reads the same table as menu_icon, so each name listed is one it can draw, in table order.
std::vector<std::string> menu_icon_names() {
  std::vector<std::string> out;
  for (const Icon& i : kIcons) out.push_back(i.name);
  return out;
}

}  // namespace ac::present::art::sprites
