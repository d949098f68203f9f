// Currency icons, hero fragment icons and the portraits of heroes and opponents.
#include <algorithm>
#include <cmath>

#include "present/art/art.h"
#include "present/art/look.h"
#include "present/art/sprite_painters.h"

namespace ac::present::art::sprites {
namespace {

// Paints coins, gems, tickets, hero shards, medals and framed portraits straight onto a cairo
// context, scaled to the width and height given. Shapes are layered back to front: a dark ink
// silhouette first, then gradients, then gloss and sparkles, so the order of calls decides what
// stays visible. Portraits ask draw_character for raster parts, place them by their rig joints and
// put a frame over them, while the smaller shard and medal use a vector head built from the same
// Look data. The cairo context is the shared state: fills and clips consume the current path, and
// save/restore pairs keep clips and rotations from leaking into later layers.
const Rgb kInk = hex(0x141020);

Rgb to_rgb(ac::Color c) { return {c.r, c.g, c.b}; }

// The inner radius is only 0.22 of the outer one, which makes the four points thin enough to read
// as a glint.
void sparkle(cairo_t* cr, double x, double y, double r, double alpha = 0.95) {
  set(cr, hex(0xffffff), alpha);
  star(cr, x, y, r, r * 0.22, 4, 0);
  cairo_fill(cr);
}

void gold(cairo_t* cr, double w, double h) {
  double cx = w / 2, cy = h / 2, r = std::min(w, h) * 0.44;
  // Edge of the coin (a thicker darker disc below), the face, the embossed star.
  set(cr, kInk);
  // The discs step upwards so the coin's thickness shows at its lower edge: the ink ends 1.12r
  // below the centre, the dark edge 1.02r and the face 0.90r. With r at 0.44 of the smaller side,
  // the ink reaches 0.493 of it and stays inside the canvas.
  cairo_arc(cr, cx, cy + r * 0.08, r * 1.04, 0, 2 * M_PI);
  cairo_fill(cr);
  set_linear(cr, 0, cy - r, 0, cy + r, hex(0xd08a10), hex(0x8a4a08));
  cairo_arc(cr, cx, cy + r * 0.06, r * 0.96, 0, 2 * M_PI);
  cairo_fill(cr);
  radial(cr, cx - r * 0.3, cy - r * 0.4, r * 0.1, r * 1.2, hex(0xfff4a0), hex(0xe0a018));
  cairo_arc(cr, cx, cy - r * 0.02, r * 0.92, 0, 2 * M_PI);
  cairo_fill(cr);
  set(cr, hex(0xb87010), 0.9);
  cairo_set_line_width(cr, std::max(0.5, r * 0.07));
  cairo_arc(cr, cx, cy - r * 0.02, r * 0.72, 0, 2 * M_PI);
  cairo_stroke(cr);
  set_linear(cr, 0, cy - r * 0.5, 0, cy + r * 0.5, hex(0xfff8c0), hex(0xf0b020));
  star(cr, cx, cy, r * 0.50, r * 0.22, 5, -M_PI / 2);
  // The path is kept so that the outline below traces the same star.
  cairo_fill_preserve(cr);
  set(cr, hex(0xa05a08));
  cairo_set_line_width(cr, std::max(0.5, r * 0.05));
  cairo_stroke(cr);
  gloss_arc(cr, cx, cy, r);
  sparkle(cr, cx + r * 0.55, cy - r * 0.55, r * 0.28);
}

void gem(cairo_t* cr, double w, double h) {
  // The half width of 0.95s plus half the ink stroke comes to about 0.47 of the smaller side,
  // which leaves the outline unclipped.
  double cx = w / 2, cy = h / 2, s = std::min(w, h) * 0.46;
  // A cut gem: a flat crown over a pointed pavilion, facets in lighter and darker shades.
  double top = cy - s * 0.62, girdle = cy - s * 0.18, bottom = cy + s * 0.90;
  double half = s * 0.95, table = s * 0.45;
  auto outline = [&] {
    cairo_move_to(cr, cx - table, top);
    cairo_line_to(cr, cx + table, top);
    cairo_line_to(cr, cx + half, girdle);
    cairo_line_to(cr, cx, bottom);
    cairo_line_to(cr, cx - half, girdle);
    cairo_close_path(cr);
  };
  // The ink goes down before the facets, which then cover the inner half of the stroke and leave
  // the outer half as a rim.
  outline();
  set(cr, kInk);
  cairo_set_line_width(cr, std::max(1.0, s * 0.16));
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  const Rgb light = hex(0xa8f4ff), mid = hex(0x28b8f0), dark = hex(0x1050b0), deep = hex(0x0a2a78);
  // Fills one polygon. The fill empties the path, so the next facet starts afresh, and the first
  // point must be a move rather than a line.
  auto facet = [&](std::initializer_list<std::pair<double, double>> pts, Rgb c) {
    bool first = true;
    for (auto [x, y] : pts) {
      if (first) cairo_move_to(cr, x, y);
      else cairo_line_to(cr, x, y);
      first = false;
    }
    cairo_close_path(cr);
    set(cr, c);
    cairo_fill(cr);
  };
  // Three crown facets lie between top and girdle and three pavilion facets run from the girdle to
  // the bottom point. Neighbours reuse the same corner expressions, so a change to one corner has
  // to be made in each facet that touches it. Shades darken from left to right to suggest light
  // from the left.
  facet({{cx - table, top}, {cx + table, top}, {cx + table * 0.55, girdle}, {cx - table * 0.55, girdle}}, light);
  facet({{cx - table, top}, {cx - table * 0.55, girdle}, {cx - half, girdle}}, mid);
  facet({{cx + table, top}, {cx + half, girdle}, {cx + table * 0.55, girdle}}, dark);
  facet({{cx - half, girdle}, {cx - table * 0.55, girdle}, {cx, bottom}}, mid);
  facet({{cx - table * 0.55, girdle}, {cx + table * 0.55, girdle}, {cx, bottom}}, dark);
  facet({{cx + table * 0.55, girdle}, {cx + half, girdle}, {cx, bottom}}, deep);
  sparkle(cr, cx - table * 0.5, top + s * 0.12, s * 0.30);
  sparkle(cr, cx + half * 0.6, girdle + s * 0.15, s * 0.14, 0.8);
}

void ball(cairo_t* cr, double w, double h) {
  double cx = w / 2, cy = h / 2, r = std::min(w, h) * 0.43;
  // A glowing orange wish ball with red stars inside.
  radial(cr, cx, cy, r * 0.6, r * 1.15, hex(0xffb040), hex(0xff8000), 0.5, 0.0);
  // The halo's arc ends exactly where its gradient reaches zero alpha, so no hard edge shows. Its
  // radius is 1.15 * 0.43 = 0.4945 of the smaller side, just inside the canvas.
  cairo_arc(cr, cx, cy, r * 1.15, 0, 2 * M_PI);
  cairo_fill(cr);
  set(cr, kInk);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_fill(cr);
  radial(cr, cx - r * 0.25, cy - r * 0.3, r * 0.05, r * 1.05, hex(0xfff0a0), hex(0xe86a08));
  cairo_arc(cr, cx, cy, r * 0.90, 0, 2 * M_PI);
  cairo_fill(cr);
  set(cr, hex(0xd8201a));
  // The three stars gather in one path and are filled together in the same red.
  star(cr, cx - r * 0.22, cy + r * 0.05, r * 0.28, r * 0.12, 5, -M_PI / 2);
  star(cr, cx + r * 0.28, cy + r * 0.22, r * 0.22, r * 0.09, 5, -M_PI / 2);
  star(cr, cx + r * 0.12, cy - r * 0.30, r * 0.18, r * 0.075, 5, -M_PI / 2);
  cairo_fill(cr);
  gloss_arc(cr, cx, cy, r);
  sparkle(cr, cx + r * 0.6, cy - r * 0.6, r * 0.3);
}

void ticket(cairo_t* cr, double w, double h) {
  double s = std::min(w, h);
  double tw = s * 0.92, th = s * 0.58;
  double x = (w - tw) / 2, y = (h - th) / 2;
  cairo_save(cr);
  // Moving to the centre, turning and moving back tilts the ticket about the canvas centre, while
  // the code below keeps using plain canvas coordinates.
  cairo_translate(cr, w / 2, h / 2);
  cairo_rotate(cr, -0.22);
  cairo_translate(cr, -w / 2, -h / 2);
  // Builds the ticket outline grown by g on each side. The notch radius shrinks by g while its
  // centre moves out by g, so the ink version shows round the notches too. For s = 100 the notch
  // radius is 9.28 and k is 3.5, giving an ink notch of radius 5.78.
  auto shape = [&](double g) {
    double nr = th * 0.16;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x - g, y - g);
    cairo_line_to(cr, x + tw + g, y - g);
    // The negative direction sends the arc through the ticket's side, cutting a notch inwards; a
    // plain cairo_arc would bulge outwards instead.
    cairo_arc_negative(cr, x + tw + g, y + th / 2, nr - g, -M_PI / 2, M_PI / 2);
    cairo_line_to(cr, x + tw + g, y + th + g);
    cairo_line_to(cr, x - g, y + th + g);
    cairo_arc_negative(cr, x - g, y + th / 2, nr - g, M_PI / 2, -M_PI / 2);
    cairo_close_path(cr);
  };
  double k = std::max(0.8, s * 0.035);
  shape(k);
  set(cr, kInk);
  cairo_fill(cr);
  shape(0);
  set_linear(cr, 0, y, 0, y + th, hex(0xd080ff), hex(0x6a20b0));
  cairo_fill(cr);
  // Perforation and the stub, then a gold star on the body.
  set(cr, hex(0xffffff), 0.6);
  for (int i = 0; i < 6; ++i) {
    // Six dots run from 0.12 to 0.12 + 5 * 0.152 = 0.88 of the height, leaving equal margins at
    // top and bottom.
    cairo_arc(cr, x + tw * 0.72, y + th * (0.12 + 0.152 * i), std::max(0.4, s * 0.018), 0, 2 * M_PI);
    cairo_fill(cr);
  }
  set_linear(cr, 0, y, 0, y + th, hex(0xfff6a0), hex(0xf0a010));
  star(cr, x + tw * 0.37, y + th * 0.5, th * 0.34, th * 0.15, 5, -M_PI / 2);
  cairo_fill_preserve(cr);
  set(cr, hex(0x8a4a08));
  cairo_set_line_width(cr, std::max(0.5, s * 0.015));
  cairo_stroke(cr);
  set(cr, hex(0xffffff), 0.35);
  // The shine covers 0.08 to 0.24 of the height, clear of the side notches, which occupy 0.34 to
  // 0.66, so a plain rectangle does not paint across them.
  cairo_rectangle(cr, x, y + th * 0.08, tw, th * 0.16);
  cairo_fill(cr);
  cairo_restore(cr);
  // Drawn after the restore, so its position is in the untilted canvas.
  sparkle(cr, w * 0.78, h * 0.22, s * 0.12);
}

// Pastes a drawn image onto the canvas with its top-left at (x, y), scaled by k.
void paste(cairo_t* cr, const Image& img, double x, double y, double k = 1.0, bool mirror = false) {
  if (img.empty()) return;
  // The surface borrows the image's pixels without copying them, so it must not outlive img. The
  // cast is needed because cairo takes a non-const pointer, though the surface serves only as a
  // source here. The stride assumes rows of 32-bit pixels with no padding.
  cairo_surface_t* s = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(img.pixels.data())), CAIRO_FORMAT_ARGB32, img.width,
      img.height, img.width * 4);
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, k, k);
  if (mirror) {
    // Shifting by the width before flipping keeps the mirrored image in the same box: column 0
    // lands at the right edge and the last one at the left.
    cairo_translate(cr, img.width, 0);
    cairo_scale(cr, -1, 1);
  }
  cairo_set_source_surface(cr, s, 0, 0);
  cairo_paint(cr);
  // Restoring first puts back the previous source, so the context no longer refers to the borrowed
  // pixels when the surface is released.
  cairo_restore(cr);
  cairo_surface_destroy(s);
}

