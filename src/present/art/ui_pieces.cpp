// The on-screen controls and frames: glossy round fight buttons with pictograms, bars, panels,
// the joystick. Everything is drawn in the pixels of the requested size.
#include <algorithm>
#include <cmath>
#include <functional>

#include "present/art/sprite_painters.h"

namespace ac::present::art::sprites {
namespace {

// Paints named interface sprites into a cairo context, scaled to the width and height in pixels
// that the caller gives. Control enters at ui_piece, which matches the name, picks colours and
// calls one painter, or returns false when no name fits. Pictogram functions only append path
// outlines in unit coordinates; round_button passes them to glyph, which places, scales and paints
// them. The painters work back to front, so their order of fills matters, and they share the
// context's current path, source and line width. The bar painters take their inner box from one
// helper, and hash01 and radial at the end serve the painters above them.
const Rgb kInk = hex(0x141020);

// A pictogram path in unit coordinates (about -1..1), built twice by `outlined`.
using Glyph = std::function<void(cairo_t*)>;

// White pictogram with a dark outline and a soft drop, centred at (cx, cy), unit = k pixels.
void glyph(cairo_t* cr, double cx, double cy, double k, const Glyph& g, Rgb fill_top, Rgb fill_bottom) {
  // Cairo stores path points already transformed, so the shape keeps its scale after the restore.
  // The outline width given to outlined below is then measured in the caller's pixels and not in
  // units of k.
  auto path = [&] {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, k, k);
    g(cr);
    cairo_restore(cr);
  };
  // A soft drop below the pictogram: the same shape, a little lower and larger, in dark.
  cairo_save(cr);
  // Moves the centre to the origin, enlarges by 8% there and moves back, so the shadow grows
  // evenly around its own centre. With k = 50 it lands 6 pixels lower than the pictogram.
  cairo_translate(cr, cx, cy + k * 0.12);
  cairo_scale(cr, 1.08, 1.08);
  cairo_translate(cr, -cx, -cy);
  // Saving and restoring the context does not cover the path, and path() only appends, so without
  // this any leftover outline would be filled along with the shadow.
  cairo_new_path(cr);
  path();
  set(cr, kInk, 0.35);
  cairo_fill(cr);
  cairo_restore(cr);
  // The fill gradient runs over the unit box from cy - k to cy + k, so a shape that stops short of
  // ±1 shows only the middle part of the two colours.
  outlined(cr, path, [&] { set_linear(cr, 0, cy - k, 0, cy + k, fill_top, fill_bottom); }, kInk, k * 0.09);
}

void fist(cairo_t* cr) {
  // Knuckles across the top, the palm under them, the thumb folded across the front.
  for (int i = 0; i < 4; ++i) {
    // Centres fall at -0.54, -0.18, 0.18 and 0.54. Each knuckle is 0.38 wide on a pitch of 0.36,
    // so neighbours overlap by 0.02 and leave no gap.
    double x = -0.54 + i * 0.36;
    rounded_rect(cr, x - 0.19, -0.62, 0.38, 0.56, 0.18);
  }
  // The palm starts at -0.30 while the knuckles reach down to -0.06, and the wrist below starts at
  // 0.55, above the palm's lower edge at 0.62. These overlaps make the parts fill as one hand.
  rounded_rect(cr, -0.74, -0.30, 1.44, 0.92, 0.30);
  capsule(cr, -0.78, 0.05, 0.20, 0.20, 0.12, 0.17);
  cairo_new_sub_path(cr);
  cairo_move_to(cr, -0.40, 0.55);
  cairo_line_to(cr, 0.52, 0.55);
  cairo_line_to(cr, 0.44, 0.95);
  cairo_line_to(cr, -0.32, 0.95);
  cairo_close_path(cr);
}

void dash_arrows(cairo_t* cr) {
  for (int i = 0; i < 2; ++i) {
    // The first arrow spans -0.85 to 0.00 and the second -0.23 to 0.62. The second one's notch
    // lies at 0.25, so the first one's tip at 0.00 stays clear of it.
    double x = -0.55 + i * 0.62;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x - 0.30, -0.62);
    cairo_line_to(cr, x + 0.05, -0.62);
    cairo_line_to(cr, x + 0.55, 0.0);
    cairo_line_to(cr, x + 0.05, 0.62);
    cairo_line_to(cr, x - 0.30, 0.62);
    cairo_line_to(cr, x + 0.18, 0.0);
    cairo_close_path(cr);
  }
}

void shield(cairo_t* cr) {
  // The left half repeats the right half's control points with x negated and in reverse order, so
  // a change to one side has to be made on the other too.
  cairo_new_sub_path(cr);
  cairo_move_to(cr, 0, -0.85);
  cairo_curve_to(cr, 0.30, -0.68, 0.55, -0.66, 0.72, -0.66);
  cairo_curve_to(cr, 0.74, 0.05, 0.50, 0.55, 0, 0.88);
  cairo_curve_to(cr, -0.50, 0.55, -0.74, 0.05, -0.72, -0.66);
  cairo_curve_to(cr, -0.55, -0.66, -0.30, -0.68, 0, -0.85);
  cairo_close_path(cr);
}

void flame(cairo_t* cr) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, 0.05, -0.95);
  cairo_curve_to(cr, 0.25, -0.55, 0.70, -0.35, 0.62, 0.25);
  cairo_curve_to(cr, 0.58, 0.70, 0.25, 0.92, 0.0, 0.92);
  cairo_curve_to(cr, -0.40, 0.92, -0.64, 0.62, -0.62, 0.22);
  cairo_curve_to(cr, -0.60, -0.15, -0.35, -0.30, -0.30, -0.55);
  // From the left shoulder this curve drops to a notch near the middle, and the next climbs back
  // to the starting tip. That splits off a shorter second tongue on the left.
  cairo_curve_to(cr, -0.10, -0.35, -0.05, -0.15, -0.02, -0.05);
  cairo_curve_to(cr, 0.12, -0.35, 0.12, -0.65, 0.05, -0.95);
  cairo_close_path(cr);
}

void burst(cairo_t* cr) { star(cr, 0, 0, 0.95, 0.42, 8, -M_PI / 2); }

void pause_bars(cairo_t* cr) {
  rounded_rect(cr, -0.55, -0.65, 0.38, 1.30, 0.10);
  rounded_rect(cr, 0.17, -0.65, 0.38, 1.30, 0.10);
}

