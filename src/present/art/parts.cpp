// The body-part painters. Everything here works in character units with y up: the figure stands
// on y = 0, the crown is near y = 1, the face looks toward +x. Each part is drawn around its rig
// joint with a rounded end there, so neighbouring parts overlap and turn without gaps.
#include "present/art/parts.h"
#include "present/art/creature_parts.h"
#include "present/art/paint_kit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace ac::present::art::parts {
namespace {

// Binding the reference at namespace scope makes rest_joints() run during this file's static
// initialisation, so rig_part must already answer by then. A joint whose name the rig does not
// know comes back as (0, 0), and the part using it is then drawn around the origin.
const Joints& J = rest_joints();

// The size test comes first because size() - 5 is unsigned and would wrap on a shorter name.
// "hand_back" has 9 characters, so the comparison starts at index 4 and finds the suffix; the bare
// string "_back" has exactly 5 and is not counted.
bool is_back(const std::string& part) { return part.size() > 5 && part.compare(part.size() - 5, 5, "_back") == 0; }

// The far limbs sit in shadow.
Look dimmed(const Look& l) {
  // Works on a copy, so the caller's look stays as it was and the near limbs painted from it keep
  // their full colours.
  Look d = l;
  const double k = 0.8;
  // The limb painters read these nine colours. The aura, hair and eye colours keep their strength,
  // and so do the constants written into the painters, such as the gold of the armbands or the
  // ivory of the nails.
  for (Rgb* c : {&d.skin, &d.top, &d.trim, &d.under, &d.pants, &d.boots, &d.gloves, &d.accent, &d.belt})
    *c = mul(*c, k);
  return d;
}

// Three things hang on this test: armour covers the arms whatever the sleeve flags say, the hand
// takes the glove colour even without gloves_on, and the torso shows no rips.
bool armoured(const Look& l) { return l.species == Species::Knight || l.species == Species::Android; }

// ---------------------------------------------------------------- arms

void upper_arm(cairo_t* cr, const Look& l, Pt s, Pt e) {
  // Build and arm build multiply. With build 1.4 and arm_build 1.25, b is 1.75: the shoulder
  // radius stops at 0.046 * 1.45 = 0.067 while the elbow radius goes on to 0.034 * 1.75 = 0.060.
  // Past b = 1.96 the elbow is the thicker end.
  double b = l.build * l.arm_build;
  // The shoulder end stops growing with the heaviest builds, so it never swallows the head.
  double r0 = 0.046 * std::min(b, 1.45), r1 = 0.034 * b;
  // Everything that belongs on bare skin further down (muscle lines, stripes, torn stump, seams)
  // tests this flag, so a new kind of sleeve has to be added here to switch them all off together.
  bool covered = l.sleeves || armoured(l);
  Rgb c = covered ? l.top : l.skin;
  // The shading runs across the shoulder's width and ignores the elbow's x, which keeps the light
  // side at the front.
  solid(cr, [&] { capsule(cr, s.x, s.y, r0, e.x, e.y, r1); }, c, s.x - r0, s.x + r0);
  if (!covered) {
    // Deltoid and biceps, the fighter's bulk.
    curve_line(cr, {s.x + r0 * 0.9, s.y - 0.04}, {s.x + r0 * 0.4, s.y - 0.05}, {s.x + r0 * 0.2, s.y - 0.055},
               {s.x - r0 * 0.1, s.y - 0.07}, ink(c), 0.004, 0.6);
    curve_line(cr, {s.x + r0 * 0.7, s.y - 0.09}, {s.x + r0 * 0.9, s.y - 0.11}, {s.x + r0 * 0.8, s.y - 0.12},
               {s.x + r0 * 0.6, s.y - 0.13}, ink(c), 0.003, 0.45);
  } else if (l.sleeves && !l.long_sleeves) {
    // Short sleeve hem over the skin below.
    double y = e.y + 0.035;
    // The whole arm has just been filled in the cloth colour, so the skin is laid over its lower
    // end first, without an outline of its own. The sleeve is then painted again down to the hem,
    // which gives the edge its outline. In the other order the skin would cover the hem.
    flat(cr, [&] { capsule(cr, s.x, y + 0.002, r1 * 1.05, e.x, e.y, r1 * 0.98); }, l.skin);
    solid(cr, [&] { capsule(cr, s.x, s.y, r0, s.x, y, r1 * 1.08); }, c, s.x - r0, s.x + r0);
    stroke_line(cr, {{s.x - r1, y - 0.006}, {s.x + r1, y - 0.002}}, l.trim, 0.006);
  }
  if (l.markings && !covered) {
    // Three wedges at 0.04, 0.07 and 0.10 below the shoulder, each broad at the back edge of the
    // arm and pointed toward the front.
    for (int i = 0; i < 3; ++i) {
      double y = s.y - 0.04 - i * 0.03;
      flat(cr, [&] {
        cairo_move_to(cr, s.x - r0 * 1.0, y);
        cairo_line_to(cr, s.x - r0 * 0.1, y - 0.008);
        cairo_line_to(cr, s.x - r0 * 1.0, y - 0.016);
        cairo_close_path(cr);
      }, mul(l.accent, 0.7), 0.85);
    }
  }
  if (l.torn && !covered && l.top_style != TopStyle::Bare) {
    // What is left of a sleeve ripped off at the shoulder: a ragged stump.
    solid(cr, [&] {
      // The path crosses the top from back to front, then the loop brings the hem from front to
      // back: t = 0 lies at +1.05 r0 and t = 1 at -1.05 r0. Walking the hem the other way would
      // make the outline cross itself.
      cairo_move_to(cr, s.x - r0 * 1.08, s.y + 0.02);
      cairo_line_to(cr, s.x + r0 * 1.08, s.y + 0.02);
      const int n = 5;
      for (int i = 0; i <= n; ++i) {
        double t = double(i) / n;
        // Odd points hang as torn tips and even ones form the notches. The noise factor runs from
        // 0.6 to 1.4, so a tip drops between 0.021 and 0.049 below the stump's base line. It
        // depends on seed and index alone, so each repaint tears the sleeve alike.
        double y = s.y - 0.03 - (i % 2 ? 0.035 : 0.01) * (0.6 + 0.8 * noise(l.seed, 140 + i));
        cairo_line_to(cr, s.x + r0 * 1.05 * (1 - 2 * t), y);
      }
      cairo_close_path(cr);
    }, l.top, s.x - r0, s.x + r0, kLine * 0.8);
  }
  // Painted after the sleeve and the torn stump, so the band lies on top of both. Its y is a fixed
  // 0.1 below the shoulder and does not follow the arm's length.
  if (l.armbands) {
    // A gold band round the biceps.
    double y = s.y - 0.1;
    Rgb gold = hex(0xf2c030);
    solid(cr, [&] { rounded_rect(cr, s.x - r0 * 1.08, y - 0.014, r0 * 2.16, 0.028, 0.006); }, gold, s.x - r0,
          s.x + r0, kLine * 0.7);
    stroke_line(cr, {{s.x - r0 * 0.9, y + 0.006}, {s.x + r0 * 0.9, y + 0.006}}, lighten(gold, 0.6), 0.004, 0.8);
  }
  // Sleeves and armour hide the seams here, whereas upper_leg draws its seams over the trousers
  // without such a test.
  if (l.cracks && !covered) seams(cr, l, s, e, r0, 600);
  if (l.shoulder_pads || l.species == Species::Knight) {
    Rgb pad = l.species == Species::Knight ? l.top : mix(l.top, l.trim, 0.35);
    // On the heaviest arms the pad stays its largest size and sits lower, clear of the jaw.
    const double pb = std::min(b, 1.35), y = s.y - 0.03 * std::max(0.0, b - 1.35);
    // For b = 1.75 the pad keeps the half-width 0.05 * 1.35 = 0.0675 and its centre drops by 0.03
    // * 0.4 = 0.012. Up to b = 1.35 it grows with the arm and is not lowered.
    solid(cr, [&] { ellipse(cr, s.x, y + 0.004, 0.05 * pb, 0.036 * pb); }, pad, s.x - 0.05 * pb, s.x + 0.05 * pb);
    stroke_line(cr, {{s.x - 0.042 * pb, y - 0.012}, {s.x + 0.042 * pb, y - 0.012}}, l.trim, 0.006);
    flat(cr, [&] { ellipse(cr, s.x + 0.016 * pb, y + 0.018, 0.016 * pb, 0.008 * pb); }, lighten(pad, 0.6), 0.7);
  }
}

void lower_arm(cairo_t* cr, const Look& l, Pt e, Pt w) {
  double b = l.build * l.arm_build;
  // The blade goes down before the forearm, so the arm painted next covers the place where the two
  // meet.
  if (l.hands == Hands::Blade) arm_blade(cr, l, e, w);
  // The elbow end, 0.037 b, is a little wider than the 0.034 b with which upper_arm ends at the
  // same joint. The two round ends overlap around the elbow, so bending the arm opens no gap.
  double r0 = 0.037 * b, r1 = 0.03 * b;
  // The flag long_sleeves is enough by itself; it is not tied to sleeves, so a look that wants a
  // whole sleeve sets both.
  bool covered = l.long_sleeves || armoured(l);
  Rgb c = covered ? l.top : l.skin;
  solid(cr, [&] { capsule(cr, e.x, e.y, r0, w.x, w.y, r1); }, c, e.x - r0, e.x + r0);
  if (!covered) {
    curve_line(cr, {e.x + r0 * 0.8, e.y - 0.025}, {e.x + r0 * 0.6, e.y - 0.06}, {e.x + r0 * 0.3, e.y - 0.08},
               {e.x, e.y - 0.1}, ink(c), 0.003, 0.45);
  }
  if (l.gloves_on) {
    // Gauntlet cuff over the lower forearm.
    double top = w.y + 0.05;
    // The cuff flares from 1.1 r1 at the wrist to about 1.3 r1 at its top, 0.05 higher, and its
    // lower edge dips 0.004 below the wrist to meet the fist. It needs gloves_on itself: an
    // armoured look without that flag gets glove-coloured hands but no cuff. Gloves also win over
    // wristbands.
    solid(cr, [&] {
      cairo_move_to(cr, e.x - r1 * 1.25, top);
      cairo_line_to(cr, e.x + r1 * 1.3, top + 0.006);
      cairo_line_to(cr, w.x + r1 * 1.1, w.y - 0.004);
      cairo_line_to(cr, w.x - r1 * 1.1, w.y - 0.004);
      cairo_close_path(cr);
    }, l.gloves, e.x - r1 * 1.25, e.x + r1 * 1.3);
  } else if (l.wristbands) {
    double top = w.y + 0.034;
    solid(cr, [&] { rounded_rect(cr, w.x - r1 * 1.2, w.y - 0.002, r1 * 2.4, top - w.y, 0.006); },
          l.accent, w.x - r1 * 1.2, w.x + r1 * 1.2);
  }
  if (l.markings && !covered) {
    for (int i = 0; i < 2; ++i) {
      double y = e.y - 0.035 - i * 0.03;
      flat(cr, [&] {
        cairo_move_to(cr, e.x - r0, y);
        cairo_line_to(cr, e.x - r0 * 0.2, y - 0.007);
        cairo_line_to(cr, e.x - r0, y - 0.014);
        cairo_close_path(cr);
      }, mul(l.accent, 0.7), 0.85);
    }
  }
  if (l.cracks && !covered) seams(cr, l, e, w, r0, 620);
}

void hand(cairo_t* cr, const Look& l, Pt w) {
  // The square root lets hands grow more slowly than arms. A combined build of 1.44 thickens the
  // arm by 44 percent, but takes the hand from 1.25 to 1.2 * 1.25 = 1.5, which is 20 percent more.
  double b = std::sqrt(l.build * l.arm_build) * 1.25;
  Rgb c = l.gloves_on || armoured(l) ? l.gloves : l.skin;
  // The fist hangs below the wrist joint, yet its top edge at cy + 0.026 b still lies 0.012 b
  // above the joint. That overlap with the forearm is what hides the seam when the hand turns.
  double cx = w.x + 0.004, cy = w.y - 0.014 * b;
  // A clenched fist: the block of the fingers, knuckles toward the front, the thumb over them.
  solid(cr, [&] {
    move(cr, {cx - 0.022 * b, cy + 0.026 * b});
    curve(cr, {cx - 0.028 * b, cy + 0.0}, {cx - 0.026 * b, cy - 0.024 * b}, {cx - 0.01 * b, cy - 0.027 * b});
    line(cr, {cx + 0.014 * b, cy - 0.027 * b});
    curve(cr, {cx + 0.03 * b, cy - 0.026 * b}, {cx + 0.03 * b, cy + 0.02 * b}, {cx + 0.018 * b, cy + 0.026 * b});
    cairo_close_path(cr);
  }, c, cx - 0.026 * b, cx + 0.028 * b);
  // Grooves between the fingers, from the palm side up: at -0.016 b, -0.003 b and +0.010 b from
  // the centre of the fist.
  for (int i = 0; i < 3; ++i) {
    double y = cy - 0.016 * b + i * 0.013 * b;
    stroke_line(cr, {{cx + 0.012 * b, y}, {cx + 0.026 * b, y + 0.002 * b}}, ink(c), 0.0032, 0.75);
  }
  flat(cr, [&] {
    move(cr, {cx - 0.016 * b, cy + 0.012 * b});
    curve(cr, {cx - 0.004 * b, cy + 0.008 * b}, {cx + 0.01 * b, cy + 0.004 * b}, {cx + 0.016 * b, cy - 0.006 * b});
    curve(cr, {cx + 0.006 * b, cy - 0.002 * b}, {cx - 0.006 * b, cy - 0.002 * b}, {cx - 0.016 * b, cy + 0.004 * b});
    cairo_close_path(cr);
  }, ink(c), 0.55);
  flat(cr, [&] { ellipse(cr, cx + 0.008 * b, cy + 0.016 * b, 0.01 * b, 0.005 * b); }, lighten(c, 0.5), 0.5);
  // Looks with claws get the full set and skip the small nails below, so no hand carries both.
  // Neither branch asks about gloves; claws and nails show through them.
  if (l.hands == Hands::Claws) {
    claws(cr, l, {cx, cy}, b);
  } else if (l.species == Species::Reptile || l.species == Species::Demon || l.species == Species::Brute) {
    for (int i = 0; i < 3; ++i) {
      double y = cy - 0.018 * b + i * 0.014 * b;
      flat(cr, [&] {
        cairo_move_to(cr, cx + 0.026 * b, y + 0.004);
        cairo_line_to(cr, cx + 0.042 * b, y - 0.003);
        cairo_line_to(cr, cx + 0.026 * b, y - 0.004);
        cairo_close_path(cr);
      }, hex(0xf0ead8));
    }
  }
}

// ---------------------------------------------------------------- legs

void upper_leg(cairo_t* cr, const Look& l, Pt h, Pt k) {
  // Legs scale by leg_build in place of arm_build, so a top-heavy figure can keep thin legs.
  double b = l.build * l.leg_build;
  double wide = l.flare_pants ? 1.18 : 1.0;
  // The flare also widens the knee, to 0.046 * 1.18 = 0.0543 for b = 1. That stays close to the
  // 0.046 * 1.15 = 0.0529 with which lower_leg starts a flared leg, so the two halves meet without
  // a step.
  double r0 = 0.062 * b * wide, r1 = 0.046 * b * wide;
  Rgb c = l.pants;
  solid(cr, [&] { capsule(cr, h.x, h.y, r0, k.x, k.y, r1); }, c, h.x - r0, h.x + r0);
  // Cloth folds.
  curve_line(cr, {h.x + r0 * 0.5, h.y - 0.06}, {h.x + r0 * 0.2, h.y - 0.1}, {h.x + r0 * 0.3, h.y - 0.14},
             {h.x - r0 * 0.1, h.y - 0.17}, ink(c), 0.0035, 0.5);
  if (l.species == Species::Knight) {
    solid(cr, [&] { ellipse(cr, k.x + 0.004, k.y + 0.012, r1 * 1.05, 0.03); }, l.trim, k.x - r1, k.x + r1);
  }
  if (l.cracks) seams(cr, l, h, k, r0, 640);
}

void lower_leg(cairo_t* cr, const Look& l, Pt k, Pt a) {
  // The lowest point of the shin's round end is a.y - r1, and the cap on r1 holds that at 0.006 or
  // more. The cap relies on the ankle joint lying higher than 0.006; below that the radius would
  // turn negative.
  double b = l.build * l.leg_build;
  // However thick the shin, its round end stays above the sole: heavy legs must not sink into
  // the ground.
  double r0 = 0.046 * b, r1 = std::min(0.034 * b, a.y - 0.006);
  if (l.flare_pants) {
    // Wide trouser legs that billow toward the ankle.
    double rt = r0 * 1.15, rb = 0.05 * b;
    solid(cr, [&] {
      cairo_new_sub_path(cr);
      // With y up, the arc from 0 to pi passes over the top of the knee from front to back. The
      // outline then runs down the back, along the hem and, on closing, up the front.
      cairo_arc(cr, k.x, k.y, rt, 0, M_PI);
      cairo_line_to(cr, a.x - rb, a.y - 0.01);
      cairo_curve_to(cr, a.x - rb * 0.6, a.y - 0.028, a.x + rb * 0.6, a.y - 0.028, a.x + rb * 1.05, a.y - 0.01);
      cairo_close_path(cr);
    }, l.pants, k.x - rt, k.x + rt);
    curve_line(cr, {k.x + 0.01, k.y - 0.05}, {k.x + 0.02, k.y - 0.1}, {k.x + 0.01, k.y - 0.14},
               {k.x + 0.026, a.y + 0.04}, ink(l.pants), 0.0035, 0.5);
    // Flared legs end here: the cloth hides the seams and the boot shaft. The boot itself still
    // appears, because foot() paints it as a separate part.
    return;
  }
  // The trousers run all the way to the ankle, so a hoofed or taloned look already has a complete
  // leg when it leaves the function below. For the others the boot shaft then covers the lower
  // end, seams included.
  solid(cr, [&] { capsule(cr, k.x, k.y, r0, a.x, a.y, r1); }, l.pants, k.x - r0, k.x + r0);
  if (l.cracks) seams(cr, l, k, a, r0, 660);
  // Hooves and talons end a bare leg.
  if (l.feet != Feet::Boot) return;
  // Boot shaft.
  double top = a.y + 0.1;
  Rgb boot = l.boots;
  // The shaft's widths come from r1 after its cap, so a boot on a very heavy leg stays as slim as
  // the shin inside it. It reaches 0.01 below the ankle, into the area that foot() covers.
  solid(cr, [&] {
    cairo_move_to(cr, a.x - r1 * 1.25, top - 0.006);
    cairo_curve_to(cr, a.x - r1 * 0.4, top + 0.012, a.x + r1 * 0.6, top + 0.014, a.x + r1 * 1.35, top + 0.004);
    cairo_line_to(cr, a.x + r1 * 1.2, a.y - 0.01);
    cairo_line_to(cr, a.x - r1 * 1.2, a.y - 0.01);
    cairo_close_path(cr);
  }, boot, a.x - r1 * 1.25, a.x + r1 * 1.35);
  stroke_line(cr, {{a.x - r1 * 1.15, top - 0.012}, {a.x + r1 * 1.25, top - 0.004}}, mix(boot, l.trim, 0.5), 0.005,
              0.9);
  if (l.species == Species::Knight || l.species == Species::Android)
    flat(cr, [&] { ellipse(cr, a.x + r1 * 0.5, a.y + 0.06, r1 * 0.35, 0.02); }, lighten(boot, 0.6), 0.6);
}

// Special feet take over completely before anything is drawn, so a hoof or talon never has a boot
// sole beneath it.
void foot(cairo_t* cr, const Look& l, Pt a) {
  if (l.feet == Feet::Hoof) return hoof(cr, l, a);
  if (l.feet == Feet::Talon) return talon_foot(cr, l, a);
  // Softened like the hands. For b = 1 the foot spans 0.032 behind the ankle and 0.078 ahead of
  // it, 0.11 in all, which points the toe toward +x.
  double b = std::sqrt(l.build * l.leg_build);
  Rgb c = l.boots;
  double heel = a.x - 0.032 * b, toe = a.x + 0.078 * b;
  solid(cr, [&] {
    // The sole sits at y = 0 as an absolute height, not as an offset from the ankle. The instep is
    // measured from a.y, so a rig with a higher ankle stretches the foot upward and leaves it
    // standing on the ground.
    cairo_move_to(cr, heel, 0.0);
    cairo_line_to(cr, toe - 0.012, 0.0);
    cairo_curve_to(cr, toe + 0.006, 0.0, toe + 0.006, 0.03, toe - 0.012, 0.036);
    cairo_curve_to(cr, a.x + 0.03 * b, 0.05, a.x + 0.02 * b, a.y + 0.03, a.x - 0.005, a.y + 0.03);
    cairo_curve_to(cr, a.x - 0.03 * b, a.y + 0.03, heel - 0.004, 0.04, heel, 0.0);
    cairo_close_path(cr);
  }, c, heel, toe);
  // Sole and a toe shine.
  flat(cr, [&] { rounded_rect(cr, heel - 0.002, -0.002, toe - heel + 0.004, 0.011, 0.005); }, mul(c, 0.45));
  flat(cr, [&] { ellipse(cr, toe - 0.022, 0.026, 0.012, 0.005); }, lighten(c, 0.6), 0.55);
}

// ---------------------------------------------------------------- hips, belt

void hips(cairo_t* cr, const Look& l) {
  // The heights are fixed and the build acts on the width alone. The top edge at 0.548 lies above
  // the torso's hem at 0.5, an overlap of 0.048, so no gap opens when the torso leans. Flared
  // trousers use the wider factor to match their thicker thighs.
  double b = l.build * (l.flare_pants ? 1.35 : 1.22);
  Rgb c = l.pants;
  solid(cr, [&] {
    cairo_move_to(cr, -0.068 * b, 0.548);
    cairo_line_to(cr, 0.064 * b, 0.548);
    cairo_curve_to(cr, 0.078 * b, 0.52, 0.08 * b, 0.48, 0.074 * b, 0.455);
    cairo_curve_to(cr, 0.04 * b, 0.43, 0.01, 0.43, 0.0, 0.44);
    cairo_curve_to(cr, -0.02, 0.43, -0.06 * b, 0.43, -0.078 * b, 0.455);
    cairo_curve_to(cr, -0.082 * b, 0.49, -0.078 * b, 0.52, -0.068 * b, 0.548);
    cairo_close_path(cr);
  }, c, -0.08 * b, 0.08 * b);
  curve_line(cr, {0.005, 0.5}, {0.008, 0.48}, {0.012, 0.46}, {0.006, 0.442}, ink(c), 0.003, 0.5);
}

void belt(cairo_t* cr, const Look& l) {
  // The band from 0.498 to 0.538 falls across the overlap of torso and hips and hides the torso's
  // hem.
  double b = l.build * 1.24;
  Rgb c = l.belt;
  double y0 = 0.498, y1 = 0.538;
  // The hanging ends are drawn before the band, which then covers their roots, and the knot goes
  // on last over both. Moving the ends below the band would leave their cut tops showing.
  if (l.sash_ends) {
    // Knot at the front hip with two hanging ends that sway with the hips.
    Pt k{0.04 * b, 0.515};
    solid(cr, [&] {
      cairo_move_to(cr, k.x - 0.004, k.y - 0.004);
      cairo_curve_to(cr, k.x + 0.01, k.y - 0.04, k.x + 0.0, k.y - 0.07, k.x - 0.012, k.y - 0.1);
      cairo_line_to(cr, k.x + 0.006, k.y - 0.102);
      cairo_curve_to(cr, k.x + 0.02, k.y - 0.07, k.x + 0.02, k.y - 0.04, k.x + 0.012, k.y - 0.004);
      cairo_close_path(cr);
    }, mul(c, 0.9), k.x - 0.012, k.x + 0.02);
    solid(cr, [&] {
      cairo_move_to(cr, k.x + 0.004, k.y - 0.004);
      cairo_curve_to(cr, k.x + 0.026, k.y - 0.03, k.x + 0.03, k.y - 0.06, k.x + 0.026, k.y - 0.085);
      cairo_line_to(cr, k.x + 0.042, k.y - 0.08);
      cairo_curve_to(cr, k.x + 0.042, k.y - 0.05, k.x + 0.034, k.y - 0.025, k.x + 0.018, k.y - 0.002);
      cairo_close_path(cr);
    }, c, k.x, k.x + 0.042);
  }
  solid(cr, [&] {
    cairo_move_to(cr, -0.07 * b, y0);
    cairo_curve_to(cr, -0.02, y0 - 0.006, 0.03, y0 - 0.006, 0.07 * b, y0);
    cairo_line_to(cr, 0.068 * b, y1);
    cairo_curve_to(cr, 0.03, y1 - 0.004, -0.02, y1 - 0.004, -0.068 * b, y1);
    cairo_close_path(cr);
  }, c, -0.07 * b, 0.07 * b);
  // A sash is tied and a belt is buckled: the same flag that hangs the ends also swaps the buckle
  // for the knot.
  if (l.sash_ends) {
    solid(cr, [&] { ellipse(cr, 0.04 * b, 0.517, 0.014, 0.016); }, lighten(c, 0.1), 0.026 * b, 0.054 * b);
  } else {
    // Buckle.
    solid(cr, [&] { rounded_rect(cr, 0.03 * b, y0 + 0.002, 0.03, y1 - y0 - 0.004, 0.005); }, l.trim, 0.03 * b,
          0.06 * b);
    flat(cr, [&] { rounded_rect(cr, 0.038 * b, y0 + 0.01, 0.014, y1 - y0 - 0.02, 0.003); }, mul(l.trim, 0.5));
  }
}

// ---------------------------------------------------------------- torso

// `hunch` swells the upper back into a hump, `belly` pushes the gut forward (both 0..1).
void torso_path(cairo_t* cr, double b, bool feminine = false, double hunch = 0, double belly = 0) {
  // This outline takes no account of hunch or belly, so a feminine look keeps its shape whatever
  // those two are set to.
  if (feminine) {
    cairo_move_to(cr, -0.05 * b, 0.5);
    cairo_curve_to(cr, -0.05 * b, 0.58, -0.068 * b, 0.66, -0.066 * b, 0.735);
    cairo_curve_to(cr, -0.066 * b, 0.772, -0.052 * b, 0.795, -0.028 * b, 0.797);
    cairo_line_to(cr, 0.028 * b, 0.797);
    cairo_curve_to(cr, 0.054 * b, 0.796, 0.068 * b, 0.78, 0.07 * b, 0.74);
    cairo_curve_to(cr, 0.082 * b, 0.7, 0.078 * b, 0.665, 0.056 * b, 0.64);
    cairo_curve_to(cr, 0.04 * b, 0.61, 0.04 * b, 0.56, 0.052 * b, 0.5);
    cairo_close_path(cr);
    return;
  }
  // The hem reaches under the belt so the waist stays covered when the torso leans.
  const double h = hunch * b, g = belly * b;
  // The path is only appended and never reset here; callers start a new one. torso() uses it both
  // to fill the body and to clip the details, so both calls must pass the same arguments.
  cairo_move_to(cr, -0.05 * b, 0.5);
  // The hump moves the back outward and a little up. With b = 1.36 and hunch 1, h is 1.36 and the
  // point at the shoulder blade goes from -0.099 to -0.099 - 0.075 = -0.174. With hunch 0 all the
  // h terms vanish and the plain back remains.
  cairo_curve_to(cr, -0.058 * b, 0.6, -0.078 * b - 0.03 * h, 0.66, -0.073 * b - 0.055 * h, 0.735 + 0.01 * h);
  cairo_curve_to(cr, -0.071 * b - 0.05 * h, 0.772 + 0.04 * h, -0.056 * b - 0.02 * h, 0.795 + 0.045 * h, -0.03 * b,
                 0.797 + 0.02 * h);
  cairo_line_to(cr, 0.03 * b, 0.797);
  cairo_curve_to(cr, 0.058 * b, 0.796, 0.076 * b, 0.782, 0.076 * b, 0.745);
  // The belly works the same way on the front. For b = 1.36 and belly 1 the point near y = 0.625
  // moves from 0.087 to 0.169, while the hem gains just 0.02 g, so the gut hangs over a waist that
  // still fits the belt.
  cairo_curve_to(cr, 0.084 * b + 0.01 * g, 0.705, 0.08 * b + 0.04 * g, 0.665, 0.064 * b + 0.06 * g, 0.625 - 0.01 * g);
  cairo_curve_to(cr, 0.05 * b + 0.07 * g, 0.595 - 0.02 * g, 0.05 * b + 0.06 * g, 0.54, 0.054 * b + 0.02 * g, 0.5);
  cairo_close_path(cr);
}

// The colour c serves just to derive the line ink: bare torsos pass the skin, the suit its cloth,
// so the same muscles read as skin or as tight fabric. Jacket and vest pass 0.9 b to draw the
// lines in from the edge of the body.
void muscles(cairo_t* cr, const Look& l, Rgb c, double b) {
  // Leaves before the stripes at the end as well, so a feminine look shows its markings on face
  // and arms but not on the torso.
  if (l.feminine) return;
  Rgb line = ink(c);
  // Pectoral, the sternum and the abdominal blocks.
  curve_line(cr, {-0.01 * b, 0.705}, {0.02 * b, 0.68}, {0.055 * b, 0.672}, {0.076 * b, 0.69}, line, 0.0042, 0.75);
  curve_line(cr, {0.012 * b, 0.77}, {0.01 * b, 0.74}, {0.01 * b, 0.72}, {0.014 * b, 0.7}, line, 0.003, 0.5);
  // Three creases at y = 0.645, 0.611 and 0.577, one under each row of the abdominal blocks; the
  // upright line that follows joins them.
  for (int i = 0; i < 3; ++i) {
    double y = 0.645 - i * 0.034;
    curve_line(cr, {0.02 * b, y}, {0.032 * b, y - 0.004}, {0.045 * b, y - 0.002}, {0.054 * b, y + 0.004}, line,
               0.0032, 0.55);
  }
  curve_line(cr, {0.036 * b, 0.66}, {0.034 * b, 0.62}, {0.034 * b, 0.58}, {0.036 * b, 0.54}, line, 0.003, 0.45);
  curve_line(cr, {-0.05 * b, 0.72}, {-0.04 * b, 0.68}, {-0.03 * b, 0.64}, {-0.032 * b, 0.6}, line, 0.003, 0.35);
  if (l.markings) {
    for (int i = 0; i < 4; ++i) {
      double y = 0.72 - i * 0.045;
      flat(cr, [&] {
        cairo_move_to(cr, -0.075 * b, y + 0.01);
        cairo_curve_to(cr, -0.05 * b, y + 0.004, -0.03 * b, y - 0.002, -0.015 * b, y - 0.01);
        cairo_curve_to(cr, -0.035 * b, y - 0.01, -0.055 * b, y - 0.012, -0.075 * b, y - 0.008);
        cairo_close_path(cr);
      }, mul(l.accent, 0.7), 0.85);
    }
  }
}

// This is the lower piece of the neck and moves with the torso. head() draws a second piece around
// the neck joint that turns with the head, and the two overlap so that a tilted head stays
// attached.
void neck(cairo_t* cr, const Look& l) {
  Rgb c = l.species == Species::Knight ? mul(l.top, 0.8) : l.skin;
  // The square root keeps necks slim: a build of 1.69 widens this one by 30 percent. head() uses
  // the same rule with 0.021, so its piece is slightly narrower than this one.
  double r = 0.022 * std::sqrt(l.build);
  solid(cr, [&] { capsule(cr, 0.01, 0.765, r, 0.016, 0.84, r * 0.95); }, c, 0.01 - r, 0.016 + r);
  flat(cr, [&] { capsule(cr, 0.0, 0.79, r * 0.5, 0.008, 0.83, r * 0.4); }, mul(c, 0.7), 0.6);
}

void torso(cairo_t* cr, const Look& l) {
  // The outline in torso_path is narrow, so the build is widened here once. Everything drawn in
  // this function takes the widened b, and a robe hangs broader simply through its larger factor.
  double b = l.build * (l.top_style == TopStyle::Robe ? 1.45 : 1.36);
  neck(cr, l);
  // This is the layer that lies against the body. For a vest or jacket it is the under colour, and
  // the garment itself is added as open panels in the switch below.
  Rgb main = l.top_style == TopStyle::Bare ? l.skin : l.top;
  if (l.top_style == TopStyle::Vest || l.top_style == TopStyle::Jacket) main = l.under;
  // Spikes go down before the body so that the body covers their roots. The neck is painted
  // earlier still, for the same reason.
  if (l.back_spikes) back_spikes(cr, l, b);
  // The shading spans the plain body, -0.075 b to 0.08 b. A gradient holds its end colours beyond
  // its ends, so a hump falls wholly into shade and a protruding gut into light.
  solid(cr, [&] { torso_path(cr, b, l.feminine, l.hunch, l.belly); }, main, -0.075 * b, 0.08 * b);

  auto clip_body = [&] {
    cairo_new_path(cr);
    torso_path(cr, b, l.feminine, l.hunch, l.belly);
    cairo_clip(cr);
  };
  // From here to the matching restore the drawing is limited to the body's outline. The styles
  // rely on that: jacket and vest panels run out to 0.09 b and up to y = 0.82, beyond the body,
  // and are trimmed to its contour.
  cairo_save(cr);
  clip_body();
  switch (l.top_style) {
    case TopStyle::Bare: muscles(cr, l, l.skin, b); break;
    case TopStyle::Gi: {
      // Open collar showing the undershirt, lapels edged in the trim.
      flat(cr, [&] {
        cairo_move_to(cr, -0.012 * b, 0.8);
        cairo_line_to(cr, 0.062 * b, 0.8);
        cairo_line_to(cr, 0.03 * b, 0.655);
        cairo_close_path(cr);
      }, l.under);
      stroke_line(cr, {{-0.012 * b, 0.8}, {0.03 * b, 0.655}}, l.trim, 0.008);
      // Both lapels meet at (0.03 b, 0.655), and the front one carries on down to 0.6, which makes
      // it look wrapped over the other.
      stroke_line(cr, {{0.062 * b, 0.8}, {0.03 * b, 0.655}, {0.012 * b, 0.6}}, l.trim, 0.008);
      curve_line(cr, {-0.05 * b, 0.7}, {-0.03 * b, 0.66}, {-0.01 * b, 0.63}, {0.0, 0.58}, ink(l.top), 0.003, 0.5);
      break;
    }
    case TopStyle::Coat: {
      flat(cr, [&] {
        cairo_move_to(cr, 0.0, 0.8);
        cairo_line_to(cr, 0.06 * b, 0.8);
        cairo_line_to(cr, 0.05 * b, 0.7);
        cairo_close_path(cr);
      }, l.under);
      stroke_line(cr, {{0.05 * b, 0.7}, {0.05 * b, 0.52}}, l.trim, 0.007);
      for (int i = 0; i < 3; ++i)
        solid(cr, [&] { ellipse(cr, 0.036 * b, 0.67 - i * 0.045, 0.0065, 0.0065); }, l.trim, 0.03, 0.042,
              kLine * 0.5);
      stroke_line(cr, {{-0.07 * b, 0.545}, {0.06 * b, 0.545}}, l.trim, 0.006);
      break;
    }
    case TopStyle::Jacket: {
      // The muscles come first and the jacket is laid over them, so they stay visible in the open
      // front and disappear under the cloth.
      muscles(cr, l, l.under, b * 0.9);
      // Cropped jacket, open at the front.
      solid(cr, [&] {
        cairo_move_to(cr, -0.09 * b, 0.82);
        cairo_line_to(cr, 0.02 * b, 0.82);
        cairo_curve_to(cr, 0.03 * b, 0.74, 0.04 * b, 0.68, 0.036 * b, 0.61);
        cairo_line_to(cr, -0.09 * b, 0.6);
        cairo_close_path(cr);
      }, l.top, -0.08 * b, 0.04 * b);
      stroke_line(cr, {{0.02 * b, 0.8}, {0.036 * b, 0.61}}, l.trim, 0.006);
      stroke_line(cr, {{-0.09 * b, 0.612}, {0.036 * b, 0.614}}, l.trim, 0.008);
      break;
    }
    case TopStyle::Tunic: {
      stroke_line(cr, {{-0.02 * b, 0.796}, {0.02 * b, 0.77}, {0.06 * b, 0.796}}, l.trim, 0.008);
      stroke_line(cr, {{-0.06 * b, 0.535}, {0.06 * b, 0.535}}, l.trim, 0.01);
      curve_line(cr, {0.03 * b, 0.76}, {0.05 * b, 0.7}, {0.06 * b, 0.66}, {0.055 * b, 0.6}, ink(l.top), 0.003, 0.5);
      curve_line(cr, {-0.05 * b, 0.72}, {-0.04 * b, 0.66}, {-0.03 * b, 0.62}, {-0.03 * b, 0.56}, ink(l.top), 0.003,
                 0.4);
      break;
    }
    case TopStyle::Armor: {
      // Breastplate with a ridge, a shine and banded plates below.
      solid(cr, [&] {
        cairo_move_to(cr, -0.08 * b, 0.79);
        cairo_line_to(cr, 0.08 * b, 0.79);
        cairo_curve_to(cr, 0.09 * b, 0.7, 0.07 * b, 0.66, 0.03 * b, 0.635);
        cairo_curve_to(cr, 0.0, 0.63, -0.05 * b, 0.64, -0.08 * b, 0.65);
        cairo_close_path(cr);
      }, mix(l.top, hex(0xffffff), 0.08), -0.07 * b, 0.08 * b);
      stroke_line(cr, {{0.03 * b, 0.79}, {0.034 * b, 0.64}}, mul(l.top, 0.55), 0.004);
      flat(cr, [&] { ellipse(cr, 0.05 * b, 0.73, 0.012 * b, 0.03); }, hex(0xffffff), 0.35);
      // Overlapping plates over the belly, each catching the light on its upper rim.
      for (int i = 2; i >= 0; --i) {
        // Counting down from 2 paints the lowest plate first: y = 0.517, then 0.551, then 0.585.
        // Each is 0.04 tall but just 0.034 above the last, so it laps 0.006 over the one below.
        // The lower plates are also darker, with factor 0.84 at the bottom and 0.92 at the top.
        double y = 0.585 - i * 0.034;
        solid(cr, [&] { rounded_rect(cr, -0.085 * b, y, 0.17 * b, 0.04, 0.012); }, mul(l.top, 0.92 - 0.04 * i),
              -0.08 * b, 0.08 * b, kLine * 0.6);
        stroke_line(cr, {{-0.07 * b, y + 0.034}, {0.07 * b, y + 0.034}}, lighten(l.top, 0.35), 0.004, 0.8);
      }
      stroke_line(cr, {{-0.08 * b, 0.65}, {0.03 * b, 0.635}, {0.08 * b, 0.66}}, l.trim, 0.006);
      break;
    }
    case TopStyle::Suit: {
      // The muscle lines are inked in the cloth colour, and the sash goes over them. Drawn the
      // other way round, the creases would run across the sash.
      muscles(cr, l, l.top, b);
      // A sash across the chest.
      flat(cr, [&] {
        cairo_move_to(cr, 0.02 * b, 0.8);
        cairo_line_to(cr, 0.07 * b, 0.8);
        cairo_line_to(cr, -0.04 * b, 0.53);
        cairo_line_to(cr, -0.09 * b, 0.53);
        cairo_close_path(cr);
      }, l.trim);
      stroke_line(cr, {{0.07 * b, 0.8}, {-0.04 * b, 0.53}}, ink(l.trim), 0.003, 0.7);
      break;
    }
    // Robe and kimono share this drawing. The robe differs here only through the wider b chosen at
    // the top of the function.
    case TopStyle::Robe:
    case TopStyle::Kimono: {
      // Wrapped front: the far lapel shows the under layer, the near one crosses over it.
      flat(cr, [&] {
        cairo_move_to(cr, -0.01 * b, 0.8);
        cairo_line_to(cr, 0.066 * b, 0.8);
        cairo_line_to(cr, 0.04 * b, 0.64);
        cairo_close_path(cr);
      }, l.under);
      stroke_line(cr, {{-0.01 * b, 0.8}, {0.04 * b, 0.64}, {0.06 * b, 0.56}}, l.trim, 0.011);
      curve_line(cr, {-0.05 * b, 0.74}, {-0.03 * b, 0.68}, {-0.02 * b, 0.62}, {-0.01 * b, 0.56}, ink(l.top), 0.003,
                 0.5);
      curve_line(cr, {0.06 * b, 0.72}, {0.065 * b, 0.68}, {0.06 * b, 0.63}, {0.05 * b, 0.6}, ink(l.top), 0.003, 0.4);
      break;
    }
    case TopStyle::Vest: {
      // The two panels leave a gap at the chest, from 0.01 b to 0.05 b at the top edge, and the
      // under layer with its muscles shows through it.
      muscles(cr, l, l.under, b * 0.9);
      // Open vest panels at the back and the front edge.
      solid(cr, [&] {
        cairo_move_to(cr, -0.09 * b, 0.82);
        cairo_line_to(cr, 0.01 * b, 0.82);
        cairo_curve_to(cr, 0.0, 0.72, -0.01 * b, 0.62, -0.01 * b, 0.5);
        cairo_line_to(cr, -0.09 * b, 0.5);
        cairo_close_path(cr);
      }, l.top, -0.08 * b, 0.0);
      solid(cr, [&] {
        cairo_move_to(cr, 0.05 * b, 0.8);
        cairo_line_to(cr, 0.09 * b, 0.8);
        cairo_line_to(cr, 0.09 * b, 0.5);
        cairo_line_to(cr, 0.056 * b, 0.5);
        cairo_curve_to(cr, 0.06 * b, 0.6, 0.064 * b, 0.7, 0.05 * b, 0.8);
        cairo_close_path(cr);
      }, l.top, 0.05 * b, 0.09 * b);
      stroke_line(cr, {{0.01 * b, 0.82}, {-0.01 * b, 0.5}}, l.trim, 0.005);
      break;
    }
  }
  // Bare torsos have no cloth to rip and armour does not tear, so both are left out. The rips are
  // drawn inside the clip and cannot stick out past the body.
  if (l.torn && l.top_style != TopStyle::Bare && !armoured(l)) {
    // Rips in the cloth showing skin, and a ragged hem.
    Rgb rip = l.skin;
    struct Tear { double x, y, w, h; };
    // Each x and w is multiplied by b, so the rips keep their place on wider bodies, and w is half
    // a width. The first one spans 0.015 b to 0.075 b and, with h = 0.05, heights from 0.68 to
    // 0.73.
    for (const Tear& t : {Tear{0.045, 0.7, 0.03, 0.05}, Tear{-0.04, 0.6, 0.035, 0.04}, Tear{0.02, 0.56, 0.025, 0.03}}) {
      solid(cr, [&] {
        cairo_move_to(cr, (t.x - t.w) * b, t.y);
        cairo_line_to(cr, (t.x - t.w * 0.3) * b, t.y + t.h * 0.5);
        cairo_line_to(cr, (t.x + t.w * 0.2) * b, t.y + t.h * 0.2);
        cairo_line_to(cr, (t.x + t.w) * b, t.y + t.h * 0.6);
        cairo_line_to(cr, (t.x + t.w * 0.5) * b, t.y - t.h * 0.4);
        cairo_line_to(cr, (t.x - t.w * 0.2) * b, t.y - t.h * 0.1);
        cairo_close_path(cr);
      }, rip, (t.x - t.w) * b, (t.x + t.w) * b, kLine * 0.6);
    }
  }
  if (l.hunch > 0 && (l.top_style == TopStyle::Bare || l.top_style == TopStyle::Vest)) {
    // The hump's muscle, lit from above.
    curve_line(cr, {-0.07 * b, 0.72}, {-0.08 * b - 0.03 * l.hunch * b, 0.76}, {-0.06 * b, 0.8 + 0.02 * l.hunch},
               {-0.02 * b, 0.805}, lighten(l.skin, 0.35), 0.006, 0.6);
  }
  // The fold under the gut is inked in the skin colour, so it is limited to bare torsos. Its two
  // middle control points move out by 0.05 b at full belly to follow the bulge.
  if (l.belly > 0 && l.top_style == TopStyle::Bare) {
    curve_line(cr, {0.03 * b, 0.64}, {0.08 * b + 0.05 * l.belly * b, 0.62}, {0.08 * b + 0.05 * l.belly * b, 0.55},
               {0.04 * b, 0.52}, ink(l.skin), 0.0035, 0.5);
  }
  // The seams are drawn before the clip is lifted, so they end at the edge of the body.
  if (l.cracks) torso_seams(cr, l, b);
  // Lifts the clip set before the switch. Each style therefore has to leave the switch with break;
  // a return there would leave the clip active for whatever is painted next. Fur, scarf and collar
  // come after it because they reach outside the body.
  cairo_restore(cr);
  if (l.fur) fur_ruff(cr, l, b);
  // A scarf takes the place of the standing collar, so a coat or jacket worn with one shows the
  // wrap alone.
  if (l.cape == CapeKind::Scarf) {
    // The wrap around the neck; its ends stream behind as the cape part.
    solid(cr, [&] {
      cairo_move_to(cr, -0.05 * b, 0.81);
      cairo_curve_to(cr, -0.02, 0.845, 0.04, 0.845, 0.066, 0.808);
      cairo_curve_to(cr, 0.07, 0.79, 0.06, 0.77, 0.04, 0.765);
      cairo_curve_to(cr, 0.01, 0.775, -0.03, 0.775, -0.056 * b, 0.785);
      cairo_close_path(cr);
    }, l.cape_col, -0.05, 0.07);
    curve_line(cr, {-0.03, 0.8}, {0.0, 0.81}, {0.03, 0.81}, {0.055, 0.795}, ink(l.cape_col), 0.003, 0.6);
  } else if (l.top_style == TopStyle::Coat || l.top_style == TopStyle::Jacket) {
    // Standing collar.
    solid(cr, [&] {
      cairo_move_to(cr, -0.045 * b, 0.79);
      cairo_line_to(cr, -0.03 * b, 0.86);
      cairo_line_to(cr, 0.0, 0.83);
      cairo_line_to(cr, 0.03 * b, 0.8);
      cairo_close_path(cr);
    }, l.top_style == TopStyle::Coat ? l.trim : l.top, -0.045, 0.03);
  }
}

// ---------------------------------------------------------------- cape and tail

// The aura of the stronger forms: flame tongues rising round the whole figure, drawn behind
// everything else so the body stands out of it; brighter layers inside, a white-hot core at the
// top, and jagged arcs of lightning through it.
void aura_flame(cairo_t* cr, const Look& l) {
  // The width follows the build but not below 1, so a slight figure still gets a full-sized flame.
  double s = l.aura_flame, b = std::max(1.0, l.build);
  Pt c{-0.02, 0.58};
  // Builds one closed ring of tongues around c, scaled by k; lift raises the tips further and salt
  // picks a separate stretch of noise so that the layers do not repeat each other. It leaves the
  // path on the context for the caller to fill.
  auto layer = [&](double k, double lift, int salt) {
    double rx = (0.18 + 0.1 * s) * b * k, ry = (0.44 + 0.07 * s) * k;
    int n = 9 + int(4 * s);  // tongues
    cairo_new_path(cr);
    Pt prev = c;
    // The ring starts at the bottom and goes once round, with odd points as tips and even ones as
    // valleys. At strength 1 there are 13 tongues and 27 points. The first and last are both
    // valleys at the same angle, so the ring closes without a kink.
    for (int i = 0; i <= 2 * n; ++i) {
      double a = -M_PI / 2 + 2 * M_PI * double(i) / double(2 * n);
      bool peak = i % 2 == 1;
      double up = std::max(0.0, std::sin(a) + 0.3);  // tongues lick upward on the upper body
      // A valley sits at 0.9 of the ellipse. At strength 1 the topmost tip reaches at most 1 +
      // 0.24 * 1.28 = 1.31 of it; with the extra rise of 0.117 that is y = 1.36, which fits the
      // 1.45 allowed in part_box.
      double r = peak ? 1.0 + (0.08 + 0.16 * noise(l.seed, salt + i)) * (0.5 + 0.6 * up) : 0.9;
      Pt p{c.x + std::cos(a) * rx * r, c.y + std::sin(a) * ry * r};
      if (peak) p.y += (0.03 + 0.06 * s) * up * k + lift;
      if (i == 0) {
        move(cr, p);
      } else {
        // Concave sides pulled toward the middle give each tongue a sharp, licking tip.
        auto pull = [&](Pt q, double k) { return q + (c - q) * k; };
        // The two control points gather near the tip: at 0.5 and 0.8 of the way when climbing to
        // one, at 0.2 and 0.5 when leaving it. Equal spacing would round the tongues off.
        Pt q1 = lerp(prev, p, peak ? 0.5 : 0.2), q2 = lerp(prev, p, peak ? 0.8 : 0.5);
        curve(cr, pull(q1, 0.06), pull(q2, 0.04), p);
      }
      prev = p;
    }
    cairo_close_path(cr);
  };
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // A vertical gradient from the ground to y = 1.5, with opacity a0 at the feet and a1 at the top,
  // so the flame thickens upward. Filling uses up the current path.
  auto fill = [&](Rgb col, double a0, double a1) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 1.5);
    cairo_pattern_add_color_stop_rgba(g, 0, col.r, col.g, col.b, a0);
    cairo_pattern_add_color_stop_rgba(g, 1, col.r, col.g, col.b, a1);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  };
  layer(1.0, 0.0, 200);
  // The outline is copied because the fill on the next line clears it, and building it again would
  // only repeat the work. The copy belongs to this function and is freed once it has been appended
  // for the rim stroke.
  cairo_path_t* outer = cairo_copy_path(cr);
  fill(lighten(l.aura, 0.15), 0.18 + 0.12 * s, 0.38 + 0.25 * s);
  // A bright rim keeps the flame's outline crisp against any background.
  cairo_new_path(cr);
  cairo_append_path(cr, outer);
  cairo_path_destroy(outer);
  set(cr, lighten(l.aura, 0.6), 0.5 + 0.4 * s);
  cairo_set_line_width(cr, 0.008 + 0.004 * s);
  cairo_stroke(cr);
  // Stronger auras gain layers, painted from the outside in: below 0.55 the outer flame stands
  // alone, from 0.55 a lighter one fills 0.8 of it, and from 0.95 a white core is added at 0.62.
  // Each is lifted a little more, so the heat gathers upward.
  if (s >= 0.55) {
    layer(0.8, 0.02, 240);
    fill(lighten(l.aura, 0.45), 0.1 + 0.15 * s, 0.28 + 0.25 * s);
  }
  if (s >= 0.95) {
    layer(0.62, 0.04, 280);
    fill(hex(0xffffff), 0.08, 0.45);
  }
  // Lightning: zigzags running up and out through the flame.
  for (int i = 0; i < l.lightning; ++i) {
    // Bolts alternate sides, even ones behind the figure and odd ones in front, and each starts
    // 0.1 higher than the last plus some noise.
    double side = i % 2 ? 1.0 : -1.0;
    double y0 = 0.3 + 0.1 * i + 0.15 * noise(l.seed, 300 + i);
    Pt p{c.x + side * (0.12 + 0.04 * noise(l.seed, 310 + i)) * b, y0};
    std::vector<Pt> pts{p};
    for (int k = 0; k < 6; ++k) {
      // Even steps run outward by 0.035 to 0.07 and upward by 0.04 to 0.07. Odd steps turn back by
      // 30 percent of such a width and drop slightly. Six steps thus zigzag but gain height and
      // distance overall.
      double dx = side * (0.035 + 0.035 * noise(l.seed, 320 + i * 8 + k)) * (k % 2 ? -0.3 : 1.0);
      double dy = (k % 2 ? -0.015 : 0.05) * (0.8 + 0.6 * noise(l.seed, 330 + i * 8 + k));
      pts.push_back(pts.back() + Pt{dx * b, dy});
    }
    // glowing_bolt sets colour and width but leaves line cap and join to its caller. The round
    // join was already set before the first layer.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    glowing_bolt(cr, pts, l.aura, {0.022, 0.011, 0.005}, 0.6, 0.6, 1.0);
  }
}

