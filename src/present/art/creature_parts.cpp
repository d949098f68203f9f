// The painters of the opponents' builds (see creature_parts.h). Shapes are sized for a figure
// about 170 pixels tall in a fight: what matters is the silhouette, then a few bold details.
#include "present/art/creature_parts.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace ac::present::art::parts {
namespace {

const Rgb kBone = hex(0xf0e6cc);
const Rgb kGold = hex(0xf2c030);

// Brightness as the eye weighs it, green most and blue least; the weights add up to 1, so white
// gives 1.
double lum(Rgb c) { return 0.3 * c.r + 0.59 * c.g + 0.11 * c.b; }

// Horn, claw and spike colour: ivory, or dark where the skin itself is pale.
Rgb horn_colour(const Look& l) {
  // Skins brighter than 0.62 get dark horns, since ivory would be lost against them. Both choices
  // take on a little of the accent colour.
  return lum(l.skin) > 0.62 ? mix(hex(0x3a2630), l.accent, 0.2) : mix(kBone, l.accent, 0.15);
}

// A glowing line: a soft wide halo, a bright body and a white core.
void glow_line(cairo_t* cr, const std::vector<Pt>& pts, Rgb c, double w) {
  // Round caps and joins keep the corners of a jagged line from spiking. The settings stay on cr
  // after the call.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  glowing_bolt(cr, pts, c, {w * 2.6, w * 1.2, w * 0.45}, 0.35, 0.45, 0.95);
}

}  // namespace

// ---------------------------------------------------------------- wings and tails

void wings(cairo_t* cr, const Look& l) {
  const Pt root = rest_joints().cape;
  // Wings grow at a quarter of the rate of the body and do not shrink for slight builds: build 1.8
  // gives 1.2, build 0.7 gives 1.
  const double z = 1.0 + 0.25 * std::max(0.0, l.build - 1.0);
  Rgb c = l.wing_col;
  // The wings turn about the upper back: a solid root there, hidden by the torso, holds the joint.
  flat(cr, [&] { ellipse(cr, root.x, root.y, 0.03, 0.03); }, mul(c, 0.6));
  if (l.wings == Wings::Insect) {
    // Two pairs of long clear wings angled up and back, veined in the accent colour.
    struct W { double angle, len, width; };
    // The longer pair at 128 degrees is painted first and the shorter, flatter pair at 150 lies
    // over it. d runs along the wing and n across it.
    for (const W& w : {W{128, 0.36, 0.075}, W{150, 0.28, 0.06}}) {
      Pt d = dir(w.angle), n = dir(w.angle + 90);
      Pt tip = root + d * (w.len * z), mid = root + d * (w.len * z * 0.55);
      auto path = [&] {
        move(cr, root + n * 0.01);
        curve(cr, mid + n * (w.width * z), tip + n * (w.width * z * 0.5), tip);
        curve(cr, tip - n * (w.width * z * 0.45), mid - n * (w.width * z * 0.7), root - n * 0.01);
        cairo_close_path(cr);
      };
      // Clears any path left over from earlier drawing, which would otherwise be filled along with
      // the wing.
      cairo_new_path(cr);
      path();
      set(cr, lighten(c, 0.35), 0.42);
      // The fill keeps the path so that the outline can be stroked along the very same edge.
      cairo_fill_preserve(cr);
      set(cr, ink(c), 0.9);
      cairo_set_line_width(cr, kLine * 1.2);
      cairo_stroke(cr);
      // t places each vein as a share of the wing's width; the veins draw together towards the tip
      // and stop at 92% of the length.
      for (double t : {-0.45, 0.0, 0.45})
        curve_line(cr, root, mid + n * (w.width * z * t), mid + n * (w.width * z * t * 0.8),
                   lerp(root, tip, 0.92) + n * (w.width * z * t * 0.3), mix(l.accent, c, 0.4), 0.003, 0.7);
    }
    return;
  }
  // Bat wings: a jointed arm up and back, fingers fanning down, the skin between them scalloped.
  auto wing = [&](double turn, double scale, Rgb col) {
    // Scales an offset from the root and then turns it, with dir(turn) supplying the cosine and
    // sine. Both wings can therefore share one set of points.
    auto at = [&](double x, double y) {
      Pt p{x * scale * z, y * scale * z};
      Pt r = dir(turn);
      return root + Pt{p.x * r.x - p.y * r.y, p.x * r.y + p.y * r.x};
    };
    const Pt elbow = at(-0.17, 0.17), wrist = at(-0.27, 0.31), top = at(-0.33, 0.36);
    const Pt f1 = at(-0.5, 0.17), f2 = at(-0.46, -0.06), f3 = at(-0.3, -0.24), back = at(-0.06, -0.2);
    // Both control points are drawn towards a spot 22% of the way from the edge's middle to the
    // wrist, which makes the skin sag inwards between the finger tips.
    auto scallop = [&](Pt a, Pt b) {
      Pt m = lerp(a, b, 0.5);
      Pt inward = lerp(m, wrist, 0.22);
      curve(cr, lerp(a, inward, 0.6), lerp(b, inward, 0.6), b);
    };
    // Runs out along the arm and back down over the finger tips. Each scallop starts from the
    // current point, so it has to be called with the point where the previous one ended.
    auto membrane = [&] {
      move(cr, root);
      line(cr, elbow);
      line(cr, wrist);
      line(cr, top);
      scallop(top, f1);
      scallop(f1, f2);
      scallop(f2, f3);
      scallop(f3, back);
      cairo_close_path(cr);
    };
    outlined(cr, membrane, [&] { cel(cr, f1.x, f2.y, root.x, root.y, col); }, ink(col), kLine);
    Rgb bone = mul(col, 0.55);
    // The bones go on after the skin, since its fill would cover them.
    for (Pt f : {f1, f2, f3}) stroke_line(cr, {wrist, f}, bone, 0.007);
    stroke_line(cr, {root, elbow, wrist, top}, bone, 0.014);
    flat(cr, [&] { ellipse(cr, top.x, top.y, 0.012, 0.012); }, horn_colour(l));
  };
  // Turned by -18 degrees, this wing stands more upright than the near one. It must be painted
  // first so that the near wing overlaps it.
  wing(-18, 0.8, mul(c, 0.72));  // the far wing, peeking above
  wing(0, 1.0, c);
}

