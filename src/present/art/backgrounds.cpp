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

// Paints the five arenas, the story map and the six menu pictures straight into a caller's Cairo
// context, back to front, so the order of calls inside a painter is the depth order. The exits are
// background(), which picks a painter by set and layer, map_background() and menu_backdrop(). The
// far layers, the map and the menu pictures start with soft(), which overwrites the whole canvas,
// then add ridges, props and haze; the mid layers leave the upper part unpainted. Scatter comes
// from hash01 with fixed seeds and indexes instead of stored state. Props share kInk as their
// outline colour.
const Rgb kInk = hex(0x141020);

// A colour at a height of the picture, `at` running from 0 at the top to 1 at the bottom. sky()
// takes the first stop at or below a row, so a list has to be in ascending order.
struct Stop {
  double at;
  Rgb c;
};

// Fills rows y0..y1 with a vertical colour ramp, one solid band per run of rows that round to
// the same colour: a gradient over the whole picture at the cost of plain fills.
void rows(cairo_t* cr, double w, double y0, double y1, const std::function<void(double t, Rgb& c, double& a)>& at) {
  // One step per device pixel row, so a ramp drawn into a reduced canvas costs what it shows.
  double dx = 0, dy = 1;
  // Measures how many device pixels one vertical unit covers. In the canvas of soft() a 720 high
  // picture is 90 rows, so dy is 0.125 and the step below becomes 8 units, one band candidate per
  // real row.
  cairo_user_to_device_distance(cr, &dx, &dy);
  // The inner limit keeps a degenerate scale from dividing by zero. The outer one holds the step
  // at one unit on a canvas that is not reduced.
  double step = std::max(1.0, 1.0 / std::max(1e-6, std::abs(dy)));
  // These count steps, not units. Rounding outwards takes in rows that y0 or y1 cuts through; the
  // surplus is trimmed again when a band is filled.
  int top = std::max(0, int(std::floor(y0 / step))), bottom = int(std::ceil(y1 / step));
  // A range lying wholly above the picture ends here, because top is held at 0 while bottom is not
  // positive.
  if (bottom <= top) return;
  // Two rows belong to one band when their channels round to the same 8-bit values. Alpha is part
  // of the key because haze() keeps its colour constant and varies the alpha alone.
  auto key = [](Rgb c, double a) {
    return (int(c.r * 255 + 0.5) << 24) ^ (int(c.g * 255 + 0.5) << 16) ^ (int(c.b * 255 + 0.5) << 8) ^ int(a * 255 + 0.5);
  };
  int start = top;
  Rgb c;
  double a = 1;
  // Rows are sampled at their centre. When y0 falls in the lower half of a row that centre lies
  // above it and t comes out slightly negative, so a callback has to cope with values just outside
  // 0..1.
  at(((top + 0.5) * step - y0) / (y1 - y0), c, a);
  int k = key(c, a);
  // Runs one row past the end: that extra turn paints the last band, which otherwise would still
  // be pending when the loop stops.
  for (int y = top + 1; y <= bottom; ++y) {
    Rgb cn;
    double an = 1;
    if (y < bottom) at(((y + 0.5) * step - y0) / (y1 - y0), cn, an);
    // ~k differs from k whatever k is, so the extra turn is bound to close the open run. The
    // callback is not asked for a colour there.
    int kn = y < bottom ? key(cn, an) : ~k;
    if (kn != k) {
      set(cr, c, a);
      // Trims the band to the requested range, so a half-covered first or last row does not spill
      // over its neighbours.
      double ya = std::max(y0, start * step), yb = std::min(y1, y * step);
      cairo_rectangle(cr, 0, ya, w, yb - ya);
      cairo_fill(cr);
      // The row that ended the old band opens the next one, with the colour already worked out for
      // it.
      start = y, c = cn, a = an, k = kn;
    }
  }
}

// Paints an opaque vertical ramp over the full height by mixing the two stops around each row.
// With stops at 0.34 and 0.52, a row at t = 0.43 is (0.43 - 0.34) / 0.18 = 0.5, an even mix of
// both. The list must not be empty, since its first and last stops are read without a check.
void sky(cairo_t* cr, double w, double h, std::initializer_list<Stop> stops) {
  std::vector<Stop> s(stops);
  rows(cr, w, 0, h, [&](double t, Rgb& c, double& a) {
    a = 1;
    // Rows above the first stop hold its colour; this also catches a slightly negative t from
    // rows().
    if (t <= s.front().at) {
      c = s.front().c;
      return;
    }
    for (size_t i = 1; i < s.size(); ++i)
      if (t <= s[i].at) {
        // The span test below keeps two stops at one height from dividing by zero.
        double span = s[i].at - s[i - 1].at;
        c = mix(s[i - 1].c, s[i].c, span > 0 ? (t - s[i - 1].at) / span : 1);
        return;
      }
    // Reached past the last stop, whose colour then runs on to the bottom.
    c = s.back().c;
  });
}

// A ridge line y(x) that wraps: base plus whole-period sines.
struct Ridge {
  // Counted from the top, so a larger base puts the ridge lower in the picture.
  double base;                 // fraction of h
  // amp, periods and phase are parallel lists. at() walks amp and reads the other two by the same
  // index, so they must be at least as long.
  std::vector<double> amp;     // fractions of h
  // Whole numbers make sin() return to its starting value at x = w. A fraction would leave a step
  // where two tiles of the far layer meet.
  std::vector<int> periods;    // whole periods across w
  // Radians; shifts a wave sideways without disturbing its wrap.
  std::vector<double> phase;
  double jag = 0;     // rocky breaks: straight runs between random heights (fraction of h)
  // Zero, as left by the initialisers that stop after the phases, turns the rocky breaks off and
  // keeps the line smooth.
  int jag_points = 0; // how many of them across w
  unsigned seed = 0;
  // Gives the height of the line in pixels from the top. For base 0.78, waves of 0.018 and 0.008
  // and a jag of 0.035, the waves move it by at most 0.026 h and, with hash01 within 0..1, the jag
  // by 0.0175 h, so it stays between about 0.736 h and 0.824 h.
  double at(double x, double w, double h) const {
    double y = base * h;
    for (size_t i = 0; i < amp.size(); ++i) y += amp[i] * h * std::sin(2 * M_PI * periods[i] * x / w + phase[i]);
    if (jag_points > 0) {
      // Position counted in jag segments: the whole part picks the segment, the rest is how far
      // along it x lies.
      double f = x / w * jag_points;
      int i = int(std::floor(f));
      double t = f - i;
      // The double modulo folds the index into 0..jag_points-1, for negative k as well. With 23
      // points, x = w asks for point 23 and gets point 0, the height used at x = 0, so the broken
      // line closes across the seam. Subtracting 0.5 centres the breaks on the ridge.
      auto v = [&](int k) { return hash01(seed, unsigned(((k % jag_points) + jag_points) % jag_points)) - 0.5; };
      y += jag * h * (v(i) * (1 - t) + v(i + 1) * t);
    }
    return y;
  }
};

// Fills from the ridge line down to `bottom` (pixels).
void ridge_path(cairo_t* cr, const Ridge& r, double w, double h, double bottom, double step = 0) {
  // Without a given step the line has about 160 segments, but none shorter than 2 pixels: 9.25
  // pixels on a width of 1480.
  if (step <= 0) step = std::max(2.0, w / 160);
  cairo_move_to(cr, 0, bottom);
  // Goes up to one step beyond w so the right edge is covered even when the steps do not land on
  // it. The height is taken at w at most, which holds the line level out there. This only builds
  // the path; the caller sets a source and fills.
  for (double x = 0; x <= w + step; x += step) cairo_line_to(cr, x, r.at(std::min(x, w), w, h));
  cairo_line_to(cr, w, bottom);
  cairo_close_path(cr);
}

// Paints the whole area under the ridge, not a strip, so a ridge drawn later hides the foot of an
// earlier one.
void fill_ridge(cairo_t* cr, const Ridge& r, double w, double h, double bottom, Rgb top, Rgb low) {
  ridge_path(cr, r, w, h, bottom);
  // The ramp starts 0.1 h above the base line so that crests rising over the base still get a
  // gradient. For base 0.78 it runs from 0.68 h to the bottom.
  set_linear(cr, 0, (r.base - 0.1) * h, 0, bottom, top, low);
  cairo_fill(cr);
}

// Calls f at x and at x +- w when the thing of half-width `half` crosses an edge.
void wrapped(double x, double half, double w, const std::function<void(double)>& f) {
  // f may run up to three times and has to draw the same thing each time, shifted only by the x it
  // is given. That is why callers take their random sizes from a loop index or work them out
  // beforehand, not from x.
  f(x);
  // A cloud at 0.2 w with a half-width of 0.3 w reaches to -0.1 w, so a second copy goes to 1.2 w
  // and supplies the missing piece at the right edge. A `half` smaller than the real reach would
  // leave a cut at the seam.
  if (x - half < 0) f(x + w);
  if (x + half > w) f(x - w);
}

// A soft round glow that wraps around the sides like everything else on the far layer.
void glow(cairo_t* cr, double x, double y, double r, double w, double h, Rgb inner, Rgb outer, double alpha) {
  // With the radius no larger than the width, the glow itself and one copy on either side cover
  // the wrap for a centre inside the picture; copies further out could not reach it.
  r = std::min(r, w);
  for (double dx : {-w, 0.0, w}) {
    // Only the part of the glow's box inside the picture is filled, which keeps big glows cheap.
    double x0 = std::max(0.0, x + dx - r), x1 = std::min(w, x + dx + r);
    double y0 = std::max(0.0, y - r), y1 = std::min(h, y + r);
    // Skips copies that miss the picture. On a width of 1480, a glow at 740 with radius 648 has
    // its left copy end at -92, so one of the three is drawn.
    if (x1 <= x0 || y1 <= y0) continue;
    // The alpha falls to 0 at the radius, so the square box filled below leaves no visible edge.
    radial(cr, x + dx, y, 0, r, inner, outer, alpha, 0.0);
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    cairo_fill(cr);
  }
}

// Smooth things (the sky ramp, big glows, smoke) drawn into a canvas an eighth of the size and
// stretched over the whole picture: they look the same and cost far less. Replaces what is there.
void soft(cairo_t* cr, double w, double h, const std::function<void(cairo_t*)>& f) {
  // The reduction factor. A 1480 by 720 picture is painted on 185 by 90 pixels; a higher value is
  // cheaper but blurs more, which is why sharp things such as a horizon stay outside soft().
  const double k = 8;
  // At least 2 pixels each way, so even a tiny picture has a canvas to stretch.
  int sw = std::max(2, int(std::ceil(w / k))), sh = std::max(2, int(std::ceil(h / k)));
  cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sw, sh);
  cairo_t* g = cairo_create(img);
  // Lets f draw in the coordinates of the full picture, so callers use the same w and h inside and
  // outside.
  cairo_scale(g, sw / w, sh / h);
  f(g);
  cairo_destroy(g);
  cairo_pattern_t* p = cairo_pattern_create_for_surface(img);
  cairo_matrix_t m;
  // A pattern matrix maps from the picture to the pattern, so enlarging the small canvas takes the
  // same shrinking factors as above, not their inverse.
  cairo_matrix_init_scale(&m, sw / w, sh / h);
  cairo_pattern_set_matrix(p, &m);
  // Repeats the edge pixels outwards. Otherwise the bilinear filter would mix in transparency
  // along the border and leave a faint rim.
  cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
  cairo_pattern_set_filter(p, CAIRO_FILTER_BILINEAR);
  cairo_save(cr);
  // SOURCE replaces the pixels, including their alpha, instead of blending. Anything painted
  // earlier is lost, so soft() has to come first in a painter. The save and restore around it keep
  // the operator from reaching later drawing.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source(cr, p);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_fill(cr);
  cairo_restore(cr);
  // The pattern holds its own reference to the surface, so the pixels are freed once both have
  // been released.
  cairo_pattern_destroy(p);
  cairo_surface_destroy(img);
}

// Collects the stars in one path and fills it once, so overlapping translucent stars do not add up
// to brighter spots.
void stars(cairo_t* cr, double w, double h, double top, double bottom, int count, unsigned seed, double alpha) {
  double s = std::max(0.6, std::min(w, h) * 0.0022);
  set(cr, hex(0xffffff), alpha);
  for (int i = 0; i < count; ++i) {
    // Star i uses hash indexes 3i, 3i + 1 and 3i + 2 for x, y and size. Sharing an index would tie
    // the size of a star to its place.
    double x = hash01(seed, unsigned(i) * 3) * w;
    double y = top + hash01(seed, unsigned(i) * 3 + 1) * (bottom - top);
    // Multiplying two hash values favours small stars with a few large ones. With values in 0..1
    // the radius runs from 0.6 s to 2.2 s, about 0.95 to 3.5 pixels where the shorter side is 720.
    double r = s * (0.6 + 1.6 * hash01(seed, unsigned(i) * 3 + 2) * hash01(seed + 7, unsigned(i)));
    // Starts a separate figure; without it Cairo would join one circle to the next with a line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  }
  cairo_fill(cr);
}

// Soft puffy clouds: a row of overlapping circles with a lit top.
void cloud(cairo_t* cr, double x, double y, double size, Rgb lit, Rgb shade, double alpha) {
  // Offset x, offset y and radius of each puff, in units of size. The furthest reach is 1.2 + 0.38
  // = 1.58 sizes to the right, so the half-width a caller gives wrapped() has to be at least that.
  static const double kPuffs[][3] = {{-1.0, 0.15, 0.45}, {-0.45, -0.15, 0.62}, {0.15, -0.3, 0.72},
                                     {0.75, -0.05, 0.55}, {1.2, 0.2, 0.38}};
  cairo_new_path(cr);
  for (auto& p : kPuffs) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + p[0] * size, y + p[1] * size, p[2] * size, 0, 2 * M_PI);
  }
  // One gradient over the whole cloud, from size above the centre to 0.6 size below, which is
  // about how far the puffs reach. As the circles are filled together, their overlaps do not show
  // despite the alpha.
  set_linear(cr, 0, y - size, 0, y + size * 0.6, lit, shade, alpha);
  cairo_fill(cr);
}

