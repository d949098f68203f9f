// The five arenas (parallax layers), the menu backdrop and the story map. The far layer is
// repeated side by side across the arena, so everything on it wraps around its left and right
// edges: ridges are sums of whole sine periods across the width, and scattered things are drawn
// once more a width to the side when they cross an edge.
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "present/art/sprite_painters.h"

namespace ac::present::art::sprites {
namespace {

const Rgb kInk = hex(0x141020);

struct Stop {
  double at;
  Rgb c;
};

void sky(cairo_t* cr, double w, double h, std::initializer_list<Stop> stops) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
  for (const Stop& s : stops) cairo_pattern_add_color_stop_rgb(p, s.at, s.c.r, s.c.g, s.c.b);
  cairo_set_source(cr, p);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// A ridge line y(x) that wraps: base plus whole-period sines.
struct Ridge {
  double base;                 // fraction of h
  std::vector<double> amp;     // fractions of h
  std::vector<int> periods;    // whole periods across w
  std::vector<double> phase;
  double at(double x, double w, double h) const {
    double y = base * h;
    for (size_t i = 0; i < amp.size(); ++i) y += amp[i] * h * std::sin(2 * M_PI * periods[i] * x / w + phase[i]);
    return y;
  }
};

// Fills from the ridge line down to `bottom` (pixels).
void ridge_path(cairo_t* cr, const Ridge& r, double w, double h, double bottom, double step = 0) {
  if (step <= 0) step = std::max(2.0, w / 160);
  cairo_move_to(cr, 0, bottom);
  for (double x = 0; x <= w + step; x += step) cairo_line_to(cr, x, r.at(std::min(x, w), w, h));
  cairo_line_to(cr, w, bottom);
  cairo_close_path(cr);
}

void fill_ridge(cairo_t* cr, const Ridge& r, double w, double h, double bottom, Rgb top, Rgb low) {
  ridge_path(cr, r, w, h, bottom);
  set_linear(cr, 0, (r.base - 0.1) * h, 0, bottom, top, low);
  cairo_fill(cr);
}

// Calls f at x and at x +- w when the thing of half-width `half` crosses an edge.
void wrapped(double x, double half, double w, const std::function<void(double)>& f) {
  f(x);
  if (x - half < 0) f(x + w);
  if (x + half > w) f(x - w);
}

void stars(cairo_t* cr, double w, double h, double top, double bottom, int count, unsigned seed, double alpha) {
  double s = std::max(0.6, std::min(w, h) * 0.0022);
  set(cr, hex(0xffffff), alpha);
  for (int i = 0; i < count; ++i) {
    double x = hash01(seed, unsigned(i) * 3) * w;
    double y = top + hash01(seed, unsigned(i) * 3 + 1) * (bottom - top);
    double r = s * (0.6 + 1.6 * hash01(seed, unsigned(i) * 3 + 2) * hash01(seed + 7, unsigned(i)));
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  }
  cairo_fill(cr);
}

// Soft puffy clouds: a row of overlapping circles with a lit top.
void cloud(cairo_t* cr, double x, double y, double size, Rgb lit, Rgb shade, double alpha) {
  static const double kPuffs[][3] = {{-1.0, 0.15, 0.45}, {-0.45, -0.15, 0.62}, {0.15, -0.3, 0.72},
                                     {0.75, -0.05, 0.55}, {1.2, 0.2, 0.38}};
  cairo_new_path(cr);
  for (auto& p : kPuffs) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + p[0] * size, y + p[1] * size, p[2] * size, 0, 2 * M_PI);
  }
  set_linear(cr, 0, y - size, 0, y + size * 0.6, lit, shade, alpha);
  cairo_fill(cr);
}

// ---- set 1: rocky wasteland at dawn ----------------------------------------------------------