void orb(cairo_t* cr) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0.22, 0, 0.52, 0, 2 * M_PI);
  cairo_close_path(cr);
  // Trailing streaks.
  for (int i = 0; i < 3; ++i) {
    double y = -0.38 + i * 0.38;
    // i % 2 is 1 only for the middle streak, which therefore begins at -0.78 where the outer two
    // begin at -0.90.
    capsule(cr, -0.90 + 0.12 * (i % 2), y, 0.05, -0.05, y, 0.11);
  }
}

void bolt(cairo_t* cr) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, 0.22, -0.95);
  cairo_line_to(cr, -0.55, 0.12);
  cairo_line_to(cr, -0.05, 0.12);
  cairo_line_to(cr, -0.25, 0.95);
  cairo_line_to(cr, 0.58, -0.18);
  cairo_line_to(cr, 0.08, -0.18);
  cairo_close_path(cr);
}

// Two curved arrows chasing each other round: swap.
void swap_arrows(cairo_t* cr) {
  for (int k = 0; k < 2; ++k) {
    // Each band sweeps π - 0.9, about 2.24 radians, and the second starts half a turn after the
    // first. The 0.9 left over is room for the arrow head, which takes about 0.54 of it.
    double a0 = k * M_PI + 0.35, a1 = a0 + M_PI - 0.9;
    double ro = 0.78, ri = 0.50;
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, ro, a0, a1);
    // The arrow head at the end of the band.
    double ex = std::cos(a1), ey = std::sin(a1), tx = -ey, ty = ex;
    // The tip sits on the band's middle radius, 0.64, pushed 0.38 along the tangent (tx, ty),
    // which points the way the angle grows. The head's shoulders stand 0.16 outside each edge of
    // the band, at radii 0.94 and 0.34.
    double mid = (ro + ri) / 2;
    cairo_line_to(cr, ex * (ro + 0.16), ey * (ro + 0.16));
    cairo_line_to(cr, ex * mid + tx * 0.38, ey * mid + ty * 0.38);
    cairo_line_to(cr, ex * (ri - 0.16), ey * (ri - 0.16));
    cairo_line_to(cr, ex * ri, ey * ri);
    // The inner edge has to run backwards to close the band. A plain cairo_arc from a1 to a0 would
    // go on forwards round the rest of the circle.
    cairo_arc_negative(cr, 0, 0, ri, a1, a0);
    cairo_close_path(cr);
  }
}

void nova(cairo_t* cr) {
  star(cr, 0, 0, 0.98, 0.58, 12, 0);
}

void music_note(cairo_t* cr) {
  ellipse(cr, -0.38, 0.52, 0.26, 0.2);
  ellipse(cr, 0.42, 0.36, 0.26, 0.2);
  cairo_new_sub_path(cr);
  // One outline covers both stems and the beam: up the left stem, along the top, down the right,
  // then back along the inside. The stems come out 0.12 wide, from -0.18 to -0.06 and from 0.5 to
  // 0.62.
  cairo_move_to(cr, -0.18, 0.5);
  cairo_line_to(cr, -0.18, -0.62);
  cairo_line_to(cr, 0.62, -0.82);
  cairo_line_to(cr, 0.62, 0.34);
  cairo_line_to(cr, 0.5, 0.34);
  cairo_line_to(cr, 0.5, -0.5);
  cairo_line_to(cr, -0.06, -0.36);
  cairo_line_to(cr, -0.06, 0.5);
  cairo_close_path(cr);
}

void speaker(cairo_t* cr) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, -0.85, -0.28);
  cairo_line_to(cr, -0.45, -0.28);
  cairo_line_to(cr, 0.05, -0.72);
  cairo_line_to(cr, 0.05, 0.72);
  cairo_line_to(cr, -0.45, 0.28);
  cairo_line_to(cr, -0.85, 0.28);
  cairo_close_path(cr);
  // Two sound waves.
  for (double r : {0.42, 0.72}) {
    cairo_new_sub_path(cr);
    // Each wave is a band 0.1 thick, at radii 0.42 to 0.52 and 0.72 to 0.82. It opens 0.7 radians,
    // about 40 degrees, either side of straight right, around the middle of the cone's front edge.
    cairo_arc(cr, 0.05, 0, r + 0.1, -0.7, 0.7);
    cairo_arc_negative(cr, 0.05, 0, r, 0.7, -0.7);
    cairo_close_path(cr);
  }
}

// A bold diagonal bar over a pictogram: the muted state.
void with_slash(cairo_t* cr, void (*g)(cairo_t*)) {
  g(cr);
  cairo_new_sub_path(cr);
  // The corners run clockwise on screen, as the speaker's outline does, so under cairo's default
  // winding rule the overlap stays filled. Listed the other way round, the bar would cancel
  // against the pictogram and leave a hole.
  cairo_move_to(cr, -0.85, -0.72);
  cairo_line_to(cr, -0.72, -0.85);
  cairo_line_to(cr, 0.85, 0.72);
  cairo_line_to(cr, 0.72, 0.85);
  cairo_close_path(cr);
}

void padlock(cairo_t* cr) {
  rounded_rect(cr, -0.62, -0.1, 1.24, 0.95, 0.16);
  cairo_new_sub_path(cr);
  // With y growing downwards, the sweep from π to 2π passes over the top. Radii 0.45 and 0.28 make
  // a shackle 0.17 thick, whose legs end at -0.1, exactly where the body begins.
  cairo_arc(cr, 0, -0.2, 0.45, M_PI, 2 * M_PI);
  cairo_line_to(cr, 0.45, -0.1);
  cairo_line_to(cr, 0.28, -0.1);
  cairo_arc_negative(cr, 0, -0.2, 0.28, 2 * M_PI, M_PI);
  cairo_line_to(cr, -0.45, -0.1);
  cairo_close_path(cr);
}

void cross(cairo_t* cr) {
  for (int k = 0; k < 2; ++k) {
    double a = M_PI / 4 + k * M_PI / 2, c = std::cos(a), s = std::sin(a);
    cairo_new_sub_path(cr);
    auto pt = [&](double u, double v) { cairo_line_to(cr, u * c - v * s, u * s + v * c); };
    // This is pt's rotation written out for the corner (-0.8, -0.16), which starts the subpath.
    // For the first bar, at 45 degrees, it gives about (-0.45, -0.68).
    cairo_move_to(cr, -0.8 * c + 0.16 * s, -0.8 * s - 0.16 * c);
    pt(0.8, -0.16);
    pt(0.8, 0.16);
    pt(-0.8, 0.16);
    cairo_close_path(cr);
  }
}

