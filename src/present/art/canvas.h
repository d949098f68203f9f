#pragma once
// Small drawing helpers shared by the art files.
#include <cairo.h>

#include <functional>
#include <string>

#include "present/image.h"

namespace ac::present::art {

struct Rgb {
  double r = 1, g = 1, b = 1;
};

Rgb hex(unsigned v);
Rgb mul(Rgb c, double k);
Rgb mix(Rgb a, Rgb b, double t);
Rgb lighten(Rgb c, double t);  // toward white

void set(cairo_t* cr, Rgb c, double a = 1.0);

// Paints into a fresh transparent image of w x h pixels.
Image paint(int w, int h, const std::function<void(cairo_t*)>& draw);

// A vertical or horizontal two-stop gradient; the caller owns nothing (the source is set).
void set_linear(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb c0, Rgb c1, double a = 1.0);

// Builds a path (called twice): first stroked thick in the outline colour, then filled, so
// overlapping shapes of one builder share a single outer outline.
void outlined(cairo_t* cr, const std::function<void()>& path, const std::function<void()>& set_fill, Rgb outline,
              double line_width);

void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
// A tapered capsule between (x0, y0) radius r0 and (x1, y1) radius r1.
void capsule(cairo_t* cr, double x0, double y0, double r0, double x1, double y1, double r1);
void star(cairo_t* cr, double cx, double cy, double r_out, double r_in, int points, double rot);

// Turns an image grey and dim (locked looks).
void grey_out(Image& img);
// Number of pixels with alpha above the threshold (0..255).
int opaque_pixels(const Image& img, int threshold = 32);

// The magenta checker drawn for unknown names; logs once per name.
Image fallback_image(const std::string& name, int w, int h);
void log_unknown_once(const std::string& what, const std::string& name);

}  // namespace ac::present::art
