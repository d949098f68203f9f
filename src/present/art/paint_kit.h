#pragma once
// The drawing kit of the part painters: points and curves in character units, cel-shaded
// outlined fills, the rig's rest joints and the skull's frame. Shared by the files that paint
// body parts.
#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "present/art/art.h"
#include "present/art/canvas.h"
#include "present/art/look.h"

namespace ac::present::art::parts {

inline constexpr double kLine = 0.0062;  // half the outline width

struct Pt {
  double x, y;
};
inline Pt operator+(Pt a, Pt b) { return {a.x + b.x, a.y + b.y}; }
inline Pt operator-(Pt a, Pt b) { return {a.x - b.x, a.y - b.y}; }
inline Pt operator*(Pt a, double k) { return {a.x * k, a.y * k}; }
inline Pt lerp(Pt a, Pt b, double t) { return a + (b - a) * t; }
inline Pt dir(double deg) { return {std::cos(deg * M_PI / 180), std::sin(deg * M_PI / 180)}; }

inline void move(cairo_t* cr, Pt p) { cairo_move_to(cr, p.x, p.y); }
inline void line(cairo_t* cr, Pt p) { cairo_line_to(cr, p.x, p.y); }
inline void curve(cairo_t* cr, Pt a, Pt b, Pt c) { cairo_curve_to(cr, a.x, a.y, b.x, b.y, c.x, c.y); }

inline Pt bez(Pt p0, Pt c1, Pt c2, Pt p3, double t) {
  double u = 1 - t;
  return p0 * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) + p3 * (t * t * t);
}

// A band along a cubic curve whose half-width runs from r0 to r1, with round ends.
inline void tapered(cairo_t* cr, Pt p0, Pt c1, Pt c2, Pt p3, double r0, double r1) {
  const int n = 24;
  std::vector<Pt> left, right;
  double first_a = 0, last_a = 0;
  for (int i = 0; i <= n; ++i) {
    double t = double(i) / n;
    Pt a = bez(p0, c1, c2, p3, std::max(0.0, t - 0.01)), b = bez(p0, c1, c2, p3, std::min(1.0, t + 0.01));
    Pt d = b - a;
    double len = std::max(1e-9, std::hypot(d.x, d.y));
    Pt nrm{-d.y / len, d.x / len};
    double r = r0 + (r1 - r0) * t;
    Pt c = bez(p0, c1, c2, p3, t);
    left.push_back(c + nrm * r);
    right.push_back(c - nrm * r);
    if (i == 0) first_a = std::atan2(nrm.y, nrm.x);
    if (i == n) last_a = std::atan2(nrm.y, nrm.x);
  }
  cairo_new_sub_path(cr);
  cairo_move_to(cr, left[0].x, left[0].y);
  for (int i = 1; i <= n; ++i) cairo_line_to(cr, left[size_t(i)].x, left[size_t(i)].y);
  cairo_arc_negative(cr, p3.x, p3.y, std::max(r1, 1e-6), last_a, last_a - M_PI);
  for (int i = n; i >= 0; --i) cairo_line_to(cr, right[size_t(i)].x, right[size_t(i)].y);
  cairo_arc_negative(cr, p0.x, p0.y, std::max(r0, 1e-6), first_a + M_PI, first_a);
  cairo_close_path(cr);
}

inline Rgb ink(Rgb c) { return mix(mul(c, 0.28), hex(0x140c1a), 0.6); }

// Deterministic wobble from the look's seed.
inline double noise(unsigned seed, int i) {
  unsigned h = seed * 2654435761u + unsigned(i) * 40503u + 0x9e3779b9u;
  h ^= h >> 15;
  h *= 2246822519u;
  h ^= h >> 13;
  return double(h & 0xffff) / 65535.0;
}