void styled_tail(cairo_t* cr, const Look& l) {
  const Pt t = rest_joints().tail;
  // The square root makes thickness grow more slowly than build: 1.44 gives 1.2. Builds under 0.6
  // are treated as 0.6, so the tail does not become a thread.
  const double b = std::sqrt(std::max(0.6, l.build));
  Rgb c = l.tail_col;
  if (l.tail_style == TailStyle::Scorpion) {
    // Jointed plates arching up over the back, the sting poised above the head.
    const Pt p0 = t, c1{t.x - 0.3, t.y - 0.14}, c2{t.x - 0.46, t.y + 0.42}, p3{t.x - 0.12, t.y + 0.6};
    const int n = 24;
    // Painted from the tip back to the root, so each plate overlaps the one beyond it.
    for (int i = n - 1; i >= 0; --i) {
      double u = double(i) / (n - 1);
      Pt q = bez(p0, c1, c2, p3, u);
      // The plates shrink from 0.046 at the root to 0.028 at the tip, before the build factor.
      double r = (0.046 - 0.018 * u) * b;
      // Integer division by 2 darkens the plates in pairs, which reads as broad bands.
      Rgb seg = mul(c, 0.88 + 0.12 * ((i / 2) % 2));
      solid(cr, [&] { ellipse(cr, q.x, q.y, r, r * 0.92); }, seg, q.x - r, q.x + r);
      flat(cr, [&] { ellipse(cr, q.x + r * 0.25, q.y + r * 0.35, r * 0.45, r * 0.25); }, lighten(seg, 0.5), 0.5);
    }
    Pt bulb{p3.x + 0.035 * b, p3.y + 0.01};
    Rgb sting = mix(c, l.accent, 0.5);
    // The sting comes before the bulb so that the bulb hides its blunt base.
    outlined(cr, [&] { tapered(cr, bulb, {bulb.x + 0.05, bulb.y + 0.03}, {bulb.x + 0.09, bulb.y - 0.0},
                                {bulb.x + 0.1, bulb.y - 0.06}, 0.016 * b, 0.002); },
             [&] { cel(cr, bulb.x, 0, bulb.x + 0.1, 0, horn_colour(l)); }, ink(c), kLine);
    solid(cr, [&] { ellipse(cr, bulb.x, bulb.y, 0.032 * b, 0.026 * b); }, sting, bulb.x - 0.03, bulb.x + 0.03);
    flat(cr, [&] { ellipse(cr, bulb.x + 0.008, bulb.y + 0.008, 0.012 * b, 0.007 * b); }, lighten(l.accent, 0.6), 0.8);
    return;
  }
  // A thick reptile tail sweeping down behind, a ridge of spikes along its top.
  const Pt p0{t.x + 0.01, t.y}, c1{t.x - 0.1, t.y - 0.04}, c2{t.x - 0.18, t.y - 0.34}, p3{t.x - 0.42, t.y - 0.42};
  Rgb spike = horn_colour(l);
  for (int i = 0; i < 6; ++i) {
    // The six spikes sit at 0.12 to 0.82 along the curve, so the extra 0.02 used to find the
    // direction stays short of the end.
    double u = 0.12 + 0.14 * i;
    Pt q = bez(p0, c1, c2, p3, u), q2 = bez(p0, c1, c2, p3, u + 0.02);
    Pt d = q2 - q;
    // The floor avoids dividing by zero if the two curve points should coincide.
    double len = std::max(1e-9, std::hypot(d.x, d.y));
    Pt n{-d.y / len, d.x / len};
    // A perpendicular can point either way; the one facing up is chosen so that the spikes stand
    // on the top of the tail.
    if (n.y < 0) n = n * -1.0;
    // Spike footing and height both shrink along the tail to keep step with its taper.
    double r = (0.05 - 0.035 * u) * b * l.build;
    double h = (0.06 - 0.035 * u) * b;
    // Dividing by len turns d into a unit direction, so the base reaches 1.6 r to either side. The
    // point leans 0.8 r back towards the root, and the base starts inside the tail.
    solid(cr, [&] {
      move(cr, q + d * (-1.6 / len * r) + n * (r * 0.5));
      line(cr, q + n * (r + h) + d * (-0.8 / len * r));
      line(cr, q + d * (1.6 / len * r) + n * (r * 0.5));
      cairo_close_path(cr);
    }, spike, q.x - r, q.x + r, kLine * 0.8);
  }
  // The body is painted over the spikes, hiding their bases so they seem to grow out of it.
  outlined(cr, [&] { tapered(cr, p0, c1, c2, p3, 0.055 * b * l.build, 0.004); },
           [&] { cel(cr, t.x - 0.25, t.y - 0.45, t.x - 0.05, t.y + 0.05, c); }, ink(c), kLine);
  cairo_new_path(cr);
  // A lighter stripe along the underside, set a little below the tail's centre line and ending
  // before its tip.
  tapered(cr, {t.x - 0.03, t.y - 0.04}, {c1.x + 0.01, c1.y - 0.035}, {c2.x + 0.02, c2.y - 0.01}, {p3.x + 0.05, p3.y},
          0.016 * b, 0.003);
  set(cr, lighten(l.accent, 0.35), 0.8);
  cairo_fill(cr);
}

// ---------------------------------------------------------------- torso pieces

void back_spikes(cairo_t* cr, const Look& l, double b) {
  Rgb c = horn_colour(l);
  const int n = 5;
  for (int i = 0; i < n; ++i) {
    // The five heights run from 0.8 down to 0.58. In the line below, the hunch pushes spikes out
    // most at 0.75 and no longer counts 0.12 away from it: at y = 0.745 with b and hunch both 1, x
    // is about -0.114.
    double y = 0.8 - i * 0.055;
    // The back's line at that height (hunched backs reach further).
    double x = -0.066 * b - 0.05 * l.hunch * b * std::max(0.0, 1.0 - std::abs(y - 0.75) / 0.12);
    // The comparison counts as 1 or 0, so the second and third spikes are 0.075 long and the
    // others 0.05 when b is 1.
    double len = (0.05 + 0.025 * (i == 1 || i == 2)) * (0.8 + 0.2 * b);
    // The two base corners lie 0.035 in front of the back's line, so the torso can cover them; the
    // point slopes back and up.
    solid(cr, [&] {
      move(cr, {x + 0.035, y + 0.03});
      line(cr, {x - len, y + 0.03 + len * 0.45});
      line(cr, {x + 0.035, y - 0.025});
      cairo_close_path(cr);
    }, c, x - len, x + 0.03, kLine * 0.8);
  }
}