void cape(cairo_t* cr, const Look& l) {
  double b = l.build;
  Rgb c = l.cape_col;
  // The order runs from far to near: aura, then wings, then cape. All three share this one part,
  // which is why has_part reports a cape for a look that has just an aura or wings.
  if (l.aura_flame > 0) {
    aura_flame(cr, l);
    // The part turns about the upper back; a patch there, hidden by the torso, holds the joint.
    if (l.cape == CapeKind::None)
      flat(cr, [&] { ellipse(cr, J.cape.x, J.cape.y, 0.03, 0.03); }, l.top_style == TopStyle::Bare ? l.skin : l.top);
  }
  if (l.wings != Wings::None) wings(cr, l);
  switch (l.cape) {
    case CapeKind::None: return;
    case CapeKind::Cape:
    case CapeKind::Tattered: {
      // The path is kept as a callable so that outline and fill can use the same shape. The ragged
      // hem draws its noise from seed and index alone, so it comes out identical however often it
      // is built.
      auto path = [&] {
        cairo_move_to(cr, -0.07 * b, 0.8);
        cairo_curve_to(cr, -0.03, 0.82, 0.02, 0.81, 0.03 * b, 0.79);
        cairo_curve_to(cr, 0.0, 0.6, -0.02, 0.45, -0.03, 0.3);
        if (l.cape == CapeKind::Tattered) {
          // A ragged hem: torn strips hanging to different lengths.
          int n = 7;
          for (int i = 0; i < n; ++i) {
            // Each strip goes down to a tip and back up to a notch, at t and t2. The last notch
            // has t2 = 1, so for b = 1 it lands at x = -0.23, the same x where the plain cape's
            // hem ends, and the closing curve below serves both.
            double t = (i + 0.5) / n, t2 = (i + 1.0) / n;
            double x = -0.03 - t * 0.2 * b, y = 0.26 + 0.04 * t - 0.05 * noise(l.seed, i);
            double x2 = -0.03 - t2 * 0.2 * b, y2 = 0.31 + 0.04 * t2;
            cairo_line_to(cr, x, y);
            cairo_line_to(cr, x2, y2);
          }
        } else {
          cairo_curve_to(cr, -0.1, 0.27, -0.18 * b, 0.3, -0.23 * b, 0.33);
        }
        cairo_curve_to(cr, -0.16 * b, 0.45, -0.11 * b, 0.6, -0.07 * b, 0.8);
        cairo_close_path(cr);
      };
      outlined(cr, path, [&] { cel(cr, -0.2 * b, 0.3, 0.02, 0.7, mul(c, 0.9)); }, ink(c), kLine);
      curve_line(cr, {-0.05, 0.76}, {-0.08, 0.6}, {-0.11, 0.45}, {-0.14 * b, 0.34}, ink(c), 0.004, 0.5);
      curve_line(cr, {-0.02, 0.74}, {-0.03, 0.6}, {-0.05, 0.45}, {-0.07 * b, 0.32}, ink(c), 0.003, 0.4);
      return;
    }
    case CapeKind::CoatTails: {
      // The long coat's skirt, split at the back; lining shows inside.
      // The back of the coat hangs from the shoulders; only its skirt shows below the torso.
      auto outer = [&] {
        cairo_move_to(cr, -0.075 * b, 0.79);
        cairo_line_to(cr, 0.02 * b, 0.8);
        cairo_line_to(cr, 0.06 * b, 0.56);
        cairo_curve_to(cr, 0.07 * b, 0.45, 0.07 * b, 0.35, 0.075 * b, 0.24);
        cairo_line_to(cr, -0.02, 0.25);
        cairo_line_to(cr, -0.04, 0.33);
        cairo_line_to(cr, -0.1 * b, 0.24);
        cairo_line_to(cr, -0.16 * b, 0.26);
        cairo_curve_to(cr, -0.12 * b, 0.36, -0.09 * b, 0.46, -0.085 * b, 0.6);
        cairo_close_path(cr);
      };
      // The skirt uses the top's colour so that it continues the coat drawn on the torso. The cape
      // colour appears just in the small triangle of lining filled next, inside the slit.
      outlined(cr, outer, [&] { cel(cr, -0.14 * b, 0, 0.08 * b, 0, l.top); }, ink(l.top), kLine);
      flat(cr, [&] {
        cairo_move_to(cr, -0.04, 0.33);
        cairo_line_to(cr, -0.1 * b, 0.245);
        cairo_line_to(cr, -0.02, 0.252);
        cairo_close_path(cr);
      }, c);
      stroke_line(cr, {{-0.16 * b, 0.262}, {-0.1 * b, 0.243}}, l.trim, 0.006);
      stroke_line(cr, {{-0.02, 0.252}, {0.075 * b, 0.243}}, l.trim, 0.006);
      return;
    }
    case CapeKind::Scarf: {
      // The seed shifts the ripple by up to 0.02, so scarves of different looks do not hang alike.
      // The same value is added on the upper edge and taken from the lower one, which makes the
      // cloth swell in the middle.
      double wave = noise(l.seed, 3) * 0.02;
      auto tail = [&](double y0, double len, double drop) {
        cairo_move_to(cr, -0.02, y0 + 0.02);
        cairo_curve_to(cr, -0.08, y0 + 0.03 + wave, -0.12, y0 - 0.02, -len, y0 - drop);
        cairo_line_to(cr, -len + 0.015, y0 - drop - 0.03);
        cairo_curve_to(cr, -0.11, y0 - 0.05, -0.07, y0 - 0.01 - wave, -0.02, y0 - 0.015);
        cairo_close_path(cr);
      };
      // This patch sits on the joint about which the part turns. It keeps the ends attached to the
      // wrap that torso() paints around the neck.
      solid(cr, [&] { ellipse(cr, J.cape.x + 0.005, J.cape.y + 0.01, 0.026, 0.024); }, mul(c, 0.85), J.cape.x - 0.02,
            J.cape.x + 0.02);
      // The longer, drooping end goes first in a darker tone, and the shorter one lies over it,
      // which reads as two layers of cloth.
      outlined(cr, [&] { tail(0.79, 0.25, 0.06); }, [&] { cel(cr, -0.2, 0.7, 0, 0.8, mul(c, 0.85)); }, ink(c), kLine);
      outlined(cr, [&] { tail(0.8, 0.2, 0.0); }, [&] { cel(cr, -0.2, 0.7, 0, 0.8, c); }, ink(c), kLine);
      return;
    }
  }
}

