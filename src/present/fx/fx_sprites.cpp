// The effect pictures: pale, soft-edged shapes that the quads tint and blend.
#include <cairo.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <map>

#include "platform/log.h"
#include "present/fx/fx.h"

namespace ac::present::fx {
namespace {

// Paints small white or pale grey pictures with cairo and hands them back as pixel arrays. A
// request looks its name up in a static map, runs the matching painter on a fresh transparent
// square surface, then copies the finished rows into an Image. Painters work in fractions of the
// side length s, so a shape keeps its proportions at any size, and their y axis points down. They
// may leave transforms and line settings changed, because the context is destroyed after one
// picture.
constexpr double kPi = 3.14159265358979;

using Painter = void (*)(cairo_t*, double);

// Each stop pairs a fraction of r with the alpha of white there. The callers end at alpha 0, so
// the circle's edge fades out instead of showing a hard rim. The source keeps its own reference to
// the pattern, which is why dropping ours after the fill is enough.
void radial(cairo_t* cr, double cx, double cy, double r, std::initializer_list<std::pair<double, double>> stops) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  for (auto [at, alpha] : stops) cairo_pattern_add_color_stop_rgba(p, at, 1, 1, 1, alpha);
  cairo_set_source(cr, p);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void glow(cairo_t* cr, double s) {
  radial(cr, s / 2, s / 2, s / 2, {{0, 1}, {0.2, 0.75}, {0.5, 0.25}, {0.8, 0.06}, {1, 0}});
}

void ring(cairo_t* cr, double s) {
  // Alpha peaks at 0.82 of the radius and the middle stays clear: at s = 100 the brightest circle
  // has a radius of 41 pixels.
  radial(cr, s / 2, s / 2, s / 2, {{0, 0}, {0.55, 0}, {0.74, 0.5}, {0.82, 1}, {0.9, 0.45}, {1, 0}});
}

// An elongated soft glow along +x, brighter at the head (right).
void streak(cairo_t* cr, double s, double thickness, double head_bias) {
  // The origin moves to the centre before the scaling, so the circle is squashed around the middle
  // of the picture. A spark at s = 100 becomes an ellipse 100 wide and 12 high.
  cairo_save(cr);
  cairo_translate(cr, s / 2, s / 2);
  cairo_scale(cr, 1, thickness);
  // The gradient starts at a point shifted along x and ends on the centred circle, which puts the
  // brightest spot off centre: x = 70 for a spark at s = 100. Keep head_bias below 0.5 so that
  // this point stays inside the circle.
  cairo_pattern_t* p = cairo_pattern_create_radial(s * head_bias, 0, 0, 0, 0, s / 2);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(p, 0.4, 1, 1, 1, 0.6);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, 0, 0, s / 2, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

void spark(cairo_t* cr, double s) { streak(cr, s, 0.12, 0.2); }
void dash(cairo_t* cr, double s) { streak(cr, s, 0.2, 0.35); }

// A crescent opening to the left, as a blade's path leaves it.
void slash(cairo_t* cr, double s) {
  auto crescent = [&](double alpha, double grow) {
    cairo_new_path(cr);
    cairo_arc(cr, s * 0.42, s / 2, s * (0.42 + grow), -kPi * 0.48, kPi * 0.48);
    // Walking the inner arc backwards closes the outline around just the sliver between the two
    // arcs. With grow at 0 the outer arc reaches x = 0.84 s and the inner one 0.68 s, so the blade
    // is 0.16 s thick at its middle.
    cairo_arc_negative(cr, s * 0.30, s / 2, s * (0.38 + grow * 0.5), kPi * 0.42, -kPi * 0.42);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, s);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  };
  // The larger, faint crescent goes down first as a halo, and the full-strength one is painted
  // over it.
  crescent(0.35, 0.04);
  crescent(1.0, 0.0);
}

void shard(cairo_t* cr, double s) {
  cairo_move_to(cr, s * 0.05, s * 0.5);
  cairo_line_to(cr, s * 0.55, s * 0.38);
  cairo_line_to(cr, s * 0.95, s * 0.5);
  cairo_line_to(cr, s * 0.5, s * 0.64);
  cairo_close_path(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
  // The path is preserved so that the stroke below can outline the same shape; its darker grey
  // still shows as an edge after tinting.
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, s * 0.02);
  cairo_set_source_rgba(cr, 0.75, 0.75, 0.75, 1);
  cairo_stroke(cr);
}

void smoke(cairo_t* cr, double s) {
  // Each row holds a centre x, a centre y and a radius as fractions of s. Overlapping puffs build
  // up density: two layers of alpha 0.5 give 0.75.
  const double puffs[][3] = {{0.5, 0.5, 0.3}, {0.36, 0.42, 0.2}, {0.64, 0.4, 0.22}, {0.42, 0.64, 0.22}, {0.62, 0.62, 0.2}};
  for (auto& p : puffs) {
    cairo_pattern_t* g = cairo_pattern_create_radial(p[0] * s, p[1] * s, 0, p[0] * s, p[1] * s, p[2] * s);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.9, 0.9, 0.9, 0.5);
    cairo_pattern_add_color_stop_rgba(g, 0.7, 0.8, 0.8, 0.8, 0.3);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.8, 0.8, 0.8, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, p[0] * s, p[1] * s, p[2] * s, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  }
}

// A tongue of flame pointing up (+y in the world, the top of the picture): a wide soft body that
// narrows into a tip bent to one side, two smaller licks beside it, a white-hot core low down,
// and the whole fading toward the tip so it reads as fire rather than a drop.
void flame(cairo_t* cr, double s) {
  // Heights are subtracted from base_y because y grows downwards. The tip shifts sideways by bend
  // times w, so the main body, with w = 0.5 s and bend = 0.18, ends at x = 0.59 s, y = 0.12 s.
  auto tongue = [&](double cx, double base_y, double w, double h, double bend, double alpha) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx + bend * w, base_y - h);
    cairo_curve_to(cr, cx + w * 0.15, base_y - h * 0.72, cx + w * 0.62, base_y - h * 0.42, cx + w * 0.5, base_y - h * 0.12);
    cairo_curve_to(cr, cx + w * 0.42, base_y + h * 0.08, cx - w * 0.42, base_y + h * 0.08, cx - w * 0.5, base_y - h * 0.12);
    cairo_curve_to(cr, cx - w * 0.62, base_y - h * 0.4, cx - w * 0.05, base_y - h * 0.6, cx + bend * w, base_y - h);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, base_y - h * 0.22, 0, cx, base_y - h * 0.3, h * 0.75);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(p, 0.55, 1, 1, 1, alpha * 0.55);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  };
  // The tongues are collected in a temporary group so that the fade applies once to their combined
  // result, not to each overlapping layer.
  cairo_push_group(cr);
  // A soft halo first (the same shape, larger and faint), then the licks and the body.
  tongue(s * 0.5, s * 0.9, s * 0.62, s * 0.86, 0.12, 0.25);
  tongue(s * 0.3, s * 0.86, s * 0.26, s * 0.5, -0.25, 0.6);
  tongue(s * 0.7, s * 0.88, s * 0.24, s * 0.42, 0.3, 0.55);
  tongue(s * 0.5, s * 0.9, s * 0.5, s * 0.78, 0.18, 0.8);
  tongue(s * 0.5, s * 0.88, s * 0.26, s * 0.42, 0.08, 1.0);
  cairo_pop_group_to_source(cr);
  // The gradient runs from the bottom edge up to the top. Masking uses just its alpha, so the
  // black colour has no effect on the flame.
  cairo_pattern_t* fade = cairo_pattern_create_linear(0, s, 0, 0);
  cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(fade, 0.55, 0, 0, 0, 0.85);
  cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, 0.15);
  cairo_mask(cr, fade);
  cairo_pattern_destroy(fade);
}