// Paints the character's parts in their rest pose with the ground point at (gx, gy).
void paint_character(cairo_t* cr, const CharacterArt& a, double gx, double gy, double k, bool mirror) {
  double ppu = a.pixels_per_unit > 0 ? a.pixels_per_unit : 1;
  // Parts are pasted in the order they are stored, so later ones cover earlier ones.
  for (const PartSprite& p : a.parts) {
    // A part without a rig entry is placed with its joint at the ground point.
    const RigPart* rp = rig_part(p.part);
    double jx = rp ? rp->joint_x : 0, jy = rp ? rp->joint_y : 0;
    // Where the joint lands on the canvas, then the image placed so its pivot sits there.
    double px = gx + (mirror ? -jx : jx) * ppu * k;
    // Joint heights grow upwards while canvas y grows downwards, hence the subtraction.
    double py = gy - jy * ppu * k;
    // A mirrored image has its pivot at width - pivot_x from the left. With width 40, pivot 10, k
    // = 1 and px = 100, left is 70, and the flip inside paste brings the pivot column back to 100.
    double left = mirror ? px - (p.image.width - p.pivot_x) * k : px - p.pivot_x * k;
    paste(cr, p.image, left, py - p.pivot_y * k, k, mirror);
  }
}

// The framed backdrop of a portrait in a colour; the character goes over it, the frame on top.
void portrait_back(cairo_t* cr, double w, double h, Rgb c, double rad) {
  set_linear(cr, 0, 0, 0, h, lighten(c, 0.25), mul(c, 0.35));
  rounded_rect(cr, 0, 0, w, h, rad);
  cairo_fill(cr);
  // Rays from behind the head.
  cairo_save(cr);
  rounded_rect(cr, 0, 0, w, h, rad);
  cairo_clip(cr);
  set(cr, lighten(c, 0.6), 0.22);
  // The diagonal is longer than the distance from the rays' centre to any corner, so their outer
  // ends fall outside the clip.
  double cx = w * 0.5, cy = h * 0.42, R = std::hypot(w, h);
  for (int i = 0; i < 12; ++i) {
    // Rays start every 30 degrees and are about 13 degrees wide, leaving wider gaps between them.
    double a0 = i * M_PI / 6, a1 = a0 + M_PI / 14;
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + std::cos(a0) * R, cy + std::sin(a0) * R);
    cairo_line_to(cr, cx + std::cos(a1) * R, cy + std::sin(a1) * R);
    cairo_close_path(cr);
  }
  cairo_fill(cr);
  radial(cr, cx, cy, 0, std::min(w, h) * 0.5, lighten(c, 0.7), c, 0.7, 0.0);
  // Paints the whole clipped card, but the glow fades to zero alpha at its outer radius and leaves
  // the rest unchanged.
  cairo_paint(cr);
  cairo_restore(cr);
}