void back_arrow(cairo_t* cr) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, -0.8, 0);
  cairo_line_to(cr, -0.1, -0.7);
  cairo_line_to(cr, -0.1, -0.3);
  cairo_line_to(cr, 0.75, -0.3);
  cairo_line_to(cr, 0.75, 0.3);
  cairo_line_to(cr, -0.1, 0.3);
  cairo_line_to(cr, -0.1, 0.7);
  cairo_close_path(cr);
}

void plus(cairo_t* cr) {
  rounded_rect(cr, -0.2, -0.75, 0.4, 1.5, 0.08);
  rounded_rect(cr, -0.75, -0.2, 1.5, 0.4, 0.08);
}

// The centre is lowered by 0.05 because a five-pointed star reaches its full radius above the
// centre but only about 0.77 below it. The shape then spans roughly -0.90 to 0.82.
void gold_star(cairo_t* cr) { star(cr, 0, 0.05, 0.95, 0.42, 5, -M_PI / 2); }

// A bold chevron pointing right (page turns); `flip` points it left.
void chevron(cairo_t* cr, bool flip) {
  // Only x is multiplied, so the tip moves from 0.62 to -0.62 and the heights stay as they are.
  double k = flip ? -1 : 1;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, k * -0.42, -0.78);
  cairo_line_to(cr, k * 0.05, -0.78);
  cairo_line_to(cr, k * 0.62, 0);
  cairo_line_to(cr, k * 0.05, 0.78);
  cairo_line_to(cr, k * -0.42, 0.78);
  cairo_line_to(cr, k * 0.15, 0);
  cairo_close_path(cr);
}

void round_button(cairo_t* cr, double w, double h, Rgb base, const Glyph& g, double glyph_scale = 0.48,
                  Rgb glyph_top = hex(0xffffff), Rgb glyph_bottom = hex(0xdfe6ff)) {
  double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 * 0.95;
  if (r < 0.5) return;
  // Drop shadow, then the dark rim, then the body.
  set(cr, kInk, 0.35);
  // The shadow reaches 1.04 r below the centre. Since r is 0.95 of half the shorter side, that is
  // 0.988 of the half, so it still fits inside the sprite.
  cairo_arc(cr, cx, cy + r * 0.04, r, 0, 2 * M_PI);
  cairo_fill(cr);
  set_linear(cr, 0, cy - r, 0, cy + r, lighten(base, 0.15), mul(base, 0.35));
  cairo_arc(cr, cx, cy, r * 0.97, 0, 2 * M_PI);
  cairo_fill(cr);
  set(cr, kInk, 0.9);
  cairo_arc(cr, cx, cy, r * 0.86, 0, 2 * M_PI);
  cairo_fill(cr);
  // The gradient's centre is up and to the left of the button's, which puts the light there;
  // joystick_knob and planet place their highlights the same way.
  radial(cr, cx - r * 0.25, cy - r * 0.35, r * 0.05, r * 1.1, lighten(base, 0.45), mul(base, 0.55));
  cairo_arc(cr, cx, cy, r * 0.82, 0, 2 * M_PI);
  cairo_fill(cr);
  // Inner glow at the bottom and the gloss cap at the top.
  radial(cr, cx, cy + r * 0.9, r * 0.1, r * 0.8, lighten(base, 0.5), base, 0.55, 0.0);
  cairo_arc(cr, cx, cy, r * 0.82, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_save(cr);
  ellipse(cr, cx, cy - r * 0.40, r * 0.62, r * 0.36);
  set_linear(cr, 0, cy - r * 0.78, 0, cy - r * 0.05, Rgb{1, 1, 1}, Rgb{1, 1, 1}, 1.0);
  // The white fades from 0.55 opacity to clear over nearly the same height as the ellipse, so the
  // gloss has no visible lower edge. Setting a source leaves the ellipse path in place for the
  // fill.
  cairo_pattern_t* gl = cairo_pattern_create_linear(0, cy - r * 0.78, 0, cy - r * 0.05);
  cairo_pattern_add_color_stop_rgba(gl, 0, 1, 1, 1, 0.55);
  cairo_pattern_add_color_stop_rgba(gl, 1, 1, 1, 1, 0.0);
  cairo_set_source(cr, gl);
  cairo_fill(cr);
  // The context holds its own reference to the pattern, so this releases just the local one.
  // Leaving it out would leak a pattern on each draw.
  cairo_pattern_destroy(gl);
  cairo_restore(cr);
  // Drawn last so the gloss does not wash over it. The unit size follows the button: r = 47.5 with
  // the default scale of 0.48 gives 22.8 pixels.
  if (g) glyph(cr, cx, cy + r * 0.03, r * glyph_scale, g, glyph_top, glyph_bottom);
}

// A story level on the map: a medallion the level number is written over. A boss level's
// medallion sits in a ring of spikes; a locked one is grey and shows a padlock instead.
void level_node(cairo_t* cr, double w, double h, bool boss) {
  double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2;
  if (r < 1) return;
  if (boss) {
    // The ring's inner radius has to stay just outside the button drawn over it. With r = 50 the
    // spikes run from 39 out to 49, and the button, scaled by 0.8 below, has a radius of 38.
    star(cr, cx, cy, r * 0.98, r * 0.78, 14, -M_PI / 2);
    set_linear(cr, 0, cy - r, 0, cy + r, hex(0xffd060), hex(0xa05010));
    // Keeps the path so that the stroke below can outline the same star; a plain fill would clear
    // it.
    cairo_fill_preserve(cr);
    set(cr, kInk);
    cairo_set_line_width(cr, std::max(1.0, r * 0.05));
    cairo_stroke(cr);
    cairo_save(cr);
    // Scaling about the sprite's centre lets round_button be called with the full w and h and
    // still come out smaller in the middle.
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 0.8, 0.8);
    cairo_translate(cr, -cx, -cy);
    round_button(cr, w, h, hex(0xd02838), {});
    cairo_restore(cr);
    return;
  }
  round_button(cr, w, h, hex(0x2f8ae8), {});
}