// A jagged bolt from left to right.
void lightning(cairo_t* cr, double s) {
  // Heights of the bolt's corners as fractions of s; the loop bound of 8 must match their number.
  const double ys[] = {0.5, 0.38, 0.6, 0.42, 0.66, 0.45, 0.56, 0.5};
  auto bolt = [&](double width, double alpha) {
    cairo_new_path(cr);
    for (int i = 0; i < 8; ++i) {
      // The corners are spread evenly from 0.04 s to 0.96 s, which leaves a margin for the round
      // caps.
      double x = s * (0.04 + 0.92 * i / 7.0);
      if (i == 0)
        cairo_move_to(cr, x, ys[i] * s);
      else
        cairo_line_to(cr, x, ys[i] * s);
    }
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_source_rgba(cr, 1, 1, 1, alpha);
    cairo_stroke(cr);
  };
  // Wide and faint to thin and opaque: the stacked strokes make a glow around a sharp core.
  bolt(s * 0.12, 0.15);
  bolt(s * 0.06, 0.4);
  bolt(s * 0.02, 1.0);
  // A fork.
  cairo_move_to(cr, s * 0.43, s * 0.42);
  // The branch leaves from the bolt's fourth corner, at about x = 0.434 s, y = 0.42 s, and
  // inherits the round caps and joins set by the last bolt call.
  cairo_line_to(cr, s * 0.55, s * 0.22);
  cairo_line_to(cr, s * 0.68, s * 0.28);
  cairo_set_line_width(cr, s * 0.015);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
  cairo_stroke(cr);
}