void portrait_frame(cairo_t* cr, double w, double h, double rad, Rgb rim, Rgb rim_dark) {
  double lw = std::max(1.0, std::min(w, h) * 0.06);
  // The path is inset by half the rim width so the rim's outer edge meets the canvas edge. For a
  // 100 pixel square lw is 6: the rim covers 0 to 6, and the wider ink stroke reaches 7.8, leaving
  // a 1.8 pixel dark line inside it.
  rounded_rect(cr, lw / 2, lw / 2, w - lw, h - lw, rad);
  set(cr, kInk);
  cairo_set_line_width(cr, lw * 1.6);
  cairo_stroke_preserve(cr);
  set_linear(cr, 0, 0, 0, h, rim, rim_dark);
  cairo_set_line_width(cr, lw);
  cairo_stroke(cr);
}

void portrait(cairo_t* cr, const std::string& look, Rgb colour, int stars, bool greyed, bool mirror, double w,
              double h) {
  double rad = std::min(w, h) * 0.16;
  portrait_back(cr, w, h, greyed ? hex(0x6a6a70) : colour, rad);
  // Head and shoulders: the figure from the chest (0.70 of its height) to above the head (1.12)
  // fills the frame; tall hair may run over the top as it would on a card.
  const double from = 0.70, to = 1.12;
  // Pixels per character unit that make the 0.42 units between chest and crown fill the height; h
  // = 210 gives 500.
  double ppu = h / (to - from);
  // The raster is requested at a whole resolution between 8 and 1024, and the scale k below makes
  // up the difference. At h = 840 the wanted 2000 is capped, so art delivered at 1024 is enlarged
  // about 1.95 times.
  CharacterArt a = draw_character(look, std::max(8, int(std::lround(std::min(ppu, 1024.0)))), greyed);
  double k = a.pixels_per_unit > 0 ? ppu / a.pixels_per_unit : 1.0;
  cairo_save(cr);
  rounded_rect(cr, 0, 0, w, h, rad);
  cairo_clip(cr);
  // The head sits a little ahead of the body's centre line; centre the frame on it.
  double head_x = 0.03 * ppu * (mirror ? -1 : 1);
  // The ground point lies far below the canvas. With h = 210 it is at 210 + 350 = 560, which puts
  // height 0.70 at the bottom edge and height 1.12 at y = 0.
  paint_character(cr, a, w * 0.5 - head_x, h + ppu * from, k, mirror);
  cairo_restore(cr);
  Rgb rim = stars >= 5 ? hex(0xfff0a0) : stars >= 3 ? hex(0xf0f4ff) : hex(0xe0b070);
  Rgb rim_dark = stars >= 5 ? hex(0xd08a10) : stars >= 3 ? hex(0x8890a8) : hex(0x8a5020);
  if (greyed) rim = hex(0xb0b0b0), rim_dark = hex(0x505050);
  // The frame follows the restore, so it is not cut by the card's clip and covers the figure's
  // edges.
  portrait_frame(cr, w, h, rad, rim, rim_dark);
  // One small star per form along the bottom.
  double sr = std::min(w, h) * std::min(0.07, 0.8 / (1.9 * std::max(1, stars) + 0.8));
  for (int i = 0; i < stars; ++i) {
    // Offsets are symmetric about the middle: four stars sit at -1.5, -0.5, 0.5 and 1.5 steps.
    double x = w / 2 + (i - (stars - 1) / 2.0) * sr * 1.9, y = h - sr * 1.6;
    set(cr, kInk);
    star(cr, x, y, sr * 1.3, sr * 0.6, 5, -M_PI / 2);
    cairo_fill(cr);
    set(cr, hex(0xffe040));
    star(cr, x, y, sr, sr * 0.45, 5, -M_PI / 2);
    cairo_fill(cr);
  }
}