void fur_ruff(cairo_t* cr, const Look& l, double b) {
  Rgb c = mix(l.hair, l.skin, 0.3);
  Pt centre{-0.015, 0.79};
  double rx = 0.075 * b + 0.012, ry = 0.052 + 0.012 * b;
  const int n = 26;
  auto path = [&] {
    Pt prev{};
    for (int i = 0; i <= n; ++i) {
      // Noise shifts each point by a fraction of a step so the locks are uneven. It is keyed by
      // the look's seed and the point's number.
      double a = 2 * M_PI * (double(i) + 0.3 * noise(l.seed, 430 + i)) / n;
      // Odd points are the lock tips, beyond the ring, and even ones the gaps between them at 0.8
      // of it. With n even, the last point is a gap like the first, so the outline closes without
      // a stray tip.
      bool tip = i % 2 == 1;
      double k = tip ? 1.12 + 0.22 * noise(l.seed, 400 + i) : 0.8;
      Pt p{centre.x + std::cos(a) * rx * k, centre.y + std::sin(a) * ry * k};
      // Locks hang and curl downward under their own weight.
      if (tip) p = p + Pt{-0.006, -0.012 - 0.02 * std::max(0.0, -std::sin(a))};
      // The first point only opens the path; later ones curve on from prev, bulging up towards a
      // tip and dipping towards a gap.
      if (i == 0) move(cr, p);
      else curve(cr, lerp(prev, p, 0.4) + Pt{0, tip ? 0.006 : -0.004}, lerp(prev, p, 0.8), p);
      prev = p;
    }
    cairo_close_path(cr);
  };
  outlined(cr, path, [&] { cel(cr, centre.x - rx, centre.y - ry, centre.x + rx, centre.y + ry, c); }, ink(c), kLine);
  // Five dark strands spread evenly from -0.7 to +0.7 of the ruff's half width.
  for (int i = 0; i < 5; ++i) {
    double x = centre.x - rx * 0.7 + i * rx * 0.35;
    stroke_line(cr, {{x, centre.y + ry * 0.5}, {x + 0.01, centre.y - ry * 0.6}}, mul(c, 0.6), 0.004, 0.7);
  }
}

// Draws two wavering glowing lines along a limb from a to b, where r is the half width they keep
// to. The salt picks the noise: each call uses salt to salt + 4 and salt + 10 to salt + 14, so
// limbs with overlapping ranges share some of their wobble.
void seams(cairo_t* cr, const Look& l, Pt a, Pt b, double r, int salt) {
  Rgb c = lighten(l.aura, 0.15);
  Pt d = b - a;
  // If a and b coincide, this floor prevents a division by zero and the points all fall on a.
  double len = std::max(1e-9, std::hypot(d.x, d.y));
  Pt n{-d.y / len, d.x / len};
  for (int k = 0; k < 2; ++k) {
    std::vector<Pt> pts;
    double side = k ? 0.45 : -0.35;
    for (int i = 0; i <= 4; ++i) {
      // The lines cover 12% to 88% of the limb, staying clear of both joints.
      double t = 0.12 + 0.76 * i / 4.0;
      double off = side + (noise(l.seed, salt + k * 10 + i) - 0.5) * 0.6;
      pts.push_back(lerp(a, b, t) + n * (r * off));
    }
    glow_line(cr, pts, c, 0.0045);
  }
}

// Only the x values follow b, so a broader torso spreads the seams sideways while they keep their
// heights.
void torso_seams(cairo_t* cr, const Look& l, double b) {
  Rgb c = lighten(l.aura, 0.15);
  glow_line(cr, {{0.05 * b, 0.79}, {0.03 * b, 0.72}, {0.045 * b, 0.66}, {0.0, 0.6}}, c, 0.005);
  glow_line(cr, {{-0.05 * b, 0.75}, {-0.02 * b, 0.69}, {-0.035 * b, 0.62}, {-0.005 * b, 0.52}}, c, 0.005);
  glow_line(cr, {{0.07 * b, 0.6}, {0.04 * b, 0.56}, {0.05 * b, 0.5}}, c, 0.004);
}

// ---------------------------------------------------------------- hands and feet

void claws(cairo_t* cr, const Look& l, Pt f, double b) {
  Rgb c = horn_colour(l);
  for (int i = 0; i < 3; ++i) {
    // The claws start 0.015 b apart and end 0.01 b apart, so they draw together slightly towards
    // points that lie ahead of and below their bases.
    Pt base{f.x + 0.022 * b, f.y - 0.018 * b + i * 0.015 * b};
    Pt tip{f.x + 0.085 * b, f.y - 0.045 * b + i * 0.01 * b};
    auto path = [&] {
      tapered(cr, base, {base.x + 0.03 * b, base.y + 0.006}, {tip.x - 0.01, tip.y + 0.012}, tip, 0.0075 * b, 0.0012);
    };
    outlined(cr, path, [&] { cel(cr, base.x, base.y - 0.01, tip.x, tip.y + 0.01, c); }, ink(c), kLine * 0.7);
  }
}

void arm_blade(cairo_t* cr, const Look& l, Pt e, Pt w) {
  Rgb c = mix(hex(0xdde4ec), l.accent, 0.35);
  // A scythe along the outside of the forearm, reaching well past the fist and curving forward.
  Pt base{e.x + 0.015, e.y - 0.01};
  // The reach past w is a fixed 0.1 forward and 0.19 down, whatever the build.
  Pt tip{w.x + 0.1, w.y - 0.19};
  auto path = [&] {
    move(cr, base);
    // Out along the front edge to the tip, then back along the inner edge; the gap between the two
    // curves is the width of the blade.
    curve(cr, {w.x + 0.05, e.y - 0.03}, {w.x + 0.1, w.y - 0.02}, tip);
    curve(cr, {w.x + 0.05, w.y - 0.1}, {w.x + 0.03, w.y - 0.0}, {e.x - 0.005, e.y - 0.05});
    cairo_close_path(cr);
  };
  solid(cr, path, c, e.x, w.x + 0.1);
  // The white gleam follows just inside the front edge, so it must move with that curve if the
  // blade is reshaped.
  curve_line(cr, {e.x + 0.03, e.y - 0.03}, {w.x + 0.07, w.y + 0.01}, {w.x + 0.095, w.y - 0.05},
             {tip.x - 0.004, tip.y + 0.02}, hex(0xffffff), 0.004, 0.8);
}

void hoof(cairo_t* cr, const Look& l, Pt a) {
  // The root of the product evens out body and leg build: 1.5 and 1.5 give 1.5, while 2 and 0.5
  // give 1.
  double b = std::sqrt(l.build * l.leg_build);
  Rgb horn = mix(hex(0x2a2024), l.skin, 0.15);
  double back = a.x - 0.038 * b, front = a.x + 0.05 * b;
  solid(cr, [&] {
    // The sole is drawn at y = 0, and only the x of a is used, so the hoof rests on the ground in
    // the rest pose.
    move(cr, {back, 0.0});
    line(cr, {front + 0.012 * b, 0.0});
    line(cr, {front, 0.055});
    curve(cr, {a.x + 0.01, 0.068}, {a.x - 0.02, 0.068}, {back + 0.004, 0.06});
    cairo_close_path(cr);
  }, horn, back, front);
  // A short dark line near the front stands for the cleft.
  stroke_line(cr, {{front - 0.012 * b, 0.002}, {front - 0.016 * b, 0.036}}, mul(horn, 0.4), 0.004);
  flat(cr, [&] { rounded_rect(cr, back - 0.002, -0.002, front - back + 0.016 * b, 0.01, 0.004); }, mul(horn, 0.5));
  // A fringe of fur over the hoof.
  Rgb fur = l.pants;
  solid(cr, [&] {
    move(cr, {back - 0.006, 0.085});
    // Even points sit at 0.062 and odd ones at 0.048, which gives a ragged hem hanging over the
    // hoof's upper edge. It is painted last for that reason.
    for (int i = 0; i <= 5; ++i) {
      double x = back - 0.006 + (front - back + 0.012) * i / 5.0;
      line(cr, {x, i % 2 ? 0.048 : 0.062});
    }
    line(cr, {front + 0.006, 0.09});
    cairo_close_path(cr);
  }, fur, back, front);
}