void wasteland_far(cairo_t* cr, double w, double h) {
  sky(cr, w, h, {{0, hex(0x3a5aa8)}, {0.45, hex(0x8aa0d8)}, {0.68, hex(0xffc890)}, {0.82, hex(0xffa060)}, {1, hex(0xe07848)}});
  // A low sun glow.
  radial(cr, w * 0.5, h * 0.78, 0, h * 0.35, hex(0xfff0c0), hex(0xffb070), 0.8, 0.0);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_fill(cr);
  for (int i = 0; i < 4; ++i)
    wrapped(w * (0.1 + 0.27 * i), h * 0.08, w, [&](double x) {
      cloud(cr, x, h * (0.22 + 0.1 * hash01(11, unsigned(i))), h * 0.045, hex(0xfff4ec), hex(0xe0b0b8), 0.85);
    });
  fill_ridge(cr, {0.70, {0.03, 0.015, 0.01}, {1, 3, 7}, {0.3, 1.2, 2.0}}, w, h, h, hex(0xb47a78), hex(0xc88a70));
  // Mesas: flat-topped cliffs.
  for (int i = 0; i < 3; ++i) {
    double cx = w * (0.18 + 0.33 * i + 0.05 * hash01(3, unsigned(i)));
    double mw = w * (0.10 + 0.06 * hash01(5, unsigned(i))), top = h * (0.62 + 0.06 * hash01(7, unsigned(i)));
    wrapped(cx, mw, w, [&](double x) {
      cairo_move_to(cr, x - mw, h * 0.86);
      cairo_line_to(cr, x - mw * 0.62, top + h * 0.02);
      cairo_line_to(cr, x - mw * 0.5, top);
      cairo_line_to(cr, x + mw * 0.55, top);
      cairo_line_to(cr, x + mw * 0.68, top + h * 0.03);
      cairo_line_to(cr, x + mw, h * 0.86);
      cairo_close_path(cr);
      set_linear(cr, 0, top, 0, h * 0.86, hex(0xc0664a), hex(0x8a4a3a));
      cairo_fill(cr);
      // Rock strata.
      set(cr, hex(0x6a3028), 0.35);
      for (int k = 1; k < 4; ++k) cairo_rectangle(cr, x - mw * (0.52 + 0.1 * k), top + k * h * 0.045, mw * (1.05 + 0.2 * k), h * 0.008);
      cairo_fill(cr);
    });
  }
  fill_ridge(cr, {0.86, {0.02, 0.01, 0.006}, {2, 5, 11}, {1.0, 0.4, 2.2}}, w, h, h, hex(0x9a5a40), hex(0x6a3a2a));
}

void wasteland_mid(cairo_t* cr, double w, double h) {
  // Boulders and rock spires near the floor.
  for (int i = 0; i < 5; ++i) {
    double cx = w * (0.08 + 0.2 * i + 0.06 * hash01(21, unsigned(i)));
    double sw = h * (0.05 + 0.04 * hash01(23, unsigned(i))), sh = h * (0.12 + 0.16 * hash01(29, unsigned(i)));
    wrapped(cx, sw * 2, w, [&](double x) {
      outlined(
          cr,
          [&] {
            cairo_move_to(cr, x - sw, h);
            cairo_curve_to(cr, x - sw * 0.9, h - sh * 0.6, x - sw * 0.5, h - sh, x, h - sh);
            cairo_curve_to(cr, x + sw * 0.4, h - sh, x + sw * 0.7, h - sh * 0.5, x + sw * 1.1, h);
            cairo_close_path(cr);
          },
          [&] { set_linear(cr, x - sw, 0, x + sw, 0, hex(0xd08a60), hex(0x7a4030)); }, kInk, std::max(0.5, h * 0.003));
    });
  }
}

void wasteland_ground(cairo_t* cr, double w, double h) {
  sky(cr, w, h, {{0, hex(0xd8a070)}, {0.12, hex(0xb87850)}, {0.5, hex(0x8a5234)}, {1, hex(0x4a2a1a)}});
  // Cracks and pebbles, spaced by the strip height so they keep their shape on any width.
  set(cr, hex(0x5a3020), 0.55);
  cairo_set_line_width(cr, std::max(0.5, h * 0.025));
  int n = std::max(2, int(w / (h * 0.9)));
  for (int i = 0; i < n; ++i) {
    double x = (i + hash01(41, unsigned(i))) * w / n, y = h * (0.3 + 0.5 * hash01(43, unsigned(i)));
    cairo_move_to(cr, x, y);
    cairo_rel_line_to(cr, h * 0.2, h * 0.08);
    cairo_rel_line_to(cr, h * 0.15, -h * 0.1);
    cairo_rel_line_to(cr, h * 0.22, h * 0.06);
  }
  cairo_stroke(cr);
  for (int i = 0; i < n * 2; ++i) {
    double x = hash01(47, unsigned(i)) * w, y = h * (0.2 + 0.75 * hash01(53, unsigned(i)));
    double r = h * (0.02 + 0.04 * hash01(59, unsigned(i)));
    ellipse(cr, x, y, r * 1.5, r);
  }
  set(cr, hex(0xe0b080), 0.5);
  cairo_fill(cr);
  set(cr, hex(0xffe0b0), 0.6);
  cairo_rectangle(cr, 0, 0, w, std::max(1.0, h * 0.04));
  cairo_fill(cr);
}