// A small front-facing head of a look: hair shape and colour, skin, eyes, headband. Enough to
// tell the heroes apart on a fragment at icon size.
void head_emblem(cairo_t* cr, const Look& l, double cx, double cy, double R, double lw) {
  auto hair_fill = [&] { set_linear(cr, 0, cy - R * 2, 0, cy + R, lighten(l.hair, 0.3), mul(l.hair, 0.75)); };
  // Fans n triangles between two angles, where -pi/2 points straight up because canvas y runs
  // down. The lean turns the tips alone, so the roots stay put.
  auto spikes = [&](double a0, double a1, int n, double len, double lean) {
    for (int i = 0; i < n; ++i) {
      double t = n > 1 ? double(i) / (n - 1) : 0.5;
      double a = a0 + (a1 - a0) * t;
      // The length varies with the look's seed and the spike's index, so a given look keeps the
      // same silhouette each time it is drawn.
      double L = R * len * (0.8 + 0.4 * hash01(l.seed, unsigned(i)));
      // A base is wider than the step between spikes for the counts used here, so neighbours
      // overlap at the root without gaps.
      double half = (a1 - a0) / std::max(1, n) * 0.75 + 0.12;
      // Roots start at 0.85R, under the face oval drawn later.
      cairo_move_to(cr, cx + std::cos(a - half) * R * 0.85, cy + std::sin(a - half) * R * 0.85);
      cairo_line_to(cr, cx + std::cos(a + lean) * (R + L), cy + std::sin(a + lean) * (R + L));
      cairo_line_to(cr, cx + std::cos(a + half) * R * 0.85, cy + std::sin(a + half) * R * 0.85);
      cairo_close_path(cr);
    }
  };
  auto cap = [&](double grow) {
    // A new sub-path keeps cairo from joining the arc to the last spike with a stray line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy - R * 0.05, R * (1.0 + grow), M_PI * 0.95, M_PI * 2.05);
    cairo_close_path(cr);
  };
  // Bounds the spike count taken from the look; some styles then add two or halve it, with a floor
  // of three.
  int n = std::clamp(l.spikes, 3, 12);
  auto back_hair = [&] {
    switch (l.hair_style) {
      case HairStyle::Spiky:
      case HairStyle::Flame: spikes(-M_PI * 1.05, 0.05, n, 0.9, 0); cap(0.08); break;
      case HairStyle::Hood: cap(0.3); break;
      case HairStyle::Mane: spikes(-M_PI * 1.25, 0.25, n + 2, 1.1, 0); cap(0.1); break;
      case HairStyle::Shaggy: spikes(-M_PI * 1.1, 0.1, n + 2, 0.55, 0.15); cap(0.1); break;
      case HairStyle::Swept: spikes(-M_PI * 1.0, -0.2, n, 0.8, -0.45); cap(0.08); break;
      case HairStyle::Mohawk:
      // The narrow range about straight up, with no cap beneath, leaves the sides of the head
      // bare.
      case HairStyle::Crest: spikes(-M_PI * 0.72, -M_PI * 0.28, std::max(3, n / 2), 1.0, 0); break;
      case HairStyle::Long:
        cap(0.12);
        rounded_rect(cr, cx - R * 1.12, cy - R * 0.2, R * 2.24, R * 1.6, R * 0.4);
        break;
      case HairStyle::Ponytail:
        cap(0.1);
        capsule(cr, cx + R * 0.6, cy - R * 0.6, R * 0.28, cx + R * 1.3, cy + R * 0.6, R * 0.12);
        break;
      case HairStyle::Buns:
        cap(0.1);
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx - R * 0.75, cy - R * 0.8, R * 0.38, 0, 2 * M_PI);
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + R * 0.75, cy - R * 0.8, R * 0.38, 0, 2 * M_PI);
        break;
      case HairStyle::Topknot:
        cap(0.06);
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy - R * 1.25, R * 0.3, 0, 2 * M_PI);
        break;
      case HairStyle::Crew:
      case HairStyle::Bowl: cap(0.1); break;
      case HairStyle::None: break;
    }
  };
  // Horns come before hair and face so that both cover the horns' bases.
  if (l.horns)
    outlined(cr, [&] {
      for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, cx + side * R * 0.45, cy - R * 0.7);
        cairo_line_to(cr, cx + side * R * 0.95, cy - R * 1.6);
        cairo_line_to(cr, cx + side * R * 0.8, cy - R * 0.5);
        cairo_close_path(cr);
      }
    }, [&] { set(cr, hex(0xf0e8d0)); }, kInk, lw);
  if (l.hair_style != HairStyle::None) outlined(cr, back_hair, hair_fill, kInk, lw);
  outlined(cr, [&] { ellipse(cr, cx, cy, R * 0.86, R * 0.95); },
           [&] { set_linear(cr, 0, cy - R, 0, cy + R, lighten(l.skin, 0.15), mul(l.skin, 0.85)); }, kInk, lw);
  // Fringe over the forehead.
  if (l.hair_style != HairStyle::None && l.hair_style != HairStyle::Mohawk && l.hair_style != HairStyle::Crest) {
    hair_fill();
    cairo_move_to(cr, cx - R * 0.88, cy - R * 0.15);
    // Four locks hang from the hairline, their tips alternating between 0.28R and 0.20R above the
    // centre, and span -0.88R to 0.88R.
    for (int i = 0; i < 4; ++i) {
      double x0 = cx - R * 0.88 + i * R * 0.44;
      cairo_line_to(cr, x0 + R * 0.22, cy - R * (0.28 - 0.08 * (i % 2)));
      cairo_line_to(cr, x0 + R * 0.44, cy - R * 0.6);
    }
    // Runs back over the crown from right to left, closing the fringe against the top of the head.
    cairo_arc_negative(cr, cx, cy - R * 0.05, R * 0.9, -0.1, M_PI + 0.1);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
  if (l.headband) {
    set(cr, l.accent);
    cairo_rectangle(cr, cx - R * 0.9, cy - R * 0.5, R * 1.8, R * 0.22);
    cairo_fill(cr);
  }
  // Eyewear replaces both eyes and brows; if both flags are set, the visor's colour wins.
  if (l.visor || l.goggles) {
    set(cr, l.visor ? hex(0x60e0ff) : hex(0xffb040), 0.9);
    rounded_rect(cr, cx - R * 0.75, cy - R * 0.12, R * 1.5, R * 0.36, R * 0.15);
    cairo_fill(cr);
  } else {
    for (int side = -1; side <= 1; side += 2) {
      set(cr, hex(0xffffff));
      ellipse(cr, cx + side * R * 0.36, cy + R * 0.06, R * 0.17, R * 0.2);
      cairo_fill(cr);
      set(cr, l.glow_eyes ? lighten(l.eye, 0.3) : l.eye);
      // The iris sits 0.03R nearer the nose than the white, which focuses the gaze.
      ellipse(cr, cx + side * R * 0.33, cy + R * 0.08, R * 0.1, R * 0.15);
      cairo_fill(cr);
      set(cr, kInk);
      cairo_set_line_width(cr, lw * 0.8);
      // The brow's inner end is lower than its outer end, giving a stern look.
      cairo_move_to(cr, cx + side * R * 0.18, cy - R * 0.12);
      cairo_line_to(cr, cx + side * R * 0.55, cy - R * 0.2);
      cairo_stroke(cr);
    }
  }
  if (l.markings) {
    set(cr, l.accent);
    for (int side = -1; side <= 1; side += 2) cairo_rectangle(cr, cx + side * R * 0.62 - R * 0.05, cy + R * 0.2, R * 0.1, R * 0.3);
    cairo_fill(cr);
  }
}

}  // namespace