void talon_foot(cairo_t* cr, const Look& l, Pt a) {
  double b = std::sqrt(l.build * l.leg_build);
  Rgb skin = l.pants;
  Rgb claw = horn_colour(l);
  // Three toes splayed forward on a high heel, each ending in a hooked claw; a spur behind.
  for (int i = 2; i >= 0; --i) {
    // Reaches of 0.085, 0.071 and 0.057 times b fan the toes out from the one base point they
    // share.
    double reach = (0.085 - 0.014 * i) * b;
    Pt base{a.x + 0.005, 0.04}, end{a.x + reach, 0.012 + 0.004 * i};
    auto toe = [&] { tapered(cr, base, {base.x + 0.03, 0.04}, {end.x - 0.02, end.y + 0.01}, end, 0.022 * b, 0.011 * b); };
    outlined(cr, toe, [&] { cel(cr, base.x, 0, end.x, 0, mul(skin, 1.0 - 0.1 * i)); }, ink(skin), kLine * 0.8);
    // The claw starts at the toe's end and bends down to the ground; the tip of toe 0 goes 0.004
    // below it so that it seems to dig in.
    solid(cr, [&] {
      move(cr, {end.x, end.y + 0.011 * b});
      curve(cr, {end.x + 0.02 * b, end.y + 0.01 * b}, {end.x + 0.03 * b, end.y - 0.002},
            {end.x + 0.026 * b, -0.004 + 0.004 * i});
      line(cr, {end.x + 0.004, end.y - 0.008 * b});
      cairo_close_path(cr);
    }, claw, end.x, end.x + 0.03 * b, kLine * 0.6);
  }
  // The rear spur runs from the heel back and down, stopping just above the ground.
  solid(cr, [&] {
    move(cr, {a.x - 0.01, 0.06});
    line(cr, {a.x - 0.05 * b, 0.004});
    line(cr, {a.x - 0.0, 0.03});
    cairo_close_path(cr);
  }, claw, a.x - 0.05 * b, a.x, kLine * 0.6);
}

// ---------------------------------------------------------------- faces