// Distance haze: clear at y0, the colour at y1 and below, so layers further back fade.
void haze(cairo_t* cr, double w, double h, double y0, double y1, Rgb c, double a) {
  // Builds the veil from bands of rising alpha. The clamp catches the first and last row centres
  // that rows() may sample just outside the range. At a = 0.35 there are about 0.35 * 255 = 89
  // alpha steps, hence roughly that many fills.
  rows(cr, w, y0, y1, [&](double t, Rgb& out, double& alpha) {
    out = c;
    alpha = a * std::clamp(t, 0.0, 1.0);
  });
  set(cr, c, a);
  // Below y1 the veil keeps its full strength down to the bottom. It covers whatever has been
  // drawn so far, so a painter calls haze() after the distant things and before the near ones.
  cairo_rectangle(cr, 0, y1, w, h - y1);
  cairo_fill(cr);
}

// The ridge filled with a gradient and its crest lit.
void lit_ridge(cairo_t* cr, const Ridge& r, double w, double h, Rgb top, Rgb low, Rgb rim, double rim_alpha) {
  fill_ridge(cr, r, w, h, h, top, low);
  // The same step as the default in ridge_path(), so the rim runs through exactly the points of
  // the filled edge. Changing one of them alone would let the light drift off the crest.
  double step = std::max(2.0, w / 160);
  cairo_move_to(cr, 0, r.at(0, w, h));
  for (double x = step; x <= w + step; x += step) cairo_line_to(cr, x, r.at(std::min(x, w), w, h));
  set(cr, rim, rim_alpha);
  // 0.4 percent of the height, but never thinner than one unit.
  cairo_set_line_width(cr, std::max(1.0, h * 0.004));
  cairo_stroke(cr);
}

// Floor band at the bottom of a far layer, so it meets the ground strip below it.
void floor_band(cairo_t* cr, double w, double h, double from, Rgb top, Rgb low) {
  // `from` is a fraction of h, while the gradient and rectangle need pixels. Far painters call
  // this last, so the band covers the feet of their ridges and props.
  set_linear(cr, 0, from * h, 0, h, top, low);
  cairo_rectangle(cr, 0, from * h, w, h * (1 - from));
  cairo_fill(cr);
}

// Long flat clouds lit from below (dawn, dusk).
void streak_cloud(cairo_t* cr, double x, double y, double len, double thick, Rgb lit, Rgb shade, double w) {
  // The ellipses reach at most half the length from the centre; 0.6 leaves some margin for the
  // wrap.
  wrapped(x, len * 0.6, w, [&](double cx) {
    cairo_new_path(cr);
    ellipse(cr, cx, y, len * 0.5, thick);
    ellipse(cr, cx - len * 0.18, y - thick * 0.6, len * 0.22, thick * 0.9);
    ellipse(cr, cx + len * 0.15, y - thick * 0.4, len * 0.25, thick * 0.8);
    // The shade colour is at the top and the lit one at the bottom, the reverse of cloud(),
    // because here the light comes from a low sun.
    set_linear(cr, 0, y - thick * 1.5, 0, y + thick, shade, lit, 0.9);
    cairo_fill(cr);
  });
}

// ---- set 1: rocky wasteland at dawn ----------------------------------------------------------

void mesa(cairo_t* cr, double x, double width, double top, double base, double h, Rgb lit, Rgb body, Rgb dark) {
  double lw = std::max(0.8, h * 0.0025);
  // Outline in fractions of the width around x and of the height between top and base. It is kept
  // as a lambda because it is needed twice, for the outlined fill and for the clip.
  auto shape = [&] {
    cairo_move_to(cr, x - width * 0.5, base);
    cairo_line_to(cr, x - width * 0.36, top + (base - top) * 0.35);
    cairo_line_to(cr, x - width * 0.32, top + (base - top) * 0.08);
    cairo_line_to(cr, x - width * 0.28, top);
    cairo_line_to(cr, x + width * 0.24, top);
    cairo_line_to(cr, x + width * 0.30, top + (base - top) * 0.12);
    cairo_line_to(cr, x + width * 0.34, top + (base - top) * 0.45);
    cairo_line_to(cr, x + width * 0.5, base);
    cairo_close_path(cr);
  };
  outlined(cr, shape, [&] { set_linear(cr, x - width * 0.4, 0, x + width * 0.4, 0, lit, dark); }, mul(dark, 0.6), lw);
  // The clip keeps the strata, the shadow and the lit rim inside the silhouette, so they can be
  // drawn as plain oversized shapes. A Cairo clip can only shrink, so the restore at the end is
  // what lifts it again.
  cairo_save(cr);
  shape();
  cairo_clip(cr);
  // Strata and a shadowed right face.
  set(cr, mul(dark, 0.8), 0.45);
  // Five strata at 0.26, 0.42, 0.58, 0.74 and 0.90 of the way down the rock.
  for (int k = 1; k < 6; ++k) {
    double y = top + (base - top) * (0.1 + 0.16 * k);
    cairo_rectangle(cr, x - width, y, width * 2, std::max(1.0, h * 0.006));
  }
  cairo_fill(cr);
  set(cr, body, 0.35);
  // A translucent slab over the right half darkens that face; its straight outer edge is cut to
  // the slope by the clip.
  cairo_move_to(cr, x + width * 0.05, top);
  cairo_line_to(cr, x + width * 0.5, top);
  cairo_line_to(cr, x + width * 0.5, base);
  cairo_line_to(cr, x + width * 0.15, base);
  cairo_close_path(cr);
  cairo_fill(cr);
  set(cr, hex(0xffe0b0), 0.5);
  cairo_rectangle(cr, x - width * 0.28, top, width * 0.5, std::max(1.0, h * 0.005));
  cairo_fill(cr);
  cairo_restore(cr);
}

// Layers the dawn from back to front: sky, streaks, a pale ridge, mesas, haze, two nearer ridges,
// floor. `tiled` says that the picture will be laid side by side.
void wasteland_far(cairo_t* cr, double w, double h, bool tiled) {
  // The parameter hides the outer cr, so everything in the lambda lands on the small canvas of
  // soft(). Capturing the outer one under another name and drawing on it here would be wiped when
  // the canvas is stretched over it.
  soft(cr, w, h, [&](cairo_t* cr) {
    sky(cr, w, h, {{0, hex(0x2a4a9a)}, {0.34, hex(0x6a8ad0)}, {0.52, hex(0xe8a8a0)}, {0.64, hex(0xffd2a0)},
                   {0.75, hex(0xffb070)}, {1, hex(0xe08050)}});
    glow(cr, w * 0.5, h * 0.64, std::min(w, h) * 0.9, w, h, hex(0xfff2c8), hex(0xffb070), 0.7);
  });
  // A sun disc would show up once per tile, so it is drawn only in the single picture. The wide
  // glow stays in both, as it wraps.
  if (!tiled) {
    set(cr, hex(0xfff6dc));
    cairo_arc(cr, w * 0.5, h * 0.64, std::min(w * 0.09, h * 0.05), 0, 2 * M_PI);
    cairo_fill(cr);
  }
  streak_cloud(cr, w * 0.2, h * 0.40, w * 0.5, h * 0.012, hex(0xffd0b0), hex(0x9a7ab0), w);
  streak_cloud(cr, w * 0.75, h * 0.47, w * 0.45, h * 0.010, hex(0xffe0c0), hex(0xb08ab0), w);
  streak_cloud(cr, w * 0.45, h * 0.55, w * 0.3, h * 0.008, hex(0xfff0d0), hex(0xd0a0a0), w);
  // The braces fill Ridge in the order base, amplitudes, periods, phases. Leaving out the rest
  // gives a smooth line without rocky breaks.
  lit_ridge(cr, {0.665, {0.012, 0.008, 0.004}, {1, 3, 9}, {0.3, 1.2, 2.0}}, w, h, hex(0xc89a9a), hex(0xd8a890),
            hex(0xffe8d0), 0.6);
  wrapped(w * 0.30, w * 0.3, w, [&](double x) {
    mesa(cr, x, w * 0.55, h * 0.58, h * 0.80, h, hex(0xe08a60), hex(0x7a3020), hex(0x8a4030));
  });
  // The half-width of 0.12 w is a little more than the mesa's own 0.1 w, so no copy can be missed
  // at an edge.
  wrapped(w * 0.80, w * 0.12, w, [&](double x) {
    mesa(cr, x, w * 0.2, h * 0.63, h * 0.80, h, hex(0xd88060), hex(0x7a3020), hex(0x8a4030));
  });
  // Laid over the mesas and the ridge behind them but before the two ridges below, which stay
  // crisp and therefore look closer.
  haze(cr, w, h, h * 0.62, h * 0.76, hex(0xffc090), 0.35);
  lit_ridge(cr, {0.78, {0.018, 0.008}, {2, 5}, {1.0, 0.4}, 0.035, 23, 801}, w, h, hex(0xb06848), hex(0x7a402a),
            hex(0xffc890), 0.6);
  lit_ridge(cr, {0.875, {0.012, 0.006}, {3, 7}, {0.2, 1.7}, 0.03, 31, 803}, w, h, hex(0x7a3a28), hex(0x5a2a1c),
            hex(0xffb070), 0.5);
  floor_band(cr, w, h, 0.935, hex(0xa86a44), hex(0xd8a070));
}

// Stands on `base` and rises rh above it. The right foot reaches 1.05 rw, so the caller wraps with
// 1.2 rw.
void boulder(cairo_t* cr, double x, double base, double rw, double rh, Rgb lit, Rgb dark, double lw) {
  outlined(
      cr,
      [&] {
        cairo_move_to(cr, x - rw, base);
        cairo_curve_to(cr, x - rw, base - rh * 0.7, x - rw * 0.5, base - rh, x, base - rh);
        cairo_curve_to(cr, x + rw * 0.6, base - rh, x + rw, base - rh * 0.6, x + rw * 1.05, base);
        cairo_close_path(cr);
      },
      [&] { set_linear(cr, x - rw, base - rh, x + rw, base, lit, dark); }, kInk, lw);
}

// Draws only the lower part; the sky above is left as it was so the far layer can show through.
void wasteland_mid(cairo_t* cr, double w, double h) {
  double lw = std::max(0.6, h * 0.002);
  lit_ridge(cr, {0.95, {0.012, 0.006}, {2, 7}, {0.5, 1.1}, 0.02, 37, 805}, w, h, hex(0x9a5a3a), hex(0x6a3a24),
            hex(0xffc890), 0.6);
  for (int i = 0; i < 4; ++i) {
    // Four boulders, one per quarter of the width with a shift of up to 0.08 w if hash01 stays
    // within 0..1, which keeps them from clumping.
    double cx = w * (0.1 + 0.25 * i + 0.08 * hash01(21, unsigned(i)));
    double rw = h * (0.025 + 0.02 * hash01(23, unsigned(i))), rh = h * (0.03 + 0.05 * hash01(29, unsigned(i)));
    wrapped(cx, rw * 1.2, w, [&](double x) { boulder(cr, x, h * 0.97, rw, rh, hex(0xd89a6a), hex(0x6a3424), lw); });
  }
  // A dead tree.
  wrapped(w * 0.62, h * 0.06, w, [&](double x) {
    double b = h * 0.95;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Stroked twice, as a stroke uses up the path: first 0.011 h wide in ink, then 0.006 h in
    // brown, leaving an ink edge of 0.0025 h on both sides of every branch.
    auto branches = [&] {
      cairo_move_to(cr, x, b);
      cairo_line_to(cr, x + h * 0.005, b - h * 0.09);
      cairo_line_to(cr, x + h * 0.035, b - h * 0.13);
      cairo_move_to(cr, x + h * 0.004, b - h * 0.07);
      cairo_line_to(cr, x - h * 0.03, b - h * 0.11);
      cairo_move_to(cr, x + h * 0.02, b - h * 0.11);
      cairo_line_to(cr, x + h * 0.012, b - h * 0.14);
    };
    branches();
    set(cr, kInk);
    cairo_set_line_width(cr, h * 0.011);
    cairo_stroke(cr);
    branches();
    set(cr, hex(0x5a3a2a));
    cairo_set_line_width(cr, h * 0.006);
    cairo_stroke(cr);
  });
}

// Stones lying on a ground strip: an outlined, lit oval, flat at the bottom.
void stones(cairo_t* cr, double w, double h, unsigned seed, int n, Rgb lit, Rgb dark) {
  double lw = std::max(0.5, h * 0.015);
  for (int i = 0; i < n; ++i) {
    double x = hash01(seed, unsigned(i)) * w, y = h * (0.25 + 0.65 * hash01(seed + 1, unsigned(i)));
    // The product of two hash values makes most stones small if those values are spread evenly;
    // with values in 0..1 the radius runs from 0.03 h to 0.10 h of the strip.
    double r = h * (0.03 + 0.07 * hash01(seed + 2, unsigned(i)) * hash01(seed + 3, unsigned(i)));
    outlined(cr, [&] { ellipse(cr, x, y, r * 1.6, r); }, [&] { set_linear(cr, 0, y - r, 0, y + r, lit, dark); },
             mul(dark, 0.5), lw);
    set(cr, hex(0xffffff), 0.35);
    ellipse(cr, x - r * 0.5, y - r * 0.45, r * 0.6, r * 0.25);
    cairo_fill(cr);
  }
}