// Lays a white sheen over the upper part of a round shape of radius r. It fills and so empties the
// current path, which means callers must finish with their own path first; their source colour is
// restored afterwards.
void gloss_arc(cairo_t* cr, double cx, double cy, double r) {
  cairo_save(cr);
  ellipse(cr, cx - r * 0.18, cy - r * 0.42, r * 0.55, r * 0.30);
  // The gradient runs from 0.75r to 0.10r above the centre, slightly more than the ellipse's own
  // span of 0.72r to 0.12r, so the sheen has faded almost fully at its lower edge.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, cy - r * 0.75, 0, cy - r * 0.1);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.75);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.0);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_restore(cr);
}

// An unknown name draws nothing and returns false, so the caller can tell that it was not handled.
bool currency_icon(cairo_t* cr, const std::string& what, double w, double h) {
  if (what == "gold") gold(cr, w, h);
  else if (what == "gem") gem(cr, w, h);
  else if (what == "ball") ball(cr, w, h);
  else if (what == "ticket") ticket(cr, w, h);
  else return false;
  return true;
}

void fragment_icon(cairo_t* cr, int hero, double w, double h) {
  // Shard colours come from the hero's highest form, with the level held to at least 1; a hero
  // without a look falls back to a default one.
  std::optional<Look> look = hero_look(hero, std::max(1, hero_max_level(hero)));
  Look l = look ? *look : Look{};
  Rgb aura = to_rgb(aura_colour(hero_form_colour(hero, std::max(1, hero_max_level(hero)))));
  double cx = w / 2, cy = h / 2, s = std::min(w, h) * 0.46;
  // A jagged shard: its shape varies by hero, its colours are the hero's outfit and hair.
  const int n = 7;
  double xs[n], ys[n];
  for (int i = 0; i < n; ++i) {
    // Corners are 2 * pi / 7, about 0.90 radians, apart and each shifts by at most 0.25, so
    // neighbours cannot swap places and the outline does not cross itself.
    double a = -M_PI / 2 + i * 2 * M_PI / n + (hash01(unsigned(hero), unsigned(i)) - 0.5) * 0.5;
    // The offset of 31 draws radii from different hash inputs than the angles. The 0.82 on x below
    // makes the shard taller than wide.
    double r = s * (0.72 + 0.28 * hash01(unsigned(hero) + 31u, unsigned(i)));
    xs[i] = cx + std::cos(a) * r * 0.82;
    ys[i] = cy + std::sin(a) * r;
  }
  auto shape = [&] {
    for (int i = 0; i < n; ++i) {
      if (i == 0) cairo_move_to(cr, xs[i], ys[i]);
      else cairo_line_to(cr, xs[i], ys[i]);
    }
    cairo_close_path(cr);
  };
  radial(cr, cx, cy, s * 0.3, s * 1.1, aura, aura, 0.55, 0.0);
  cairo_arc(cr, cx, cy, s * 1.1, 0, 2 * M_PI);
  cairo_fill(cr);
  shape();
  set(cr, kInk);
  cairo_set_line_width(cr, std::max(1.0, s * 0.14));
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  set_linear(cr, cx - s, cy - s, cx + s, cy + s, lighten(l.top, 0.35), mul(l.top, 0.6));
  cairo_fill(cr);
  cairo_save(cr);
  // The fill above consumed the path, so the shard is traced again to serve as the clip.
  shape();
  cairo_clip(cr);
  // A band of hair colour across the shard and a crack of light.
  set_linear(cr, 0, cy - s, 0, cy + s, lighten(l.hair, 0.3), mul(l.hair, 0.7));
  // The band and the crack run to 1.2s on both sides, beyond the shard, and rely on the clip for
  // their edges.
  cairo_move_to(cr, cx - s * 1.2, cy - s * 0.1);
  cairo_line_to(cr, cx + s * 1.2, cy - s * 0.55);
  cairo_line_to(cr, cx + s * 1.2, cy - s * 1.2);
  cairo_line_to(cr, cx - s * 1.2, cy - s * 1.2);
  cairo_close_path(cr);
  cairo_fill(cr);
  set(cr, l.accent);
  cairo_move_to(cr, cx - s * 1.2, cy + s * 0.55);
  cairo_line_to(cr, cx + s * 1.2, cy + s * 0.15);
  cairo_line_to(cr, cx + s * 1.2, cy + s * 0.32);
  cairo_line_to(cr, cx - s * 1.2, cy + s * 0.72);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(cx - s, cy - s, cx + s * 0.2, cy + s * 0.2);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.6);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.0);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  cairo_restore(cr);
  // The hero's head on the shard, a gold star of its strongest aura at the corner.
  std::optional<Look> first = hero_look(hero, 1);
  head_emblem(cr, first ? *first : l, cx, cy + s * 0.12, s * 0.36, std::max(0.5, s * 0.04));
  double sx = cx - s * 0.55, sy = cy + s * 0.55;
  set(cr, kInk);
  star(cr, sx, sy, s * 0.30, s * 0.14, 5, -M_PI / 2);
  cairo_fill(cr);
  set_linear(cr, 0, sy - s * 0.25, 0, sy + s * 0.25, lighten(aura, 0.6), aura);
  star(cr, sx, sy, s * 0.22, s * 0.1, 5, -M_PI / 2);
  cairo_fill(cr);
  sparkle(cr, cx + s * 0.55, cy - s * 0.6, s * 0.25);
}