// A cel-shaded fill across a direction: shade on the (x0, y0) side, light on the (x1, y1) side.
inline void cel(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb base, double a = 1.0) {
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
  // Very dark cloth gets a cool sheen so it still reads against a dark arena.
  double lum = 0.3 * base.r + 0.59 * base.g + 0.11 * base.b;
  if (lum < 0.22) base = mix(base, hex(0x6a7494), 0.35 * (1 - lum / 0.22));
  Rgb shade = mix(mul(base, 0.66), hex(0x301848), 0.12);
  cairo_pattern_add_color_stop_rgba(p, 0.0, shade.r, shade.g, shade.b, a);
  cairo_pattern_add_color_stop_rgba(p, 0.30, shade.r, shade.g, shade.b, a);
  cairo_pattern_add_color_stop_rgba(p, 0.36, base.r, base.g, base.b, a);
  Rgb lit = lighten(base, 0.22);
  cairo_pattern_add_color_stop_rgba(p, 0.78, base.r, base.g, base.b, a);
  cairo_pattern_add_color_stop_rgba(p, 0.95, lit.r, lit.g, lit.b, a);
  cairo_pattern_add_color_stop_rgba(p, 1.0, lit.r, lit.g, lit.b, a);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
}

// Outlined shape with a cel fill from back (-x) to front (+x) over [x0, x1].
template <class Path>
inline void solid(cairo_t* cr, Path path, Rgb base, double x0, double x1, double line = kLine) {
  outlined(
      cr, [&] { path(); }, [&] { cel(cr, x0, 0, x1, 0, base); }, ink(base), line);
}

template <class Path>
inline void flat(cairo_t* cr, Path path, Rgb c, double a = 1.0) {
  cairo_new_path(cr);
  path();
  set(cr, c, a);
  cairo_fill(cr);
}

inline void stroke_line(cairo_t* cr, std::initializer_list<Pt> pts, Rgb c, double w, double a = 1.0) {
  cairo_new_path(cr);
  bool first = true;
  for (Pt p : pts) {
    if (first)
      cairo_move_to(cr, p.x, p.y);
    else
      cairo_line_to(cr, p.x, p.y);
    first = false;
  }
  set(cr, c, a);
  cairo_set_line_width(cr, w);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

inline void curve_line(cairo_t* cr, Pt a, Pt c1, Pt c2, Pt b, Rgb c, double w, double alpha = 1.0) {
  cairo_new_path(cr);
  cairo_move_to(cr, a.x, a.y);
  cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, b.x, b.y);
  set(cr, c, alpha);
  cairo_set_line_width(cr, w);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

// Rest-pose joints, read from the rig.
struct Joints {
  Pt neck, shoulder_f, elbow_f, wrist_f, shoulder_b, elbow_b, wrist_b;
  Pt hip_f, knee_f, ankle_f, hip_b, knee_b, ankle_b, tail, cape;
};
inline Pt joint(const char* name) {
  const RigPart* p = rig_part(name);
  return p ? Pt{p->joint_x, p->joint_y} : Pt{0, 0};
}
inline const Joints& rest_joints() {
  static const Joints j = {
      joint("head"),           joint("arm_upper_front"), joint("arm_lower_front"), joint("hand_front"),
      joint("arm_upper_back"), joint("arm_lower_back"),  joint("hand_back"),       joint("leg_upper_front"),
      joint("leg_lower_front"), joint("foot_front"),     joint("leg_upper_back"),  joint("leg_lower_back"),
      joint("foot_back"),      joint("tail"),            joint("cape")};
  return j;
}

// A bolt of light along a polyline: a wide halo in the aura colour, a lighter body and a white
// core, widths from the outside in.
inline void glowing_bolt(cairo_t* cr, const std::vector<Pt>& pts, Rgb aura, std::array<double, 3> widths,
                         double halo_alpha, double body_lighten, double body_alpha) {
  const Rgb colours[3] = {aura, lighten(aura, body_lighten), hex(0xffffff)};
  const double alphas[3] = {halo_alpha, body_alpha, 1.0};
  for (size_t i = 0; i < 3; ++i) {
    cairo_new_path(cr);
    cairo_move_to(cr, pts[0].x, pts[0].y);
    for (size_t k = 1; k < pts.size(); ++k) cairo_line_to(cr, pts[k].x, pts[k].y);
    set(cr, colours[i], alphas[i]);
    cairo_set_line_width(cr, widths[i]);
    cairo_stroke(cr);
  }
}

struct HeadGeo {
  Pt c;     // centre of the skull
  double s; // scale
  Pt at(double x, double y) const { return {c.x + x * s, c.y + y * s}; }
};
inline HeadGeo head_geo(const Look& l) {
  double s = l.head_scale * 1.2;
  const Pt neck = rest_joints().neck;
  return {{neck.x + 0.012 * s + l.head_forward, neck.y + 0.08 * s + l.neck}, s};
}

}  // namespace ac::present::art::parts