void beast_face(cairo_t* cr, const HeadGeo& g, const Look& l) {
  Rgb skin = l.skin;
  // Snouts other than these two get the long, narrow hunter's muzzle, pointed ears and fangs.
  const bool boar = l.snout == Snout::Boar, bull = l.snout == Snout::Bull;
  // A fraction of the head's scale, measured from its centre. The skull, nose, mouth and tusks are
  // all placed from reach and deep, so changing either moves the whole muzzle together.
  const double reach = boar ? 0.125 : bull ? 0.12 : 0.15;  // how far the muzzle juts
  const double deep = boar || bull ? 0.03 : 0.0;            // broad muzzles hang lower
  // Ears behind the crown: tall and pointed on hunters, short and cupped on the grazers.
  Rgb inner = mix(skin, hex(0xe08080), 0.45);
  // The ears come before the skull so that its fill hides their lower ends.
  for (int side = 1; side >= 0; --side) {
    // The second ear sits 0.03 further forward and is a quarter darker, which sets the pair apart
    // in depth.
    double dx = side ? 0.0 : 0.03;
    Rgb ec = side ? skin : mul(skin, 0.75);
    if (boar || bull) {
      // The bull's ear tip is only slightly above its root, so the ear sticks out sideways; the
      // boar's rises to 0.1.
      Pt root = g.at(-0.035 + dx, 0.045), tip = g.at(-0.11 + dx, bull ? 0.055 : 0.1);
      solid(cr, [&] {
        move(cr, root + Pt{0.0, 0.02 * g.s});
        // Having the control point on the tip itself makes the two curves meet in a sharp point.
        curve(cr, lerp(root, tip, 0.5) + Pt{0, 0.035 * g.s}, tip, tip);
        curve(cr, tip, lerp(root, tip, 0.5) + Pt{0, -0.01 * g.s}, root - Pt{0.0, 0.018 * g.s});
        cairo_close_path(cr);
      }, ec, tip.x, root.x, kLine * 0.8);
    } else {
      Pt a = g.at(-0.055 + dx, 0.04), b = g.at(-0.005 + dx, 0.07), tip = g.at(-0.06 + dx, 0.185);
      solid(cr, [&] {
        move(cr, a);
        curve(cr, lerp(a, tip, 0.5) + Pt{-0.01 * g.s, 0}, tip, tip);
        curve(cr, tip, lerp(b, tip, 0.5) + Pt{0.01 * g.s, 0}, b);
        cairo_close_path(cr);
      }, ec, a.x, b.x, kLine * 0.8);
      if (side) {
        // The inner triangle is inset from the ear's corners and stops three quarters of the way
        // up, leaving a rim of skin around it.
        Pt ia = lerp(a, b, 0.3), ib = lerp(a, b, 0.75), it = lerp(lerp(a, b, 0.5), tip, 0.75);
        flat(cr, [&] {
          move(cr, ia);
          line(cr, it);
          line(cr, ib);
          cairo_close_path(cr);
        }, inner, 0.85);
      }
    }
  }
  // Goes from the nape over the crown, down the nose, around the muzzle and back along the jaw.
  // The underside of the muzzle's end is at -0.05 for hunters and at -0.08 with the deeper grazer
  // muzzle.
  auto skull = [&] {
    move(cr, g.at(-0.07, -0.01));
    curve(cr, g.at(-0.078, 0.05), g.at(-0.03, 0.08), g.at(0.01, 0.075));
    curve(cr, g.at(0.045, 0.072), g.at(0.06, 0.05), g.at(0.07, 0.03));
    // The bridge of the nose down to the muzzle's tip.
    curve(cr, g.at(0.09, 0.018 - deep * 0.3), g.at(reach - 0.02, 0.012 - deep * 0.5), g.at(reach, -0.002 - deep * 0.6));
    curve(cr, g.at(reach + 0.012, -0.02 - deep), g.at(reach + 0.006, -0.045 - deep), g.at(reach - 0.01, -0.05 - deep));
    // The jaw back under the chin and the throat.
    curve(cr, g.at(reach - 0.04, -0.06 - deep), g.at(0.06, -0.085 - deep * 0.5), g.at(0.02, -0.082));
    curve(cr, g.at(-0.02, -0.08), g.at(-0.06, -0.06), g.at(-0.07, -0.01));
    cairo_close_path(cr);
  };
  outlined(cr, skull, [&] { cel(cr, g.c.x - 0.07 * g.s, 0, g.c.x + reach * g.s, 0, skin); }, ink(skin), kLine);
  // A paler muzzle and throat.
  flat(cr, [&] {
    // Follows the skull's jaw curve just inside its edge, so a change to that curve needs the same
    // change here.
    move(cr, g.at(0.06, -0.03 - deep * 0.5));
    curve(cr, g.at(0.09, -0.025 - deep), g.at(reach - 0.01, -0.03 - deep), g.at(reach - 0.01, -0.05 - deep));
    curve(cr, g.at(reach - 0.04, -0.06 - deep), g.at(0.06, -0.08 - deep * 0.5), g.at(0.02, -0.078));
    curve(cr, g.at(0.03, -0.06), g.at(0.04, -0.04), g.at(0.06, -0.03 - deep * 0.5));
    cairo_close_path(cr);
  }, lighten(skin, 0.3), 0.75);
  // Nose: a dark button on hunters, a broad disc or nostrils on the grazers.
  if (boar) {
    solid(cr, [&] { ellipse(cr, g.c.x + (reach + 0.004) * g.s, g.c.y - (0.024 + deep) * g.s, 0.014 * g.s, 0.026 * g.s); },
          mix(skin, hex(0xe09090), 0.4), g.c.x + reach * g.s - 0.01, g.c.x + reach * g.s + 0.014, kLine * 0.7);
    for (double dy : {-0.014, -0.034})
      flat(cr, [&] { ellipse(cr, g.c.x + (reach + 0.008) * g.s, g.c.y + (dy - deep) * g.s, 0.004 * g.s, 0.006 * g.s); }, ink(skin));
  } else if (bull) {
    flat(cr, [&] { ellipse(cr, g.c.x + (reach - 0.008) * g.s, g.c.y - (0.012 + deep) * g.s, 0.008 * g.s, 0.006 * g.s); }, ink(skin));
    // A ring through the nose.
    cairo_new_path(cr);
    // Stroked but not filled, so the muzzle shows through the ring. It hangs lower with a deeper
    // muzzle, as the nostril does.
    cairo_arc(cr, g.c.x + (reach + 0.004) * g.s, g.c.y - (0.045 + deep) * g.s, 0.014 * g.s, 0, 2 * M_PI);
    set(cr, kGold);
    cairo_set_line_width(cr, 0.006);
    cairo_stroke(cr);
  } else {
    solid(cr, [&] { ellipse(cr, g.c.x + (reach - 0.004) * g.s, g.c.y - 0.006 * g.s, 0.014 * g.s, 0.011 * g.s); },
          hex(0x1a1216), g.c.x + (reach - 0.02) * g.s, g.c.x + reach * g.s, kLine * 0.6);
  }
  // The mouth line with fangs; boars have tusks curling up from the jaw.
  Pt m0 = g.at(reach - 0.008, -0.042 - deep), m1 = g.at(0.045, -0.05);
  stroke_line(cr, {m0, lerp(m0, m1, 0.5) + Pt{0, -0.004}, m1}, ink(skin), 0.004);
  Rgb fang = hex(0xf6f0e0);
  if (boar) {
    // The tusk starts at the lower jaw behind the muzzle's end, goes forward, then bends up and
    // back.
    Pt r = g.at(reach - 0.035, -0.05 - deep);
    auto tusk = [&] {
      tapered(cr, r, r + Pt{0.025, 0.0} * g.s, r + Pt{0.035, 0.04} * g.s, r + Pt{0.012, 0.06} * g.s, 0.01 * g.s, 0.002);
    };
    outlined(cr, tusk, [&] { cel(cr, r.x, 0, r.x + 0.04, 0, fang); }, ink(fang), kLine * 0.6);
  } else {
    for (double t : {0.25, 0.6})
      flat(cr, [&] {
        // One fang hangs a quarter of the way along the mouth and one at 60%; their length follows
        // the head, their width is fixed.
        Pt p = lerp(m0, m1, t);
        move(cr, p + Pt{-0.006, 0});
        line(cr, p + Pt{0.006, 0});
        line(cr, p + Pt{0.0, -0.016 * g.s});
        cairo_close_path(cr);
      }, fang);
  }
  // Eye under a heavy brow.
  Pt e = g.at(0.04, 0.012);
  double w = 0.014 * g.s;
  // Glowing eyes take their colour from the aura and get a white pupil; otherwise the eye is
  // yellow with a dark slit.
  flat(cr, [&] { ellipse(cr, e.x, e.y, w, w * 0.7); }, l.glow_eyes ? lighten(l.aura, 0.3) : hex(0xf6e27a));
  flat(cr, [&] { ellipse(cr, e.x + w * 0.3, e.y, w * 0.3, w * 0.6); }, l.glow_eyes ? hex(0xffffff) : hex(0x100808));
  // The brow is higher at the back than at the front, which gives the scowl, and is drawn last so
  // that it cuts across the top of the eye.
  stroke_line(cr, {e + Pt{-w * 1.3, w * 1.6}, e + Pt{w * 1.3, w * 0.7}}, ink(skin), 0.007);
}

void insect_face(cairo_t* cr, const HeadGeo& g, const Look& l) {
  Rgb shell = l.skin;
  auto head_path = [&] {
    move(cr, g.at(-0.062, 0.0));
    curve(cr, g.at(-0.066, 0.06), g.at(-0.01, 0.082), g.at(0.03, 0.07));
    curve(cr, g.at(0.07, 0.058), g.at(0.088, 0.01), g.at(0.08, -0.03));
    curve(cr, g.at(0.074, -0.06), g.at(0.05, -0.075), g.at(0.02, -0.072));
    curve(cr, g.at(-0.02, -0.07), g.at(-0.055, -0.05), g.at(-0.062, 0.0));
    cairo_close_path(cr);
  };
  outlined(cr, head_path, [&] { cel(cr, g.c.x - 0.06 * g.s, 0, g.c.x + 0.08 * g.s, 0, shell); }, ink(shell), kLine);
  // A curved line down the back of the head suggests a joint between shell plates.
  curve_line(cr, g.at(-0.04, 0.06), g.at(-0.02, 0.02), g.at(-0.02, -0.02), g.at(-0.035, -0.06), ink(shell), 0.004, 0.7);
  // A great compound eye, faceted, catching the light.
  Pt e = g.at(0.035, 0.012);
  double rx = 0.032 * g.s, ry = 0.04 * g.s;
  Rgb eye = l.glow_eyes ? lighten(l.aura, 0.2) : l.eye;
  solid(cr, [&] { ellipse(cr, e.x, e.y, rx, ry); }, eye, e.x - rx, e.x + rx, kLine * 0.8);
  // The facet grid reaches past the oval, so it is clipped to the eye. A clip can only be
  // narrowed, hence the save here and the restore after the loop.
  cairo_save(cr);
  cairo_new_path(cr);
  ellipse(cr, e.x, e.y, rx, ry);
  cairo_clip(cr);
  // Odd rows shift by half a column, 0.16 against a spacing of 0.32. For negative j the remainder
  // is -1, which shifts them the other way but keeps the same staggered pattern.
  for (int i = -3; i <= 3; ++i)
    for (int j = -3; j <= 3; ++j)
      flat(cr, [&] { ellipse(cr, e.x + i * rx * 0.32 + (j % 2) * rx * 0.16, e.y + j * ry * 0.3, rx * 0.1, ry * 0.08); },
           lighten(eye, 0.5), 0.45);
  cairo_restore(cr);
  // The highlight goes on after the facets, otherwise they would speckle it.
  flat(cr, [&] { ellipse(cr, e.x - rx * 0.3, e.y + ry * 0.4, rx * 0.3, ry * 0.2); }, hex(0xffffff), 0.7);
  // Mandibles: two hooked pincers under the face.
  Rgb jaw = mix(shell, hex(0x201018), 0.45);
  // The first pincer is darker and is overlapped by the second, which is set slightly forward and
  // up and hooks further back.
  for (int side = 0; side < 2; ++side) {
    Pt r = g.at(0.05 + 0.012 * side, -0.058 + 0.004 * side);
    auto pincer = [&] {
      tapered(cr, r, r + Pt{0.03, -0.01} * g.s, r + Pt{0.05, -0.02} * g.s, r + Pt{0.035 - 0.01 * side, -0.045} * g.s,
              0.012 * g.s, 0.002);
    };
    outlined(cr, pincer, [&] { cel(cr, r.x, 0, r.x + 0.05, 0, side ? jaw : mul(jaw, 0.8)); }, ink(jaw), kLine * 0.6);
  }
}