void tail(cairo_t* cr, const Look& l) {
  // The shapes below depend on the species and apply to the default style; any other tail style is
  // handed over whole.
  if (l.tail_style != TailStyle::Species) return styled_tail(cr, l);
  Rgb c = l.tail_col;
  Pt t = J.tail;
  switch (l.species) {
    case Species::Reptile: {
      // A heavy tapering tail that sweeps down to the ground behind.
      Pt p1{t.x - 0.1, t.y - 0.06}, p2{t.x - 0.16, t.y - 0.36}, p3{t.x - 0.36, t.y - 0.42};
      // The root starts 0.01 inside the body so that the hips hide it. Its half-width follows the
      // build while the tip stays at 0.004, so a heavier reptile gets a steeper taper.
      outlined(cr, [&] { tapered(cr, {t.x + 0.01, t.y}, p1, p2, p3, 0.05 * l.build, 0.004); },
               [&] { cel(cr, t.x - 0.2, t.y - 0.45, t.x - 0.05, t.y + 0.05, c); }, ink(c), kLine);
      // tapered() only appends to the current path, so it is cleared by hand before this second,
      // unoutlined band. The band follows the tail shifted down and forward and forms the lighter
      // underside.
      cairo_new_path(cr);
      tapered(cr, {t.x - 0.03, t.y - 0.035}, {p1.x + 0.01, p1.y - 0.03}, {p2.x + 0.02, p2.y - 0.01},
              {p3.x + 0.05, p3.y + 0.0}, 0.014 * l.build, 0.003);
      set(cr, lighten(l.accent, 0.35), 0.85);
      cairo_fill(cr);
      return;
    }
    case Species::Alien: {
      // The end point is named because the blade at the tip is built around it; moving the tail's
      // end takes the blade along.
      Pt p3{t.x - 0.3, t.y - 0.34};
      outlined(cr, [&] { tapered(cr, {t.x + 0.01, t.y}, {t.x - 0.14, t.y - 0.02}, {t.x - 0.16, t.y - 0.3}, p3, 0.03, 0.012); },
               [&] { cel(cr, t.x - 0.2, t.y - 0.3, t.x, t.y, c); }, ink(c), kLine);
      solid(cr, [&] {
        cairo_move_to(cr, p3.x + 0.02, p3.y + 0.012);
        cairo_line_to(cr, p3.x - 0.07, p3.y + 0.01);
        cairo_line_to(cr, p3.x + 0.005, p3.y - 0.02);
        cairo_close_path(cr);
      }, l.accent, p3.x - 0.07, p3.x + 0.02);
      return;
    }
    case Species::Demon: {
      // The last control point lies 0.3 below the joint but the tip just 0.18 below, so the tail
      // sags and then rises again toward its barb.
      Pt p3{t.x - 0.22, t.y - 0.18};
      outlined(cr, [&] { tapered(cr, {t.x + 0.005, t.y}, {t.x - 0.1, t.y - 0.05}, {t.x - 0.12, t.y - 0.3}, p3, 0.014, 0.006); },
               [&] { cel(cr, t.x - 0.2, 0, t.x, 0, c); }, ink(c), kLine);
      solid(cr, [&] {
        cairo_move_to(cr, p3.x + 0.012, p3.y - 0.02);
        cairo_line_to(cr, p3.x - 0.05, p3.y + 0.04);
        cairo_line_to(cr, p3.x + 0.025, p3.y + 0.03);
        cairo_close_path(cr);
      }, l.accent, p3.x - 0.05, p3.x + 0.025);
      return;
    }
    // Any remaining species gets this tail, which ends 0.14 above its joint.
    default: {
      // A furry tail curling up behind.
      outlined(cr, [&] { tapered(cr, t, {t.x - 0.12, t.y - 0.1}, {t.x - 0.22, t.y + 0.04}, {t.x - 0.15, t.y + 0.14}, 0.02, 0.016); },
               [&] { cel(cr, t.x - 0.2, 0, t.x, 0, c); }, ink(c), kLine);
      return;
    }
  }
}