// Here h is the height of the ground strip, not of the arena, and details are sized by it.
void wasteland_ground(cairo_t* cr, double w, double h) {
  // The close stops at 0.16 and 0.2 make a quick change of colour, which reads as the lip of the
  // ground.
  sky(cr, w, h, {{0, hex(0xe8b480)}, {0.16, hex(0xc88a58)}, {0.2, hex(0xa86a44)}, {0.6, hex(0x8a5234)}, {1, hex(0x4a2a1a)}});
  // Cracks, then stones and dry tufts along the edge, spaced by the strip height so they keep
  // their shape on any width.
  set(cr, hex(0x5a3020), 0.55);
  cairo_set_line_width(cr, std::max(0.5, h * 0.025));
  // The number of slots that cracks are spread over, at least 2. A strip of 1480 by 100 gives 1480
  // / 90, so 16.
  int n = std::max(2, int(w / (h * 0.9)));
  for (int i = 0; i < n; ++i) {
    // One crack per slot, shifted inside its slot, which spreads them evenly without looking
    // regular.
    double x = (i + hash01(41, unsigned(i))) * w / n, y = h * (0.35 + 0.45 * hash01(43, unsigned(i)));
    cairo_move_to(cr, x, y);
    cairo_rel_line_to(cr, h * 0.2, h * 0.08);
    cairo_rel_line_to(cr, h * 0.15, -h * 0.1);
    cairo_rel_line_to(cr, h * 0.22, h * 0.06);
  }
  cairo_stroke(cr);
  stones(cr, w, h, 47, n * 2, hex(0xe0a878), hex(0x7a4a30));
  set(cr, hex(0x8a7a3a));
  cairo_set_line_width(cr, std::max(0.5, h * 0.02));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // About one tuft for two slots: 9 for n = 16. The added 1 keeps at least one on a narrow strip.
  for (int i = 0; i < n / 2 + 1; ++i) {
    double x = hash01(61, unsigned(i)) * w, y = h * 0.1;
    // Five blades fan out from the root. The middle one is 0.12 h tall and the outer two 0.12 -
    // 0.04 = 0.08 h.
    for (int k = -2; k <= 2; ++k) {
      cairo_move_to(cr, x + k * h * 0.02, y);
      cairo_rel_line_to(cr, k * h * 0.04, -h * (0.12 - 0.02 * std::abs(k)));
    }
  }
  cairo_stroke(cr);
  set(cr, hex(0xffe0b0), 0.7);
  // A light line along the top edge, at least one unit thick so it survives on a low strip.
  cairo_rectangle(cr, 0, 0, w, std::max(1.0, h * 0.03));
  cairo_fill(cr);
}

// ---- set 2: city at dusk ---------------------------------------------------------------------

void skyline(cairo_t* cr, double w, double h, double base, double min_h, double max_h, double bw, unsigned seed,
             Rgb body, Rgb lit, double window_alpha) {
  // bw is a wish, not the final width. Dividing w by a whole number of buildings makes the last
  // one end exactly at the right edge: for w = 1000 and bw = 70 there are 14 of about 71.4.
  int n = std::max(3, int(w / bw));
  double cw = w / n;
  // The roof heights are kept because the windows are drawn in a second pass, over the finished
  // silhouettes and in another colour.
  std::vector<double> tops(static_cast<size_t>(n), 0.0);
  cairo_new_path(cr);
  for (int i = 0; i < n; ++i) {
    double top = base - h * (min_h + (max_h - min_h) * hash01(seed, unsigned(i)));
    tops[size_t(i)] = top;
    double inset = cw * 0.06 * hash01(seed + 1, unsigned(i));
    // The extra 0.5 overlaps the neighbour so that rounding opens no hairline between walls. The
    // body runs down to the picture's bottom, whatever the base.
    cairo_rectangle(cr, i * cw + inset, top, cw - 2 * inset + 0.5, h - top);
    double kind = hash01(seed + 2, unsigned(i));
    // One hash value picks the roof: above 0.75 an aerial, above 0.55 a gable, otherwise flat.
    if (kind > 0.75) {
      cairo_rectangle(cr, i * cw + cw * 0.47, top - h * 0.05, std::max(1.0, cw * 0.06), h * 0.05);
    } else if (kind > 0.55) {
      cairo_move_to(cr, i * cw + inset, top);
      cairo_line_to(cr, i * cw + cw * 0.5, top - cw * 0.35);
      cairo_line_to(cr, (i + 1) * cw - inset, top);
      cairo_close_path(cr);
    }
  }
  set(cr, body);
  cairo_fill(cr);
  // Lit windows in a grid, one path.
  double ww = std::max(1.0, cw * 0.12), wh = std::max(1.0, h * 0.007);
  cairo_new_path(cr);
  for (int i = 0; i < n; ++i) {
    int row = 0;
    // Window rows start 0.015 h under the roof of each building and end 0.2 h below the base line
    // or at the bottom of the picture. The pitch of 2.4 window heights leaves 1.4 of wall between
    // rows.
    for (double y = tops[size_t(i)] + h * 0.015; y < std::min(h, base + h * 0.2); y += wh * 2.4, ++row)
      for (int c = 0; c < 4; ++c) {
        // The multipliers keep building, row and column apart, so windows do not repeat one
        // another's value: building 1, row 2, column 3 gives 977 + 62 + 3 = 1042.
        unsigned k = unsigned(i * 977 + row * 31 + c);
        // Windows whose value is below 0.4 are lit; the others are simply not drawn and stay wall.
        if (hash01(seed + 3, k) < 0.4) cairo_rectangle(cr, i * cw + cw * (0.14 + 0.2 * c), y, ww, wh);
      }
  }
  set(cr, lit, window_alpha);
  cairo_fill(cr);
}

void city_far(cairo_t* cr, double w, double h, bool tiled) {
  // The moon's place is worked out up here because the glow in the sky uses it even in the tiled
  // picture, where the disc itself is left out.
  double mx = w * 0.62, my = h * 0.36, mr = std::min(w * 0.12, h * 0.06);
  soft(cr, w, h, [&](cairo_t* cr) {
    sky(cr, w, h, {{0, hex(0x140c3a)}, {0.3, hex(0x3a1a6a)}, {0.52, hex(0x8a3090)}, {0.66, hex(0xf06a80)},
                   {0.78, hex(0xffb080)}, {1, hex(0xffc890)}});
    glow(cr, mx, my, mr * 3.5, w, h, hex(0xffe8f0), hex(0xff80c0), 0.5);
  });
  // One star per 5000 square units and ten more, so the density holds on different sizes: 213 + 10
  // = 223 on 1480 by 720.
  stars(cr, w, h, 0, h * 0.45, int(w * h / 5000) + 10, 101, 0.8);
  if (!tiled) {
    radial(cr, mx - mr * 0.3, my - mr * 0.3, mr * 0.1, mr * 1.1, hex(0xfffaf0), hex(0xffd8c8));
    cairo_arc(cr, mx, my, mr, 0, 2 * M_PI);
    cairo_fill(cr);
    set(cr, hex(0xe8b8b0), 0.6);
    cairo_arc(cr, mx + mr * 0.3, my + mr * 0.2, mr * 0.22, 0, 2 * M_PI);
    cairo_arc(cr, mx - mr * 0.35, my - mr * 0.1, mr * 0.14, 0, 2 * M_PI);
    cairo_fill(cr);
  }
  streak_cloud(cr, w * 0.25, h * 0.55, w * 0.5, h * 0.010, hex(0xffa0a0), hex(0x7a3a8a), w);
  // Three skylines come nearer step by step: each has wider buildings, a lower base and a darker
  // body than the one before. The haze goes between the first and second, so only the furthest row
  // fades.
  skyline(cr, w, h, h * 0.76, 0.05, 0.13, std::max(8.0, w * 0.07), 201, hex(0xa0509a), hex(0xffe0c0), 0.35);
  haze(cr, w, h, h * 0.64, h * 0.76, hex(0xff9a8a), 0.4);
  skyline(cr, w, h, h * 0.88, 0.08, 0.24, std::max(10.0, w * 0.11), 301, hex(0x4a2460), hex(0xffd070), 0.85);
  // A landmark tower with a spire and a lit crown.
  wrapped(w * 0.3, w * 0.08, w, [&](double x) {
    double tw = w * 0.075, top = h * 0.55;
    set(cr, hex(0x3a1a50));
    // A tapering body that runs to the bottom of the picture, so the nearer skyline drawn next
    // covers its foot.
    cairo_move_to(cr, x - tw, h);
    cairo_line_to(cr, x - tw * 0.7, top + h * 0.05);
    cairo_line_to(cr, x, top);
    cairo_line_to(cr, x + tw * 0.7, top + h * 0.05);
    cairo_line_to(cr, x + tw, h);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_rectangle(cr, x - std::max(0.5, w * 0.004), top - h * 0.06, std::max(1.0, w * 0.008), h * 0.06);
    cairo_fill(cr);
    set(cr, hex(0xff5080));
    cairo_arc(cr, x, top - h * 0.06, std::max(1.0, w * 0.01), 0, 2 * M_PI);
    cairo_fill(cr);
    set(cr, hex(0x80f0ff), 0.9);
    for (int k = 0; k < 3; ++k) cairo_rectangle(cr, x - tw * (0.55 - 0.05 * k), top + h * (0.06 + 0.012 * k), tw * (1.1 - 0.1 * k), std::max(1.0, h * 0.003));
    cairo_fill(cr);
  });
  skyline(cr, w, h, h * 0.97, 0.03, 0.08, std::max(12.0, w * 0.16), 401, hex(0x1e1030), hex(0xff70c0), 0.7);
  floor_band(cr, w, h, 0.955, hex(0x3a3a50), hex(0x8a8aa0));
}

// The roof edge sits at 0.955 h, and the fence, tank and aerial all stand on that height; moving
// one means moving all of them.
void city_mid(cairo_t* cr, double w, double h) {
  // Rooftop edge with a fence, aerials and a water tower.
  double lw = std::max(0.6, h * 0.002);
  set(cr, hex(0x1a1028));
  cairo_rectangle(cr, 0, h * 0.955, w, h * 0.045);
  cairo_fill(cr);
  cairo_set_line_width(cr, lw * 1.5);
  // Posts are spaced by the height, not the width, so the fence keeps its look on pictures of
  // different proportions.
  for (double x = 0; x < w; x += h * 0.015) {
    cairo_move_to(cr, x, h * 0.955);
    cairo_line_to(cr, x, h * 0.93);
  }
  cairo_move_to(cr, 0, h * 0.93);
  cairo_line_to(cr, w, h * 0.93);
  cairo_stroke(cr);
  wrapped(w * 0.7, h * 0.05, w, [&](double x) {
    // The unit for the whole tank. The roof reaches 1.2 s = 0.0264 h to a side, well within the
    // 0.05 h given to wrapped().
    double s = h * 0.022;
    outlined(
        cr,
        [&] {
          rounded_rect(cr, x - s, h * 0.955 - s * 4.4, s * 2, s * 2.2, s * 0.3);
          cairo_move_to(cr, x - s * 1.2, h * 0.955 - s * 4.4);
          cairo_line_to(cr, x, h * 0.955 - s * 5.3);
          cairo_line_to(cr, x + s * 1.2, h * 0.955 - s * 4.4);
          cairo_close_path(cr);
          // The legs start at 2.2 s above the roof edge, just where the tank body, 2.2 s high from
          // 4.4 s up, ends.
          cairo_rectangle(cr, x - s * 0.9, h * 0.955 - s * 2.2, s * 0.25, s * 2.2);
          cairo_rectangle(cr, x + s * 0.65, h * 0.955 - s * 2.2, s * 0.25, s * 2.2);
        },
        [&] { set_linear(cr, x - s, 0, x + s, 0, hex(0x7a5a7a), hex(0x2a1a3a)); }, kInk, lw);
  });
  set(cr, hex(0x1a1028));
  cairo_set_line_width(cr, lw * 1.5);
  // The lamp changes the source colour, so the callback ends by setting the dark one again.
  // Otherwise a wrapped second copy would draw its mast in red.
  wrapped(w * 0.2, h * 0.03, w, [&](double x) {
    cairo_move_to(cr, x, h * 0.955);
    cairo_line_to(cr, x, h * 0.88);
    cairo_move_to(cr, x - h * 0.02, h * 0.895);
    cairo_line_to(cr, x + h * 0.02, h * 0.895);
    cairo_move_to(cr, x - h * 0.013, h * 0.91);
    cairo_line_to(cr, x + h * 0.013, h * 0.91);
    cairo_stroke(cr);
    set(cr, hex(0xff3050));
    cairo_arc(cr, x, h * 0.88, lw * 2, 0, 2 * M_PI);
    cairo_fill(cr);
    set(cr, hex(0x1a1028));
  });
}

void city_ground(cairo_t* cr, double w, double h) {
  // A kerb of paving slabs, then the road with its lane marks and drains.
  sky(cr, w, h, {{0, hex(0xb8b8c8)}, {0.22, hex(0x8a8aa0)}, {0.25, hex(0x3a3a4a)}, {0.7, hex(0x30303e)}, {1, hex(0x1a1a24)}});
  set(cr, hex(0x5a5a70), 0.8);
  double slab = h * 0.5;
  // Slab joints stand half a strip height apart and stop at 0.22 h, where the kerb ends.
  for (double x = 0; x < w; x += slab) cairo_rectangle(cr, x, 0, std::max(1.0, h * 0.015), h * 0.22);
  cairo_fill(cr);
  set(cr, hex(0x202030));
  cairo_rectangle(cr, 0, h * 0.22, w, std::max(1.0, h * 0.03));
  cairo_fill(cr);
  int n = std::max(2, int(w / (h * 1.4)));
  set(cr, hex(0xffd040), 0.9);
  // A lane mark takes 45 percent of its slot, starting 20 percent in, which leaves gaps of 55
  // percent between marks.
  for (int i = 0; i < n; ++i) rounded_rect(cr, (i + 0.2) * w / n, h * 0.56, w / n * 0.45, h * 0.07, h * 0.02);
  cairo_fill(cr);
  // A drain goes with every third slot, so they stay rarer than the lane marks.
  for (int i = 0; i < n / 3 + 1; ++i) {
    double x = (i * 3 + 1.7) * w / n;
    set(cr, hex(0x15151c));
    rounded_rect(cr, x, h * 0.3, h * 0.3, h * 0.12, h * 0.02);
    cairo_fill(cr);
    set(cr, hex(0x50506a));
    for (int k = 0; k < 5; ++k) cairo_rectangle(cr, x + h * (0.03 + 0.055 * k), h * 0.32, h * 0.025, h * 0.08);
    cairo_fill(cr);
  }
  set(cr, hex(0xffffff), 0.08);
  // Faint specks of grit in one path: at an alpha of 0.08, separate fills would show darker and
  // lighter overlaps.
  for (int i = 0; i < n * 6; ++i) {
    double x = hash01(71, unsigned(i)) * w, y = h * (0.3 + 0.65 * hash01(73, unsigned(i)));
    cairo_rectangle(cr, x, y, h * 0.03, h * 0.02);
  }
  cairo_fill(cr);
  set(cr, hex(0xe8e8f0), 0.8);
  cairo_rectangle(cr, 0, 0, w, std::max(1.0, h * 0.03));
  cairo_fill(cr);
}

// ---- set 3: tropical island ------------------------------------------------------------------