void golem_face(cairo_t* cr, const HeadGeo& g, const Look& l) {
  Rgb stone = l.skin;
  // Straight edges only, without curves, make the head look hewn.
  auto block = [&] {
    move(cr, g.at(-0.07, -0.05));
    line(cr, g.at(-0.078, 0.04));
    line(cr, g.at(-0.03, 0.082));
    line(cr, g.at(0.045, 0.078));
    line(cr, g.at(0.078, 0.03));
    line(cr, g.at(0.084, -0.055));
    line(cr, g.at(0.04, -0.09));
    line(cr, g.at(-0.035, -0.082));
    cairo_close_path(cr);
  };
  outlined(cr, block, [&] { cel(cr, g.c.x - 0.07 * g.s, 0, g.c.x + 0.08 * g.s, 0, stone); }, ink(stone), kLine * 1.2);
  // Facets: a lit top and a shadowed jaw.
  flat(cr, [&] {
    // Two corners are shared with the outline above, so the facet meets its edge; the jaw facet
    // below does the same.
    move(cr, g.at(-0.03, 0.082));
    line(cr, g.at(0.045, 0.078));
    line(cr, g.at(0.03, 0.05));
    line(cr, g.at(-0.04, 0.055));
    cairo_close_path(cr);
  }, lighten(stone, 0.3), 0.6);
  flat(cr, [&] {
    move(cr, g.at(-0.035, -0.082));
    line(cr, g.at(0.04, -0.09));
    line(cr, g.at(0.05, -0.06));
    line(cr, g.at(-0.04, -0.055));
    cairo_close_path(cr);
  }, mul(stone, 0.7), 0.6);
  // A heavy brow over a slit of light, and a mouth like a crack.
  solid(cr, [&] { rounded_rect(cr, g.c.x + 0.0, g.c.y + 0.018 * g.s, 0.086 * g.s, 0.024 * g.s, 0.004); }, mul(stone, 0.85),
        g.c.x, g.c.x + 0.086 * g.s, kLine * 0.8);
  // The slit is lit even when the look has no glowing eyes; it then falls back to a warm yellow.
  Rgb glow = l.glow_eyes ? lighten(l.aura, 0.3) : hex(0xffd060);
  // Lies at 0.004 to 0.006, just beneath the brow's lower edge at 0.018, so the light seems to
  // come from under it.
  glow_line(cr, {g.at(0.02, 0.006), g.at(0.072, 0.004)}, glow, 0.006 * g.s);
  stroke_line(cr, {g.at(0.03, -0.05), g.at(0.045, -0.045), g.at(0.058, -0.054), g.at(0.075, -0.047)}, hex(0x140c10), 0.006);
  if (l.cracks)
    glow_line(cr, {g.at(-0.05, 0.06), g.at(-0.03, 0.02), g.at(-0.045, -0.02), g.at(-0.02, -0.06)}, lighten(l.aura, 0.15),
              0.004);
}

void skull_face(cairo_t* cr, const HeadGeo& g, const Look& l) {
  Rgb bone = l.skin;
  auto cranium = [&] {
    move(cr, g.at(-0.07, -0.02));
    curve(cr, g.at(-0.08, 0.06), g.at(-0.02, 0.085), g.at(0.02, 0.08));
    curve(cr, g.at(0.06, 0.075), g.at(0.075, 0.03), g.at(0.072, 0.0));
    curve(cr, g.at(0.075, -0.02), g.at(0.07, -0.035), g.at(0.062, -0.04));
    // The one straight edge drops from the cheek to the jaw and makes room for the teeth.
    line(cr, g.at(0.062, -0.07));
    curve(cr, g.at(0.04, -0.085), g.at(0.02, -0.085), g.at(0.0, -0.075));
    curve(cr, g.at(-0.02, -0.06), g.at(-0.05, -0.05), g.at(-0.07, -0.02));
    cairo_close_path(cr);
  };
  outlined(cr, cranium, [&] { cel(cr, g.c.x - 0.07 * g.s, 0, g.c.x + 0.07 * g.s, 0, bone); }, ink(bone), kLine);
  // A deep socket with a point of light, the nose's hole, a row of teeth.
  Pt e = g.at(0.036, 0.0);
  flat(cr, [&] { ellipse(cr, e.x, e.y, 0.022 * g.s, 0.02 * g.s); }, hex(0x0c080e));
  // The light in the socket takes the aura's colour whether or not glow_eyes is set.
  Rgb glow = lighten(l.aura, 0.4);
  // Glow and white core share a centre slightly forward of the socket's, so the skull seems to
  // look ahead.
  flat(cr, [&] { ellipse(cr, e.x + 0.004, e.y, 0.01 * g.s, 0.01 * g.s); }, glow, 0.9);
  flat(cr, [&] { ellipse(cr, e.x + 0.004, e.y, 0.004 * g.s, 0.004 * g.s); }, hex(0xffffff));
  flat(cr, [&] {
    move(cr, g.at(0.066, -0.018));
    line(cr, g.at(0.058, -0.038));
    line(cr, g.at(0.07, -0.036));
    cairo_close_path(cr);
  }, hex(0x0c080e));
  flat(cr, [&] { rounded_rect(cr, g.c.x + 0.02 * g.s, g.c.y - 0.066 * g.s, 0.044 * g.s, 0.02 * g.s, 0.003); }, mul(bone, 0.95));
  // Five lines from 0.022 to 0.064 divide the pale band into teeth, the last falling on its front
  // edge. The line across at -0.057 then parts the upper row from the lower.
  for (int i = 0; i <= 4; ++i) {
    double x = 0.022 + i * 0.0105;
    stroke_line(cr, {g.at(x, -0.048), g.at(x, -0.068)}, ink(bone), 0.0028);
  }
  stroke_line(cr, {g.at(0.02, -0.057), g.at(0.064, -0.057)}, ink(bone), 0.003);
  // A soft shadow behind the jaw hollows out the cheek.
  flat(cr, [&] { ellipse(cr, g.c.x - 0.01 * g.s, g.c.y - 0.03 * g.s, 0.02 * g.s, 0.014 * g.s); }, mul(bone, 0.6), 0.6);
}