// ---------------------------------------------------------------- head



void face_path(cairo_t* cr, const HeadGeo& g, const Look& l) {
  // Three adjustments reshape one outline. Jaw stretches the lower points, so a brute's chin goes
  // from -0.079 to -0.091. Snout moves the mouth corner forward, for a reptile from 0.060 to
  // 0.0925. Dome lifts the crown of an alien from 0.077 to 0.122 and pushes the skull back.
  double jaw = l.species == Species::Brute ? 1.15 : 1.0;
  double snout = l.species == Species::Reptile ? 0.025 : 0.0;
  double dome = l.species == Species::Alien ? 0.045 : 0.0;
  move(cr, g.at(-0.045, -0.05 * jaw));
  curve(cr, g.at(-0.076 - dome, -0.01), g.at(-0.072 - dome, 0.078 + dome), g.at(0.0, 0.077 + dome));
  curve(cr, g.at(0.048, 0.077 + dome * 0.5), g.at(0.066, 0.035), g.at(0.064, 0.004));
  curve(cr, g.at(0.066 + snout, -0.018), g.at(0.07 + snout * 1.4, -0.036), g.at(0.06 + snout * 1.3, -0.05 * jaw));
  curve(cr, g.at(0.052 + snout, -0.066 * jaw), g.at(0.042 + snout * 0.5, -0.078 * jaw),
        g.at(0.028 + snout * 0.3, -0.079 * jaw));
  curve(cr, g.at(0.008, -0.077 * jaw), g.at(-0.02, -0.07 * jaw), g.at(-0.045, -0.05 * jaw));
  cairo_close_path(cr);
}