void palm(cairo_t* cr, double x, double base, double height, double lean, double lw) {
  // lean is a share of the height: 0.22 puts the crown 0.22 heights to the right of the foot, a
  // negative value to the left.
  double tx = x + lean * height, ty = base - height;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, x, base);
  cairo_curve_to(cr, x, base - height * 0.5, tx - lean * height * 0.2, ty + height * 0.2, tx, ty);
  set(cr, kInk);
  cairo_set_line_width(cr, height * 0.07 + lw * 2);
  // Preserving the path lets the thinner brown stroke follow the same curve. The ink below is 2 lw
  // wider, so it shows as an edge of lw on both sides.
  cairo_stroke_preserve(cr);
  set(cr, hex(0x9a6a3a));
  cairo_set_line_width(cr, height * 0.07);
  cairo_stroke(cr);
  // Directions in radians with y pointing down, so negative angles in the middle of the list go up
  // and the ends of the list hang to the sides.
  static const double kAngles[] = {-3.3, -2.75, -2.2, -1.85, -1.3, -0.95, -0.4, 0.15};
  for (double a : kAngles) {
    double len = height * (0.40 + 0.08 * std::cos(a * 3));
    // Fronds arch up and then droop: the tip falls below the line it set out on.
    double dx = std::cos(a), dy = std::sin(a);
    // The vertical part is cut to 0.4 and 0.42 len of droop is added. Even for the steep frond at
    // -1.3 the tip ends at about -0.385 + 0.42 = 0.035 len below the crown.
    double ex = tx + dx * len, ey = ty + dy * len * 0.4 + len * 0.42;
    double mx = tx + dx * len * 0.5, my = ty + dy * len * 0.5 - len * 0.02;
    // A vector at right angles to the line from crown to tip; dividing by its length below makes
    // it a unit vector, so wid is the true bulge of the leaf.
    double nx = -(ey - ty), ny = ex - tx, nl = std::hypot(nx, ny);
    // Keeps a frond of no length from dividing by zero.
    if (nl < 1e-9) continue;
    nx /= nl, ny /= nl;
    double wid = len * 0.13;
    auto leaf = [&] {
      cairo_move_to(cr, tx, ty);
      // Out along one side with the full bulge, back along the other with 0.4 of it, which bends
      // the leaf instead of making it symmetrical.
      cairo_curve_to(cr, mx + nx * wid, my + ny * wid, mx + nx * wid, my + ny * wid, ex, ey);
      cairo_curve_to(cr, mx - nx * wid * 0.4, my - ny * wid * 0.4, mx - nx * wid * 0.4, my - ny * wid * 0.4, tx, ty);
      cairo_close_path(cr);
    };
    outlined(cr, leaf, [&] { set_linear(cr, 0, ty - len * 0.3, 0, ty + len * 0.5, hex(0x7ae050), hex(0x1a8a30)); },
             kInk, lw);
  }
  set(cr, hex(0x5a3a1a));
  cairo_arc(cr, tx - height * 0.03, ty + height * 0.04, height * 0.03, 0, 2 * M_PI);
  cairo_arc(cr, tx + height * 0.03, ty + height * 0.05, height * 0.03, 0, 2 * M_PI);
  cairo_fill(cr);
}

void island_far(cairo_t* cr, double w, double h, bool tiled) {
  soft(cr, w, h, [&](cairo_t* cr) {
    sky(cr, w, h, {{0, hex(0x1260d0)}, {0.42, hex(0x4aa8ff)}, {0.74, hex(0xc8f0ff)}, {1, hex(0xc8f0ff)}});
    glow(cr, w * 0.25, h * 0.3, std::min(w, h) * 0.6, w, h, hex(0xffffff), hex(0xfff8c0), 0.5);
  });
  // The sea has a sharp horizon, so it is drawn at full size.
  rows(cr, w, h * 0.745, h, [&](double t, Rgb& c, double& a) {
    a = 1;
    // Both halves use the same middle colour at t = 0.6, so the sea changes its slope of colour
    // there without a visible step.
    c = t < 0.6 ? mix(hex(0x40c0e0), hex(0x1a88c8), t / 0.6) : mix(hex(0x1a88c8), hex(0x1a70b8), (t - 0.6) / 0.4);
  });
  if (!tiled) {
    set(cr, hex(0xffffee));
    cairo_arc(cr, w * 0.25, h * 0.3, std::min(w * 0.07, h * 0.04), 0, 2 * M_PI);
    cairo_fill(cr);
  }
  for (int i = 0; i < 4; ++i)
    wrapped(w * (0.12 + 0.26 * i), w * 0.2, w, [&](double x) {
      // The size comes from i, so a wrapped copy matches. With hash values in 0..1 it is at most
      // 0.10 w, and the cloud's reach of 1.58 sizes, 0.158 w, fits the 0.2 w given to wrapped().
      double sz = w * (0.06 + 0.04 * hash01(67, unsigned(i)));
      cloud(cr, x, h * (0.38 + 0.2 * hash01(61, unsigned(i))), sz, hex(0xffffff), hex(0xb8d8f4), 0.97);
    });
  // A low cloud bank on the horizon, then a distant island with its peak.
  for (int i = 0; i < 8; ++i)
    wrapped(w * i / 8.0, w * 0.1, w, [&](double x) {
      cloud(cr, x, h * 0.735, w * 0.05, hex(0xffffff), hex(0xd8ecff), 0.8);
    });
  wrapped(w * 0.62, w * 0.42, w, [&](double x) {
    // The base at 0.75 h lies just below the horizon at 0.745 h, so the island's foot overlaps the
    // water. Centred at 0.62 w with a half-width of 0.42 w it crosses the right edge and is drawn
    // a second time on the left.
    double iw = w * 0.42, top = h * 0.64, base = h * 0.75;
    auto shape = [&] {
      cairo_move_to(cr, x - iw, base);
      cairo_curve_to(cr, x - iw * 0.6, base - h * 0.02, x - iw * 0.3, top + h * 0.04, x - iw * 0.08, top);
      cairo_curve_to(cr, x + iw * 0.05, top - h * 0.005, x + iw * 0.15, top + h * 0.02, x + iw * 0.3, top + h * 0.05);
      cairo_curve_to(cr, x + iw * 0.6, base - h * 0.03, x + iw * 0.8, base - h * 0.01, x + iw, base);
      cairo_close_path(cr);
    };
    shape();
    set_linear(cr, x - iw, top, x + iw, base, hex(0x6ac890), hex(0x2a7a6a));
    cairo_fill(cr);
    set(cr, hex(0xf8e8b0));
    cairo_rectangle(cr, x - iw * 0.9, base - h * 0.004, iw * 1.8, h * 0.005);
    cairo_fill(cr);
  });
  // Sea glints.
  set(cr, hex(0xffffff), 0.6);
  for (int i = 0; i < int(w / 6) + 4; ++i) {
    double y = h * (0.76 + 0.2 * hash01(73, unsigned(i)));
    // Multiplying by y / h makes glints longer towards the bottom, where the water is nearer.
    double x = hash01(71, unsigned(i)) * w, len = h * 0.012 * (0.5 + hash01(79, unsigned(i))) * (y / h);
    // wrapped() works with centres while x is a left edge, hence the shift by half the length and
    // back. The callback only adds rectangles; the single fill after the loop paints them
    // together.
    wrapped(x + len / 2, len / 2, w, [&](double cx) { cairo_rectangle(cr, cx - len / 2, y, len, std::max(0.5, h * 0.002)); });
  }
  cairo_fill(cr);
  floor_band(cr, w, h, 0.95, hex(0xe8d098), hex(0xfff0c0));
}

void island_mid(cairo_t* cr, double w, double h) {
  double lw = std::max(0.5, h * 0.002);
  // A sand bar with palms and a rock.
  cairo_move_to(cr, 0, h);
  // Two whole sine periods across the width, so the sand bar has the same height at the left and
  // right edge.
  for (double x = 0; x <= w; x += std::max(2.0, w / 80)) cairo_line_to(cr, x, h * (0.955 - 0.008 * std::sin(2 * M_PI * 2 * x / w)));
  cairo_line_to(cr, w, h);
  cairo_close_path(cr);
  set_linear(cr, 0, h * 0.94, 0, h, hex(0xfff0c0), hex(0xe0c080));
  cairo_fill(cr);
  wrapped(w * 0.45, h * 0.04, w, [&](double x) { boulder(cr, x, h * 0.96, h * 0.03, h * 0.03, hex(0x9aa0a8), hex(0x4a5058), lw); });
  for (int i = 0; i < 2; ++i) {
    double cx = w * (0.18 + 0.5 * i);
    wrapped(cx, h * 0.12, w, [&](double x) {
      // The trees lean opposite ways, the first to the right and the second to the left.
      palm(cr, x, h * 0.96, h * (0.15 + 0.04 * hash01(81, unsigned(i))), (i % 2 ? -0.18 : 0.22), lw);
    });
  }
}

void island_ground(cairo_t* cr, double w, double h) {
  // Wet sand under the surf line, dry sand below, shells and starfish.
  sky(cr, w, h, {{0, hex(0xd8c090)}, {0.22, hex(0xe8cc90)}, {0.3, hex(0xf8e0a8)}, {0.8, hex(0xe8c078)}, {1, hex(0xb88a50)}});
  int n = std::max(2, int(w / (h * 0.7)));
  for (int i = 0; i < n; ++i) {
    double x = hash01(91, unsigned(i)) * w, y = h * (0.35 + 0.55 * hash01(93, unsigned(i)));
    ellipse(cr, x, y, h * 0.06, h * 0.015);
  }
  set(cr, hex(0xc09860), 0.5);
  cairo_fill(cr);
  double lw = std::max(0.5, h * 0.015);
  for (int i = 0; i < n / 3 + 1; ++i) {
    double x = hash01(97, unsigned(i)) * w, y = h * (0.45 + 0.4 * hash01(99, unsigned(i)));
    // Odd indexes give a starfish and even ones a shell, so even a strip with a single item shows
    // a shell.
    if (i % 2) {
      outlined(cr, [&] { star(cr, x, y, h * 0.07, h * 0.03, 5, -M_PI / 2); }, [&] { set(cr, hex(0xff8a5a)); }, hex(0x8a3a2a),
               lw);
    } else {
      outlined(
          cr,
          [&] {
            cairo_new_sub_path(cr);
            // With y pointing down, the arc from pi to 2 pi is the upper half; closing the path
            // draws the flat lower side.
            cairo_arc(cr, x, y, h * 0.06, M_PI, 2 * M_PI);
            cairo_close_path(cr);
          },
          [&] { set_linear(cr, 0, y - h * 0.06, 0, y, hex(0xffe0e8), hex(0xf0a0b0)); }, hex(0x8a4a5a), lw);
    }
  }
  // Foam along the top edge.
  set(cr, hex(0xffffff), 0.95);
  cairo_move_to(cr, 0, 0);
  // Two sines with unlike wavelengths make the foam irregular. Its depth stays between 0.03 h and
  // 0.15 h. The loop may step past the right edge so that the foam reaches it.
  for (double x = 0; x <= w + h * 0.15; x += h * 0.15)
    cairo_line_to(cr, x, h * (0.09 + 0.04 * std::sin(x / h * 9) + 0.02 * std::sin(x / h * 23)));
  cairo_line_to(cr, w, 0);
  cairo_close_path(cr);
  cairo_fill(cr);
  set(cr, hex(0xffffff), 0.4);
  for (int i = 0; i < n; ++i) {
    double x = hash01(101, unsigned(i)) * w;
    ellipse(cr, x, h * 0.17, h * 0.08, h * 0.012);
  }
  cairo_fill(cr);
}

// ---- set 4: volcano --------------------------------------------------------------------------

void lava_far(cairo_t* cr, double w, double h, bool /*tiled*/) {
  // The picture has no disc that would be out of place in a row of tiles, so this painter does not
  // need to know whether it is tiled.
  double vx = w * 0.5, top = h * 0.56, u = std::min(w, h);
  soft(cr, w, h, [&](cairo_t* cr) {
    sky(cr, w, h, {{0, hex(0x0a0408)}, {0.35, hex(0x2a0810)}, {0.6, hex(0x6a1410)}, {0.74, hex(0xc03a18)},
                   {0.85, hex(0xff7a2a)}, {1, hex(0xffa040)}});
    glow(cr, vx, top, u * 0.4, w, h, hex(0xffd060), hex(0xff3010), 0.6);
    // Smoke rising from the crater, lit from below.
    for (int i = 0; i < 9; ++i) {
      // Runs from 0 at the crater to 1 at the top of the plume. On the way the puffs grow from
      // 0.08 u to 0.20 u and their alpha sinks from 0.75 to 0.40, so the smoke spreads and thins.
      double t = i / 8.0;
      double x = vx + u * 0.12 * std::sin(t * 4.0) + u * 0.1 * t, y = top - h * 0.03 - t * h * 0.28;
      glow(cr, x, y, u * (0.08 + 0.12 * t), w, h, mix(hex(0xa05a48), hex(0x5a4048), t), hex(0x2a1418), 0.75 - 0.35 * t);
    }
  });
  // Embers.
  set(cr, hex(0xffb040), 0.9);
  for (int i = 0; i < int(w * h / 9000) + 6; ++i) {
    double x = hash01(403, unsigned(i)) * w, y = h * (0.25 + 0.65 * hash01(407, unsigned(i)));
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, std::max(0.6, h * 0.0018 * (1 + hash01(409, unsigned(i)))), 0, 2 * M_PI);
  }
  cairo_fill(cr);
  lit_ridge(cr, {0.72, {0.02, 0.01}, {2, 5}, {2.2, 0.3}}, w, h, hex(0x4a1a1a), hex(0x3a1010), hex(0xff6030), 0.5);
  // The volcano, its crater glowing and lava running down.
  wrapped(vx, w * 0.55, w, [&](double x) {
    // The flanks are 0.55 w long on either side of the middle, so they pass both edges by 0.05 w
    // and wrapped() draws three copies. Neighbouring slopes overlap at the seam instead of leaving
    // a gap.
    double vw = w * 0.55, cw = w * 0.07, base = h * 0.86;
    auto shape = [&] {
      cairo_move_to(cr, x - vw, base);
      cairo_curve_to(cr, x - vw * 0.45, base - h * 0.05, x - cw * 1.6, top + h * 0.06, x - cw, top);
      cairo_line_to(cr, x - cw * 0.4, top + h * 0.008);
      cairo_line_to(cr, x + cw * 0.3, top - h * 0.004);
      cairo_line_to(cr, x + cw, top);
      cairo_curve_to(cr, x + cw * 1.6, top + h * 0.06, x + vw * 0.45, base - h * 0.05, x + vw, base);
      cairo_close_path(cr);
    };
    shape();
    set_linear(cr, x - vw * 0.5, top, x + vw * 0.5, base, hex(0x5a2420), hex(0x1a0808));
    cairo_fill(cr);
    // Holds the wide lava strokes inside the mountain's outline; the restore frees the crater's
    // glow and everything later from the clip.
    cairo_save(cr);
    shape();
    cairo_clip(cr);
    // Built twice because a stroke clears the path: a broad translucent red for the heat, then a
    // narrow bright core a third as wide.
    auto flows = [&] {
      cairo_move_to(cr, x - cw * 0.5, top);
      cairo_curve_to(cr, x - cw * 1.2, top + h * 0.08, x - cw * 0.2, top + h * 0.14, x - cw * 1.5, base);
      cairo_move_to(cr, x + cw * 0.4, top);
      cairo_curve_to(cr, x + cw * 0.9, top + h * 0.06, x + cw * 2.2, top + h * 0.12, x + cw * 2.8, base);
    };
    flows();
    set(cr, hex(0xff4010), 0.5);
    cairo_set_line_width(cr, w * 0.03);
    cairo_stroke(cr);
    flows();
    set(cr, hex(0xffc040));
    cairo_set_line_width(cr, w * 0.01);
    cairo_stroke(cr);
    cairo_restore(cr);
    set(cr, hex(0xffe080));
    ellipse(cr, x, top + h * 0.002, cw * 0.9, h * 0.006);
    cairo_fill(cr);
  });
  haze(cr, w, h, h * 0.78, h * 0.88, hex(0xff6020), 0.35);
  lit_ridge(cr, {0.885, {0.014, 0.006}, {3, 8}, {0.2, 1.3}, 0.03, 29, 807}, w, h, hex(0x2a0c0a), hex(0x140404),
            hex(0xff8030), 0.9);
  floor_band(cr, w, h, 0.95, hex(0x2a0c0a), hex(0x5a2a20));
}