// A banner with notched ends (a marker over a panel, such as a first-clear bonus): its text is
// written over the middle.
void ribbon(cairo_t* cr, double w, double h) {
  // For h = 40 the margin is 2.4 and the notch 14 pixels deep. A ribbon 200 wide then keeps 200 -
  // 2 * 16.4 = 167.2 pixels between the notch tips.
  double m = std::max(1.0, h * 0.06), notch = h * 0.35;
  auto shape = [&] {
    cairo_new_path(cr);
    cairo_move_to(cr, m, m);
    cairo_line_to(cr, w - m, m);
    cairo_line_to(cr, w - m - notch, h / 2);
    cairo_line_to(cr, w - m, h - m);
    cairo_line_to(cr, m, h - m);
    cairo_line_to(cr, m + notch, h / 2);
    cairo_close_path(cr);
  };
  // The band, and a brighter edge along its top.
  outlined(cr, shape, [&] { set_linear(cr, 0, 0, 0, h, hex(0xffa030), hex(0xd04a18)); }, kInk, m * 1.5);
  set(cr, hex(0xffffff), 0.3);
  // The strip stops at the notch tips on both sides, because a plain rectangle running further
  // could spill out over the cut ends.
  cairo_rectangle(cr, m + notch, m * 2, w - 2 * (m + notch), h * 0.1);
  cairo_fill(cr);
}

// A rectangular glossy button (menus): dark outline, a darker lip below the face for depth, a
// bright face and a gloss band on its upper half.
// A tick (claimed marks).
void tick(cairo_t* cr) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, -0.72, 0.02);
  cairo_line_to(cr, -0.44, -0.26);
  cairo_line_to(cr, -0.16, 0.04);
  cairo_line_to(cr, 0.5, -0.66);
  cairo_line_to(cr, 0.78, -0.38);
  cairo_line_to(cr, -0.16, 0.6);
  cairo_close_path(cr);
}

// A reward chest: wooden body and lid with gold bands and a clasp; `open` lifts the lid off a
// glowing inside.
void chest(cairo_t* cr, double w, double h, bool open) {
  const double s = std::min(w, h);
  if (s < 2) return;
  // Proportions hang on the shorter side, so the chest keeps its shape in an oblong sprite. At 100
  // by 100 the body is 86 by 46, from y = 48 down to 94.
  const double bw = s * 0.86, bh = s * 0.46, x0 = (w - bw) / 2, y0 = h / 2 - s * 0.02;
  const double line = std::max(1.0, s * 0.035);
  if (open) {
    // The glow goes down before the wood so the body and lid cover its middle. Its opacity reaches
    // zero at 0.55 s, so painting the whole surface adds nothing beyond that radius.
    radial(cr, w / 2, y0, 0, s * 0.55, hex(0xfff2a0), hex(0xffb020), 0.9, 0);
    cairo_paint(cr);
  }
  // Body.
  rounded_rect(cr, x0, y0, bw, bh, s * 0.06);
  set_linear(cr, 0, y0, 0, y0 + bh, hex(0xb8642a), hex(0x6a3214));
  cairo_fill_preserve(cr);
  set(cr, kInk);
  cairo_set_line_width(cr, line);
  cairo_stroke(cr);
  // Lid: on the body, or tipped back above it.
  const double lh = s * 0.26, ly = open ? y0 - lh - s * 0.14 : y0 - lh;
  rounded_rect(cr, x0, ly, bw, lh, s * 0.1);
  set_linear(cr, 0, ly, 0, ly + lh, hex(0xd47c36), hex(0x8a4418));
  cairo_fill_preserve(cr);
  set(cr, kInk);
  cairo_stroke(cr);
  // Gold bands and the clasp.
  for (double fx : {0.2, 0.8}) {
    // fx marks the middle of a band, so half of its 0.09 s width is taken off to get the left
    // edge.
    const double bx = x0 + bw * fx - s * 0.045;
    // Body and lid get separate pieces of band, so the gold moves with the lid when it is lifted.
    for (auto [yy, hh] : {std::pair{y0, bh}, std::pair{ly, lh}}) {
      cairo_rectangle(cr, bx, yy, s * 0.09, hh);
      set_linear(cr, 0, yy, 0, yy + hh, hex(0xffe070), hex(0xc08010));
      cairo_fill_preserve(cr);
      set(cr, kInk);
      // This width stays in the context after the loops, so the clasp of a closed chest is stroked
      // with the thinner line as well.
      cairo_set_line_width(cr, line * 0.6);
      cairo_stroke(cr);
    }
  }
  if (!open) {
    // The clasp straddles the seam, 0.07 s above it and 0.09 s below. An open chest has no seam
    // there, hence the test above.
    rounded_rect(cr, w / 2 - s * 0.07, y0 - s * 0.07, s * 0.14, s * 0.16, s * 0.03);
    set_linear(cr, 0, y0 - s * 0.07, 0, y0 + s * 0.09, hex(0xfff0a0), hex(0xd09020));
    cairo_fill_preserve(cr);
    set(cr, kInk);
    cairo_stroke(cr);
  }
}

void rect_button(cairo_t* cr, double w, double h, Rgb base) {
  double m = std::max(1.0, std::min(w, h) * 0.05);
  double rad = std::min(w, h) * 0.3;
  // The bright face is made shorter than the darker plate beneath it by this amount, so the plate
  // shows as a lip along the bottom.
  double lip = std::max(1.0, std::min(w, h) * 0.08);
  set(cr, kInk, 0.3);
  // The shadow ends at h - 0.5 m and the dark outline at h - 1.5 m, so a strip m high shows below
  // the button.
  rounded_rect(cr, m, m * 2, w - 2 * m, h - 2.5 * m, rad);
  cairo_fill(cr);
  set(cr, kInk);
  rounded_rect(cr, m * 0.5, m * 0.5, w - m, h - 2 * m, rad);
  cairo_fill(cr);
  double b = std::max(1.0, m * 0.8);
  // For 200 by 60 pixels m is 3 and b is 2.4, so the plate starts at (3.9, 3.9) and measures 192.2
  // by 49.2. Taking off the lip of 4.8 leaves a face 44.4 high.
  double x = m * 0.5 + b, y = m * 0.5 + b, fw = w - m - 2 * b, fh = h - 2 * m - 2 * b;
  set(cr, mul(base, 0.62));
  rounded_rect(cr, x, y, fw, fh, rad * 0.85);
  cairo_fill(cr);
  set_linear(cr, 0, y, 0, y + fh - lip, lighten(base, 0.5), base);
  rounded_rect(cr, x, y, fw, fh - lip, rad * 0.85);
  cairo_fill(cr);
  cairo_pattern_t* gl = cairo_pattern_create_linear(0, y, 0, y + (fh - lip) * 0.5);
  cairo_pattern_add_color_stop_rgba(gl, 0, 1, 1, 1, 0.7);
  cairo_pattern_add_color_stop_rgba(gl, 1, 1, 1, 1, 0.15);
  cairo_set_source(cr, gl);
  rounded_rect(cr, x + b * 1.5, y + b * 0.8, fw - 3 * b, (fh - lip) * 0.45, rad * 0.6);
  cairo_fill(cr);
  cairo_pattern_destroy(gl);
}