void ice(cairo_t* cr, double s) {
  cairo_translate(cr, s / 2, s / 2);
  // Pale hexagon body.
  cairo_new_path(cr);
  for (int i = 0; i < 6; ++i) {
    // Corners sit 60 degrees apart at 0.2 s from the centre, in the same directions as the arms
    // drawn below.
    double a = kPi / 3 * i;
    double x = std::cos(a) * s * 0.2, y = std::sin(a) * s * 0.2;
    if (i == 0)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
  cairo_fill(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 6; ++i) {
    // Saving and restoring keeps each rotation measured from the start. Otherwise the angles would
    // add up, and the third arm would land at 180 degrees instead of 120.
    cairo_save(cr);
    cairo_rotate(cr, kPi / 3 * i);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, s * 0.46, 0);
    cairo_move_to(cr, s * 0.26, 0);
    cairo_line_to(cr, s * 0.36, s * 0.08);
    cairo_move_to(cr, s * 0.26, 0);
    cairo_line_to(cr, s * 0.36, -s * 0.08);
    cairo_set_line_width(cr, s * 0.035);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
}

// A horizontal band that tiles along x: a white core fading to the edges.
void beam(cairo_t* cr, double s) {
  // Alpha varies with y alone, so every column is identical and copies placed side by side join
  // without a seam.
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, s);
  cairo_pattern_add_color_stop_rgba(p, 0.05, 1, 1, 1, 0);
  cairo_pattern_add_color_stop_rgba(p, 0.25, 1, 1, 1, 0.35);
  cairo_pattern_add_color_stop_rgba(p, 0.4, 1, 1, 1, 0.9);
  cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(p, 0.6, 1, 1, 1, 0.9);
  cairo_pattern_add_color_stop_rgba(p, 0.75, 1, 1, 1, 0.35);
  cairo_pattern_add_color_stop_rgba(p, 0.95, 1, 1, 1, 0);
  cairo_set_source(cr, p);
  cairo_rectangle(cr, 0, 0, s, s);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void ball(cairo_t* cr, double s) {
  radial(cr, s / 2, s / 2, s / 2, {{0, 1}, {0.3, 1}, {0.45, 0.8}, {0.6, 0.35}, {1, 0}});
}

void sphere(cairo_t* cr, double s) {
  // Alpha falls to 0.6 and rises again to 0.85 at 0.72 of the radius, which draws a bright rim
  // around the body.
  radial(cr, s / 2, s / 2, s / 2, {{0, 1}, {0.15, 0.95}, {0.6, 0.6}, {0.72, 0.85}, {0.78, 0.4}, {1, 0}});
  // Swirls of energy over the surface.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 5; ++i) {
    double a = 2 * kPi * i / 5;
    cairo_new_path(cr);
    // The radii cycle through 0.22, 0.30 and 0.38 of s while the start angles step by 72 degrees.
    // Each arc spans 1.6 radians, about 92 degrees, so neighbours overlap in angle but lie on
    // different circles.
    cairo_arc(cr, s / 2, s / 2, s * (0.22 + 0.08 * (i % 3)), a, a + 1.6);
    cairo_set_line_width(cr, s * 0.02);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
    cairo_stroke(cr);
  }
}