void lava_mid(cairo_t* cr, double w, double h) {
  double lw = std::max(0.5, h * 0.002);
  lit_ridge(cr, {0.965, {0.01, 0.005}, {3, 11}, {0.4, 1.9}, 0.02, 41, 809}, w, h, hex(0x2a0c0a), hex(0x100404),
            hex(0xff8030), 0.9);
  for (int i = 0; i < 3; ++i) {
    double cx = w * (0.15 + 0.33 * i + 0.05 * hash01(411, unsigned(i)));
    double sw = h * 0.025, sh = h * (0.07 + 0.06 * hash01(413, unsigned(i)));
    // The rock's foot reaches 1.4 sw to a side, so 1.6 sw covers it with the outline.
    wrapped(cx, sw * 1.6, w, [&](double x) {
      double b = h * 0.97;
      outlined(
          cr,
          [&] {
            cairo_move_to(cr, x - sw * 1.4, b);
            cairo_line_to(cr, x - sw * 0.5, b - sh * 0.7);
            cairo_line_to(cr, x - sw * 0.1, b - sh);
            cairo_line_to(cr, x + sw * 0.4, b - sh * 0.8);
            cairo_line_to(cr, x + sw * 1.4, b);
            cairo_close_path(cr);
          },
          [&] { set_linear(cr, x - sw, 0, x + sw, 0, hex(0x5a2a2a), hex(0x1a0a0a)); }, kInk, lw);
      set(cr, hex(0xff9030), 0.9);
      cairo_set_line_width(cr, std::max(0.5, h * 0.003));
      // The glowing crack runs down inside the rock; it is drawn after the outlined body, which
      // would otherwise hide it.
      cairo_move_to(cr, x - sw * 0.2, b - sh * 0.8);
      cairo_line_to(cr, x + sw * 0.2, b - sh * 0.45);
      cairo_line_to(cr, x - sw * 0.1, b - sh * 0.15);
      cairo_stroke(cr);
    });
  }
}

void lava_ground(cairo_t* cr, double w, double h) {
  // Basalt plates split by glowing seams, embers on top.
  sky(cr, w, h, {{0, hex(0x6a3020)}, {0.1, hex(0x3a1814)}, {1, hex(0x140808)}});
  double plate = h * 0.7;
  // Whole plates across the strip, at least 2: 1480 / 70 gives 21 on a strip 100 high.
  int n = std::max(2, int(w / plate));
  auto seams = [&] {
    // Counting up to and including n puts a seam near both ends. The shift is at most 0.15 plates
    // either way if hash01 stays within 0..1, so neighbouring seams cannot cross at the top.
    for (int i = 0; i <= n; ++i) {
      double x = i * w / n + (hash01(421, unsigned(i)) - 0.5) * plate * 0.3;
      cairo_move_to(cr, x, h * 0.08);
      cairo_line_to(cr, x + plate * 0.12, h * 0.45);
      cairo_line_to(cr, x - plate * 0.08, h);
      // A side branch starts at the bend of the seam and runs towards the next one, splitting the
      // plates crosswise.
      cairo_move_to(cr, x + plate * 0.12, h * 0.45);
      cairo_line_to(cr, x + plate * (0.5 + 0.3 * hash01(423, unsigned(i))), h * 0.55);
    }
  };
  // Round joins keep the broad glow from growing spikes at the bends.
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  seams();
  set(cr, hex(0xff4010), 0.45);
  cairo_set_line_width(cr, h * 0.08);
  cairo_stroke(cr);
  seams();
  set(cr, hex(0xffc040));
  cairo_set_line_width(cr, std::max(0.8, h * 0.025));
  cairo_stroke(cr);
  set(cr, hex(0xffa040), 0.9);
  for (int i = 0; i < n * 3; ++i) {
    double x = hash01(425, unsigned(i)) * w, y = h * (0.12 + 0.8 * hash01(427, unsigned(i)));
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, h * 0.012, 0, 2 * M_PI);
  }
  cairo_fill(cr);
  set(cr, hex(0xff8040), 0.85);
  cairo_rectangle(cr, 0, 0, w, std::max(1.0, h * 0.035));
  cairo_fill(cr);
}

// ---- set 5: temple among the stars -----------------------------------------------------------

void temple(cairo_t* cr, double x, double floor, double tw, double lw) {
  // Steps, six columns, a golden roof.
  double ch = tw * 0.5, cwid = tw * 0.07;
  // Steps, columns and beam in one path, sized by tw. The six column centres run from -0.42 tw in
  // steps of 0.168 to 0.42 tw, so the row is symmetrical about x.
  auto body = [&] {
    cairo_rectangle(cr, x - tw * 0.55, floor - tw * 0.06, tw * 1.1, tw * 0.06);
    cairo_rectangle(cr, x - tw * 0.5, floor - tw * 0.1, tw * 1.0, tw * 0.04);
    for (int k = 0; k < 6; ++k) cairo_rectangle(cr, x - tw * 0.42 + k * tw * 0.168 - cwid / 2, floor - tw * 0.1 - ch, cwid, ch);
    cairo_rectangle(cr, x - tw * 0.5, floor - tw * 0.1 - ch - tw * 0.06, tw * 1.0, tw * 0.06);
  };
  outlined(cr, body, [&] { set_linear(cr, x - tw * 0.5, 0, x + tw * 0.5, 0, hex(0xfaf4ff), hex(0x9a8ac0)); }, kInk, lw);
  // The top of the beam: 0.10 tw of steps, the columns and 0.06 tw of beam. A change to one of
  // those in the body has to be repeated here or the roof floats.
  double roof_y = floor - tw * 0.16 - ch;
  outlined(
      cr,
      [&] {
        cairo_move_to(cr, x - tw * 0.58, roof_y);
        cairo_line_to(cr, x, roof_y - tw * 0.22);
        cairo_line_to(cr, x + tw * 0.58, roof_y);
        cairo_close_path(cr);
      },
      [&] { set_linear(cr, 0, roof_y - tw * 0.22, 0, roof_y, hex(0xfff0a0), hex(0xd09020)); }, kInk, lw);
  set(cr, hex(0x80e0ff), 0.9);
  cairo_arc(cr, x, roof_y - tw * 0.08, tw * 0.04, 0, 2 * M_PI);
  cairo_fill(cr);
}

void temple_far(cairo_t* cr, double w, double h, bool tiled) {
  soft(cr, w, h, [&](cairo_t* cr) {
    sky(cr, w, h, {{0, hex(0x050414)}, {0.45, hex(0x1a1048)}, {0.75, hex(0x3a2070)}, {1, hex(0x7a4aaa)}});
    glow(cr, w * 0.35, h * 0.40, std::min(w, h) * 0.9, w, h, hex(0xc050ff), hex(0x3020a0), 0.4);
    glow(cr, w * 0.85, h * 0.55, std::min(w, h) * 0.7, w, h, hex(0x40c0ff), hex(0x2040a0), 0.3);
  });
  stars(cr, w, h, 0, h * 0.8, int(w * h / 3000) + 20, 501, 0.9);
  // A few bright twinkling stars.
  for (int i = 0; i < 6; ++i) {
    double x = w * hash01(503, unsigned(i)), y = h * (0.25 + 0.4 * hash01(505, unsigned(i)));
    set(cr, hex(0xffffff), 0.9);
    star(cr, x, y, std::min(w, h) * 0.018, std::min(w, h) * 0.003, 4, 0);
    cairo_fill(cr);
  }
  // A ringed planet; laid side by side it would repeat, so the tiles get small moons instead.
  double px = w * 0.7, py = h * 0.34, pr = std::min(w * 0.16, h * 0.08);
  // For tiles the planet moves and shrinks to 0.3 of its size. pr is already reduced when the
  // second moon uses it, so that moon is 0.6 of the small planet.
  if (tiled) {
    px = w * 0.78, py = h * 0.42, pr *= 0.3;
    radial(cr, w * 0.2 - pr * 0.3, h * 0.3 - pr * 0.3, pr * 0.05, pr * 0.7, hex(0xc0f0ff), hex(0x3a6ab0));
    cairo_arc(cr, w * 0.2, h * 0.3, pr * 0.6, 0, 2 * M_PI);
    cairo_fill(cr);
  }
  // Draws part of a flattened, tilted circle. The stroke is made inside the squash, so the band
  // thins at the near and far side as a flat ring would.
  auto ring = [&](double a0, double a1) {
    cairo_save(cr);
    cairo_translate(cr, px, py);
    cairo_rotate(cr, -0.35);
    cairo_scale(cr, 1.0, 0.26);
    cairo_set_line_width(cr, pr * 0.5);
    set(cr, hex(0xffe0c0), 0.85);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, pr * 1.65, a0, a1);
    cairo_stroke(cr);
    cairo_restore(cr);
  };
  // With y pointing down this is the upper half, which passes behind the planet. The planet is
  // painted over it and the lower half comes afterwards, in front; the order of these steps makes
  // the ring go round.
  ring(M_PI, 2 * M_PI);
  radial(cr, px - pr * 0.4, py - pr * 0.4, pr * 0.1, pr * 1.1, hex(0xffd0a0), hex(0x9a3a6a));
  cairo_arc(cr, px, py, pr, 0, 2 * M_PI);
  cairo_fill(cr);
  set(cr, hex(0x7a2a5a), 0.35);
  ellipse(cr, px, py + pr * 0.2, pr * 0.95, pr * 0.12);
  cairo_fill(cr);
  ring(0, M_PI);
  // The floating island with its temple, and small rocks drifting.
  wrapped(w * 0.32, w * 0.3, w, [&](double x) {
    // The half-width of 0.28 w lies inside the 0.3 w given to wrapped(). `top` is the ground level
    // on which the temple is placed.
    double iw = w * 0.28, top = h * 0.6, lw = std::max(0.8, h * 0.002);
    outlined(
        cr,
        [&] {
          cairo_move_to(cr, x - iw, top);
          cairo_line_to(cr, x + iw, top);
          cairo_line_to(cr, x + iw * 0.6, top + iw * 0.4);
          cairo_line_to(cr, x + iw * 0.2, top + iw * 0.55);
          cairo_line_to(cr, x, top + iw * 0.95);
          cairo_line_to(cr, x - iw * 0.3, top + iw * 0.5);
          cairo_line_to(cr, x - iw * 0.7, top + iw * 0.35);
          cairo_close_path(cr);
        },
        [&] { set_linear(cr, 0, top, 0, top + iw, hex(0x8a7ab0), hex(0x2a1a48)); }, kInk, lw);
    set(cr, hex(0x60e0a0));
    cairo_rectangle(cr, x - iw, top - lw, iw * 2, lw * 3);
    cairo_fill(cr);
    set(cr, hex(0x80f0ff), 0.9);
    star(cr, x - iw * 0.2, top + iw * 0.5, iw * 0.08, iw * 0.03, 4, 0);
    cairo_fill(cr);
    temple(cr, x, top, iw * 1.1, lw);
  });
  for (int i = 0; i < 3; ++i) {
    double x = w * (0.65 + 0.12 * i), y = h * (0.55 + 0.06 * i), r = w * (0.03 + 0.01 * i);
    wrapped(x, r, w, [&](double cx) {
      set_linear(cr, 0, y - r, 0, y + r, hex(0x9a8ac0), hex(0x3a2a5a));
      cairo_move_to(cr, cx - r, y);
      cairo_line_to(cr, cx + r, y - r * 0.2);
      cairo_line_to(cr, cx + r * 0.3, y + r);
      cairo_close_path(cr);
      cairo_fill(cr);
    });
  }
  // A sea of clouds below.
  haze(cr, w, h, h * 0.72, h * 0.84, hex(0xb070e0), 0.5);
  // Each row of cloud puffs is one shape, filled once.
  static const double kPuffs[][3] = {{-1.0, 0.15, 0.45}, {-0.45, -0.15, 0.62}, {0.15, -0.3, 0.72},
                                     {0.75, -0.05, 0.55}, {1.2, 0.2, 0.38}};
  for (int row = 0; row < 2; ++row) {
    // The second row is 0.05 h lower and, in the loop, half a puff further right, so it fills the
    // dips of the first. Seven clouds at a pitch of w / 7 repeat exactly from tile to tile.
    double y = h * (0.84 + 0.05 * row), size = w * 0.06;
    cairo_new_path(cr);
    for (int i = 0; i < 7; ++i)
      wrapped(w * (i + 0.5 * row) / 7.0, w * 0.12, w, [&](double x) {
        for (auto& p : kPuffs) {
          cairo_new_sub_path(cr);
          cairo_arc(cr, x + p[0] * size, y + p[1] * size, p[2] * size, 0, 2 * M_PI);
        }
      });
    set_linear(cr, 0, y - size, 0, y + size * 0.6, row ? hex(0xf0d8ff) : hex(0xd0b0f0), hex(0x7a5ab0), 0.95);
    cairo_fill(cr);
  }
  floor_band(cr, w, h, 0.95, hex(0xc8b8f0), hex(0xd8d0f0));
}