// The inner rectangle of a bar, shared by the back and its fills so they line up.
struct BarBox {
  // Position and size in pixels from the sprite's top left corner; r is the corner radius.
  double x, y, w, h, r;
};
BarBox bar_inner(double w, double h) {
  // A bar of 300 by 40 has a margin of 7.2, an inner box of 285.6 by 25.6 and a radius of 11.52.
  // In a bar 2 pixels high the margin uses up all the height; the box comes out empty and bar_fill
  // then draws nothing.
  double m = std::max(1.0, h * 0.18);
  return {m, m, std::max(0.0, w - 2 * m), std::max(0.0, h - 2 * m), std::max(0.0, (h - 2 * m) * 0.45)};
}

void bar_back(cairo_t* cr, double w, double h) {
  double r = h * 0.5;
  set_linear(cr, 0, 0, 0, h, hex(0xe8e4f0), hex(0x5a5870));
  rounded_rect(cr, 0, 0, w, h, r);
  cairo_fill(cr);
  // The dark border shows between this inset and the trough's margin. For h = 40 that is from 3.2
  // to 7.2 pixels in, so 4 pixels of ink.
  double k = std::max(0.5, h * 0.08);
  set(cr, kInk);
  rounded_rect(cr, k, k, w - 2 * k, h - 2 * k, r - k);
  cairo_fill(cr);
  // Uses the same helper as the health and energy fills, so a fill drawn at the same w and h lands
  // exactly on this trough.
  BarBox b = bar_inner(w, h);
  set_linear(cr, 0, b.y, 0, b.y + b.h, hex(0x2a2030), hex(0x4a3a4a));
  rounded_rect(cr, b.x, b.y, b.w, b.h, b.r);
  cairo_fill(cr);
}

void bar_frame(cairo_t* cr, double w, double h) {
  bar_back(cr, w, h);
}

void bar_fill(cairo_t* cr, double x, double y, double w, double h, double r, Rgb top, Rgb bottom) {
  if (w <= 0 || h <= 0) return;
  set_linear(cr, 0, y, 0, y + h, top, bottom);
  rounded_rect(cr, x, y, w, h, r);
  cairo_fill(cr);
  // The gradient ends at half the height while the gloss shape stops at 0.46 h, so the highlight
  // has almost faded at its lower edge.
  cairo_pattern_t* gl = cairo_pattern_create_linear(0, y, 0, y + h * 0.5);
  cairo_pattern_add_color_stop_rgba(gl, 0, 1, 1, 1, 0.65);
  cairo_pattern_add_color_stop_rgba(gl, 1, 1, 1, 1, 0.05);
  cairo_set_source(cr, gl);
  rounded_rect(cr, x + r * 0.4, y + h * 0.08, w - r * 0.8, h * 0.38, r * 0.6);
  cairo_fill(cr);
  cairo_pattern_destroy(gl);
  // Segment ticks so the bar reads as a gauge.
  set(cr, kInk, 0.22);
  // Ticks stand 1.6 bar heights apart and at least 4 pixels, starting one step in. With h = 25.6
  // and w = 285.6 the step is 40.96, which gives six ticks. They gather in one path and are filled
  // together after the loop.
  double step = std::max(h * 1.6, 4.0);
  for (double sx = x + step; sx < x + w - 1; sx += step) cairo_rectangle(cr, sx, y + h * 0.15, std::max(1.0, h * 0.08), h * 0.7);
  cairo_fill(cr);
}

void panel(cairo_t* cr, double w, double h) {
  double s = std::min(w, h);
  // The corner radius grows with the shorter side until that reaches 500 pixels, then stays at 40
  // so big panels do not turn too round.
  double rad = std::min(s * 0.08, 40.0);
  double m = std::max(1.0, s * 0.012);
  set(cr, kInk, 0.5);
  // The shadow has the same size as the gold plate but sits 2 m lower, so that much of it shows
  // beneath. The plate is kept 4 m short of h to leave room for it.
  rounded_rect(cr, m, m * 3, w - 2 * m, h - 4 * m, rad);
  cairo_fill(cr);
  set_linear(cr, 0, 0, 0, h, hex(0xf6d27a), hex(0xa0602a));
  rounded_rect(cr, m, m, w - 2 * m, h - 4 * m, rad);
  cairo_fill(cr);
  // The blue inside is inset by this much from the gold plate, and what remains visible of the
  // plate is the frame. A panel of 600 by 400 gets a gold edge 10 pixels wide.
  double b = std::max(1.5, s * 0.025);
  set_linear(cr, 0, 0, 0, h, hex(0x2a3a6a), hex(0x121a38), 0.96);
  rounded_rect(cr, m + b, m + b, w - 2 * m - 2 * b, h - 4 * m - 2 * b, rad * 0.8);
  cairo_fill(cr);
  // A lighter header band.
  cairo_pattern_t* gl = cairo_pattern_create_linear(0, m + b, 0, m + b + h * 0.25);
  cairo_pattern_add_color_stop_rgba(gl, 0, 0.55, 0.7, 1.0, 0.35);
  cairo_pattern_add_color_stop_rgba(gl, 1, 0.55, 0.7, 1.0, 0.0);
  cairo_set_source(cr, gl);
  rounded_rect(cr, m + b, m + b, w - 2 * m - 2 * b, h * 0.25, rad * 0.8);
  cairo_fill(cr);
  cairo_pattern_destroy(gl);
}