// ---- set 2: city at dusk ---------------------------------------------------------------------

void skyline(cairo_t* cr, double w, double h, double base, double min_h, double max_h, double bw, unsigned seed,
             Rgb body, Rgb lit, double window_alpha) {
  int n = std::max(3, int(w / bw));
  double cw = w / n;
  std::vector<double> tops(static_cast<size_t>(n), 0.0);
  cairo_new_path(cr);
  for (int i = 0; i < n; ++i) {
    double top = base - h * (min_h + (max_h - min_h) * hash01(seed, unsigned(i)));
    tops[size_t(i)] = top;
    double inset = cw * 0.06 * hash01(seed + 1, unsigned(i));
    cairo_rectangle(cr, i * cw + inset, top, cw - 2 * inset + 0.5, h - top);
    if (hash01(seed + 2, unsigned(i)) > 0.6) cairo_rectangle(cr, i * cw + cw * 0.45, top - h * 0.04, cw * 0.06, h * 0.04);
  }
  set(cr, body);
  cairo_fill(cr);
  // Lit windows in a grid, one path.
  double ww = std::max(1.0, cw * 0.12), wh = std::max(1.0, h * 0.008);
  cairo_new_path(cr);
  for (int i = 0; i < n; ++i) {
    for (double y = tops[size_t(i)] + h * 0.02; y < base + h * 0.2; y += wh * 2.6)
      for (int c = 0; c < 4; ++c) {
        unsigned k = unsigned(i * 977 + int(y)) + unsigned(c) * 131u;
        if (hash01(seed + 3, k) < 0.45) cairo_rectangle(cr, i * cw + cw * (0.14 + 0.2 * c), y, ww, wh);
      }
  }
  set(cr, lit, window_alpha);
  cairo_fill(cr);
}

void city_far(cairo_t* cr, double w, double h) {
  sky(cr, w, h, {{0, hex(0x1a1450)}, {0.4, hex(0x5a2a8a)}, {0.65, hex(0xd0508a)}, {0.8, hex(0xff9a6a)}, {1, hex(0xffc080)}});
  stars(cr, w, h, 0, h * 0.35, int(w * h / 9000) + 10, 101, 0.7);
  // A big moon.
  radial(cr, w * 0.7, h * 0.3, h * 0.02, h * 0.09, hex(0xfff4e0), hex(0xffd0c0), 1, 0.0);
  cairo_arc(cr, w * 0.7, h * 0.3, h * 0.09, 0, 2 * M_PI);
  cairo_fill(cr);
  set(cr, hex(0xfff6ea));
  cairo_arc(cr, w * 0.7, h * 0.3, h * 0.04, 0, 2 * M_PI);
  cairo_fill(cr);
  skyline(cr, w, h, h * 0.80, 0.08, 0.22, std::max(8.0, h * 0.05), 201, hex(0x6a3a7a), hex(0xffe0a0), 0.45);
  skyline(cr, w, h, h * 0.90, 0.06, 0.20, std::max(10.0, h * 0.08), 301, hex(0x2a1a40), hex(0xffd070), 0.8);
}

