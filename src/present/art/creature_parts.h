#pragma once
// What the opponents' builds add to a body: wings, stingers and spiked tails, horns of every
// kind, snouts and ears, claws and arm blades, hooves and talons, glowing seams, back spikes,
// fur, hair of fire, hoods and the faces of beasts, insects, stone and bone. Each paints in
// character units around the same rest joints as the part it belongs to.
#include <cairo.h>

#include "present/art/paint_kit.h"

namespace ac::present::art::parts {

// On the cape part, behind everything.
void wings(cairo_t* cr, const Look& l);
// On the tail part: the styles other than the species' own.
void styled_tail(cairo_t* cr, const Look& l);

// On the torso, in its frame (`b` the torso's width factor): spikes behind the back (painted
// before the body) and the ruff over the shoulders (after it).
void back_spikes(cairo_t* cr, const Look& l, double b);
void fur_ruff(cairo_t* cr, const Look& l, double b);
// Glowing seams along a limb from `a` to `b` of half-width `r`; `salt` varies the zigzag.
void seams(cairo_t* cr, const Look& l, Pt a, Pt b, double r, int salt);
// Seams over the torso (clipped to it by the caller).
void torso_seams(cairo_t* cr, const Look& l, double b);

// Limbs' ends.
void claws(cairo_t* cr, const Look& l, Pt fist_centre, double b);
void arm_blade(cairo_t* cr, const Look& l, Pt elbow, Pt wrist);
void hoof(cairo_t* cr, const Look& l, Pt ankle);
void talon_foot(cairo_t* cr, const Look& l, Pt ankle);

// Heads. The faces replace the human one; the rest are drawn over it.
void beast_face(cairo_t* cr, const HeadGeo& g, const Look& l);
void insect_face(cairo_t* cr, const HeadGeo& g, const Look& l);
void golem_face(cairo_t* cr, const HeadGeo& g, const Look& l);
void skull_face(cairo_t* cr, const HeadGeo& g, const Look& l);
void styled_horns(cairo_t* cr, const HeadGeo& g, const Look& l);
void flame_hair(cairo_t* cr, const HeadGeo& g, const Look& l);
void hood(cairo_t* cr, const HeadGeo& g, const Look& l);

}  // namespace ac::present::art::parts