void temple_mid(cairo_t* cr, double w, double h) {
  double lw = std::max(0.5, h * 0.002);
  // A broken marble ledge with the fallen columns on it.
  set_linear(cr, 0, h * 0.965, 0, h, hex(0xe8e0ff), hex(0x8a7ab0));
  cairo_rectangle(cr, 0, h * 0.965, w, h * 0.035);
  cairo_fill(cr);
  set(cr, kInk, 0.5);
  // Thin joints divide the ledge into six blocks; the first lies on the left edge, so tiles also
  // meet at a joint.
  for (int i = 0; i < 6; ++i) cairo_rectangle(cr, w * i / 6.0, h * 0.965, std::max(1.0, lw), h * 0.035);
  cairo_rectangle(cr, 0, h * 0.965, w, std::max(1.0, lw));
  cairo_fill(cr);
  for (int i = 0; i < 3; ++i) {
    double cx = w * (0.12 + 0.33 * i);
    // The height comes from i and is worked out before wrapped(), so a copy at the other edge has
    // the same broken shape.
    double ph = h * (0.06 + 0.06 * hash01(511, unsigned(i))), pw = h * 0.014;
    wrapped(cx, pw * 2, w, [&](double x) {
      double b = h * 0.97;
      outlined(
          cr,
          [&] {
            cairo_move_to(cr, x - pw, b);
            cairo_line_to(cr, x - pw, b - ph);
            cairo_line_to(cr, x - pw * 0.2, b - ph - pw * 0.6);
            cairo_line_to(cr, x + pw * 0.4, b - ph + pw * 0.3);
            cairo_line_to(cr, x + pw, b - ph - pw * 0.2);
            cairo_line_to(cr, x + pw, b);
            cairo_close_path(cr);
            cairo_rectangle(cr, x - pw * 1.5, b - pw * 0.6, pw * 3, pw * 0.6);
          },
          [&] { set_linear(cr, x - pw, 0, x + pw, 0, hex(0xf0e8ff), hex(0x8a7ab0)); }, kInk, lw);
    });
  }
}

void temple_ground(cairo_t* cr, double w, double h) {
  // Marble slabs with a gold trim at the edge and glowing runes.
  sky(cr, w, h, {{0, hex(0xfff0b0)}, {0.05, hex(0xe0b040)}, {0.1, hex(0xe8e0ff)}, {0.5, hex(0xa89ad0)}, {1, hex(0x4a3a70)}});
  int n = std::max(2, int(w / (h * 0.8)));
  set(cr, hex(0x3a2a60), 0.45);
  cairo_set_line_width(cr, std::max(0.5, h * 0.02));
  for (int i = 0; i <= n; ++i) {
    double x = i * w / n;
    cairo_move_to(cr, x, h * 0.1);
    // Joints lean away from the middle by 5 percent of their distance from it, which hints at
    // perspective: the outermost moves 0.025 w, one at the centre none.
    cairo_line_to(cr, x + (x - w / 2) * 0.05, h);
  }
  cairo_move_to(cr, 0, h * 0.5);
  cairo_line_to(cr, w, h * 0.5);
  cairo_stroke(cr);
  // Veins in the marble.
  set(cr, hex(0xffffff), 0.35);
  cairo_set_line_width(cr, std::max(0.5, h * 0.01));
  for (int i = 0; i < n; ++i) {
    double x = (i + hash01(531, unsigned(i)) * 0.6) * w / n;
    cairo_move_to(cr, x, h * 0.2);
    cairo_curve_to(cr, x + h * 0.2, h * 0.3, x + h * 0.05, h * 0.4, x + h * 0.3, h * 0.48);
  }
  cairo_stroke(cr);
  // A rune in every other slab slot, a soft disc first and the sharper star over it.
  for (int i = 0; i < n; i += 2) {
    double x = (i + 0.5) * w / n, y = h * 0.3;
    set(cr, hex(0x80e0ff), 0.3);
    cairo_arc(cr, x, y, h * 0.1, 0, 2 * M_PI);
    cairo_fill(cr);
    set(cr, hex(0xa0f0ff), 0.9);
    star(cr, x, y, h * 0.07, h * 0.025, 4, 0);
    cairo_fill(cr);
  }
}

}  // namespace

// Entry for the arenas: set runs from 1 to 5, and layer is 0 for the far layer made to be tiled, 1
// for mid, 2 for ground and 3 for the far layer as a single picture. background(cr, 2, 3, w, h),
// for example, calls city_far with tiled false, which adds the moon.
void background(cairo_t* cr, int set, int layer, double w, double h) {
  using Far = void (*)(cairo_t*, double, double, bool);
  using Painter = void (*)(cairo_t*, double, double);
  static const Far kFar[5] = {wasteland_far, city_far, island_far, lava_far, temple_far};
  // Row by set, then mid before ground, matching layer - 1. The order of rows has to agree with
  // kFar.
  static const Painter kNear[5][2] = {
      {wasteland_mid, wasteland_ground}, {city_mid, city_ground}, {island_mid, island_ground},
      {lava_mid, lava_ground},           {temple_mid, temple_ground},
  };
  // Numbers out of range leave the canvas untouched and keep the table lookups below within
  // bounds.
  if (set < 1 || set > 5 || layer < 0 || layer > 3) return;
  if (layer == 0 || layer == 3)
    kFar[set - 1](cr, w, h, layer == 0);
  else
    kNear[set - 1][layer - 1](cr, w, h);
}

namespace {

// Glowing sparks with a bright core, scattered between heights y0 and y1 (fractions of h), each
// of colour a or b.
void sparks(cairo_t* cr, double w, double h, double y0, double y1, int n, unsigned seed, Rgb a, Rgb b) {
  double u = std::min(w, h);
  for (int i = 0; i < n; ++i) {
    // Place, size and colour use seeds two apart, so they do not follow one another. Two calls
    // should not use nearby seeds, or one would repeat values of the other.
    double x = w * hash01(seed, unsigned(i)), y = h * (y0 + (y1 - y0) * hash01(seed + 2, unsigned(i)));
    double r = u * (0.004 + 0.008 * hash01(seed + 4, unsigned(i)));
    Rgb c = hash01(seed + 6, unsigned(i)) < 0.5 ? a : b;
    set(cr, c, 0.25);
    // A wide faint halo and then a bright core. Each spark is filled on its own, since its colour
    // may differ from the previous one.
    cairo_arc(cr, x, y, r * 2.5, 0, 2 * M_PI);
    cairo_fill(cr);
    set(cr, lighten(c, 0.6), 0.9);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_fill(cr);
  }
}

}  // namespace

void menu_background(cairo_t* cr, double w, double h) {
  // A radiant arena of light behind the menus: deep blue, a burst of rays from a golden core, a
  // glowing stage ring, drifting sparks and a bank of clouds, darker towards the corners so
  // whatever is laid over it reads.
  double u = std::min(w, h), cx = w * 0.5, cy = h * 0.52;
  soft(cr, w, h, [&](cairo_t* cr) {
    sky(cr, w, h, {{0, hex(0x081238)}, {0.5, hex(0x1c3890)}, {0.8, hex(0x142a70)}, {1, hex(0x0a1030)}});
    radial(cr, cx, cy, 0, u * 0.75, hex(0xffe0a0), hex(0x3a6aff), 0.55, 0.0);
    // Paint covers the whole canvas, which works here because the gradient's outer alpha is 0 and
    // leaves the rest of the sky alone.
    cairo_paint(cr);
    radial(cr, cx, cy, 0, u * 0.3, hex(0xffffff), hex(0xffd080), 0.5, 0.0);
    cairo_paint(cr);
    // Rays of light; drawn soft, their edges blur like light does.
    double R = std::hypot(w, h);
    for (int pass = 0; pass < 2; ++pass) {
      set(cr, pass ? hex(0xffe0a0) : hex(0x6aa0ff), pass ? 0.07 : 0.10);
      // 24 blue rays, then 16 fainter golden ones turned by 0.1 radians so the two fans do not
      // line up.
      int n = pass ? 16 : 24;
      for (int i = 0; i < n; ++i) {
        double a0 = i * 2 * M_PI / n + pass * 0.1, a1 = a0 + M_PI / (pass ? 40 : 28);
        cairo_move_to(cr, cx, cy);
        // R is the diagonal of the picture, so the rays run past the corners from the core.
        cairo_line_to(cr, cx + std::cos(a0) * R, cy + std::sin(a0) * R);
        cairo_line_to(cr, cx + std::cos(a1) * R, cy + std::sin(a1) * R);
        cairo_close_path(cr);
      }
      cairo_fill(cr);
    }
    // Darker towards the corners.
    radial(cr, cx, cy, u * 0.45, std::hypot(w, h) * 0.62, hex(0x000010), hex(0x000010), 0.0, 0.6);
    cairo_paint(cr);
  });
  stars(cr, w, h, 0, h * 0.8, int(w * h / 7000) + 10, 601, 0.55);
  // Sparks rising.
  sparks(cr, w, h, 0.15, 0.85, 28, 603, hex(0x80e0ff), hex(0xffd070));
  // The stage ring, seen from the front.
  cairo_save(cr);
  cairo_translate(cr, cx, h * 0.86);
  cairo_scale(cr, 1.0, 0.18);
  // Three strokes on one circle, each narrower and stronger: 0.06, 0.04 and 0.02 u wide at alphas
  // of 0.18, 0.43 and 0.68. Stacked, they look like a lit tube with a soft edge.
  for (int k = 0; k < 3; ++k) {
    set(cr, hex(0x60d8ff), 0.18 + 0.25 * k);
    cairo_set_line_width(cr, u * (0.06 - 0.02 * k));
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, u * 0.55, 0, 2 * M_PI);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  // Clouds along the bottom, back row lighter; each row is one shape filled once.
  static const double kPuffs[][3] = {{-1.0, 0.15, 0.45}, {-0.45, -0.15, 0.62}, {0.15, -0.3, 0.72},
                                     {0.75, -0.05, 0.55}, {1.2, 0.2, 0.38}};
  for (int row = 0; row < 2; ++row) {
    double y = h * (0.93 + 0.05 * row);
    cairo_new_path(cr);
    for (int i = 0; i < 9; ++i) {
      // Dividing by 8 for nine clouds puts the first and last on the edges, so the bank has no gap
      // there. The index i + row * 9 gives the second row sizes of its own.
      double x = w * (i + 0.5 * row) / 8.0, size = u * (0.09 + 0.02 * hash01(611, unsigned(i + row * 9)));
      for (auto& p : kPuffs) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + p[0] * size, y + p[1] * size, p[2] * size, 0, 2 * M_PI);
      }
    }
    set_linear(cr, 0, y - u * 0.11, 0, y + u * 0.06, row ? hex(0x3a5ab0) : hex(0x5a7ad0), row ? hex(0x142a70) : hex(0x20358a));
    cairo_fill(cr);
  }
}