void city_mid(cairo_t* cr, double w, double h) {
  // Rooftop fences and water towers along the floor.
  double lw = std::max(0.6, h * 0.004);
  set(cr, hex(0x1a1028));
  cairo_rectangle(cr, 0, h * 0.93, w, h * 0.07);
  cairo_fill(cr);
  cairo_set_line_width(cr, lw * 2);
  for (double x = 0; x < w; x += h * 0.03) {
    cairo_move_to(cr, x, h * 0.93);
    cairo_line_to(cr, x, h * 0.88);
  }
  cairo_move_to(cr, 0, h * 0.88);
  cairo_line_to(cr, w, h * 0.88);
  cairo_stroke(cr);
  for (int i = 0; i < 2; ++i) {
    double cx = w * (0.25 + 0.5 * i);
    wrapped(cx, h * 0.06, w, [&](double x) {
      outlined(
          cr,
          [&] {
            rounded_rect(cr, x - h * 0.045, h * 0.72, h * 0.09, h * 0.1, h * 0.01);
            cairo_move_to(cr, x - h * 0.055, h * 0.72);
            cairo_line_to(cr, x, h * 0.68);
            cairo_line_to(cr, x + h * 0.055, h * 0.72);
            cairo_close_path(cr);
            cairo_rectangle(cr, x - h * 0.04, h * 0.82, h * 0.01, h * 0.11);
            cairo_rectangle(cr, x + h * 0.03, h * 0.82, h * 0.01, h * 0.11);
          },
          [&] { set_linear(cr, x - h * 0.05, 0, x + h * 0.05, 0, hex(0x6a4a6a), hex(0x2a1a3a)); }, kInk, lw);
    });
  }
}

void city_ground(cairo_t* cr, double w, double h) {
  sky(cr, w, h, {{0, hex(0x8a8aa0)}, {0.1, hex(0x5a5a70)}, {0.6, hex(0x3a3a4a)}, {1, hex(0x1a1a24)}});
  // Road markings and slab joints.
  int n = std::max(2, int(w / (h * 1.4)));
  set(cr, hex(0xffd040), 0.8);
  for (int i = 0; i < n; ++i) cairo_rectangle(cr, (i + 0.2) * w / n, h * 0.52, w / n * 0.45, h * 0.07);
  cairo_fill(cr);
  set(cr, hex(0x202030), 0.6);
  for (int i = 0; i < n * 2; ++i) cairo_rectangle(cr, (i + 0.5) * w / (n * 2), h * 0.06, std::max(1.0, h * 0.02), h * 0.3);
  cairo_fill(cr);
  set(cr, hex(0xd0d0e0), 0.7);
  cairo_rectangle(cr, 0, 0, w, std::max(1.0, h * 0.04));
  cairo_fill(cr);
}

// ---- set 3: tropical island ------------------------------------------------------------------

void palm(cairo_t* cr, double x, double base, double height, double lean, double lw) {
  double tx = x + lean * height, ty = base - height;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, x, base);
  cairo_curve_to(cr, x, base - height * 0.5, tx - lean * height * 0.2, ty + height * 0.2, tx, ty);
  set(cr, kInk);
  cairo_set_line_width(cr, height * 0.09 + lw * 2);
  cairo_stroke_preserve(cr);
  set(cr, hex(0x8a5a30));
  cairo_set_line_width(cr, height * 0.09);
  cairo_stroke(cr);
  for (int i = 0; i < 6; ++i) {
    double a = -M_PI + i * M_PI / 5 + 0.1;
    double len = height * (0.45 + 0.08 * (i % 2));
    double ex = tx + std::cos(a) * len, ey = ty + std::sin(a) * len * 0.5 + len * 0.35;
    double mx = tx + std::cos(a) * len * 0.5, my = ty + std::sin(a) * len * 0.5 - len * 0.1;
    auto leaf = [&] {
      cairo_move_to(cr, tx, ty);
      cairo_curve_to(cr, mx, my - len * 0.12, mx, my - len * 0.12, ex, ey);
      cairo_curve_to(cr, mx, my + len * 0.1, mx, my + len * 0.1, tx, ty);
      cairo_close_path(cr);
    };
    outlined(cr, leaf, [&] { set_linear(cr, 0, ty - len * 0.3, 0, ty + len * 0.4, hex(0x60d040), hex(0x1a7a30)); }, kInk,
             lw);
  }
}