// The width w arrives already scaled by the head; the height is worked out here from g.s. The far
// eye therefore gets narrower but not lower, as a turned face should show it.
void eye(cairo_t* cr, const HeadGeo& g, const Look& l, Pt e, double w, bool near) {
  double s = g.s, h = 0.029 * s * (l.feminine ? 1.18 : 1.0);
  if (l.feminine) w *= 1.1;
  Rgb dark = hex(0x1a1020);
  bool slit = l.species == Species::Reptile || l.species == Species::Demon;
  Rgb white = slit ? hex(0xf6e27a) : hex(0xffffff);
  auto almond = [&] {
    move(cr, {e.x - w, e.y + h * 0.35});
    curve(cr, {e.x - w * 0.4, e.y + h * 0.7}, {e.x + w * 0.5, e.y + h * 0.62}, {e.x + w, e.y + h * 0.2});
    curve(cr, {e.x + w * 0.7, e.y - h * 0.55}, {e.x - w * 0.5, e.y - h * 0.6}, {e.x - w, e.y + h * 0.35});
    cairo_close_path(cr);
  };
  flat(cr, almond, white);
  // The same almond that was filled white now serves as a clip, so iris, pupil and glow are cut
  // off by the lids.
  cairo_save(cr);
  cairo_new_path(cr);
  almond();
  cairo_clip(cr);
  Rgb iris = l.eye;
  // Iris and pupil sit ahead of the eye's middle, so the figure looks toward +x. The far eye
  // shifts them a little more.
  double ix = e.x + w * (near ? 0.25 : 0.35), iy = e.y;
  double irx = w * (near ? 0.56 : 0.6), iry = h * 0.7;
  if (slit) {
    flat(cr, [&] { ellipse(cr, ix, iy, irx * 0.28, iry * 0.95); }, hex(0x100808));
  } else {
    flat(cr, [&] { ellipse(cr, ix, iy, irx, iry); }, [&] { return iris; }());
    // The order builds the depth: the iris, a darker band across its upper part as the lid's
    // shadow, the pupil, and last the highlight, which has to lie over the pupil.
    flat(cr, [&] { ellipse(cr, ix, iy + iry * 0.35, irx, iry * 0.6); }, mul(iris, 0.55), 0.8);
    flat(cr, [&] { ellipse(cr, ix + irx * 0.1, iy, irx * 0.45, iry * 0.5); }, hex(0x0c0810));
    flat(cr, [&] { ellipse(cr, ix - irx * 0.35, iy + iry * 0.35, irx * 0.28, iry * 0.25); }, hex(0xffffff));
  }
  if (l.glow_eyes) {
    // The glow burns brighter up the forms until the top ones show no pupil at all.
    double a = std::min(1.0, 0.35 + 0.12 * (l.level - 3));
    // The opacity is 0.35 at level 3 and 0.71 at level 6, and it reaches 1 at level 9. From level
    // 6 a white centre is added, which covers the pupil even while the glow is still partly
    // transparent.
    flat(cr, [&] { ellipse(cr, ix, iy, irx * 1.1, iry * 1.1); }, lighten(l.aura, 0.35), a);
    if (l.level >= 6) flat(cr, [&] { ellipse(cr, ix, iy, irx * 0.6, iry * 0.6); }, hex(0xffffff), 0.9);
  }
  // The clip has to end before the lid, which overhangs the eye by 0.15 w at the back.
  cairo_restore(cr);
  // The heavy upper lid, swept back at its outer end.
  flat(cr, [&] {
    move(cr, {e.x - w * 1.15, e.y + h * 0.45});
    curve(cr, {e.x - w * 0.4, e.y + h * 0.95}, {e.x + w * 0.5, e.y + h * 0.85}, {e.x + w * 1.05, e.y + h * 0.25});
    line(cr, {e.x + w * 0.95, e.y + h * 0.05});
    curve(cr, {e.x + w * 0.4, e.y + h * 0.55}, {e.x - w * 0.4, e.y + h * 0.6}, {e.x - w * 1.15, e.y + h * 0.45});
    cairo_close_path(cr);
  }, dark);
  if (l.feminine && near) {
    // Lashes flicking out at the outer corner.
    flat(cr, [&] {
      move(cr, {e.x - w * 1.1, e.y + h * 0.5});
      line(cr, {e.x - w * 1.6, e.y + h * 0.95});
      line(cr, {e.x - w * 0.8, e.y + h * 0.75});
      cairo_close_path(cr);
    }, dark);
  }
  // Brow angled down toward the nose: a fighter's glare.
  // The stronger forms frown harder under heavier brows.
  int fierce = std::clamp(l.level - 2, 0, 5);
  // Level 2 and below add nothing, and the effect stops growing at level 7 with fierce = 5. There
  // a plain brow is 1.6 times as thick and its outer end stands at (0.8 + 0.45 + 0.4) h = 1.65 h,
  // against 0.8 h at the nose. A brute's heavy brow takes precedence over the feminine one.
  double bw = 0.0045 * s * (l.species == Species::Brute ? 1.6 : l.feminine ? 0.6 : 1.0) * (1 + 0.12 * fierce);
  double tilt = (l.feminine ? 0.15 : 0.45) + 0.08 * fierce;
  stroke_line(cr, {{e.x - w * 1.1, e.y + h * (0.8 + tilt)}, {e.x + w * 1.0, e.y + h * 0.8}}, mix(l.hair, dark, 0.5),
              bw * 2);
}

void horns(cairo_t* cr, const HeadGeo& g, const Look& l) {
  // Two horns sweeping up and back from the brow; the far one first, in shadow.
  // Ivory horns, or dark ones where the skin itself is pale.
  double lum = 0.3 * l.skin.r + 0.59 * l.skin.g + 0.11 * l.skin.b;
  // The default skin has a brightness of about 0.82, above the limit of 0.6, so it gets dark
  // horns. A shade that came out close to the skin would be lost against the forehead.
  Rgb c = lum > 0.6 ? mix(hex(0x3a2630), l.accent, 0.2) : mix(hex(0xeadfc4), l.accent, 0.15);
  for (int side = 0; side < 2; ++side) {
    // The far horn rises from the other temple and points more forward.
    double dx = side ? 0.0 : 0.04, tip = side ? 0.0 : 0.06;
    Rgb hc = side ? c : mul(c, 0.72);
    Pt p0 = g.at(0.008 + dx, 0.058), c1 = g.at(0.0 + dx, 0.13), c2 = g.at(-0.03 + dx + tip, 0.19),
       p3 = g.at(-0.08 + dx + tip * 1.4, 0.2);
    outlined(cr, [&] { tapered(cr, p0, c1, c2, p3, 0.022 * g.s, 0.002); },
             [&] { cel(cr, p0.x - 0.02, p0.y - 0.02, p3.x, p3.y + 0.02, hc); }, ink(hc), kLine * 0.8);
    // Growth rings at 0.2, 0.4 and 0.6 along the curve. The thin end is left without them.
    for (int i = 1; i < 4; ++i) {
      Pt q = bez(p0, c1, c2, p3, i * 0.2);
      stroke_line(cr, {q + Pt{-0.01, -0.004}, q + Pt{0.012, 0.004}}, ink(hc), 0.003, 0.5);
    }
  }
}

// A knight's plume streaming back from the crest of the helm: a run of feather tufts.
void plume(cairo_t* cr, const HeadGeo& g, const Look& l) {
  Rgb c = l.hair;
  Pt p0 = g.at(0.02, 0.09), c1 = g.at(-0.02, 0.17), c2 = g.at(-0.12, 0.17), p3 = g.at(-0.2, 0.03);
  const int n = 8;
  auto tufts = [&] {
    for (int i = 0; i < n; ++i) {
      double t = double(i) / (n - 1);
      Pt q = bez(p0, c1, c2, p3, t), q2 = bez(p0, c1, c2, p3, std::min(1.0, t + 0.1));
      double a = std::atan2(q2.y - q.y, q2.x - q.x) - 0.6;
      double r = (0.017 + 0.008 * t) * g.s * l.hair_size;
      // Each tuft is drawn in its own turned frame. Cairo converts points when they are added, so
      // restoring the frame leaves the finished outline in place, and all the tufts together form
      // one path.
      cairo_save(cr);
      cairo_translate(cr, q.x, q.y);
      cairo_rotate(cr, a);
      cairo_new_sub_path(cr);
      cairo_move_to(cr, -r, 0);
      cairo_curve_to(cr, -r, r * 1.1, r * 1.4, r * 0.8, r * 2.4, -r * 0.3);
      cairo_curve_to(cr, r * 1.2, -r * 0.9, -r, -r * 0.9, -r, 0);
      cairo_close_path(cr);
      cairo_restore(cr);
    }
  };
  outlined(cr, tufts, [&] { cel(cr, p3.x, p3.y - 0.03, p0.x, p0.y + 0.08, c); }, ink(c), kLine);
  for (int i = 1; i < n; ++i) {
    // The half step puts each barb between two neighbouring tufts, where a crease belongs.
    Pt q = bez(p0, c1, c2, p3, (i - 0.5) / (n - 1));
    stroke_line(cr, {q, q + Pt{-0.012, -0.02} * g.s}, mul(c, 0.6), 0.003, 0.7);
  }
  solid(cr, [&] { rounded_rect(cr, p0.x - 0.012, p0.y - 0.012, 0.024, 0.02, 0.006); }, l.trim, p0.x - 0.01, p0.x + 0.01,
        kLine * 0.7);
}