void hero_icon(cairo_t* cr, int hero, int level, double w, double h) {
  // A round medal for the hero strip: the form's head on its aura colour, a rim that turns gold
  // from the fifth form, and one pip per form reached round the bottom. A hero not yet owned
  // (level 0) is drawn in greys with its first form's head.
  const bool locked = level <= 0;
  const int form = std::max(1, level);
  std::optional<Look> look = hero_look(hero, form);
  Look l = look ? *look : Look{};
  if (locked) {
    // Greys the local copy of the look through pointers to its fields. The weights add up to 1, so
    // white becomes (0.8, 0.8, 0.85), a little darker and slightly blue.
    for (Rgb* c : {&l.hair, &l.skin, &l.top, &l.accent}) {
      double g = 0.3 * c->r + 0.59 * c->g + 0.11 * c->b;
      *c = {g * 0.8, g * 0.8, g * 0.85};
    }
  }
  Rgb aura = locked ? hex(0x606068) : to_rgb(aura_colour(hero_form_colour(hero, form)));
  double cx = w / 2, cy = h / 2, R = std::min(w, h) * 0.47;
  set(cr, kInk);
  cairo_arc(cr, cx, cy, R, 0, 2 * M_PI);
  cairo_fill(cr);
  radial(cr, cx, cy - R * 0.25, R * 0.1, R * 0.95, lighten(aura, 0.55), mul(aura, 0.45));
  cairo_arc(cr, cx, cy, R * 0.9, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_save(cr);
  // Clips tall hair and horns to the medal's face; the rim drawn after the restore covers the cut
  // edge.
  cairo_arc(cr, cx, cy, R * 0.9, 0, 2 * M_PI);
  cairo_clip(cr);
  head_emblem(cr, l, cx, cy + R * 0.12, R * 0.42, std::max(0.5, R * 0.05));
  cairo_restore(cr);
  Rgb rim = locked ? hex(0x9a9aa0) : level >= 5 ? hex(0xffe070) : hex(0xe8ecf8);
  set(cr, rim);
  cairo_set_line_width(cr, std::max(1.0, R * 0.1));
  cairo_arc(cr, cx, cy, R * 0.9, 0, 2 * M_PI);
  cairo_stroke(cr);
  if (locked) return;
  const int pips = std::min(level, 7);
  const double pr = R * 0.09;
  for (int i = 0; i < pips; ++i) {
    // Angles centre on pi/2, the bottom of the circle. Neighbours are about 0.29R apart and an
    // inked pip is 0.27R wide, so they do not touch; seven pips span 1.92 radians.
    double a = M_PI / 2 + (i - (pips - 1) / 2.0) * 0.32;
    double x = cx + std::cos(a) * R * 0.9, y = cy + std::sin(a) * R * 0.9;
    set(cr, kInk);
    cairo_arc(cr, x, y, pr * 1.5, 0, 2 * M_PI);
    cairo_fill(cr);
    set(cr, hex(0xffe040));
    cairo_arc(cr, x, y, pr, 0, 2 * M_PI);
    cairo_fill(cr);
  }
}

void milestone_icon(cairo_t* cr, int k, double w, double h) {
  // An upgrade milestone: a shield with k notches of light, drawn white so the screen tints it
  // grey until it is reached.
  double cx = w / 2, s = std::min(w, h) * 0.46, top = h / 2 - s * 0.9, bottom = h / 2 + s * 0.95;
  auto shield = [&] {
    cairo_move_to(cr, cx - s * 0.85, top);
    cairo_line_to(cr, cx + s * 0.85, top);
    cairo_curve_to(cr, cx + s * 0.85, top + s * 0.9, cx + s * 0.5, bottom - s * 0.35, cx, bottom);
    cairo_curve_to(cr, cx - s * 0.5, bottom - s * 0.35, cx - s * 0.85, top + s * 0.9, cx - s * 0.85, top);
    cairo_close_path(cr);
  };
  shield();
  set(cr, kInk);
  cairo_set_line_width(cr, std::max(1.0, s * 0.16));
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  set_linear(cr, 0, top, 0, bottom, hex(0xffe890), hex(0xd08a18));
  cairo_fill(cr);
  // Out-of-range values still give a usable shield: 0 shows one star and 9 shows five.
  const int n = std::clamp(k, 1, 5);
  for (int i = 0; i < n; ++i) {
    double x = cx + (i - (n - 1) / 2.0) * s * 0.32, y = top + s * 0.75;
    set(cr, kInk);
    star(cr, x, y, s * 0.2, s * 0.09, 5, -M_PI / 2);
    cairo_fill(cr);
    set(cr, hex(0xffffff));
    star(cr, x, y, s * 0.14, s * 0.06, 5, -M_PI / 2);
    cairo_fill(cr);
  }
  gloss_arc(cr, cx, h / 2, s);
}

void hero_portrait(cairo_t* cr, int hero, int level, double w, double h) {
  Rgb c = to_rgb(aura_colour(hero_form_colour(hero, std::max(1, level))));
  // Level 0 selects the greyed version with no stars; its aura colour is then replaced by grey
  // inside portrait.
  portrait(cr, "hero/" + std::to_string(hero) + "/" + std::to_string(level), c, level, level == 0, false, w, h);
}

void boss_portrait(cairo_t* cr, int k, double w, double h) {
  if (k == 0) {
    // Before the opponent is known: a dark backdrop and a question mark.
    double rad = std::min(w, h) * 0.16;
    portrait_back(cr, w, h, hex(0x40304a), rad);
    set(cr, hex(0xffffff), 0.85);
    double s = std::min(w, h);
    cairo_set_line_width(cr, std::max(1.0, s * 0.1));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The hook sweeps over the top and round to the lower right, and the next line joins its end
    // to the foot of the stem.
    cairo_arc(cr, w / 2, h * 0.38, s * 0.16, M_PI * 1.05, M_PI * 2.35);
    cairo_line_to(cr, w / 2, h * 0.62);
    cairo_stroke(cr);
    cairo_arc(cr, w / 2, h * 0.76, s * 0.06, 0, 2 * M_PI);
    cairo_fill(cr);
    portrait_frame(cr, w, h, rad, hex(0xc0b0c8), hex(0x503a58));
    return;
  }
  // An opponent without a look still gets a portrait call, with a fixed dark red backdrop in place
  // of its darkened accent.
  std::optional<Look> l = boss_look("boss/" + std::to_string(k));
  Rgb c = l ? mix(l->accent, hex(0x300a10), 0.35) : hex(0x802020);
  // Zero stars leaves the row empty and gives the lowest rim colour; the figure is mirrored,
  // unlike in hero portraits.
  portrait(cr, "boss/" + std::to_string(k), c, 0, false, true, w, h);
}

}  // namespace ac::present::art::sprites