// A bright star: a soft dot with four long rays and four short ones.
void flash(cairo_t* cr, double s) {
  radial(cr, s / 2, s / 2, s * 0.3, {{0, 1}, {0.3, 0.7}, {1, 0}});
  for (int i = 0; i < 8; ++i) {
    cairo_save(cr);
    cairo_translate(cr, s / 2, s / 2);
    cairo_rotate(cr, kPi / 4 * i);
    // Even steps give the long rays along the axes, odd ones the short diagonals. Each is a thin
    // triangle, 0.05 s wide at the centre and tapering to a point.
    double len = i % 2 ? s * 0.3 : s * 0.5;
    cairo_move_to(cr, 0, -s * 0.025);
    cairo_line_to(cr, len, 0);
    cairo_line_to(cr, 0, s * 0.025);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_fill(cr);
    cairo_restore(cr);
  }
}

const std::map<std::string, Painter>& painters() {
  // Built once on first use and kept until the program ends, so the returned reference and
  // iterators into it stay valid.
  static const std::map<std::string, Painter> m = {
      {"fx/glow", glow},   {"fx/ring", ring},       {"fx/spark", spark}, {"fx/slash", slash},
      {"fx/shard", shard}, {"fx/smoke", smoke},     {"fx/flame", flame}, {"fx/lightning", lightning},
      {"fx/ice", ice},     {"fx/beam", beam},       {"fx/ball", ball},   {"fx/sphere", sphere},
      {"fx/dash", dash},   {"fx/flash", flash}};
  return m;
}

}  // namespace

std::vector<std::string> fx_sprite_names() {
  std::vector<std::string> out;
  // The map is ordered by key, so the names come out alphabetically.
  for (auto& [name, p] : painters()) out.push_back(name);
  return out;
}

Image draw_fx_sprite(const std::string& name, int size) {
  auto it = painters().find(name);
  // Unknown names and sizes outside 1 to 4096 are logged and give an empty image before any
  // surface is created. At the upper limit the pixels take 64 MiB.
  if (it == painters().end() || size <= 0 || size > 4096) {
    ac::log().warn("fx: no picture \"{}\" at size {}", name, size);
    return {};
  }
  // A new image surface starts fully transparent, so painters need not clear it. This format
  // stores premultiplied colour, and the copy below keeps it: white at half alpha is 0x80808080.
  cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(surf);
  it->second(cr, double(size));
  cairo_destroy(cr);
  // Pending drawing must reach memory before the pixel data is read directly.
  cairo_surface_flush(surf);
  Image img;
  img.width = size;
  img.height = size;
  img.pixels.resize(size_t(size) * size_t(size));
  const unsigned char* data = cairo_image_surface_get_data(surf);
  // Cairo decides the distance between rows, so they are copied one by one into the tightly packed
  // array. Each pixel element has to be 4 bytes for this to fit.
  int stride = cairo_image_surface_get_stride(surf);
  for (int y = 0; y < size; ++y)
    std::memcpy(&img.pixels[size_t(y) * size_t(size)], data + size_t(y) * size_t(stride), size_t(size) * 4);
  // The data pointer belongs to the surface, so this has to come after the last row is copied.
  cairo_surface_destroy(surf);
  return img;
}

}  // namespace ac::present::fx