// Hair masses that hang behind the head and neck (long hair, ponytails, manes).
void back_hair(cairo_t* cr, const Look& l, const HeadGeo& g) {
  Rgb c = l.hair;
  double z = l.hair_size;
  // Everything here is filled at 0.85 of the hair colour, which sets it behind the brighter hair
  // that hair() paints later.
  auto fill = [&](auto path) {
    outlined(cr, path, [&] { cel(cr, g.c.x - 0.15, g.c.y, g.c.x + 0.05, g.c.y + 0.05, mul(c, 0.85)); }, ink(c),
             kLine);
  };
  bool wild = l.hair_style == HairStyle::Spiky || l.hair_style == HairStyle::Swept ||
              l.hair_style == HairStyle::Shaggy || l.hair_style == HairStyle::Mohawk;
  // With hair_size 1 the length is 0.24 at level 4 and 0.33 at level 7. The limit of 0.34 catches
  // bigger hair: size 1.2 at level 7 would come to 0.396. The number of spikes grows as well, from
  // 4 to 7 over the same levels.
  if (wild && l.level >= 4) {
    // The highest forms grow a long mane of spikes down the back.
    double len = std::min(0.34, (0.24 + 0.03 * (l.level - 4)) * z);
    fill([&] {
      move(cr, g.at(-0.03, 0.07));
      int n = 4 + (l.level - 4);
      std::vector<Pt> tips;
      for (int i = 0; i < n; ++i) {
        double t = (i + 0.5) / n;
        // Later spikes start lower and reach back less, so the mane narrows down the back.
        tips.push_back(g.at(-0.07 - len * (0.55 + 0.2 * noise(l.seed, 50 + i)) * (1 - 0.3 * t), 0.05 - len * 1.3 * t));
      }
      Pt root = g.at(-0.04, 0.0);
      for (int i = 0; i < n; ++i) {
        line(cr, tips[size_t(i)]);
        // The notch between two spikes lies 70 percent of the way from the root to the midpoint of
        // their tips. The last spike has no successor, and without the test the index would run
        // past the end of tips.
        if (i + 1 < n) line(cr, lerp(root, lerp(tips[size_t(i)], tips[size_t(i + 1)], 0.5), 0.7));
      }
      line(cr, g.at(-0.01, -0.06));
      cairo_close_path(cr);
    });
  }
  switch (l.hair_style) {
    case HairStyle::Long:
      fill([&] {
        move(cr, g.at(-0.02, 0.07));
        curve(cr, g.at(-0.1 * z, 0.06), g.at(-0.1 * z, -0.08), g.at(-0.085 * z, -0.16 * z));
        line(cr, g.at(-0.06 * z, -0.13 * z));
        line(cr, g.at(-0.05 * z, -0.17 * z));
        line(cr, g.at(-0.03, -0.12 * z));
        line(cr, g.at(-0.015, -0.15 * z));
        curve(cr, g.at(0.0, -0.1), g.at(0.01, -0.02), g.at(0.0, 0.03));
        cairo_close_path(cr);
      });
      break;
    case HairStyle::Ponytail:
      fill([&] {
        move(cr, g.at(-0.05, 0.07));
        curve(cr, g.at(-0.14 * z, 0.08), g.at(-0.15 * z, -0.06), g.at(-0.12 * z, -0.2 * z));
        curve(cr, g.at(-0.11 * z, -0.1), g.at(-0.1 * z, 0.0), g.at(-0.05, 0.03));
        cairo_close_path(cr);
      });
      break;
    case HairStyle::Mane: {
      int n = 5;
      fill([&] {
        move(cr, g.at(-0.02, 0.08));
        for (int i = 0; i < n; ++i) {
          // The five tips stand at 160, 180, 200, 220 and 240 degrees, from just above the back of
          // the head down to the nape. Each is followed by a valley 12 degrees further on, close
          // to the skull, and the droop grows with t as if by weight.
          double t = (i + 0.5) / n;
          double a = 150 + t * 100;
          Pt tip = g.c + dir(a) * (0.13 * z + 0.05 * noise(l.seed, 40 + i)) * g.s;
          tip.y -= 0.05 * t * g.s;
          line(cr, tip);
          Pt v = g.c + dir(a + 12) * 0.07 * g.s;
          line(cr, v);
        }
        line(cr, g.at(-0.02, -0.06));
        cairo_close_path(cr);
      });
      break;
    }
    default: break;
  }
}

// Works from back to front: back hair, neck, face, then the features. Beast, insect, golem, skull
// and knight each leave early with a complete face, so visor, beard, tusks and markings are not
// drawn for them here.
void head(cairo_t* cr, const Look& l) {
  HeadGeo g = head_geo(l);
  back_hair(cr, l, g);
  {
    // The top of the neck turns with the head and tucks under the jaw.
    Rgb c = l.species == Species::Knight ? mul(l.top, 0.8) : l.skin;
    // Raising the head stretches this piece to reach it. A sunken neck adds nothing, because max()
    // drops negative values; the head just moves down over the stub.
    double r = 0.021 * std::sqrt(l.build);
    // A long neck reaches up to the raised head; a thrust head pulls it forward.
    Pt top{J.neck.x + 0.006 + l.head_forward, J.neck.y + 0.04 + std::max(0.0, l.neck)};
    solid(cr, [&] { capsule(cr, J.neck.x, J.neck.y - 0.02, r, top.x, top.y, r); }, mul(c, 0.9), J.neck.x - r,
          J.neck.x + r);
  }
  // Faces that are not a person's.
  switch (l.species) {
    case Species::Beast: return beast_face(cr, g, l);
    case Species::Insect: return insect_face(cr, g, l);
    case Species::Golem: return golem_face(cr, g, l);
    default: break;
  }
  // Tested after the species faces and before the helm: a beast with this flag keeps its muzzle,
  // while a knight with it shows the skull in place of the helm.
  if (l.skull) return skull_face(cr, g, l);
  Rgb skin = l.skin;
  if (l.species == Species::Knight) {
    // A closed helm with a glowing slit.
    Rgb m = mix(l.top, hex(0xc0c8d0), 0.3);
    solid(cr, [&] {
      move(cr, g.at(-0.06, -0.07));
      curve(cr, g.at(-0.085, 0.0), g.at(-0.07, 0.09), g.at(0.0, 0.09));
      curve(cr, g.at(0.06, 0.09), g.at(0.08, 0.04), g.at(0.078, -0.005));
      line(cr, g.at(0.072, -0.07));
      curve(cr, g.at(0.04, -0.09), g.at(-0.02, -0.09), g.at(-0.06, -0.07));
      cairo_close_path(cr);
    }, m, g.c.x - 0.07, g.c.x + 0.07);
    flat(cr, [&] { rounded_rect(cr, g.c.x + 0.005, g.c.y - 0.014, 0.075 * g.s, 0.016 * g.s, 0.006); }, hex(0x0a0a10));
    // The light in the slit lies over the dark opening and is smaller, so a black rim remains. It
    // takes the aura colour when the eyes glow and the eye colour otherwise, as the helm hides the
    // eyes themselves.
    flat(cr, [&] { rounded_rect(cr, g.c.x + 0.03, g.c.y - 0.01, 0.04 * g.s, 0.008 * g.s, 0.004); },
         l.glow_eyes ? lighten(l.aura, 0.3) : l.eye);
    stroke_line(cr, {g.at(0.0, 0.088), g.at(0.03, 0.06), g.at(0.075, -0.0)}, l.trim, 0.006);
    for (int i = 0; i < 3; ++i)
      stroke_line(cr, {g.at(0.045 + i * 0.01, -0.035), g.at(0.045 + i * 0.01, -0.065)}, hex(0x0a0a10), 0.004);
    flat(cr, [&] { ellipse(cr, g.c.x - 0.02, g.c.y + 0.05, 0.022, 0.014); }, hex(0xffffff), 0.3);
    return;
  }
  outlined(cr, [&] { face_path(cr, g, l); }, [&] { cel(cr, g.c.x - 0.07 * g.s, 0, g.c.x + 0.07 * g.s, 0, skin); },
           ink(skin), kLine);
  // Shadow along the back of the jaw.
  flat(cr, [&] {
    move(cr, g.at(-0.04, -0.05));
    curve(cr, g.at(-0.02, -0.064), g.at(0.0, -0.07), g.at(0.016, -0.074));
    curve(cr, g.at(-0.004, -0.058), g.at(-0.022, -0.046), g.at(-0.04, -0.05));
    cairo_close_path(cr);
  }, mul(skin, 0.78), 0.6);

  // These three species have no outer ear, and since the earring is drawn inside this block it
  // goes with the ear. The android gets a round plate in the same place further down.
  if (l.species != Species::Alien && l.species != Species::Reptile && l.species != Species::Android) {
    // Ear (pointed on demons).
    bool pointed = l.species == Species::Demon;
    solid(cr, [&] {
      if (pointed) {
        move(cr, g.at(-0.01, 0.012));
        line(cr, g.at(-0.05, 0.04));
        line(cr, g.at(-0.018, -0.03));
        cairo_close_path(cr);
      } else {
        ellipse(cr, g.c.x - 0.012 * g.s, g.c.y - 0.012 * g.s, 0.012 * g.s, 0.019 * g.s);
      }
    }, skin, g.c.x - 0.03, g.c.x + 0.0, kLine * 0.7);
    curve_line(cr, g.at(-0.008, 0.0), g.at(-0.018, 0.0), g.at(-0.02, -0.02), g.at(-0.01, -0.024), ink(skin), 0.003,
               0.7);
    if (l.earring)
      solid(cr, [&] { ellipse(cr, g.c.x - 0.01 * g.s, g.c.y - 0.04 * g.s, 0.006, 0.008); }, l.trim, 0, 1,
            kLine * 0.6);
  }
  if (l.species == Species::Android) {
    solid(cr, [&] { ellipse(cr, g.c.x - 0.012 * g.s, g.c.y - 0.012 * g.s, 0.016 * g.s, 0.016 * g.s); }, l.trim,
          g.c.x - 0.03, g.c.x, kLine * 0.7);
    flat(cr, [&] { ellipse(cr, g.c.x - 0.012 * g.s, g.c.y - 0.012 * g.s, 0.006 * g.s, 0.006 * g.s); }, l.accent);
    stroke_line(cr, {g.at(0.03, -0.04), g.at(0.02, -0.065)}, ink(skin), 0.003, 0.6);
  }
  if (l.species == Species::Alien) {
    // A smooth shell over the crown and the long back of the skull, with a gem at the brow.
    Rgb plate = lighten(l.top, 0.25);
    // Follows the domed skull that face_path gives this species and must come after the face, as
    // it covers the crown.
    solid(cr, [&] {
      move(cr, g.at(0.058, 0.03));
      curve(cr, g.at(0.06, 0.1), g.at(-0.05, 0.13), g.at(-0.115, 0.06));
      curve(cr, g.at(-0.13, 0.02), g.at(-0.11, -0.03), g.at(-0.085, -0.04));
      curve(cr, g.at(-0.07, 0.0), g.at(-0.03, 0.03), g.at(0.0, 0.035));
      curve(cr, g.at(0.02, 0.037), g.at(0.04, 0.03), g.at(0.058, 0.03));
      cairo_close_path(cr);
    }, plate, g.c.x - 0.12, g.c.x + 0.06);
    flat(cr, [&] { ellipse(cr, g.c.x - 0.02 * g.s, g.c.y + 0.085 * g.s, 0.035 * g.s, 0.012 * g.s); }, hex(0xffffff), 0.45);
    curve_line(cr, g.at(-0.1, 0.05), g.at(-0.07, 0.06), g.at(-0.04, 0.05), g.at(-0.02, 0.04), ink(plate), 0.003, 0.6);
    solid(cr, [&] { ellipse(cr, g.c.x + 0.035 * g.s, g.c.y + 0.045 * g.s, 0.011 * g.s, 0.011 * g.s); }, l.accent,
          g.c.x + 0.02, g.c.x + 0.05, kLine * 0.6);
    // Cheek ridge.
    curve_line(cr, g.at(0.0, -0.02), g.at(0.02, -0.03), g.at(0.035, -0.035), g.at(0.05, -0.03), mul(skin, 0.6), 0.004, 0.8);
  }

  // Eyes: the near one full, the far one foreshortened at the edge of the face.
  if (l.visor) {
    flat(cr, [&] {
      move(cr, g.at(0.0, 0.012));
      line(cr, g.at(0.074, 0.01));
      line(cr, g.at(0.072, -0.018));
      line(cr, g.at(0.0, -0.02));
      cairo_close_path(cr);
    }, hex(0x0a0a14));
    // cel() only sets the paint source, so the glass is built and filled by hand afterwards. It is
    // inset by about 0.004 from the dark shape beneath, which stays visible as a frame. The visor
    // replaces the eyes altogether.
    cel(cr, g.c.x, g.c.y - 0.02, g.c.x + 0.07, g.c.y + 0.01, l.accent);
    cairo_new_path(cr);
    move(cr, g.at(0.004, 0.006));
    line(cr, g.at(0.07, 0.004));
    line(cr, g.at(0.068, -0.013));
    line(cr, g.at(0.004, -0.015));
    cairo_close_path(cr);
    cairo_fill(cr);
    flat(cr, [&] { rounded_rect(cr, g.c.x + 0.012, g.c.y - 0.0, 0.03 * g.s, 0.004 * g.s, 0.002); }, hex(0xffffff),
         0.7);
  } else {
    // A reptile's eyes sit higher, to make room for the snout. The far eye has less than half the
    // width of the near one, 0.007 against 0.016, and is placed at the front edge of the face.
    double ey = l.species == Species::Reptile ? 0.01 : -0.008;
    eye(cr, g, l, g.at(0.031, ey), 0.016 * g.s, true);
    eye(cr, g, l, g.at(0.063, ey), 0.007 * g.s, false);
  }

  if (l.species == Species::Brute) {
    // A heavy brow ridge over small, deep-set eyes.
    solid(cr, [&] {
      // Painted after the eyes so that it overlaps their upper edge and makes them look deep-set.
      move(cr, g.at(0.012, 0.022));
      curve(cr, g.at(0.03, 0.036), g.at(0.06, 0.036), g.at(0.074, 0.018));
      curve(cr, g.at(0.06, 0.014), g.at(0.03, 0.012), g.at(0.012, 0.022));
      cairo_close_path(cr);
    }, mul(skin, 0.85), g.c.x, g.c.x + 0.07, kLine * 0.7);
  }
  // Nose and mouth.
  if (l.species == Species::Reptile) {
    flat(cr, [&] { ellipse(cr, g.c.x + 0.085 * g.s, g.c.y - 0.03 * g.s, 0.004, 0.003); }, ink(skin));
    stroke_line(cr, {g.at(0.09, -0.05), g.at(0.03, -0.058), g.at(0.0, -0.05)}, ink(skin), 0.004);
  } else {
    stroke_line(cr, {g.at(0.066, -0.02), g.at(0.071, -0.032), g.at(0.064, -0.034)}, ink(skin), 0.0032, 0.8);
    if (l.feminine) {
      flat(cr, [&] { ellipse(cr, g.c.x + 0.048 * g.s, g.c.y - 0.056 * g.s, 0.007 * g.s, 0.0035 * g.s); },
           mix(skin, hex(0xd04060), 0.45));
      flat(cr, [&] { ellipse(cr, g.c.x + 0.028 * g.s, g.c.y - 0.03 * g.s, 0.012 * g.s, 0.006 * g.s); },
           hex(0xff7090), 0.35);
    } else {
      stroke_line(cr, {g.at(0.038, -0.056), g.at(0.058, -0.054)}, ink(skin), 0.0038);
    }
  }
  if (l.tusks) {
    // The shading range of 0 to 1 is far wider than a tusk, so hardly any gradient shows across
    // it.
    for (double dx : {0.03, 0.054})
      solid(cr, [&] {
        move(cr, g.at(dx - 0.006, -0.07));
        line(cr, g.at(dx + 0.006, -0.07));
        line(cr, g.at(dx + 0.004, -0.035));
        cairo_close_path(cr);
      }, hex(0xf4eedc), 0, 1, kLine * 0.6);
  }
  if (l.species == Species::Demon) {
    flat(cr, [&] {
      move(cr, g.at(0.044, -0.056));
      line(cr, g.at(0.05, -0.056));
      line(cr, g.at(0.047, -0.066));
      cairo_close_path(cr);
    }, hex(0xffffff));
  }
  if (l.beard) {
    Rgb bc = l.hair;
    // The beard goes over the finished mouth and would swallow part of it, so a new mouth line is
    // drawn on top afterwards.
    solid(cr, [&] {
      move(cr, g.at(-0.03, -0.04));
      curve(cr, g.at(0.0, -0.06), g.at(0.03, -0.06), g.at(0.062, -0.05));
      curve(cr, g.at(0.058, -0.09), g.at(0.03, -0.1), g.at(0.01, -0.095));
      curve(cr, g.at(-0.02, -0.08), g.at(-0.035, -0.06), g.at(-0.03, -0.04));
      cairo_close_path(cr);
    }, bc, g.c.x - 0.03, g.c.x + 0.06, kLine * 0.8);
    stroke_line(cr, {g.at(0.04, -0.06), g.at(0.06, -0.06)}, ink(skin), 0.004);
  }
  if (l.markings) {
    for (int i = 0; i < 2; ++i) {
      Pt p = g.at(0.02 + i * 0.018, -0.03);
      flat(cr, [&] {
        move(cr, p);
        line(cr, {p.x + 0.006, p.y});
        line(cr, {p.x + 0.002, p.y - 0.02 * g.s});
        cairo_close_path(cr);
      }, l.accent, 0.9);
    }
  }
}