void joystick_base(cairo_t* cr, double w, double h) {
  double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 * 0.96;
  if (r < 0.5) return;
  // Opacity rises from 0.25 near the middle to 0.55 at the edge, so what lies behind the stick
  // shows through best at the centre.
  radial(cr, cx, cy, r * 0.2, r, hex(0x202838), hex(0x101420), 0.25, 0.55);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_fill(cr);
  // Both rings use this width. The outer one is centred on 0.95 r, so its stroke ends at 0.975 r
  // and stays on the disc.
  cairo_set_line_width(cr, std::max(1.0, r * 0.05));
  set(cr, hex(0xffffff), 0.55);
  cairo_arc(cr, cx, cy, r * 0.95, 0, 2 * M_PI);
  cairo_stroke(cr);
  set(cr, hex(0xffffff), 0.18);
  cairo_arc(cr, cx, cy, r * 0.62, 0, 2 * M_PI);
  cairo_stroke(cr);
  // Four direction marks.
  set(cr, hex(0xffffff), 0.7);
  for (int i = 0; i < 4; ++i) {
    double a = i * M_PI / 2;
    double ux = std::cos(a), uy = std::sin(a);
    // Each mark is a triangle pointing outwards between the two rings, with its base spread along
    // the perpendicular (-uy, ux). With r = 100 the right one has its tip at 86 and its base
    // corners at 72, ten pixels up and down.
    double tip = r * 0.86, back = r * 0.72, half = r * 0.10;
    cairo_move_to(cr, cx + ux * tip, cy + uy * tip);
    cairo_line_to(cr, cx + ux * back - uy * half, cy + uy * back + ux * half);
    cairo_line_to(cr, cx + ux * back + uy * half, cy + uy * back - ux * half);
    cairo_close_path(cr);
  }
  cairo_fill(cr);
}

void joystick_knob(cairo_t* cr, double w, double h) {
  double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 * 0.94;
  if (r < 0.5) return;
  set(cr, kInk, 0.4);
  // The shadow's lowest point is 1.06 * 0.94, about 0.996 of half the shorter side, so the offset
  // has almost no room to grow before the sprite's edge cuts it.
  cairo_arc(cr, cx, cy + r * 0.06, r, 0, 2 * M_PI);
  cairo_fill(cr);
  set(cr, kInk);
  cairo_arc(cr, cx, cy, r * 0.97, 0, 2 * M_PI);
  cairo_fill(cr);
  radial(cr, cx - r * 0.3, cy - r * 0.35, r * 0.05, r * 1.1, hex(0xffffff), hex(0x8a98b8));
  cairo_arc(cr, cx, cy, r * 0.88, 0, 2 * M_PI);
  cairo_fill(cr);
  set(cr, hex(0x5a6a8a), 0.5);
  cairo_set_line_width(cr, std::max(1.0, r * 0.06));
  cairo_arc(cr, cx, cy, r * 0.55, 0, 2 * M_PI);
  cairo_stroke(cr);
}

void cooldown(cairo_t* cr, double w, double h) {
  // The factors 0.95 and 0.86 are those of round_button's dark disc, so the shade covers the face
  // and leaves the coloured rim bright. Change them together.
  double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 * 0.95 * 0.86;
  set(cr, hex(0x080810), 0.62);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_fill(cr);
}

// The energy ring round a skill button: a band in the energy bar's gold. Drawn filled from the
// bottom up over a dim copy of itself, so the part still missing reads as the dim part.
void skill_ring(cairo_t* cr, double w, double h, bool dim) {
  // The stroke is centred half a band inside r, so its outer edge falls exactly on r. For 100
  // pixels r is 48.5 and the band runs from about 42.2 to 48.5. The dim and gold versions share
  // this geometry, so they coincide.
  const double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 * 0.97, band = r * 0.13;
  cairo_set_line_width(cr, band);
  cairo_arc(cr, cx, cy, r - band / 2, 0, 2 * M_PI);
  if (dim) {
    set(cr, hex(0x101018), 0.7);
  } else {
    set(cr, hex(0xffd640), 1);
  }
  cairo_stroke(cr);
}

// A planet of the 3Vs3 list: a lit sphere with bands of its own colours, craters on the rocky
// ones and a ring round the third.
void planet(cairo_t* cr, double w, double h, int n) {
  struct Look {
    Rgb light, dark, band;
    bool ring, craters;
  };
  const Look looks[4] = {{hex(0x8ee07a), hex(0x1f6a3a), hex(0x3c9c4e), false, true},
                         {hex(0xffc27a), hex(0x9a3c12), hex(0xd8742c), false, false},
                         {hex(0xa8d4ff), hex(0x27408c), hex(0x5c82d0), true, false},
                         {hex(0xf08aff), hex(0x4a1466), hex(0xa040c0), false, true}};
  // Numbers outside 1 to 4 take the nearest entry, so the table is never read out of bounds.
  const Look& k = looks[std::clamp(n, 1, 4) - 1];
  // The ringed planet is smaller to make room: its tilted ring reaches about 1.45 r sideways,
  // which at 0.34 is 0.49 of the shorter side. At 0.42 the sprite's edge would cut it off.
  const double r = std::min(w, h) * (k.ring ? 0.34 : 0.42), cx = w / 2, cy = h / 2;
  if (r < 1) return;
  // The ring is drawn in two halves around the sphere: the far, upper half before it and the near
  // half after it, which makes it pass behind and in front.
  auto ring = [&](bool front) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, -0.35);
    cairo_scale(cr, 1, 0.28);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, r * 1.45, front ? 0 : M_PI, front ? M_PI : 2 * M_PI);
    // The squash is undone before stroking, so the ring's line keeps an even width instead of
    // thinning to 0.28 at front and back.
    cairo_restore(cr);
    cairo_set_line_width(cr, r * 0.16);
    set(cr, lighten(k.light, 0.3), 0.9);
    cairo_stroke(cr);
  };
  if (k.ring) ring(false);
  cairo_save(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  // Confines the gradient paints and the wide bands below to the disc. The restore further down
  // lifts it, so that the outline's outer half is not cut away.
  cairo_clip(cr);
  radial(cr, cx - r * 0.35, cy - r * 0.35, r * 0.1, r * 1.5, k.light, k.dark);
  cairo_paint(cr);
  set(cr, k.band, 0.45);
  for (int b = 0; b < 3; ++b) {
    cairo_new_path(cr);
    // The bands sit at -0.45 r, 0 and 0.45 r from the centre and get thicker downwards. They are
    // 1.2 r in half width, so the clip trims their ends to the sphere's edge.
    ellipse(cr, cx, cy - r * 0.45 + b * r * 0.45, r * 1.2, r * 0.09 + b * r * 0.03);
    cairo_fill(cr);
  }
  if (k.craters)
    for (int c = 0; c < 5; ++c) {
      // Positions come from hashing the planet's number with the crater's index, so a planet looks
      // the same on each draw. A centre lies below 0.75 r and a crater is under 0.15 r, so craters
      // stay within 0.9 r.
      const double a = hash01(unsigned(n), unsigned(c)) * 2 * M_PI, d = r * (0.2 + 0.55 * hash01(unsigned(n), c + 9u));
      cairo_new_path(cr);
      cairo_arc(cr, cx + std::cos(a) * d, cy + std::sin(a) * d, r * (0.08 + 0.07 * hash01(c + 3u, unsigned(n))), 0, 2 * M_PI);
      set(cr, k.dark, 0.45);
      cairo_fill(cr);
    }
  // The night side.
  radial(cr, cx + r * 0.55, cy + r * 0.55, r * 0.2, r * 1.3, hex(0x000000), hex(0x000000), 0.55, 0.0);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  set(cr, kInk, 0.8);
  cairo_set_line_width(cr, std::max(1.0, r * 0.04));
  cairo_stroke(cr);
  if (k.ring) ring(true);
}