// A closed wobbly outline around (cx, cy): an island on the map.
void blob(cairo_t* cr, double cx, double cy, double rx, double ry, unsigned seed) {
  // The outline is a polygon of 72 points, one per 5 degrees. The seed alone fixes its wobble, so
  // calls with one seed and different radii give the same coast at different sizes.
  const int n = 72;
  double ph[4], am[4];
  for (int k = 0; k < 4; ++k) {
    ph[k] = hash01(seed, unsigned(k)) * 2 * M_PI;
    // Strength of each wave, weaker for the faster ones. With hash values in 0..1 the four add up
    // to at most about 0.37, so the radius stays positive and the outline never folds through its
    // centre.
    am[k] = (0.05 + 0.1 * hash01(seed + 1, unsigned(k))) / (1 + k * 0.6);
  }
  cairo_new_sub_path(cr);
  for (int i = 0; i < n; ++i) {
    double t = i * 2 * M_PI / n, r = 1;
    // Waves with 2 to 5 whole periods around the circle, so the outline closes without a step.
    for (int k = 0; k < 4; ++k) r += am[k] * std::sin((k + 2) * t + ph[k]);
    double x = cx + std::cos(t) * rx * r, y = cy + std::sin(t) * ry * r;
    if (i == 0) cairo_move_to(cr, x, y);
    else cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
}

void map_background(cairo_t* cr, double w, double h) {
  // The story's world map: a sea with wave marks, five islands (one per arena: desert, city,
  // jungle, volcano, sky temple) joined by a dotted route, a compass and a wooden frame.
  double u = std::min(w, h), lw = std::max(1.0, u * 0.004);
  soft(cr, w, h, [&](cairo_t* cr) {
    sky(cr, w, h, {{0, hex(0x3aa8e8)}, {1, hex(0x1a60b0)}});
    radial(cr, w * 0.5, h * 0.45, 0, std::hypot(w, h) * 0.55, hex(0x7ad0ff), hex(0x1a60b0), 0.5, 0.0);
    cairo_paint(cr);
  });
  set(cr, hex(0xffffff), 0.35);
  cairo_set_line_width(cr, lw);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Sixty marks, each two small upward arcs side by side like a flat bird, gathered in one path
  // for a single stroke.
  for (int i = 0; i < 60; ++i) {
    double x = w * hash01(701, unsigned(i)), y = h * hash01(703, unsigned(i)), r = u * 0.012;
    cairo_new_sub_path(cr);
    cairo_arc(cr, x - r, y, r, M_PI * 1.15, M_PI * 1.85);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + r, y, r, M_PI * 1.15, M_PI * 1.85);
  }
  cairo_stroke(cr);
  // Centre and radii as fractions of the width and height, so the islands stay in place relative
  // to the picture on different sizes.
  struct Isle {
    double x, y, rx, ry;
    Rgb land, dark;
  };
  const Isle isles[5] = {
      {0.14, 0.68, 0.11, 0.16, hex(0xe8b870), hex(0xb07840)},  // desert
      {0.33, 0.30, 0.11, 0.15, hex(0x9aa0b0), hex(0x5a6070)},  // city
      {0.52, 0.66, 0.12, 0.17, hex(0x6ad060), hex(0x2a8a40)},  // jungle
      {0.70, 0.30, 0.10, 0.15, hex(0x8a4a3a), hex(0x4a2018)},  // volcano
      {0.87, 0.66, 0.09, 0.13, hex(0xc0b0f0), hex(0x6a5aa8)},  // sky temple
  };
  // The route first, under the islands.
  set(cr, hex(0xffffff), 0.9);
  cairo_set_line_width(cr, lw * 2.5);
  double dash[] = {lw * 4, lw * 4};
  cairo_set_dash(cr, dash, 2, 0);
  cairo_move_to(cr, w * isles[0].x, h * isles[0].y);
  for (int i = 1; i < 5; ++i) {
    double x0 = w * isles[i - 1].x, y0 = h * isles[i - 1].y, x1 = w * isles[i].x, y1 = h * isles[i].y;
    // Both control points sit halfway across at the heights of the two ends, so the route leaves
    // and enters an island level and swings in between.
    cairo_curve_to(cr, x0 + (x1 - x0) * 0.5, y0, x0 + (x1 - x0) * 0.5, y1, x1, y1);
  }
  cairo_stroke(cr);
  // Dashes are part of the context and would carry over to the island outlines and the frame.
  cairo_set_dash(cr, nullptr, 0, 0);
  for (int i = 0; i < 5; ++i) {
    const Isle& s = isles[i];
    double x = w * s.x, y = h * s.y, rx = w * s.rx, ry = h * s.ry;
    // Shallow water, sand, then the land.
    blob(cr, x, y, rx * 1.15, ry * 1.15, 710 + i);
    set(cr, hex(0x8ae0ff), 0.6);
    cairo_fill(cr);
    // The same seed as the shallow water before it and the land after it: 1.15, 1 and 0.86 times
    // the radii give an even border of water and sand along one coast.
    blob(cr, x, y, rx, ry, 710 + i);
    set(cr, hex(0xfff0b0));
    cairo_fill(cr);
    blob(cr, x, y, rx * 0.86, ry * 0.86, 710 + i);
    set_linear(cr, 0, y - ry, 0, y + ry, s.land, s.dark);
    // Keeps the path for the outline stroked right after it.
    cairo_fill_preserve(cr);
    set(cr, mul(s.dark, 0.6));
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
    // The shorter radius scales the landmark, so it stays on its island on wide and narrow
    // pictures.
    double k = std::min(rx, ry);
    // A triangle of height ph standing on py, with a coloured tip. The tip starts at 0.68 of the
    // height, where the slope is 0.7 * 0.32 = 0.224 ph wide to a side, so its corners at 0.22 lie
    // on the flanks.
    auto peak = [&](double px, double py, double ph, Rgb c, Rgb cap) {
      outlined(
          cr,
          [&] {
            cairo_move_to(cr, px - ph * 0.7, py);
            cairo_line_to(cr, px, py - ph);
            cairo_line_to(cr, px + ph * 0.7, py);
            cairo_close_path(cr);
          },
          [&] { set_linear(cr, px - ph, 0, px + ph, 0, lighten(c, 0.2), mul(c, 0.7)); }, kInk, lw * 0.6);
      set(cr, cap);
      cairo_move_to(cr, px - ph * 0.22, py - ph * 0.68);
      cairo_line_to(cr, px, py - ph);
      cairo_line_to(cr, px + ph * 0.22, py - ph * 0.68);
      cairo_close_path(cr);
      cairo_fill(cr);
    };
    switch (i) {
      case 0:  // mesas
        peak(x - k * 0.3, y + k * 0.1, k * 0.5, hex(0xc06a40), hex(0xe89a60));
        peak(x + k * 0.25, y + k * 0.2, k * 0.35, hex(0xc06a40), hex(0xe89a60));
        break;
      case 1:  // towers
        for (int t = 0; t < 5; ++t) {
          double tx = x + (t - 2) * k * 0.18, th = k * (0.3 + 0.25 * hash01(720, unsigned(t)));
          set(cr, kInk);
          // Towers differ in height but share the foot at y + 0.2 k, so the rectangle starts at
          // that foot minus th.
          cairo_rectangle(cr, tx - k * 0.08, y + k * 0.2 - th, k * 0.16, th);
          cairo_fill(cr);
          set(cr, hex(0xffe080));
          cairo_rectangle(cr, tx - k * 0.04, y + k * 0.2 - th + k * 0.05, k * 0.08, k * 0.04);
          cairo_fill(cr);
        }
        break;
      case 2:  // palm forest
        // Seven trees, each an ink disc, a smaller green one and a highlight up to the left. They
        // are finished one at a time, so later trees overlap earlier ones cleanly.
        for (int t = 0; t < 7; ++t) {
          double tx = x + (hash01(730, unsigned(t)) - 0.5) * k * 1.2, ty = y + (hash01(731, unsigned(t)) - 0.5) * k;
          set(cr, kInk);
          cairo_arc(cr, tx, ty, k * 0.15, 0, 2 * M_PI);
          cairo_fill(cr);
          set(cr, hex(0x2ab040));
          cairo_arc(cr, tx, ty, k * 0.12, 0, 2 * M_PI);
          cairo_fill(cr);
          set(cr, hex(0x8af070));
          cairo_arc(cr, tx - k * 0.03, ty - k * 0.04, k * 0.05, 0, 2 * M_PI);
          cairo_fill(cr);
        }
        break;
      case 3:  // volcano
        peak(x, y + k * 0.25, k * 0.8, hex(0x5a2a20), hex(0xff8020));
        set(cr, hex(0xffb040));
        cairo_set_line_width(cr, lw * 1.5);
        // The summit is at 0.25 k - 0.8 k = -0.55 k from the centre; the lava starts 0.05 k below
        // it and runs down the left flank.
        cairo_move_to(cr, x, y + k * 0.25 - k * 0.75);
        cairo_line_to(cr, x - k * 0.1, y + k * 0.1);
        cairo_stroke(cr);
        break;
      default:  // temple
        set(cr, kInk);
        cairo_rectangle(cr, x - k * 0.35, y - k * 0.05, k * 0.7, k * 0.3);
        cairo_fill(cr);
        set(cr, hex(0xf8f0ff));
        for (int c = 0; c < 4; ++c) cairo_rectangle(cr, x - k * 0.3 + c * k * 0.18, y - k * 0.02, k * 0.08, k * 0.24);
        cairo_fill(cr);
        set(cr, hex(0xf0c040));
        cairo_move_to(cr, x - k * 0.42, y - k * 0.05);
        cairo_line_to(cr, x, y - k * 0.3);
        cairo_line_to(cr, x + k * 0.42, y - k * 0.05);
        cairo_close_path(cr);
        cairo_fill(cr);
        break;
    }
  }
  // Compass rose in the corner.
  double qx = w - u * 0.12, qy = u * 0.13, qr = u * 0.08;
  set(cr, hex(0xfff0c0), 0.9);
  cairo_arc(cr, qx, qy, qr, 0, 2 * M_PI);
  cairo_fill(cr);
  set(cr, hex(0x8a5a2a));
  cairo_set_line_width(cr, lw);
  cairo_arc(cr, qx, qy, qr, 0, 2 * M_PI);
  cairo_stroke(cr);
  set(cr, hex(0xd03a2a));
  // A large star pointing along the axes and then a smaller one turned by 45 degrees, which gives
  // the rose its eight points.
  star(cr, qx, qy, qr * 0.9, qr * 0.2, 4, -M_PI / 2);
  cairo_fill(cr);
  set(cr, hex(0x3a2a1a));
  star(cr, qx, qy, qr * 0.55, qr * 0.15, 4, -M_PI / 4);
  cairo_fill(cr);
  // Wooden frame.
  double fb = std::max(2.0, u * 0.025);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_rectangle(cr, fb, fb, w - 2 * fb, h - 2 * fb);
  // With the even-odd rule the area inside both rectangles counts as outside, so only the border
  // between them is filled and the map stays visible. The rule is set back afterwards, as it
  // belongs to the context.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  set_linear(cr, 0, 0, 0, h, hex(0xb07840), hex(0x6a4020));
  cairo_fill(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  set(cr, kInk, 0.6);
  cairo_set_line_width(cr, lw);
  cairo_rectangle(cr, fb, fb, w - 2 * fb, h - 2 * fb);
  cairo_stroke(cr);
}

}  // namespace ac::present::art::sprites

namespace ac::present::art::sprites {
namespace {

// A spotlight falling from the top onto (x, floor): a soft cone and a lit ellipse.
void spotlight(cairo_t* cr, double x, double floor, double top_half, double floor_half, Rgb c, double alpha) {
  cairo_new_path(cr);
  cairo_move_to(cr, x - top_half, 0);
  cairo_line_to(cr, x + top_half, 0);
  cairo_line_to(cr, x + floor_half, floor);
  cairo_line_to(cr, x - floor_half, floor);
  cairo_close_path(cr);
  set_linear(cr, 0, 0, 0, floor, c, c, alpha);
  // A gradient of one colour whose alpha rises from 0.2 of the given value at the top to the full
  // value at the floor, so the beam seems to gather where it lands.
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, floor);
  cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, alpha * 0.2);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, alpha);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  // The context took its own reference in cairo_set_source, so this releases only the local one.
  cairo_pattern_destroy(p);
  radial(cr, x, floor, 0, floor_half * 1.4, lighten(c, 0.4), c, alpha * 1.4, 0.0);
  // Only the path is built under the squash: the gradient was set before it and the fill comes
  // after the restore. The light therefore stays round and the flat ellipse cuts the pool of light
  // out of it.
  cairo_save(cr);
  cairo_translate(cr, x, floor);
  cairo_scale(cr, 1.0, 0.22);
  cairo_arc(cr, 0, 0, floor_half * 1.4, 0, 2 * M_PI);
  cairo_restore(cr);
  cairo_fill(cr);
}