// ---------------------------------------------------------------- hair

struct Spike {
  double a;     // direction on the skull, degrees (90 = up, 0 = toward the face)
  double len;   // length beyond the skull, character units
  double w;     // width at the base, degrees
  double bend;  // how far the tip swings, degrees
};

void spike_path(cairo_t* cr, const HeadGeo& g, const Spike& s) {
  // The base points lie at 0.8 of the skull radius, under the cap of hair, so no gap shows between
  // a spike and the head. The tip lies at the full radius plus the spike's length.
  double R = 0.072 * g.s;
  Pt b1 = g.c + dir(s.a - s.w / 2) * (R * 0.8), b2 = g.c + dir(s.a + s.w / 2) * (R * 0.8);
  Pt tip = g.c + dir(s.a + s.bend) * (R + s.len * g.s);
  // Both sides bow toward the direction of the bend, the outer one by 0.012 and the inner one by
  // 0.6 of that. The spike curves like a blade; offsets in opposite directions would make it bulge
  // like a leaf.
  Pt m1 = lerp(b1, tip, 0.55) + dir(s.a + s.bend - 90) * (0.012 * g.s) * (s.bend >= 0 ? -0.6 : 1.0);
  Pt m2 = lerp(b2, tip, 0.55) + dir(s.a + s.bend + 90) * (0.012 * g.s) * (s.bend >= 0 ? 1.0 : -0.6);
  move(cr, b1);
  curve(cr, lerp(b1, m1, 0.8), m1, tip);
  curve(cr, m2, lerp(b2, m2, 0.8), b2);
  cairo_close_path(cr);
}

// The close-fitting layer of hair over the crown and the back of the skull.
void cap_path(cairo_t* cr, const HeadGeo& g, double lift, bool forehead_open) {
  // An open forehead lifts the hairline from 0.028 to 0.04. The rest of the outline is shared:
  // over the crown, down to the nape and back up around the ear.
  double fy = forehead_open ? 0.04 : 0.028;
  move(cr, g.at(0.062, fy));
  curve(cr, g.at(0.07, 0.09 + lift), g.at(-0.03, 0.115 + lift), g.at(-0.07, 0.05));
  curve(cr, g.at(-0.086, 0.0), g.at(-0.07, -0.04), g.at(-0.054, -0.06));
  curve(cr, g.at(-0.036, -0.04), g.at(-0.03, -0.02), g.at(-0.024, 0.0));
  curve(cr, g.at(-0.012, 0.022), g.at(0.006, 0.022), g.at(0.016, -0.012));
  line(cr, g.at(0.024, -0.01));
  curve(cr, g.at(0.028, 0.02), g.at(0.045, fy + 0.004), g.at(0.062, fy));
  cairo_close_path(cr);
}

void bangs_path(cairo_t* cr, const HeadGeo& g, int n, double len, unsigned seed) {
  for (int i = 0; i < n; ++i) {
    // A single lock is centred, which also avoids dividing by zero. Three locks get t = 0, 0.5 and
    // 1.
    double t = n == 1 ? 0.5 : double(i) / (n - 1);
    Pt b1 = g.at(0.012 + t * 0.045, 0.05 + 0.02 * (1 - t));
    Pt b2 = g.at(0.03 + t * 0.045, 0.06 + 0.02 * (1 - t));
    Pt tip = g.at(0.036 + t * 0.04 + 0.008, 0.03 - len * (0.25 + 0.35 * noise(seed, 70 + i)) + t * 0.004);
    move(cr, b1);
    // The second control point coincides with the tip, and so does the first one of the curve
    // going back. That gives the lock a sharp point.
    curve(cr, lerp(b1, tip, 0.5) + Pt{0.004, 0.0}, tip, tip);
    curve(cr, tip, lerp(b2, tip, 0.5) + Pt{0.01, 0.0}, b2);
    cairo_close_path(cr);
  }
}

std::vector<Spike> spikes_for(const Look& l) {
  std::vector<Spike> out;
  // At least three spikes, so n - 1 in the loops below cannot be zero however low the look sets
  // the number.
  int n = std::max(3, l.spikes);
  double z = l.hair_size * 1.45;
  // Level 1 gives 0 and level 6 or more gives 1, so the hair keeps rising over five steps and then
  // holds.
  double rise = std::clamp((l.level - 1) / 5.0, 0.0, 1.0);  // stronger forms stand the hair up
  auto rnd = [&](int i) { return noise(l.seed, i); };
  switch (l.hair_style) {
    case HairStyle::Spiky:
      for (int i = 0; i < n; ++i) {
        double t = double(i) / (n - 1);
        double a = 40 + t * 170;
        // Pulls each spike 35 percent of the way toward 95 degrees at full rise. The frontmost
        // goes from 40 to 59 degrees and the rearmost from 210 to 170, so the hair closes up and
        // stands.
        a = a + (95 - a) * 0.35 * rise;
        double len = (0.05 + 0.05 * rnd(i)) * z * (t > 0.7 ? 0.85 : 1.0);
        out.push_back({a, len, 58, t < 0.5 ? 10.0 : 22.0});
      }
      break;
    case HairStyle::Swept:
      for (int i = 0; i < n; ++i) {
        double t = double(i) / (n - 1);
        double a = 60 + t * 110;
        // Here the level acts on the bend. At level 1 the tips swing back by 34 degrees at the
        // front and 24 at the rear; at full rise these shrink to 22 and 12, and the hair
        // straightens.
        out.push_back({a, (0.055 + 0.04 * rnd(i)) * z * (1.0 - 0.3 * t), 60, 22 - t * 10 + 12 * (1 - rise)});
      }
      break;
    case HairStyle::Mane:
      for (int i = 0; i < n; ++i) {
        double t = double(i) / (n - 1);
        out.push_back({55 + t * 180, (0.06 + 0.06 * rnd(i)) * z, 52, 20 + 10 * t});
      }
      break;
    case HairStyle::Shaggy:
      for (int i = 0; i < n; ++i) {
        double t = double(i) / (n - 1);
        double a = 25 + t * 215;
        a = a + (100 - a) * 0.3 * rise;
        out.push_back({a, (0.035 + 0.035 * rnd(i)) * z, 46, 24 + 10 * rnd(i + 9)});
      }
      break;
    case HairStyle::Mohawk:
      for (int i = 0; i < n; ++i) {
        double t = double(i) / (n - 1);
        // The last factor peaks at t = 0.4, which is 99 degrees, so the strip is highest just past
        // the top of the head.
        out.push_back({55 + t * 110, (0.065 + 0.035 * rnd(i)) * z * (1 - 0.3 * std::abs(t - 0.4)), 44, 18});
      }
      break;
    case HairStyle::Crew:
      for (int i = 0; i < n; ++i) {
        double t = double(i) / (n - 1);
        out.push_back({35 + t * 160, (0.012 + 0.01 * rnd(i)) * z, 22, 10});
      }
      break;
    case HairStyle::Crest:
      // A crest is always five plates, whatever the look's spike count says. They get shorter
      // toward the back and lean strongly.
      for (int i = 0; i < 5; ++i) {
        double t = double(i) / 4;
        out.push_back({70 + t * 110, (0.045 - 0.02 * t) * z, 42, 45});
      }
      break;
    case HairStyle::Long:
    case HairStyle::Ponytail:
    case HairStyle::Buns:
    case HairStyle::Bowl:
    case HairStyle::Topknot:
      // Tied or smooth hair bristles into a crown of points as the power rises.
      if (l.level >= 3) {
        // The level is at least 3 here, so k - 1 is at least 2 and the division is sound. The
        // count follows the level up to 7. With hair_size 1 a point is at least 0.049 * 1.015 =
        // 0.050 long at level 3 and 0.082 at level 7.
        int k = std::min(7, l.level);
        for (int i = 0; i < k; ++i) {
          double t = double(i) / (k - 1);
          out.push_back({50 + t * 120, (0.025 + 0.008 * l.level + 0.015 * rnd(i)) * z * 0.7, 40, 18});
        }
      }
      break;
    // Bald heads have no spikes, and hair() paints flame and hood through painters of their own
    // before it asks for any.
    case HairStyle::None:
    case HairStyle::Flame:
    case HairStyle::Hood: break;
  }
  return out;
}

void headband(cairo_t* cr, const HeadGeo& g, const Look& l) {
  Rgb c = l.accent;
  solid(cr, [&] {
    move(cr, g.at(0.066, 0.052));
    curve(cr, g.at(0.02, 0.068), g.at(-0.04, 0.066), g.at(-0.074, 0.045));
    line(cr, g.at(-0.077, 0.026));
    curve(cr, g.at(-0.04, 0.046), g.at(0.02, 0.047), g.at(0.067, 0.032));
    cairo_close_path(cr);
  }, c, g.c.x - 0.07, g.c.x + 0.07, kLine * 0.8);
  // Knot tails flying back.
  solid(cr, [&] {
    // Both ribbons are put into one path from nearly the same root: the first flies level, the
    // second sinks to -0.05.
    move(cr, g.at(-0.07, 0.03));
    curve(cr, g.at(-0.1, 0.04), g.at(-0.13, 0.02), g.at(-0.16, 0.03));
    line(cr, g.at(-0.15, 0.012));
    curve(cr, g.at(-0.12, 0.0), g.at(-0.1, 0.01), g.at(-0.07, 0.014));
    move(cr, g.at(-0.07, 0.02));
    curve(cr, g.at(-0.1, 0.01), g.at(-0.12, -0.03), g.at(-0.14, -0.035));
    line(cr, g.at(-0.13, -0.05));
    curve(cr, g.at(-0.1, -0.03), g.at(-0.09, -0.01), g.at(-0.07, 0.008));
  }, c, g.c.x - 0.16, g.c.x - 0.07, kLine * 0.8);
}

void goggles(cairo_t* cr, const HeadGeo& g, const Look& l) {
  // The strap goes first and the lenses cover its front end. They sit at 0.07 above the skull's
  // centre, pushed up on the forehead, so the eyes stay visible.
  stroke_line(cr, {g.at(-0.07, 0.06), g.at(0.0, 0.075), g.at(0.04, 0.07)}, hex(0x30302a), 0.01);
  for (double dx : {0.02, 0.052}) {
    solid(cr, [&] { ellipse(cr, g.c.x + dx * g.s, g.c.y + 0.07 * g.s, 0.016 * g.s, 0.013 * g.s); }, l.accent,
          g.c.x, g.c.x + 0.07, kLine * 0.8);
    flat(cr, [&] { ellipse(cr, g.c.x + (dx + 0.004) * g.s, g.c.y + 0.074 * g.s, 0.006 * g.s, 0.004 * g.s); },
         hex(0xffffff), 0.8);
  }
}