void island_far(cairo_t* cr, double w, double h) {
  sky(cr, w, h, {{0, hex(0x1a78e0)}, {0.5, hex(0x58b8ff)}, {0.78, hex(0xb8ecff)}, {0.8, hex(0x30b0d0)}, {1, hex(0x1a6ab0)}});
  radial(cr, w * 0.3, h * 0.18, h * 0.03, h * 0.2, hex(0xffffe8), hex(0xfff0a0), 1, 0.0);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_fill(cr);
  for (int i = 0; i < 5; ++i)
    wrapped(w * (0.05 + 0.21 * i), h * 0.1, w, [&](double x) {
      cloud(cr, x, h * (0.3 + 0.3 * hash01(61, unsigned(i))), h * (0.04 + 0.02 * hash01(67, unsigned(i))), hex(0xffffff),
            hex(0xc8e0f8), 0.95);
    });
  // Distant islands on the horizon.
  for (int i = 0; i < 2; ++i) {
    double cx = w * (0.2 + 0.55 * i), iw = w * (0.18 + 0.1 * i);
    wrapped(cx, iw, w, [&](double x) {
      cairo_move_to(cr, x - iw, h * 0.8);
      cairo_curve_to(cr, x - iw * 0.5, h * (0.72 - 0.03 * i), x + iw * 0.3, h * (0.70 - 0.04 * i), x + iw, h * 0.8);
      cairo_close_path(cr);
      set(cr, hex(0x3a8a8a));
      cairo_fill(cr);
    });
  }
  // Sea glints.
  set(cr, hex(0xffffff), 0.55);
  for (int i = 0; i < int(w / 8) + 4; ++i) {
    double x = hash01(71, unsigned(i)) * w, y = h * (0.81 + 0.18 * hash01(73, unsigned(i)));
    cairo_rectangle(cr, x, y, h * 0.02 * (0.5 + hash01(79, unsigned(i))), std::max(0.5, h * 0.0025));
  }
  cairo_fill(cr);
}

void island_mid(cairo_t* cr, double w, double h) {
  double lw = std::max(0.5, h * 0.003);
  for (int i = 0; i < 3; ++i) {
    double cx = w * (0.15 + 0.33 * i);
    wrapped(cx, h * 0.25, w, [&](double x) {
      palm(cr, x, h, h * (0.22 + 0.06 * hash01(81, unsigned(i))), (i % 2 ? -0.18 : 0.2), lw);
    });
  }
}

