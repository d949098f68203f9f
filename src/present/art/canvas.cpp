/*
 * Drawing helpers built on cairo, from colour arithmetic and path shapes to whole images. Paint
 * wraps an Image's own pixel buffer in a cairo surface and hands the context to a callback, which
 * draws straight into that buffer. The shape helpers only append closed subpaths, so several can
 * be combined before one fill or stroke, for instance inside the path builder given to outlined.
 * Other functions work on finished pixels, which are premultiplied ARGB32. The only state kept
 * between calls is the mutex-guarded set of names already logged.
 */
#include "present/art/canvas.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <set>

#include "platform/log.h"

namespace ac::present::art {

// Takes 0xRRGGBB and ignores higher bits: 0xFF8000 gives r 1.0, g 128/255 (about 0.502) and b 0.
Rgb hex(unsigned v) { return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0}; }
Rgb mul(Rgb c, double k) {
  return {std::clamp(c.r * k, 0.0, 1.0), std::clamp(c.g * k, 0.0, 1.0), std::clamp(c.b * k, 0.0, 1.0)};
}
Rgb mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
Rgb lighten(Rgb c, double t) { return mix(c, Rgb{1, 1, 1}, t); }

void set(cairo_t* cr, Rgb c, double a) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }

Image paint(int w, int h, const std::function<void(cairo_t*)>& draw) {
  Image img;
  img.width = std::max(1, w);
  img.height = std::max(1, h);
  // The buffer must have its final size before the surface is created, because cairo keeps a raw
  // pointer to it. Zero means transparent.
  img.pixels.assign(size_t(img.width) * size_t(img.height), 0);
  cairo_surface_t* s = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(img.pixels.data()),
                                                           CAIRO_FORMAT_ARGB32, img.width, img.height, img.width * 4);
  cairo_t* cr = cairo_create(s);
  draw(cr);
  cairo_destroy(cr);
  // Flushing completes pending drawing before the pixels are read directly.
  cairo_surface_flush(s);
  cairo_surface_destroy(s);
  return img;
}

void set_linear(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb c0, Rgb c1, double a) {
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
  cairo_pattern_add_color_stop_rgba(p, 0, c0.r, c0.g, c0.b, a);
  cairo_pattern_add_color_stop_rgba(p, 1, c1.r, c1.g, c1.b, a);
  cairo_set_source(cr, p);
  // The context holds its own reference to the pattern, so this drops only the local one.
  cairo_pattern_destroy(p);
}

void outlined(cairo_t* cr, const std::function<void()>& path, const std::function<void()>& set_fill, Rgb outline,
              double line_width) {
  cairo_new_path(cr);
  path();
  set(cr, outline);
  // A stroke is centred on its path, so half its width falls inside, where the fill covers it.
  // Doubling leaves line_width visible outside: 3 strokes 6 and shows 3.
  cairo_set_line_width(cr, line_width * 2);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  cairo_new_path(cr);
  // cairo_stroke consumed the path, so it is built again for the fill.
  path();
  set_fill();
  cairo_fill(cr);
}

void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // The radius is capped at half the shorter side so corners cannot overlap: 10 x 4 with r 5 uses
  // 2.
  r = std::max(0.0, std::min(r, std::min(w, h) / 2));
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
  cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  if (rx <= 0 || ry <= 0) return;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_close_path(cr);
  // Path points are already stored transformed, so restoring here keeps the ellipse while a later
  // stroke avoids the uneven scale.
  cairo_restore(cr);
}

void capsule(cairo_t* cr, double x0, double y0, double r0, double x1, double y1, double r1) {
  double dx = x1 - x0, dy = y1 - y0;
  double len = std::hypot(dx, dy);
  // Coinciding centres give no direction for the end caps, so the larger circle stands for the
  // whole shape.
  if (len < 1e-9) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x0, y0, std::max(r0, r1), 0, 2 * M_PI);
    cairo_close_path(cr);
    return;
  }
  double a = std::atan2(dy, dx);
  cairo_new_sub_path(cr);
  cairo_arc(cr, x1, y1, r1, a - M_PI / 2, a + M_PI / 2);
  // cairo_arc joins the current point to the arc's start with a line, which forms one side;
  // closing the path forms the other.
  cairo_arc(cr, x0, y0, r0, a + M_PI / 2, a + 3 * M_PI / 2);
  cairo_close_path(cr);
}

void star(cairo_t* cr, double cx, double cy, double r_out, double r_in, int points, double rot) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    // Vertices alternate outer and inner at equal angles: 5 points give 10 vertices, 36 degrees
    // apart.
    double a = rot + M_PI * i / points;
    double r = (i % 2 == 0) ? r_out : r_in;
    double x = cx + std::cos(a) * r, y = cy + std::sin(a) * r;
    if (i == 0)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
}

void grey_out(Image& img) {
  for (uint32_t& p : img.pixels) {
    uint32_t a = p >> 24, r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
    // Premultiplied values stay valid: the grey level never exceeds the largest channel <= alpha.
    uint32_t y = (r * 77 + g * 150 + b * 29) >> 8;
    // The weights above sum to 256, so opaque white yields 255, then 140 after dimming.
    y = y * 55 / 100;
    y = std::min(y, a);
    p = (a << 24) | (y << 16) | (y << 8) | y;
  }
}

int opaque_pixels(const Image& img, int threshold) {
  int n = 0;
  for (uint32_t p : img.pixels)
    if (int(p >> 24) > threshold) ++n;
  return n;
}

void log_unknown_once(const std::string& what, const std::string& name) {
  static std::mutex m;
  static std::set<std::string> seen;
  std::lock_guard<std::mutex> lock(m);
  if (seen.insert(what + ":" + name).second)
    ac::log().warn("art: unknown {} \"{}\", drawing the marked stand-in", what, name);
}

Image fallback_image(const std::string& name, int w, int h) {
  log_unknown_once("sprite", name);
  return paint(w, h, [&](cairo_t* cr) {
    // The minimum of 4 keeps the loop step and divisor above zero; a 64 x 48 image gets 6-pixel
    // cells.
    int cw = std::max(4, std::min(w, h) / 8);
    for (int y = 0; y < h; y += cw)
      for (int x = 0; x < w; x += cw) {
        bool on = ((x / cw) + (y / cw)) % 2 == 0;
        if (on)
          cairo_set_source_rgb(cr, 1, 0, 1);
        else
          cairo_set_source_rgb(cr, 0.1, 0, 0.1);
        cairo_rectangle(cr, x, y, cw, cw);
        cairo_fill(cr);
      }
    cairo_set_source_rgb(cr, 1, 1, 0);
    cairo_set_line_width(cr, std::max(2.0, std::min(w, h) * 0.05));
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, w, h);
    cairo_move_to(cr, w, 0);
    cairo_line_to(cr, 0, h);
    cairo_stroke(cr);
  });
}

}  // namespace ac::present::art