// Kept by hand alongside the comparisons in ui_piece: a name added to one needs adding to the
// other, or it is either listed but refused or drawable but not listed.
const char* const kNames[] = {"button",        "button_round", "panel",      "bar_frame",  "bar_fill",
                              "bar_back",      "bar_health",   "bar_energy", "cooldown",   "joystick_base",
                              "joystick_knob", "btn_attack",   "btn_dash",   "btn_defe",   "btn_power",
                              "btn_awaken",    "btn_pause",    "btn_skill_1", "btn_skill_2", "btn_skill_3",
                              "btn_swap",      "music_on",     "music_off",  "sound_on",   "sound_off",
                              "lock",          "close",        "back",       "plus",       "star",
                              "star_empty",    "level_node",   "level_node_boss", "level_node_locked",
                              "arrow_left",    "arrow_right",  "ribbon",     "planet_1",   "planet_2",
                              "planet_3",      "planet_4",     "chest",      "chest_open", "check",
                              "skill_ring",    "skill_ring_back"};

}  // namespace

// The list has no null at its end, so a caller must stop at count. The array is static and must
// not be freed.
const char* const* ui_piece_names(int& count) {
  count = int(sizeof(kNames) / sizeof(kNames[0]));
  return kNames;
}

// False means the name is unknown and nothing was drawn. True means only that the name was
// recognised: several painters return early when the size is too small and still count as success.
bool ui_piece(cairo_t* cr, const std::string& what, double w, double h) {
  if (what == "button") {
    rect_button(cr, w, h, hex(0xf8a818));
  } else if (what == "button_round") {
    round_button(cr, w, h, hex(0x2f8ae8), {});
  } else if (what == "panel") {
    panel(cr, w, h);
  } else if (what == "bar_frame" || what == "bar_back") {
    bar_frame(cr, w, h);
  } else if (what == "bar_fill") {
    // The slider's fill covers its whole rectangle; the frame around it is drawn separately.
    bar_fill(cr, 0, 0, w, h, h * 0.45, hex(0x9af0ff), hex(0x1a78d0));
  } else if (what == "bar_health") {
    // The fill is drawn at the bar's full inner width; no current value comes in here, so showing
    // a part of it is up to the caller.
    BarBox b = bar_inner(w, h);
    bar_fill(cr, b.x, b.y, b.w, b.h, b.r, hex(0xb8ff60), hex(0x1c9a2a));
  } else if (what == "bar_energy") {
    BarBox b = bar_inner(w, h);
    bar_fill(cr, b.x, b.y, b.w, b.h, b.r, hex(0xfff07a), hex(0xe08a10));
  } else if (what == "skill_ring" || what == "skill_ring_back") {
    skill_ring(cr, w, h, what == "skill_ring_back");
  } else if (what == "cooldown") {
    cooldown(cr, w, h);
  } else if (what == "joystick_base") {
    joystick_base(cr, w, h);
  } else if (what == "joystick_knob") {
    joystick_knob(cr, w, h);
  } else if (what == "btn_attack") {
    round_button(cr, w, h, hex(0xe8402a), fist, 0.50);
  } else if (what == "btn_dash") {
    round_button(cr, w, h, hex(0x18b8d8), dash_arrows, 0.50);
  } else if (what == "btn_defe") {
    round_button(cr, w, h, hex(0x3a6ae8), shield, 0.52);
  } else if (what == "btn_power") {
    round_button(cr, w, h, hex(0xf0a010), flame, 0.52, hex(0xfffbe0), hex(0xffc040));
  } else if (what == "btn_awaken") {
    round_button(cr, w, h, hex(0xa040e0), burst, 0.55, hex(0xfff6b0), hex(0xffb820));
  } else if (what == "btn_pause") {
    round_button(cr, w, h, hex(0x5a6a88), pause_bars, 0.42);
  } else if (what == "btn_skill_1") {
    round_button(cr, w, h, hex(0x2aa0f0), orb, 0.50, hex(0xffffff), hex(0xa8e8ff));
  } else if (what == "btn_skill_2") {
    round_button(cr, w, h, hex(0x20c080), bolt, 0.52, hex(0xffffe0), hex(0xfff060));
  } else if (what == "btn_skill_3") {
    round_button(cr, w, h, hex(0xe03090), nova, 0.52, hex(0xffffff), hex(0xffc0f0));
  } else if (what == "music_on") {
    round_button(cr, w, h, hex(0x2f8ae8), music_note, 0.5);
  } else if (what == "music_off") {
    // A Glyph takes only the context, so the lambda supplies with_slash with its second argument.
    round_button(cr, w, h, hex(0x6a7088), [](cairo_t* c) { with_slash(c, music_note); }, 0.5);
  } else if (what == "sound_on") {
    round_button(cr, w, h, hex(0x2f8ae8), speaker, 0.5);
  } else if (what == "sound_off") {
    round_button(cr, w, h, hex(0x6a7088), [](cairo_t* c) { with_slash(c, speaker); }, 0.5);
  } else if (what == "lock") {
    round_button(cr, w, h, hex(0x5a5a6a), padlock, 0.5, hex(0xfff0a0), hex(0xd09020));
  } else if (what == "close") {
    round_button(cr, w, h, hex(0xe03a2a), cross, 0.45);
  } else if (what == "back") {
    round_button(cr, w, h, hex(0xf0a020), back_arrow, 0.48);
  } else if (what == "plus") {
    round_button(cr, w, h, hex(0x30b050), plus, 0.45);
  } else if (what == "star") {
    // A bare gold star (ratings, milestones), no button around it.
    double k = std::min(w, h) * 0.48;
    // round_button has its own check for tiny sizes, but the bare star calls glyph directly and
    // needs one here.
    if (k > 0.5) glyph(cr, w / 2, h / 2, k, gold_star, hex(0xfff6a0), hex(0xf0a010));
  } else if (what == "star_empty") {
    // The place of a star not yet earned: the same star, dark and hollow-looking.
    double k = std::min(w, h) * 0.48;
    if (k > 0.5) glyph(cr, w / 2, h / 2, k, gold_star, hex(0x5a5e78), hex(0x2a2c40));
  } else if (what == "level_node" || what == "level_node_boss") {
    level_node(cr, w, h, what == "level_node_boss");
  } else if (what == "level_node_locked") {
    // Drawn light: the window darkens a button that cannot be pressed.
    round_button(cr, w, h, hex(0xa8b0c8), padlock, 0.46, hex(0xffffff), hex(0xe0e4f0));
  } else if (what == "arrow_left" || what == "arrow_right") {
    const bool left = what == "arrow_left";
    // The flag is captured by value, so the stored glyph does not depend on a local variable.
    round_button(cr, w, h, hex(0x30a0e0), [left](cairo_t* c) { chevron(c, left); }, 0.5);
  } else if (what == "ribbon") {
    // The prefix test and the length of 8 leave exactly one character after "planet_". It is not
    // checked to be a digit from 1 to 4; planet clamps it, so "planet_9" draws the fourth planet.
    ribbon(cr, w, h);
  } else if (what.rfind("planet_", 0) == 0 && what.size() == 8) {
    planet(cr, w, h, what[7] - '0');
  } else if (what == "chest" || what == "chest_open") {
    chest(cr, w, h, what == "chest_open");
  } else if (what == "check") {
    round_button(cr, w, h, hex(0x30b050), tick, 0.55);
  } else if (what == "btn_swap") {
    round_button(cr, w, h, hex(0x30a050), swap_arrows, 0.5);
  } else {
    return false;
  }
  return true;
}