void island_ground(cairo_t* cr, double w, double h) {
  sky(cr, w, h, {{0, hex(0xfff0c0)}, {0.15, hex(0xf0d090)}, {0.7, hex(0xd8a868)}, {1, hex(0xa07040)}});
  int n = std::max(2, int(w / (h * 0.7)));
  for (int i = 0; i < n; ++i) {
    double x = hash01(91, unsigned(i)) * w, y = h * (0.3 + 0.6 * hash01(93, unsigned(i)));
    ellipse(cr, x, y, h * 0.06, h * 0.02);
  }
  set(cr, hex(0xb08050), 0.5);
  cairo_fill(cr);
  // Shells.
  for (int i = 0; i < n / 3 + 1; ++i) {
    double x = hash01(97, unsigned(i)) * w, y = h * (0.35 + 0.4 * hash01(99, unsigned(i)));
    set(cr, hex(0xffa0a0));
    cairo_arc(cr, x, y, h * 0.05, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
  // Surf foam along the top edge.
  set(cr, hex(0xffffff), 0.9);
  cairo_move_to(cr, 0, 0);
  for (double x = 0; x <= w; x += h * 0.15) cairo_line_to(cr, x, h * (0.05 + 0.03 * std::sin(x / h * 9)));
  cairo_line_to(cr, w, 0);
  cairo_close_path(cr);
  cairo_fill(cr);
}

// ---- set 4: volcano --------------------------------------------------------------------------

void lava_far(cairo_t* cr, double w, double h) {
  sky(cr, w, h, {{0, hex(0x12060a)}, {0.35, hex(0x3a0a10)}, {0.7, hex(0x8a1a10)}, {0.85, hex(0xe0501a)}, {1, hex(0xffa030)}});
  // Ash specks and embers.
  stars(cr, w, h, 0, h * 0.6, int(w * h / 12000) + 8, 401, 0.25);
  set(cr, hex(0xffa040), 0.8);
  for (int i = 0; i < int(w * h / 20000) + 6; ++i) {
    double x = hash01(403, unsigned(i)) * w, y = h * (0.3 + 0.6 * hash01(407, unsigned(i)));
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, std::max(0.6, h * 0.0025), 0, 2 * M_PI);
  }
  cairo_fill(cr);
  // Volcanoes with glowing craters and lava runs.
  for (int i = 0; i < 2; ++i) {
    double cx = w * (0.28 + 0.5 * i), vw = w * (0.35 + 0.1 * i), top = h * (0.58 + 0.06 * i);
    wrapped(cx, vw, w, [&](double x) {
      double cw = vw * 0.12;
      radial(cr, x, top, 0, h * 0.18, hex(0xffb040), hex(0xff3010), 0.6, 0.0);
      cairo_arc(cr, x, top, h * 0.18, 0, 2 * M_PI);
      cairo_fill(cr);
      cairo_move_to(cr, x - vw, h * 0.9);
      cairo_curve_to(cr, x - vw * 0.4, h * 0.82, x - cw * 1.4, top + h * 0.05, x - cw, top);
      cairo_line_to(cr, x + cw, top);
      cairo_curve_to(cr, x + cw * 1.4, top + h * 0.05, x + vw * 0.4, h * 0.82, x + vw, h * 0.9);
      cairo_close_path(cr);
      set_linear(cr, 0, top, 0, h * 0.9, hex(0x4a1a1a), hex(0x1a0808));
      cairo_fill(cr);
      set(cr, hex(0xff7020), 0.9);
      cairo_set_line_width(cr, std::max(0.8, h * 0.006));
      cairo_move_to(cr, x - cw * 0.3, top);
      cairo_curve_to(cr, x - cw, top + h * 0.08, x + cw * 0.5, top + h * 0.14, x - cw * 0.6, top + h * 0.24);
      cairo_stroke(cr);
    });
  }
  fill_ridge(cr, {0.9, {0.015, 0.008}, {3, 8}, {0.2, 1.3}}, w, h, h, hex(0x2a0a0a), hex(0x140404));
}

void lava_mid(cairo_t* cr, double w, double h) {
  for (int i = 0; i < 4; ++i) {
    double cx = w * (0.1 + 0.25 * i + 0.05 * hash01(411, unsigned(i)));
    double sw = h * 0.04, sh = h * (0.14 + 0.1 * hash01(413, unsigned(i)));
    wrapped(cx, sw * 1.6, w, [&](double x) {
      outlined(
          cr,
          [&] {
            cairo_move_to(cr, x - sw * 1.4, h);
            cairo_line_to(cr, x - sw * 0.5, h - sh * 0.7);
            cairo_line_to(cr, x - sw * 0.1, h - sh);
            cairo_line_to(cr, x + sw * 0.4, h - sh * 0.8);
            cairo_line_to(cr, x + sw * 1.4, h);
            cairo_close_path(cr);
          },
          [&] { set_linear(cr, x - sw, 0, x + sw, 0, hex(0x5a2a2a), hex(0x1a0a0a)); }, kInk, std::max(0.5, h * 0.003));
      set(cr, hex(0xff8020), 0.8);
      cairo_set_line_width(cr, std::max(0.5, h * 0.004));
      cairo_move_to(cr, x - sw * 0.2, h - sh * 0.8);
      cairo_line_to(cr, x + sw * 0.2, h - sh * 0.45);
      cairo_line_to(cr, x - sw * 0.1, h - sh * 0.15);
      cairo_stroke(cr);
    });
  }
}

void lava_ground(cairo_t* cr, double w, double h) {
  sky(cr, w, h, {{0, hex(0x5a2a20)}, {0.1, hex(0x3a1814)}, {1, hex(0x140808)}});
  // Glowing cracks: zigzags with a bright core over a wide glow.
  int n = std::max(2, int(w / (h * 1.2)));
  auto cracks = [&] {
    for (int i = 0; i < n; ++i) {
      double x = (i + hash01(421, unsigned(i)) * 0.5) * w / n, y = h * (0.25 + 0.5 * hash01(423, unsigned(i)));
      cairo_move_to(cr, x, y);
      for (int k = 0; k < 4; ++k) cairo_rel_line_to(cr, h * 0.22, (k % 2 ? -1 : 1) * h * 0.12);
    }
  };
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cracks();
  set(cr, hex(0xff4010), 0.45);
  cairo_set_line_width(cr, h * 0.09);
  cairo_stroke(cr);
  cracks();
  set(cr, hex(0xffc040));
  cairo_set_line_width(cr, std::max(0.8, h * 0.03));
  cairo_stroke(cr);
  set(cr, hex(0xff8040), 0.8);
  cairo_rectangle(cr, 0, 0, w, std::max(1.0, h * 0.035));
  cairo_fill(cr);
}

// ---- set 5: temple among the stars -----------------------------------------------------------

void temple_far(cairo_t* cr, double w, double h) {
  sky(cr, w, h, {{0, hex(0x050414)}, {0.5, hex(0x1a1048)}, {0.8, hex(0x3a2070)}, {1, hex(0x6a3a9a)}});
  // A nebula band and stars.
  radial(cr, w * 0.4, h * 0.35, 0, h * 0.3, hex(0xc050ff), hex(0x3020a0), 0.35, 0.0);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_fill(cr);
  radial(cr, w * 0.8, h * 0.55, 0, h * 0.25, hex(0x40c0ff), hex(0x2040a0), 0.25, 0.0);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_fill(cr);
  stars(cr, w, h, 0, h * 0.85, int(w * h / 2500) + 20, 501, 0.85);
  // A ringed planet.
  double px = w * 0.72, py = h * 0.2, pr = std::min(w, h) * 0.12;
  radial(cr, px - pr * 0.4, py - pr * 0.4, pr * 0.1, pr * 1.1, hex(0xffd0a0), hex(0xa04a6a));
  cairo_arc(cr, px, py, pr, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_save(cr);
  cairo_translate(cr, px, py);
  cairo_rotate(cr, -0.3);
  cairo_scale(cr, 1.0, 0.28);
  set(cr, hex(0xffe8c0), 0.8);
  cairo_set_line_width(cr, pr * 0.25);
  cairo_arc(cr, 0, 0, pr * 1.6, 0, M_PI);
  cairo_stroke(cr);
  cairo_restore(cr);
  // Floating temple islands.
  for (int i = 0; i < 2; ++i) {
    double cx = w * (0.2 + 0.5 * i), iw = h * (0.08 + 0.03 * i), top = h * (0.55 + 0.12 * i);
    wrapped(cx, iw * 1.3, w, [&](double x) {
      cairo_move_to(cr, x - iw, top);
      cairo_line_to(cr, x + iw, top);
      cairo_line_to(cr, x + iw * 0.3, top + iw * 0.9);
      cairo_line_to(cr, x, top + iw * 1.4);
      cairo_line_to(cr, x - iw * 0.4, top + iw * 0.8);
      cairo_close_path(cr);
      set_linear(cr, 0, top, 0, top + iw * 1.4, hex(0x7a6a9a), hex(0x2a2040));
      cairo_fill(cr);
      set(cr, hex(0xc8b8e8));
      for (int k = 0; k < 4; ++k) cairo_rectangle(cr, x - iw * 0.7 + k * iw * 0.45, top - iw * 0.7, iw * 0.12, iw * 0.7);
      cairo_fill(cr);
      cairo_move_to(cr, x - iw * 0.85, top - iw * 0.7);
      cairo_line_to(cr, x, top - iw * 1.1);
      cairo_line_to(cr, x + iw * 0.85, top - iw * 0.7);
      cairo_close_path(cr);
      cairo_fill(cr);
    });
  }
  fill_ridge(cr, {0.9, {0.02, 0.01}, {2, 5}, {0.5, 2.0}}, w, h, h, hex(0x4a3a7a), hex(0x2a1a4a));
}

void temple_mid(cairo_t* cr, double w, double h) {
  double lw = std::max(0.5, h * 0.003);
  for (int i = 0; i < 4; ++i) {
    double cx = w * (0.12 + 0.25 * i);
    double ph = h * (0.2 + 0.12 * hash01(511, unsigned(i))), pw = h * 0.035;
    wrapped(cx, pw * 2, w, [&](double x) {
      outlined(
          cr,
          [&] {
            cairo_rectangle(cr, x - pw, h - ph, pw * 2, ph);
            cairo_rectangle(cr, x - pw * 1.4, h - ph - pw * 0.5, pw * 2.8, pw * 0.5);
          },
          [&] { set_linear(cr, x - pw, 0, x + pw, 0, hex(0xe0d8f8), hex(0x7a6aa0)); }, kInk, lw);
      set(cr, hex(0x5a4a80), 0.5);
      for (int k = -1; k <= 1; ++k) cairo_rectangle(cr, x + k * pw * 0.55 - pw * 0.08, h - ph * 0.95, pw * 0.16, ph * 0.9);
      cairo_fill(cr);
    });
  }
}

void temple_ground(cairo_t* cr, double w, double h) {
  sky(cr, w, h, {{0, hex(0xd8d0f0)}, {0.1, hex(0x9a90c0)}, {0.6, hex(0x5a5080)}, {1, hex(0x2a2040)}});
  int n = std::max(2, int(w / (h * 0.8)));
  set(cr, hex(0x2a2040), 0.5);
  cairo_set_line_width(cr, std::max(0.5, h * 0.02));
  for (int i = 0; i <= n; ++i) {
    double x = i * w / n;
    cairo_move_to(cr, x, h * 0.08);
    cairo_line_to(cr, x + (x - w / 2) * 0.05, h);
  }
  cairo_move_to(cr, 0, h * 0.45);
  cairo_line_to(cr, w, h * 0.45);
  cairo_stroke(cr);
  // Glowing runes.
  set(cr, hex(0x80e0ff), 0.7);
  for (int i = 0; i < n; i += 2) {
    double x = (i + 0.5) * w / n, y = h * 0.26;
    star(cr, x, y, h * 0.07, h * 0.03, 4, 0);
  }
  cairo_fill(cr);
  set(cr, hex(0xffffff), 0.7);
  cairo_rectangle(cr, 0, 0, w, std::max(1.0, h * 0.04));
  cairo_fill(cr);
}

}  // namespace

void background(cairo_t* cr, int set, int layer, double w, double h) {
  using Painter = void (*)(cairo_t*, double, double);
  static const Painter kLayers[5][3] = {
      {wasteland_far, wasteland_mid, wasteland_ground},
      {city_far, city_mid, city_ground},
      {island_far, island_mid, island_ground},
      {lava_far, lava_mid, lava_ground},
      {temple_far, temple_mid, temple_ground},
  };
  if (set < 1 || set > 5 || layer < 0 || layer > 2) return;
  kLayers[set - 1][layer](cr, w, h);
}

void menu_background(cairo_t* cr, double w, double h) {
  // Radiant burst behind the menus: deep blue with rays, a glow and soft sparkles.
  sky(cr, w, h, {{0, hex(0x0a1a4a)}, {0.6, hex(0x1a3a8a)}, {1, hex(0x0a1030)}});
  double cx = w * 0.5, cy = h * 0.55, R = std::hypot(w, h);
  set(cr, hex(0x4a8aff), 0.12);
  for (int i = 0; i < 24; ++i) {
    double a0 = i * M_PI / 12, a1 = a0 + M_PI / 30;
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + std::cos(a0) * R, cy + std::sin(a0) * R);
    cairo_line_to(cr, cx + std::cos(a1) * R, cy + std::sin(a1) * R);
    cairo_close_path(cr);
  }
  cairo_fill(cr);
  radial(cr, cx, cy, 0, std::min(w, h) * 0.6, hex(0xffd080), hex(0x3a6aff), 0.45, 0.0);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_fill(cr);
  stars(cr, w, h, 0, h, int(w * h / 6000) + 10, 601, 0.6);
}