// Rings of a rune circle around (cx, cy), flattened to `squash`.
void rune_circle(cairo_t* cr, double cx, double cy, double r, double squash, Rgb c, double alpha, double lw) {
  // Ring, ticks and star are drawn as if seen from above; the scale lays them on the floor. A
  // squash of 1 leaves the circle upright, facing the viewer. Strokes are made inside the scale,
  // so lines flatten along with it.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, 1.0, squash);
  set(cr, c, alpha);
  cairo_set_line_width(cr, lw);
  for (double k : {1.0, 0.86, 0.55}) {
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, r * k, 0, 2 * M_PI);
    cairo_stroke(cr);
  }
  // Ticks between the two outer rings, and a six-pointed star inside.
  for (int i = 0; i < 36; ++i) {
    double a = i * 2 * M_PI / 36;
    cairo_move_to(cr, std::cos(a) * r * 0.88, std::sin(a) * r * 0.88);
    // Every third tick reaches 0.99 r and the others 0.95 r, like the longer marks on a dial;
    // there is one tick per 10 degrees.
    cairo_line_to(cr, std::cos(a) * r * (i % 3 ? 0.95 : 0.99), std::sin(a) * r * (i % 3 ? 0.95 : 0.99));
  }
  cairo_stroke(cr);
  for (int t = 0; t < 2; ++t) {
    cairo_new_path(cr);
    for (int i = 0; i < 3; ++i) {
      // Two triangles with corners on the inner ring, the second turned by 60 degrees, make the
      // six-pointed star. The -pi / 2 puts the first corner at the top.
      double a = t * M_PI / 3 + i * 2 * M_PI / 3 - M_PI / 2;
      double x = std::cos(a) * r * 0.55, y = std::sin(a) * r * 0.55;
      if (i == 0) cairo_move_to(cr, x, y);
      else cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

// Darker towards the corners, so what lies over the picture reads.
void vignette(cairo_t* cr, double w, double h, double strength) {
  double u = std::min(w, h);
  // Clear within half the shorter side, then darker towards 0.6 of the diagonal. The corners are
  // at 0.5 of it, so they stay a little short of full strength. Callers run this last so that it
  // darkens the finished picture.
  radial(cr, w * 0.5, h * 0.5, u * 0.5, std::hypot(w, h) * 0.6, hex(0x000008), hex(0x000008), 0.0, strength);
  cairo_paint(cr);
}

// A sky of colour stops with one soft glow in it (a lamp, a moon, a gate), drawn soft.
void glowing_sky(cairo_t* cr, double w, double h, std::initializer_list<Stop> stops, double gx, double gy, double gr,
                 Rgb inner, Rgb outer, double alpha) {
  // soft() runs the lambda before it returns, so capturing the arguments by reference is fine.
  // Like soft() itself, this replaces the whole canvas and has to be the first step.
  soft(cr, w, h, [&](cairo_t* cr) {
    sky(cr, w, h, stops);
    radial(cr, gx, gy, 0, gr, inner, outer, alpha, 0.0);
    cairo_paint(cr);
  });
}

// 1, the hero screen: a training hall at dusk, a spotlight on the dais at the left where the
// hero stands, wooden floor, pillars and banners.
void hall_background(cairo_t* cr, double w, double h) {
  double u = std::min(w, h), floor = h * 0.6;
  glowing_sky(cr, w, h, {{0, hex(0x1a0a1e)}, {0.45, hex(0x4a1a2a)}, {0.6, hex(0x8a3a24)}, {1, hex(0x2a120c)}}, w * 0.25, h * 0.45, u * 0.8, hex(0xffb060), hex(0x802030), 0.45);
  // Paper windows along the back wall, lit warm.
  for (int i = 0; i < 7; ++i) {
    double x = w * (0.1 + i * 0.13), ww = w * 0.08, top = h * 0.12, wh = h * 0.36;
    set(cr, hex(0xffc070), 0.16);
    cairo_rectangle(cr, x, top, ww, wh);
    cairo_fill(cr);
    set(cr, hex(0x2a100c), 0.7);
    cairo_set_line_width(cr, std::max(1.0, u * 0.006));
    cairo_rectangle(cr, x, top, ww, wh);
    // The cross bars join the frame in one path: one upright and three level bars split the window
    // into eight panes.
    cairo_move_to(cr, x + ww / 2, top);
    cairo_line_to(cr, x + ww / 2, top + wh);
    for (int k = 1; k < 4; ++k) {
      cairo_move_to(cr, x, top + wh * k / 4);
      cairo_line_to(cr, x + ww, top + wh * k / 4);
    }
    cairo_stroke(cr);
  }
  // The floor: planks running toward the viewer.
  floor_band(cr, w, h, floor / h, hex(0x7a4424), hex(0x2a140a));
  set(cr, hex(0x1a0a06), 0.45);
  cairo_set_line_width(cr, std::max(1.0, u * 0.003));
  // 25 lines spread from a pitch of 0.045 w at the back to 0.11 w at the front, which makes the
  // planks run towards the viewer.
  for (int i = -12; i <= 12; ++i) {
    cairo_move_to(cr, w * 0.5 + i * w * 0.045, floor);
    cairo_line_to(cr, w * 0.5 + i * w * 0.11, h);
  }
  cairo_stroke(cr);
  set(cr, hex(0xffd090), 0.35);
  cairo_rectangle(cr, 0, floor - u * 0.004, w, u * 0.008);
  cairo_fill(cr);
  // Pillars at both sides, and red banners between them.
  for (double px : {0.035, 0.965}) {
    double x = w * px, pw = w * 0.045;
    set_linear(cr, x - pw / 2, 0, x + pw / 2, 0, hex(0x5a1c12), hex(0x2a0c08));
    // The pillars end 0.02 u below the floor line, so they stand on the boards rather than on the
    // wall's edge.
    cairo_rectangle(cr, x - pw / 2, 0, pw, floor + u * 0.02);
    cairo_fill(cr);
  }
  for (double bx : {0.62, 0.8}) {
    double x = w * bx, bw = w * 0.06;
    cairo_new_path(cr);
    cairo_move_to(cr, x - bw / 2, 0);
    cairo_line_to(cr, x + bw / 2, 0);
    cairo_line_to(cr, x + bw / 2, h * 0.42);
    // The middle of the lower edge is 0.04 h higher than the corners, which cuts the swallowtail
    // into the cloth.
    cairo_line_to(cr, x, h * 0.38);
    cairo_line_to(cr, x - bw / 2, h * 0.42);
    cairo_close_path(cr);
    set_linear(cr, 0, 0, 0, h * 0.42, hex(0xb02020), hex(0x601010));
    cairo_fill(cr);
    set(cr, hex(0xffc040), 0.8);
    cairo_arc(cr, x, h * 0.2, bw * 0.28, 0, 2 * M_PI);
    cairo_fill(cr);
  }
  // The light and the rune circle share one centre on the dais; move both together.
  spotlight(cr, w * 0.255, h * 0.59, w * 0.05, w * 0.12, hex(0xffe0a0), 0.28);
  rune_circle(cr, w * 0.255, h * 0.59, w * 0.11, 0.22, hex(0xffd070), 0.5, std::max(1.0, u * 0.005));
  sparks(cr, w, h, 0.08, 0.6, 16, 701, hex(0xffb050), hex(0xffe0a0));
  vignette(cr, w, h, 0.5);
}

// 2, fusion: two energies meeting, cold blue from the left and fire from the right, over a
// great rune circle.
void fusion_background(cairo_t* cr, double w, double h) {
  double u = std::min(w, h), cx = w * 0.5, cy = h * 0.55;
  soft(cr, w, h, [&](cairo_t* cr) {
    set_linear(cr, 0, 0, w, 0, hex(0x0a2a6a), hex(0x6a1a10));
    cairo_paint(cr);
    // Blue and orange pools at the two sides and a white one in the middle, laid over the level
    // blue to red ramp. All three fade to alpha 0, so painting the whole canvas leaves the ramp
    // visible between them.
    radial(cr, w * 0.15, cy, 0, u * 0.9, hex(0x40c0ff), hex(0x0a2a6a), 0.6, 0.0);
    cairo_paint(cr);
    radial(cr, w * 0.85, cy, 0, u * 0.9, hex(0xff9030), hex(0x6a1a10), 0.6, 0.0);
    cairo_paint(cr);
    radial(cr, cx, cy, 0, u * 0.35, hex(0xffffff), hex(0xc080ff), 0.55, 0.0);
    cairo_paint(cr);
  });
  stars(cr, w, h, 0, h * 0.7, int(w * h / 9000) + 10, 711, 0.45);
  // Two streams of energy, each a band of curves from its side to the middle.
  for (int side = 0; side < 2; ++side) {
    Rgb c = side ? hex(0xffb050) : hex(0x70d0ff);
    for (int k = 0; k < 5; ++k) {
      double x0 = side ? w : 0, y0 = cy + (k - 2) * h * 0.09;
      set(cr, c, 0.12 + 0.05 * (2 - std::abs(k - 2)));
      // The middle strand is the widest at 0.028 u and the outer ones are 0.012 u; their alpha
      // falls in the same way from 0.22 to 0.12, so the stream has a dense core.
      cairo_set_line_width(cr, u * (0.012 + 0.008 * (2 - std::abs(k - 2))));
      cairo_move_to(cr, x0, y0);
      // All strands end in (cx, cy), where the bright pool and the upright circle are centred. The
      // right side mirrors the control points of the left.
      cairo_curve_to(cr, side ? w * 0.75 : w * 0.25, y0 - h * 0.12, side ? w * 0.6 : w * 0.4, cy + h * 0.05, cx, cy);
      cairo_stroke(cr);
    }
  }
  rune_circle(cr, cx, h * 0.8, w * 0.3, 0.2, hex(0xe0c0ff), 0.55, std::max(1.0, u * 0.005));
  rune_circle(cr, cx, cy, u * 0.32, 1.0, hex(0xffffff), 0.18, std::max(1.0, u * 0.004));
  sparks(cr, w, h, 0.15, 0.85, 24, 713, hex(0x80e0ff), hex(0xffc070));
  vignette(cr, w, h, 0.55);
}

// 3, summon: a gate of swirling violet light with a glyph ring on the floor.
void summon_background(cairo_t* cr, double w, double h) {
  double u = std::min(w, h), cx = w * 0.5, cy = h * 0.48;
  glowing_sky(cr, w, h, {{0, hex(0x0c0420)}, {0.5, hex(0x2a0c5a)}, {1, hex(0x0a0418)}}, cx, cy, u * 0.7, hex(0xff80ff), hex(0x3a0c80), 0.55);
  stars(cr, w, h, 0, h, int(w * h / 8000) + 10, 721, 0.5);
  // The vortex: rings turned a little more each step inward, brighter toward the core.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  for (int i = 0; i < 14; ++i) {
    // Shrinks from 1 to 1/14, taking the ring radius from 0.51 u to about 0.064 u; the colour and
    // alpha use 1 - k and so grow inwards.
    double k = 1 - i / 14.0;
    cairo_save(cr);
    cairo_rotate(cr, i * 0.35);
    cairo_scale(cr, 1.0, 0.55);
    set(cr, mix(hex(0x8040ff), hex(0xffc0ff), 1 - k), 0.08 + 0.25 * (1 - k));
    cairo_set_line_width(cr, u * 0.012 * k + 1);
    cairo_new_path(cr);
    // An open arc of 1.4 pi. Its start moves on by 0.2 per ring on top of the rotation, so the
    // gaps wind inwards and the rings read as a swirl.
    cairo_arc(cr, 0, 0, u * 0.48 * k + u * 0.03, 0.2 * i, 0.2 * i + M_PI * 1.4);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  cairo_restore(cr);
  radial(cr, cx, cy, 0, u * 0.12, hex(0xffffff), hex(0xff90ff), 0.9, 0.0);
  cairo_paint(cr);
  floor_band(cr, w, h, 0.82, hex(0x24104a), hex(0x0a0418));
  // The circle is drawn after the floor band, which would cover it otherwise.
  rune_circle(cr, cx, h * 0.9, w * 0.28, 0.16, hex(0xd090ff), 0.6, std::max(1.0, u * 0.005));
  sparks(cr, w, h, 0.1, 0.8, 22, 723, hex(0xd080ff), hex(0x80c0ff));
  vignette(cr, w, h, 0.5);
}

// 4, wish: a night sky over still water, a great moon and seven glowing orbs in an arc.
void wish_background(cairo_t* cr, double w, double h) {
  double u = std::min(w, h), horizon = h * 0.72;
  glowing_sky(cr, w, h, {{0, hex(0x020c18)}, {0.5, hex(0x0a3a4a)}, {0.72, hex(0x2a7a6a)}, {1, hex(0x04141a)}}, w * 0.5, h * 0.3, u * 0.6, hex(0xe0fff0), hex(0x1a5a5a), 0.45);
  // Stars stop at the horizon, so none shine in the water.
  stars(cr, w, h, 0, horizon, int(w * h / 5000) + 10, 731, 0.6);
  // Aurora ribbons.
  for (int k = 0; k < 3; ++k) {
    set(cr, k == 1 ? hex(0x80ffc0) : hex(0x60c0ff), 0.08);
    cairo_set_line_width(cr, u * (0.05 - 0.012 * k));
    cairo_move_to(cr, 0, h * (0.22 + 0.07 * k));
    cairo_curve_to(cr, w * 0.3, h * (0.05 + 0.07 * k), w * 0.6, h * (0.4 + 0.05 * k), w, h * (0.15 + 0.06 * k));
    cairo_stroke(cr);
  }
  // The moon.
  radial(cr, w * 0.5, h * 0.3, 0, u * 0.18, hex(0xfffff0), hex(0xc0e0d0), 1.0, 0.0);
  cairo_arc(cr, w * 0.5, h * 0.3, u * 0.18, 0, 2 * M_PI);
  cairo_fill(cr);
  set(cr, hex(0xf8fff4), 0.95);
  cairo_arc(cr, w * 0.5, h * 0.3, u * 0.11, 0, 2 * M_PI);
  cairo_fill(cr);
  // Still water with the moon's path on it.
  floor_band(cr, w, h, horizon / h, hex(0x0c3a40), hex(0x02080c));
  set(cr, hex(0xe0fff0), 0.25);
  for (int i = 0; i < 9; ++i) {
    // The bars get wider towards the viewer, from 0.05 u to 0.25 u to a side, and spread over 0.08
    // to 0.88 of the water's depth.
    double y = horizon + (h - horizon) * (0.08 + i * 0.1), half = u * (0.05 + 0.025 * i);
    cairo_rectangle(cr, w * 0.5 - half, y, half * 2, std::max(1.0, u * 0.006));
  }
  cairo_fill(cr);
  // Seven orbs, the wish's balls, in an arc over the water.
  for (int i = 0; i < 7; ++i) {
    // t runs from -1 to 1, and 1 - t * t lifts the middle: the outer orbs hang at 0.60 h and the
    // centre one at 0.46 h, between 0.14 w and 0.86 w.
    double t = (i - 3) / 3.0, x = w * 0.5 + t * w * 0.36, y = h * 0.6 - (1 - t * t) * h * 0.14;
    double r = u * 0.035;
    radial(cr, x, y, 0, r * 3, hex(0xffd060), hex(0xff8020), 0.5, 0.0);
    cairo_arc(cr, x, y, r * 3, 0, 2 * M_PI);
    cairo_fill(cr);
    // Moving the bright centre up and to the left of the orb makes the flat disc look round.
    radial(cr, x - r * 0.3, y - r * 0.3, 0, r, hex(0xfff0c0), hex(0xff9a20));
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_fill(cr);
  }
  vignette(cr, w, h, 0.45);
}

// 5, the shop: a market street at sunset, lanterns strung over the rooftops.
void shop_background(cairo_t* cr, double w, double h) {
  double u = std::min(w, h);
  glowing_sky(cr, w, h, {{0, hex(0x2a1040)}, {0.45, hex(0xa03a50)}, {0.7, hex(0xffa040)}, {1, hex(0x401818)}}, w * 0.5, h * 0.68, u * 0.7, hex(0xffe090), hex(0xff7040), 0.6);
  // The further roofs are taller, narrower and a little lighter than those of the second call,
  // which covers their lower part.
  skyline(cr, w, h, h * 0.78, 0.18, 0.4, w / 14, 741, hex(0x3a1a30), hex(0xffd080), 0.5);
  skyline(cr, w, h, h * 0.86, 0.1, 0.25, w / 9, 743, hex(0x1e0c18), hex(0xffc060), 0.7);
  // Strings of lanterns, sagging between the roofs.
  for (int s = 0; s < 2; ++s) {
    double y0 = h * (0.12 + 0.14 * s), sag = h * 0.08;
    set(cr, hex(0x1a0808), 0.8);
    cairo_set_line_width(cr, std::max(1.0, u * 0.003));
    cairo_move_to(cr, 0, y0);
    cairo_curve_to(cr, w * 0.3, y0 + sag, w * 0.7, y0 + sag, w, y0);
    cairo_stroke(cr);
    // Starts at 1 and stops at 11 of 12, so no lantern is cut by the picture's edge.
    for (int i = 1; i < 12; ++i) {
      // sag * 3 * t * (1 - t) is the height of the curve above at the same t, as both its control
      // points lie at y0 + sag. At the middle that is 0.75 sag, so the lanterns hang on the
      // string; changing the curve means changing this too.
      double t = i / 12.0, x = w * t, y = y0 + sag * 1.5 * t * (1 - t) * 2;
      double r = u * 0.022;
      radial(cr, x, y + r, 0, r * 3, hex(0xffb040), hex(0xff6020), 0.35, 0.0);
      cairo_arc(cr, x, y + r, r * 3, 0, 2 * M_PI);
      cairo_fill(cr);
      set(cr, (i + s) % 3 ? hex(0xe03a20) : hex(0xffb020));
      ellipse(cr, x, y + r * 1.2, r * 0.8, r);
      cairo_fill(cr);
    }
  }
  floor_band(cr, w, h, 0.86, hex(0x3a2020), hex(0x140808));
  vignette(cr, w, h, 0.45);
}

}  // namespace

// Entry for the menu pictures 0 to 5. Another number draws nothing and leaves the canvas as the
// caller gave it.
void menu_backdrop(cairo_t* cr, int k, double w, double h) {
  switch (k) {
    case 0: menu_background(cr, w, h); break;
    case 1: hall_background(cr, w, h); break;
    case 2: fusion_background(cr, w, h); break;
    case 3: summon_background(cr, w, h); break;
    case 4: wish_background(cr, w, h); break;
    case 5: shop_background(cr, w, h); break;
    default: break;
  }
}

}  // namespace ac::present::art::sprites