// ---------------------------------------------------------------- horns and hair

void styled_horns(cairo_t* cr, const HeadGeo& g, const Look& l) {
  Rgb c = horn_colour(l);
  const double z = l.horn_size;
  // Paints one tapering horn along a Bezier curve, then three faint ridges at 0.2, 0.4 and 0.6 of
  // it, leaving the outer part smooth.
  auto horn = [&](Pt p0, Pt c1, Pt c2, Pt p3, double r0, Rgb hc) {
    outlined(cr, [&] { tapered(cr, p0, c1, c2, p3, r0, 0.002); },
             [&] { cel(cr, p0.x - 0.02, p0.y - 0.02, p3.x, p3.y + 0.02, hc); }, ink(hc), kLine * 0.8);
    for (int i = 1; i < 4; ++i) {
      Pt q = bez(p0, c1, c2, p3, i * 0.2);
      stroke_line(cr, {q + Pt{-0.01, -0.004}, q + Pt{0.01, 0.004}}, ink(hc), 0.003, 0.45);
    }
  };
  // Offsets from a root, scaled by the horn size and the head.
  auto rel = [&](Pt root, double x, double y) { return root + Pt{x * z * g.s, y * z * g.s}; };
  // There is no default case: a style not listed here paints nothing.
  switch (l.horn_style) {
    case HornStyle::Bull: {
      // The far horn curls up behind the crown, the near one out over the brow and up.
      Pt far = g.at(-0.02, 0.062);
      // Length grows with z but thickness with its square root, so a horn of size 4 is four times
      // as long and only twice as thick.
      horn(far, rel(far, -0.06, 0.0), rel(far, -0.08, 0.08), rel(far, -0.04, 0.13), 0.022 * g.s * std::sqrt(z),
           mul(c, 0.72));
      Pt near = g.at(0.0, 0.056);
      horn(near, rel(near, 0.02, -0.04), rel(near, 0.1, 0.0), rel(near, 0.08, 0.12), 0.025 * g.s * std::sqrt(z), c);
      break;
    }
    case HornStyle::Ram:
      for (int side = 0; side < 2; ++side) {
        Rgb hc = side ? c : mul(c, 0.72);
        Pt r = g.at(-0.005 + (side ? 0.0 : 0.025), 0.065);
        // The ram's horn is two tapers that meet here, both 0.02 thick at this point before
        // scaling.
        Pt mid = rel(r, -0.095, -0.075);
        // The inner end of the spiral is painted first so that the thicker piece from the root
        // covers the seam.
        horn(mid, rel(r, -0.07, -0.13), rel(r, -0.01, -0.12), rel(r, -0.03, -0.06), 0.02 * g.s * std::sqrt(z), hc);
        auto curl = [&] {
          tapered(cr, r, rel(r, -0.04, 0.06), rel(r, -0.13, 0.04), mid, 0.03 * g.s * std::sqrt(z),
                  0.02 * g.s * std::sqrt(z));
        };
        outlined(cr, curl, [&] { cel(cr, mid.x, mid.y, r.x, r.y + 0.03, hc); }, ink(hc), kLine * 0.8);
      }
      break;
    case HornStyle::Rhino: {
      // On the muzzle: a great horn and a smaller one behind it.
      Pt r = g.at(0.1, 0.005), r2 = g.at(0.06, 0.04);
      // The small horn is painted first, so the great one in front may overlap it.
      horn(r2, rel(r2, 0.01, 0.02), rel(r2, 0.015, 0.035), rel(r2, 0.005, 0.055), 0.014 * g.s, mul(c, 0.9));
      horn(r, rel(r, 0.02, 0.03), rel(r, 0.04, 0.07), rel(r, 0.015, 0.12), 0.024 * g.s * std::sqrt(z), c);
      break;
    }
    case HornStyle::Antennae:
      for (int side = 0; side < 2; ++side) {
        Pt r = g.at(0.03 + (side ? 0.0 : -0.02), 0.065);
        Pt tip = rel(r, 0.08 - 0.03 * side, 0.15 + 0.02 * side);
        Rgb ac = side ? mul(l.skin, 0.8) : mul(l.skin, 0.6);
        // The same curve is drawn twice, 0.009 wide in ink and then 0.005 in colour, which leaves
        // an outline of 0.002 on either side.
        curve_line(cr, r, rel(r, 0.0, 0.08), rel(r, 0.05, 0.13), tip, ink(ac), 0.009);
        curve_line(cr, r, rel(r, 0.0, 0.08), rel(r, 0.05, 0.13), tip, ac, 0.005);
        solid(cr, [&] { ellipse(cr, tip.x, tip.y, 0.01 * g.s, 0.01 * g.s); }, side ? l.accent : mul(l.accent, 0.7),
              tip.x - 0.01, tip.x + 0.01, kLine * 0.6);
      }
      break;
    case HornStyle::Crown: {
      // A gold crown of five points set with gems.
      const double y0 = 0.062, y1 = 0.085;
      auto crown = [&] {
        move(cr, g.at(-0.06, y0 - 0.004));
        line(cr, g.at(0.06, y0 + 0.006));
        line(cr, g.at(0.062, y1));
        // The points run from front to back to continue the path from the band's front corner.
        for (int i = 4; i >= 0; --i) {
          double x = -0.056 + 0.028 * i;
          // The middle point is tallest at 0.085, the outermost are 0.07 and the two between them
          // 0.055. Only these heights follow z, so the band still fits the head.
          double h = (i == 2 ? 0.085 : i % 2 ? 0.055 : 0.07) * z;
          line(cr, g.at(x + 0.014, y1));
          line(cr, g.at(x, y1 + h));
          line(cr, g.at(x - 0.008, y1));
        }
        line(cr, g.at(-0.066, y1 - 0.004));
        cairo_close_path(cr);
      };
      solid(cr, crown, kGold, g.c.x - 0.06 * g.s, g.c.x + 0.06 * g.s);
      stroke_line(cr, {g.at(-0.06, y0 + 0.008), g.at(0.06, y0 + 0.016)}, lighten(kGold, 0.5), 0.004, 0.8);
      // The gems sit at -0.035, 0 and 0.035, halfway up the slope of the band.
      for (int i = 0; i < 3; ++i)
        solid(cr, [&] {
          ellipse(cr, g.c.x + (-0.035 + 0.035 * i) * g.s, g.c.y + (y0 + 0.012) * g.s, 0.008 * g.s, 0.007 * g.s);
        }, l.accent, 0, 1, kLine * 0.5);
      break;
    }
    case HornStyle::Swept: break;  // painted with the hair
  }
}