void map_background(cairo_t* cr, double w, double h) {
  // A parchment-coloured world with sea, land masses and a dotted path.
  sky(cr, w, h, {{0, hex(0x3aa0d8)}, {1, hex(0x1a6ab0)}});
  Ridge coast{0.5, {0.12, 0.05, 0.03}, {1, 3, 7}, {0.4, 1.0, 2.2}};
  cairo_move_to(cr, 0, h);
  for (double x = 0; x <= w; x += std::max(2.0, w / 120)) cairo_line_to(cr, x, coast.at(x, w, h) + h * 0.1);
  cairo_line_to(cr, w, h);
  cairo_close_path(cr);
  set(cr, hex(0xf0e0a8));
  cairo_fill_preserve(cr);
  set(cr, hex(0x5aa048));
  cairo_save(cr);
  cairo_clip(cr);
  cairo_move_to(cr, 0, h);
  for (double x = 0; x <= w; x += std::max(2.0, w / 120)) cairo_line_to(cr, x, coast.at(x, w, h) + h * 0.16);
  cairo_line_to(cr, w, h);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_restore(cr);
  for (int i = 0; i < 6; ++i) {
    double x = w * (0.1 + 0.15 * i), y = h * (0.75 + 0.1 * hash01(701, unsigned(i)));
    set(cr, hex(0x3a7a3a));
    cairo_move_to(cr, x - h * 0.05, y);
    cairo_line_to(cr, x, y - h * 0.1);
    cairo_line_to(cr, x + h * 0.05, y);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
}

}  // namespace ac::present::art::sprites