double hash01(unsigned a, unsigned b) {
  // Unsigned arithmetic wraps by definition, so the same pair gives the same value each time.
  // Without the constant added to b, the pair (0, 0) would start at zero and stay zero through all
  // the steps.
  unsigned x = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u;
  x ^= x >> 15;
  x *= 0x2C1B3C6Du;
  x ^= x >> 12;
  x *= 0x297A2D39u;
  x ^= x >> 15;
  // Keeps the low 24 bits and divides by 2 to the 24th, so the result can be 0 but stays below 1.
  return double(x & 0xFFFFFF) / double(0x1000000);
}

// Only sets the source; the caller still has to fill or paint. Both branches give colour c0 with
// opacity a0 out to r0, blending to c1 with a1 at r1.
void radial(cairo_t* cr, double cx, double cy, double r0, double r1, Rgb c0, Rgb c1, double a0, double a1) {
  // Up to this radius the gradient's square is at most 80 by 80 pixels, so it is used directly.
  // Beyond it, just 64 by 64 pixels of gradient are computed, whatever the size.
  if (r1 <= 40) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, r0, cx, cy, r1);
    cairo_pattern_add_color_stop_rgba(p, 0, c0.r, c0.g, c0.b, a0);
    cairo_pattern_add_color_stop_rgba(p, 1, c1.r, c1.g, c1.b, a1);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
    return;
  }
  // Large soft gradients are slow to evaluate per pixel; a small picture of the gradient,
  // stretched smoothly, looks the same and costs a fraction.
  const int n = 64;
  // A new ARGB32 surface starts out fully transparent, so painting the gradient on it keeps the
  // gradient's own opacity.
  cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, n, n);
  cairo_t* g = cairo_create(img);
  // Pixels of the small picture per pixel of the target: the gradient's width of 2 * r1 maps onto
  // 64, so r1 = 100 gives 0.32.
  double k = n / (2 * r1);
  cairo_pattern_t* p = cairo_pattern_create_radial(n / 2.0, n / 2.0, r0 * k, n / 2.0, n / 2.0, n / 2.0);
  cairo_pattern_add_color_stop_rgba(p, 0, c0.r, c0.g, c0.b, a0);
  cairo_pattern_add_color_stop_rgba(p, 1, c1.r, c1.g, c1.b, a1);
  cairo_set_source(g, p);
  cairo_paint(g);
  cairo_pattern_destroy(p);
  cairo_destroy(g);
  cairo_pattern_t* sp = cairo_pattern_create_for_surface(img);
  cairo_matrix_t m;
  // A pattern's matrix leads from the target to the picture, the reverse of drawing. The
  // translation applies first, although it is set second: x = cx - r1 goes to 0 and x = cx to r1 *
  // k = 32, the picture's middle.
  cairo_matrix_init_scale(&m, k, k);
  cairo_matrix_translate(&m, -(cx - r1), -(cy - r1));
  cairo_pattern_set_matrix(sp, &m);
  // Points outside the square take the nearest edge pixel, which is close to the end colour, much
  // as a plain gradient continues beyond r1. Without it they would be transparent, which would
  // show where a caller paints the whole surface.
  cairo_pattern_set_extend(sp, CAIRO_EXTEND_PAD);
  cairo_pattern_set_filter(sp, CAIRO_FILTER_BILINEAR);
  cairo_set_source(cr, sp);
  cairo_pattern_destroy(sp);
  // The pattern holds a reference to the picture and the context one to the pattern, so both live
  // until the source is replaced.
  cairo_surface_destroy(img);
}

}  // namespace ac::present::art::sprites