void flame_hair(cairo_t* cr, const HeadGeo& g, const Look& l) {
  // Tongues of fire licking up from the crown, each swaying its own way; three layers from the
  // deep colour out to a white-hot heart.
  const int n = std::max(5, l.spikes);
  const double R = 0.07 * g.s, z = l.hair_size;
  // The noise depends on the tongue's number and not on the layer, so the layers repeat the same
  // flames at smaller sizes and nest inside each other.
  auto layer = [&](double k, Rgb col, double alpha) {
    cairo_new_path(cr);
    for (int i = 0; i < n; ++i) {
      double t = double(i) / (n - 1);
      // The tongues fan from 35 degrees at the brow over the crown to 185 at the back of the head.
      double a = 35 + t * 150;
      // The last factor is largest at t = 0.35, where the angle is 87.5, so the flames stand
      // tallest almost straight up; at t = 1 it has dropped from 1.1 to 0.775.
      double len = (0.06 + 0.08 * noise(l.seed, 500 + i)) * z * g.s * k * (1.1 - 0.5 * std::abs(t - 0.35));
      // Noise swings each tongue to its own angle, and the added 25 degrees makes them lean
      // backwards overall.
      double sway = (noise(l.seed, 520 + i) - 0.5) * 40 + 25;
      // The feet lie at 0.7 of R, inside the head's outline, so no gap opens between flame and
      // crown.
      Pt b1 = g.c + dir(a - 16) * (R * 0.7), b2 = g.c + dir(a + 16) * (R * 0.7);
      Pt tip = g.c + dir(a + sway * 0.6) * (R + len);
      // Upward licks: the tip drawn up, the sides bellying out.
      tip.y += len * 0.4;
      // The front side bellies out more than the back one, 0.02 against 0.012, which gives the
      // lick its bend.
      Pt m1 = lerp(b1, tip, 0.5) + dir(a - 90 + sway) * (0.02 * g.s * k);
      Pt m2 = lerp(b2, tip, 0.5) + dir(a + 90 + sway) * (0.012 * g.s * k);
      move(cr, b1);
      curve(cr, m1, lerp(m1, tip, 0.6), tip);
      curve(cr, lerp(m2, tip, 0.6), m2, b2);
      cairo_close_path(cr);
    }
    // True only for the two outer layers; the hotter ones have tongues but no cap.
    if (k > 0.9) {
      // The burning cap over the crown, clear of the face.
      cairo_new_sub_path(cr);
      move(cr, g.at(0.062, 0.034));
      curve(cr, g.at(0.07, 0.09), g.at(-0.03, 0.115), g.at(-0.07, 0.05));
      curve(cr, g.at(-0.086, 0.0), g.at(-0.07, -0.04), g.at(-0.054, -0.06));
      curve(cr, g.at(-0.036, -0.03), g.at(-0.01, 0.03), g.at(0.062, 0.034));
      cairo_close_path(cr);
    }
    set(cr, col, alpha);
    // Tongues and cap overlap within one path. The winding rule fills those overlaps, where
    // even-odd would leave holes, and a single fill applies the alpha just once.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_fill(cr);
  };
  Rgb deep = l.hair;
  // The ink layer is slightly larger than the next, and what shows around the edge serves as the
  // outline. The order matters, since each layer covers the middle of the one before.
  layer(1.0, ink(deep), 1.0);
  layer(0.95, deep, 1.0);
  layer(0.7, lighten(deep, 0.45), 0.95);
  layer(0.42, hex(0xfff6d0), 0.9);
}

void hood(cairo_t* cr, const HeadGeo& g, const Look& l) {
  Rgb c = l.hair;
  // The cloth's outer edge, from the shoulders up the back, out to the trailing point, over the
  // crown and down past the face.
  auto outer = [&] {
    move(cr, g.at(-0.1, -0.13));
    curve(cr, g.at(-0.13, -0.02), g.at(-0.12, 0.08), g.at(-0.1, 0.12));
    // A point at the back of the crown.
    curve(cr, g.at(-0.12, 0.17), g.at(-0.16, 0.2), g.at(-0.2, 0.2));
    curve(cr, g.at(-0.1, 0.16), g.at(-0.02, 0.15), g.at(0.05, 0.11));
    curve(cr, g.at(0.085, 0.085), g.at(0.1, 0.04), g.at(0.098, 0.0));
    curve(cr, g.at(0.096, -0.05), g.at(0.09, -0.09), g.at(0.07, -0.12));
    curve(cr, g.at(0.02, -0.14), g.at(-0.05, -0.14), g.at(-0.1, -0.13));
    cairo_close_path(cr);
  };
  auto opening = [&] {
    // Starts a separate subpath, so the opening is not joined by a line to the outer edge.
    cairo_new_sub_path(cr);
    move(cr, g.at(0.092, 0.03));
    curve(cr, g.at(0.06, 0.07), g.at(0.0, 0.065), g.at(-0.01, 0.02));
    curve(cr, g.at(-0.02, -0.03), g.at(0.01, -0.09), g.at(0.08, -0.1));
    curve(cr, g.at(0.1, -0.05), g.at(0.1, 0.0), g.at(0.092, 0.03));
    cairo_close_path(cr);
  };
  // With both shapes in one path, even-odd leaves the opening unfilled whichever way it is drawn,
  // and the face stays visible through it.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  outlined(cr, [&] { outer(); opening(); }, [&] { cel(cr, g.c.x - 0.12 * g.s, 0, g.c.x + 0.1 * g.s, 0, c); }, ink(c), kLine);
  // The fill rule stays on cr, so it is put back to winding for whatever is painted next.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  // Shadow inside the brim.
  cairo_new_path(cr);
  opening();
  set(cr, hex(0x060408), 0.55);
  // The stroke is centred on the opening's edge, so half of its width darkens the brim and half
  // falls inside the opening.
  cairo_set_line_width(cr, 0.02 * g.s);
  cairo_stroke(cr);
  // A faint fold down the back of the cloth.
  curve_line(cr, g.at(-0.08, 0.1), g.at(-0.06, 0.02), g.at(-0.07, -0.06), g.at(-0.06, -0.12), ink(c), 0.004, 0.6);
}

}  // namespace ac::present::art::parts