// Jagged sparks in the aura colour crackling over the hair of the stronger forms.
void sparks(cairo_t* cr, const HeadGeo& g, const Look& l) {
  // One spark at level 3, rising to four at level 6 and above.
  int n = std::clamp(l.level - 2, 0, 4);
  for (int i = 0; i < n; ++i) {
    double a = 35 + 120 * noise(l.seed, 90 + i) + i * 30;
    Pt p = g.c + dir(a) * ((0.075 + 0.03 * noise(l.seed, 95 + i)) * g.s * std::sqrt(l.hair_size));
    std::vector<Pt> pts{p};
    double heading = a + 90;
    for (int k = 0; k < 4; ++k) {
      // The heading swings by 70 degrees one way and then the other, which gives the zigzag. The
      // noise adds up to 20 degrees in one direction only, so a spark also curls slowly.
      heading += (k % 2 ? -70 : 70) + 20 * noise(l.seed, 100 + i * 4 + k);
      pts.push_back(pts.back() + dir(heading) * (0.014 * g.s));
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    glowing_bolt(cr, pts, l.aura, {0.012, 0.005, 0.002}, 0.35, 0.5, 0.95);
  }
}

bool hair(cairo_t* cr, const Look& l) {
  if (!has_part("hair", l)) return false;
  HeadGeo g = head_geo(l);
  // Called on each of the three ways through this function, in each case after the hair, so that
  // horns grow out over it and are not hidden.
  auto any_horns = [&] {
    if (!l.horns) return;
    if (l.horn_style == HornStyle::Swept) horns(cr, g, l);
    else styled_horns(cr, g, l);
  };
  // A helm carries a plume in place of hair, and the function ends there: headband, goggles and
  // sparks are not drawn for a knight. Flame hair and hoods likewise skip headband and goggles but
  // keep the sparks.
  if (l.species == Species::Knight) {
    if (l.hair_style != HairStyle::None) plume(cr, g, l);
    any_horns();
    return true;
  }
  if (l.hair_style == HairStyle::Flame || l.hair_style == HairStyle::Hood) {
    if (l.hair_style == HairStyle::Flame) flame_hair(cr, g, l);
    else hood(cr, g, l);
    any_horns();
    if (l.level >= 3 && l.aura_strength > 0) sparks(cr, g, l);
    return true;
  }
  Rgb c = l.hair;
  Rgb hl = lighten(c, 0.35);
  // Worked out once, because the path and the strand lines further down both need the same list.
  std::vector<Spike> spikes = spikes_for(l);
  bool open = l.hair_style == HairStyle::Swept || l.hair_style == HairStyle::Mohawk;
  auto fill_hair = [&] {
    cairo_pattern_t* p = cairo_pattern_create_linear(g.c.x - 0.06, g.c.y + 0.14, g.c.x + 0.03, g.c.y - 0.05);
    Rgb top = lighten(c, 0.2), base = c, low = mul(c, 0.68);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 0.45, base.r, base.g, base.b);
    cairo_pattern_add_color_stop_rgb(p, 0.62, low.r, low.g, low.b);
    cairo_pattern_add_color_stop_rgb(p, 1, low.r, low.g, low.b);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
  };
  bool mohawk = l.hair_style == HairStyle::Mohawk;
  // Appends the whole hairdo to the current path and is called up to three times: to stroke, to
  // fill and to clip. It must not start a new path or set colours, or those uses would no longer
  // match.
  auto path = [&] {
    if (l.hair_style == HairStyle::None) return;
    if (mohawk) {
      // Shaved sides: only a strip over the crown.
      move(cr, g.at(0.05, 0.05));
      curve(cr, g.at(0.04, 0.09), g.at(-0.04, 0.1), g.at(-0.07, 0.03));
      line(cr, g.at(-0.06, 0.02));
      curve(cr, g.at(-0.03, 0.07), g.at(0.02, 0.07), g.at(0.05, 0.05));
      cairo_close_path(cr);
    } else if (l.hair_style == HairStyle::Bowl) {
      // A rounded bowl whose fringe is cut straight across above the brows.
      move(cr, g.at(0.078, 0.018));
      curve(cr, g.at(0.082, 0.095), g.at(-0.02, 0.128), g.at(-0.076, 0.062));
      curve(cr, g.at(-0.094, 0.0), g.at(-0.076, -0.045), g.at(-0.058, -0.064));
      curve(cr, g.at(-0.04, -0.04), g.at(-0.03, -0.02), g.at(-0.024, 0.0));
      curve(cr, g.at(-0.012, 0.024), g.at(0.004, 0.026), g.at(0.012, 0.014));
      for (int i = 0; i < 4; ++i) {
        // The four teeth of the fringe are 0.0165 apart. The last ends at x = 0.0778, practically
        // at the starting point 0.078, so closing the path leaves no visible step.
        double x = 0.012 + (i + 0.5) * 0.0165;
        line(cr, g.at(x, 0.006 + 0.003 * (i % 2)));
        line(cr, g.at(x + 0.008, 0.018));
      }
      cairo_close_path(cr);
    } else {
      cap_path(cr, g, 0.0, open);
    }
    // Spikes, fringe, buns and knots go into the same path as the cap, which lets them share one
    // outline and one gradient and look like a single mass of hair.
    for (const Spike& s : spikes) spike_path(cr, g, s);
    switch (l.hair_style) {
      case HairStyle::Spiky:
      case HairStyle::Shaggy:
      case HairStyle::Mane: bangs_path(cr, g, 3, 0.035 * l.hair_size, l.seed); break;
      case HairStyle::Long:
      case HairStyle::Ponytail:
      case HairStyle::Buns:
      case HairStyle::Topknot: bangs_path(cr, g, 3, 0.03, l.seed); break;
      case HairStyle::Bowl: {
        // One long lock falling past the brow.
        move(cr, g.at(0.05, 0.03));
        curve(cr, g.at(0.07, 0.0), g.at(0.08, -0.02), g.at(0.078, -0.04));
        curve(cr, g.at(0.07, -0.015), g.at(0.055, 0.0), g.at(0.04, 0.02));
        cairo_close_path(cr);
        break;
      }
      case HairStyle::Swept: {
        // Widow's peak.
        move(cr, g.at(0.03, 0.05));
        line(cr, g.at(0.058, 0.02));
        line(cr, g.at(0.066, 0.048));
        cairo_close_path(cr);
        break;
      }
      default: break;
    }
    if (l.hair_style == HairStyle::Buns) {
      ellipse(cr, g.c.x - 0.035 * g.s, g.c.y + 0.085 * g.s, 0.032 * g.s * l.hair_size, 0.03 * g.s * l.hair_size);
      ellipse(cr, g.c.x + 0.022 * g.s, g.c.y + 0.092 * g.s, 0.028 * g.s * l.hair_size, 0.026 * g.s * l.hair_size);
    }
    if (l.hair_style == HairStyle::Topknot) {
      ellipse(cr, g.c.x - 0.02 * g.s, g.c.y + 0.1 * g.s, 0.026 * g.s, 0.022 * g.s);
      move(cr, g.at(-0.03, 0.1));
      curve(cr, g.at(-0.07, 0.12), g.at(-0.1, 0.09), g.at(-0.13, 0.06));
      curve(cr, g.at(-0.09, 0.1), g.at(-0.06, 0.1), g.at(-0.02, 0.09));
      cairo_close_path(cr);
    }
    if (l.hair_style == HairStyle::Ponytail) {
      ellipse(cr, g.c.x - 0.055 * g.s, g.c.y + 0.06 * g.s, 0.016 * g.s, 0.016 * g.s);
    }
  };
  if (l.hair_style != HairStyle::None) {
    // The outline is stroked first at twice the line width and the fill goes over it. The fill
    // hides the inner half and the lines where spikes cross the cap, so just the outer contour
    // remains, kLine wide.
    cairo_new_path(cr);
    path();
    set(cr, ink(c));
    cairo_set_line_width(cr, kLine * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_new_path(cr);
    path();
    // The pieces overlap heavily. Under an even-odd rule the places where two of them cross would
    // become holes.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    fill_hair();
    cairo_fill(cr);
    // Strand lines down the spikes and a band of shine across the crown.
    for (const Spike& s : spikes) {
      // Very short spikes, such as most of a crew cut's, get no strand line because it would fill
      // them entirely.
      if (s.len < 0.03) continue;
      Pt tip = g.c + dir(s.a + s.bend) * (0.072 * g.s + s.len * g.s * 0.8);
      Pt base = g.c + dir(s.a) * (0.05 * g.s);
      stroke_line(cr, {base, lerp(base, tip, 0.6)}, mul(c, 0.55), 0.0035, 0.6);
    }
    if (l.hair_style != HairStyle::Crew) {
      cairo_save(cr);
      // The streaks are placed at fixed angles, 60, 86, 112 and 138 degrees, without regard to the
      // hairdo. The clip keeps them inside the hair, and it is lifted before the accessories,
      // which reach beyond it.
      cairo_new_path(cr);
      path();
      cairo_clip(cr);
      // Glossy streaks across the crown.
      for (int i = 0; i < 4; ++i) {
        double a = 60 + i * 26;
        Pt p = g.c + Pt{-0.008, 0.006} + dir(a) * (0.074 * g.s);
        Pt d = dir(a - 90) * (0.012 * g.s), n = dir(a) * (0.008 * g.s);
        flat(cr, [&] {
          move(cr, p - d);
          curve(cr, p - d * 0.3 + n, p + d * 0.3 + n, p + d);
          curve(cr, p + d * 0.3 - n * 0.3, p - d * 0.3 - n * 0.3, p - d);
          cairo_close_path(cr);
        }, hl, 0.45);
      }
      cairo_restore(cr);
    }
  }
  // From here on a bald head is treated like any other: its headband, goggles, horns and sparks
  // are drawn although the hair above was skipped. Later items lie on top of earlier ones.
  if (l.headband) headband(cr, g, l);
  if (l.goggles) goggles(cr, g, l);
  any_horns();
  if (l.level >= 3 && l.aura_strength > 0) sparks(cr, g, l);
  return true;
}

}  // namespace

// Answers whether a look has anything to draw for a part. The limb tests check just the prefix, so
// a made-up name such as "arm_x" passes here and is turned down later by the chain in paint_part.
bool has_part(const std::string& part, const Look& l) {
  if (part == "cape") return l.cape != CapeKind::None || l.aura_flame > 0 || l.wings != Wings::None;
  if (part == "tail") return l.tail;
  if (part == "belt") return l.belt_on;
  if (part == "hair") return l.hair_style != HairStyle::None || l.headband || l.goggles || l.horns;
  return part == "hips" || part == "torso" || part == "head" || part.rfind("arm_", 0) == 0 ||
         part.rfind("leg_", 0) == 0 || part.rfind("hand_", 0) == 0 || part.rfind("foot_", 0) == 0;
}

// Gives the bounds of a part in character units, with some margin. The numbers are set by hand to
// match the painters, so a painter that is changed to reach further needs its box widened here
// too. An unknown name gets a small default box.
Box part_box(const std::string& part, const Look& l) {
  // Held at 1 or more, so a slim look keeps the standard box, and the fixed offsets in the
  // painters that do not shrink with the build still fit.
  double b = std::max(1.0, l.build);
  // The head, its hair and horns grow with the head's scale and move with the neck.
  const double k = std::max(1.0, l.head_scale), up = std::max(0.0, l.neck), ahead = std::max(0.0, l.head_forward);
  auto grown = [&](Box x) {
    // With head_scale 1.2 and neck 0.05 the head's box grows from -0.34 to -0.42 at the back and
    // from 1.14 to 1.27 at the top. A raised head leaves the lower edge alone, as the neck still
    // starts there, while a sunken one moves the lower edge down and keeps the top.
    return Box{x.x0 - (k - 1) * 0.4, x.y0 + std::min(0.0, l.neck), x.x1 + (k - 1) * 0.3 + ahead, x.y1 + (k - 1) * 0.4 + up};
  };
  auto join = [](Box a, Box c) {
    return Box{std::min(a.x0, c.x0), std::min(a.y0, c.y0), std::max(a.x1, c.x1), std::max(a.y1, c.y1)};
  };
  if (part == "cape") {
    // The flame surrounds the whole figure and needs far more room than a cape. Wings are joined
    // on rather than chosen instead, since a look can have both.
    Box box = l.aura_flame > 0 ? Box{-0.46 * b, -0.04, 0.42 * b, 1.45} : Box{-0.42 * b, 0.18, 0.16 * b, 0.92};
    if (l.wings != Wings::None) {
      const double z = 1.0 + 0.25 * std::max(0.0, l.build - 1.0);
      box = join(box, {J.cape.x - 0.58 * z, 0.42, 0.1, J.cape.y + 0.42 * z});
    }
    return box;
  }
  if (part == "tail") {
    if (l.tail_style == TailStyle::Scorpion) return {-0.56, 0.25, 0.14, 1.24};
    if (l.tail_style == TailStyle::Spiked) return {-0.6, -0.04, 0.12, 0.68};
    return {-0.48, -0.04, 0.1, 0.66};
  }
  if (part == "hips") return {-0.15 * b, 0.36, 0.15 * b, 0.6};
  if (part == "torso") {
    // The same allowances as in torso_path: at b = 1 a full hump adds 0.06 behind and a full belly
    // 0.08 in front. The back spikes add a fixed 0.1.
    const double back = 0.06 * l.hunch * b + (l.back_spikes ? 0.1 : 0.0), front = 0.08 * l.belly * b;
    return {-0.17 * b - back, 0.46, 0.17 * b + front, 0.92 + 0.05 * l.hunch};
  }
  if (part == "belt") return {-0.15 * b, 0.34, 0.16 * b, 0.58};
  if (part == "head") {
    Box box = grown({-0.34, 0.5, 0.24, 1.14});
    if (l.species == Species::Beast) box = {box.x0, box.y0, box.x1 + 0.08 * k, box.y1 + 0.08 * k};
    return box;
  }
  // From level 4 on the box is larger on all four sides, to hold the longer spikes of the strong
  // forms.
  if (part == "hair") return grown(l.level >= 4 ? Box{-0.56, 0.42, 0.34, 1.5} : Box{-0.42, 0.55, 0.3, 1.4});
  // The factor w widens the box but leaves its height alone, because a heavier build thickens a
  // limb without lengthening it. With arm = 1.5 an upper arm gets 0.135 to each side and still
  // 0.22 downward.
  auto around = [&](Pt j, double left, double right, double down, double up_, double w) {
    return Box{j.x - left * w, j.y - down, j.x + right * w, j.y + up_};
  };
  const double arm = std::max(1.0, l.build * l.arm_build), leg = std::max(1.0, l.build * l.leg_build);
  const bool blade = l.hands == Hands::Blade, claw = l.hands == Hands::Claws;
  if (part == "arm_upper_front") return around(J.shoulder_f, 0.09, 0.09, 0.22, 0.07, arm);
  if (part == "arm_upper_back") return around(J.shoulder_b, 0.09, 0.09, 0.22, 0.07, arm);
  // An arm blade reaches forward and well past the wrist, so the box more than doubles in both of
  // those directions.
  if (part == "arm_lower_front") return around(J.elbow_f, 0.07, blade ? 0.17 : 0.07, blade ? 0.37 : 0.18, 0.05, arm);
  if (part == "arm_lower_back") return around(J.elbow_b, 0.07, blade ? 0.17 : 0.07, blade ? 0.37 : 0.18, 0.05, arm);
  if (part == "hand_front") return around(J.wrist_f, 0.07, claw ? 0.15 : 0.08, claw ? 0.13 : 0.1, 0.04, arm);
  if (part == "hand_back") return around(J.wrist_b, 0.07, claw ? 0.15 : 0.08, claw ? 0.13 : 0.1, 0.04, arm);
  if (part == "leg_upper_front") return around(J.hip_f, 0.1, 0.1, 0.3, 0.08, leg);
  if (part == "leg_upper_back") return around(J.hip_b, 0.1, 0.1, 0.3, 0.08, leg);
  if (part == "leg_lower_front") return around(J.knee_f, 0.1, 0.1, 0.29, 0.06, leg);
  if (part == "leg_lower_back") return around(J.knee_b, 0.1, 0.1, 0.29, 0.06, leg);
  const double f = l.feet == Feet::Talon ? std::sqrt(leg) : 1.0;
  if (part == "foot_front") return {J.ankle_f.x - 0.08 * f, -0.02, J.ankle_f.x + 0.15 * f, 0.13};
  if (part == "foot_back") return {J.ankle_b.x - 0.08 * f, -0.02, J.ankle_b.x + 0.15 * f, 0.13};
  return {-0.1, 0, 0.1, 0.1};
}

// The single way in for painting. It returns false, with nothing drawn, when the look lacks the
// part or the name is unknown. Otherwise the name picks a painter and the pair of rest joints it
// is drawn between, and front and back limbs share the same painter.
bool paint_part(cairo_t* cr, const std::string& part, const Look& look) {
  if (!has_part(part, look)) return false;
  // Only names ending in "_back" are darkened. Torso, head and the other single parts use the
  // colours as given.
  const Look use = is_back(part) ? dimmed(look) : look;
  if (part == "cape") cape(cr, use);
  else if (part == "tail") tail(cr, use);
  else if (part == "hips") hips(cr, use);
  else if (part == "torso") torso(cr, use);
  else if (part == "belt") belt(cr, use);
  else if (part == "head") head(cr, use);
  else if (part == "hair") return hair(cr, use);
  else if (part == "arm_upper_front") upper_arm(cr, use, J.shoulder_f, J.elbow_f);
  else if (part == "arm_upper_back") upper_arm(cr, use, J.shoulder_b, J.elbow_b);
  else if (part == "arm_lower_front") lower_arm(cr, use, J.elbow_f, J.wrist_f);
  else if (part == "arm_lower_back") lower_arm(cr, use, J.elbow_b, J.wrist_b);
  else if (part == "hand_front") hand(cr, use, J.wrist_f);
  else if (part == "hand_back") hand(cr, use, J.wrist_b);
  else if (part == "leg_upper_front") upper_leg(cr, use, J.hip_f, J.knee_f);
  else if (part == "leg_upper_back") upper_leg(cr, use, J.hip_b, J.knee_b);
  else if (part == "leg_lower_front") lower_leg(cr, use, J.knee_f, J.ankle_f);
  else if (part == "leg_lower_back") lower_leg(cr, use, J.knee_b, J.ankle_b);
  else if (part == "foot_front") foot(cr, use, J.ankle_f);
  else if (part == "foot_back") foot(cr, use, J.ankle_b);
  else return false;
  return true;
}

}  // namespace ac::present::art::parts
