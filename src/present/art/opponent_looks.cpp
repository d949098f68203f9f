// The opponents' looks, drawn from their descriptions in content/opponents/looks.json, each
// found by its name. A roster look (the training and challenge opponents) is its family's look
// in a rank and a palette; a story look is drawn piece by piece on a build of its own, and the
// later tens of the story look plainly stronger: more glow, fiercer eyes, gold, and bosses that
// burn.
#include <algorithm>
#include <array>
#include <variant>

#include "fight/opponent/opponent_look.h"
#include "present/art/art.h"
#include "present/art/look.h"

namespace ac::present::art {
namespace {

// Body proportions of a build (width, limbs, head, neck, gut, hunch), before a look's own touches.
void shape(Look& l, fight::Build b) {
  using fight::Build;
  switch (b) {
    case Build::Standard:
      l.build = 1.1;
      break;
    case Build::Lean:  // tall and thin: narrow, a small head raised on a long neck
      l.build = 0.78;
      l.arm_build = l.leg_build = 0.85;
      l.head_scale = 0.84;
      l.neck = 0.05;
      break;
    case Build::Quick:  // small and quick: wiry limbs under a big head
      l.build = 0.84;
      l.arm_build = 0.88;
      l.leg_build = 0.9;
      l.head_scale = 1.14;
      break;
    case Build::Heavy:  // broad, with a gut and a head sunk between the shoulders
      l.build = 1.55;
      l.arm_build = 1.12;
      l.leg_build = 1.08;
      l.head_scale = 0.84;
      l.neck = -0.012;
      l.head_forward = 0.02;
      l.belly = 0.6;
      break;
    case Build::Giant:  // a mountain of muscle with a small head
      l.build = 1.8;
      l.arm_build = 1.15;
      l.leg_build = 1.1;
      l.head_scale = 0.76;
      l.neck = 0.015;
      l.head_forward = 0.045;
      l.hunch = 0.35;
      break;
    case Build::Hunched:  // a beast's carriage: the head thrust forward under a humped back
      l.build = 1.25;
      l.arm_build = 1.1;
      l.head_scale = 0.92;
      l.neck = -0.025;
      l.head_forward = 0.03;
      l.hunch = 0.7;
      break;
  }
}

// A palette's colours, the fifth both the accent and the aura.
struct Palette {
  Rgb skin, top, pants, trim, accent;
};
Palette palette_of(const fight::Palette& p) { return {hex(p.skin), hex(p.top), hex(p.pants), hex(p.trim), hex(p.aura)}; }

// A roster look: its family's look in its rank, painted in its palette. A standard body is the
// family's own; any other build shapes it first and the family adds to that.
Look family_look(const fight::OpponentLook& o, const fight::FamilyLook& f) {
  const fight::Build build = o.build;
  const int variant = f.rank;
  const Palette p = palette_of(f.palette);
  Look l;
  if (build != fight::Build::Standard) shape(l, build);
  const double width = l.build;
  l.seed = o.seed;
  l.skin = p.skin;
  // Opponents wear brighter cloth than their base swatches so they stand out from the arena.
  l.top = mul(mix(p.top, p.accent, 0.22), 1.55);
  l.pants = mul(p.pants, 1.6);
  l.trim = p.trim;
  l.accent = p.accent;
  l.under = mul(l.top, 0.6);
  l.belt = p.trim;
  l.boots = mul(l.pants, 0.75);
  l.gloves = p.trim;
  l.cape_col = mul(p.accent, 0.7);
  l.tail_col = l.skin;
  l.eye = p.accent;
  l.hair = mul(l.top, 0.8);
  l.hair_style = HairStyle::None;
  l.aura = p.accent;
  l.aura_strength = 0.15 * variant;
  l.glow_eyes = variant >= 2;
  l.level = 1 + variant;
  using fight::Family;
  switch (f.family) {
    case Family::Fighter:  // humanoid fighter
      l.species = Species::Human;
      l.skin = mix(hex(0xe8b890), p.skin, 0.25);
      l.hair = mix(p.accent, hex(0x202020), 0.4);
      l.hair_style = std::array{HairStyle::Spiky, HairStyle::Mohawk, HairStyle::Topknot, HairStyle::Swept,
                                HairStyle::Shaggy}[size_t(variant)];
      l.top_style = std::array{TopStyle::Gi, TopStyle::Vest, TopStyle::Bare, TopStyle::Jacket, TopStyle::Robe}[size_t(variant)];
      l.headband = variant % 2 == 0;
      l.sash_ends = true;
      l.cape = variant == 4 ? CapeKind::Cape : CapeKind::None;
      break;
    case Family::Demon:  // horned demon
      l.species = Species::Demon;
      l.horns = true;
      l.hair_style = variant % 2 ? HairStyle::Mane : HairStyle::None;
      l.top_style = variant % 2 ? TopStyle::Bare : TopStyle::Armor;
      l.markings = true;
      l.tail = variant >= 2;
      l.cape = variant >= 3 ? CapeKind::Tattered : CapeKind::None;
      l.build = 1.1;
      break;
    case Family::Reptile:  // reptilian
      l.species = Species::Reptile;
      l.tail = true;
      l.hair_style = HairStyle::Crest;
      l.hair = p.accent;
      l.top_style = variant % 2 ? TopStyle::Vest : TopStyle::Bare;
      l.shoulder_pads = variant >= 2;
      l.build = 1.05 + 0.05 * variant;
      break;
    case Family::Android:  // android
      l.species = Species::Android;
      l.visor = true;
      l.skin = mix(hex(0xc0c8d0), p.skin, 0.3);
      l.top_style = TopStyle::Armor;
      l.sleeves = l.long_sleeves = true;
      l.gloves_on = true;
      l.shoulder_pads = variant % 2 == 0;
      l.belt_on = variant != 1;
      l.cape = variant == 3 ? CapeKind::Scarf : CapeKind::None;
      break;
    case Family::Brute:  // brute
      l.species = Species::Brute;
      l.build = 1.4 + 0.04 * variant;
      l.head_scale = 0.92;
      l.tusks = variant % 2 == 0;
      l.hair_style = variant >= 2 ? HairStyle::Topknot : (variant ? HairStyle::Mohawk : HairStyle::None);
      l.hair = hex(0x2a2020);
      l.top_style = variant == 3 ? TopStyle::Armor : TopStyle::Bare;
      l.wristbands = true;
      l.beard = variant == 1 || variant == 4;
      break;
    case Family::Alien:  // alien with a tail
      l.species = Species::Alien;
      l.tail = true;
      l.top_style = variant % 2 ? TopStyle::Suit : TopStyle::Armor;
      l.sleeves = variant % 2 == 1;
      l.long_sleeves = l.sleeves;
      l.shoulder_pads = variant >= 2;
      l.cape = variant == 4 ? CapeKind::Cape : CapeKind::None;
      l.build = 0.95;
      break;
    case Family::Knight:  // armoured knight
      l.species = Species::Knight;
      l.top_style = TopStyle::Armor;
      l.skin = mix(hex(0xb8c0c8), p.trim, 0.25);
      l.top = mix(hex(0xa0a8b0), p.top, 0.5);
      l.sleeves = l.long_sleeves = true;
      l.gloves_on = true;
      l.gloves = mul(l.top, 0.9);
      l.boots = mul(l.top, 0.8);
      l.pants = mul(l.top, 0.7);
      l.shoulder_pads = true;
      l.cape = variant % 2 ? CapeKind::Cape : CapeKind::Tattered;
      l.hair_style = HairStyle::Crest;  // plume
      l.hair = p.accent;
      l.build = 1.1;
      break;
  }
  if (build != fight::Build::Standard) l.build = width;  // the build's width, not the species'
  if (variant >= 3) l.trim = mix(l.trim, hex(0xffe080), 0.5);
  // Skin too dark to read against a night arena is lifted a little.
  double lum = 0.3 * l.skin.r + 0.59 * l.skin.g + 0.11 * l.skin.b;
  if (lum < 0.35) l.skin = lighten(l.skin, 0.3);
  return l;
}

Rgb palette_colour(const fight::Palette& p, fight::PaletteColour c) {
  using fight::PaletteColour;
  switch (c) {
    case PaletteColour::Skin: return hex(p.skin);
    case PaletteColour::Top: return hex(p.top);
    case PaletteColour::Pants: return hex(p.pants);
    case PaletteColour::Trim: return hex(p.trim);
    case PaletteColour::Aura: return hex(p.aura);
  }
  return hex(p.aura);
}

Rgb colour_of(const fight::LookColour& c, const fight::Palette& p) {
  const Rgb base = c.of ? palette_colour(p, *c.of) : hex(c.rgb);
  return c.times ? mul(base, *c.times) : base;
}

// What a drawn look's palette paints where the look gives no colour of its own: cloth darkens
// underneath and on the boots, trim edges the belt and the gloves, the accent is the aura.
void paint(Look& l, const fight::DrawnLook& d) {
  const fight::DrawnLook::Colours& c = d.colours;
  const fight::Palette& p = c.palette;
  l.skin = hex(p.skin);
  l.top = hex(p.top);
  l.pants = hex(p.pants);
  l.trim = hex(p.trim);
  l.accent = hex(p.aura);
  l.aura = l.accent;
  l.eye = l.accent;
  l.under = mul(l.top, 0.6);
  l.belt = l.trim;
  l.boots = mul(l.pants, 0.7);
  l.gloves = l.trim;
  l.cape_col = mul(l.accent, 0.7);
  l.tail_col = l.skin;
  l.hair = mul(l.top, 0.8);
  l.wing_col = mul(l.top, 0.9);
  if (d.legs == fight::DrawnLook::Legs::Bare) {
    // A furred, shelled or scaled body wears its own hide on the legs, girt with a band of hide.
    if (!c.pants_given) l.pants = mul(l.skin, 0.9);
    l.boots = mul(l.skin, 0.7);
    l.belt = mul(l.skin, 0.55);
  }
  const std::pair<const std::optional<fight::LookColour>&, Rgb&> given[] = {
      {c.accent, l.accent}, {c.hair, l.hair},       {c.under, l.under}, {c.belt, l.belt},     {c.boots, l.boots},
      {c.gloves, l.gloves}, {c.cape, l.cape_col}, {c.tail, l.tail_col}, {c.wings, l.wing_col}};
  for (const auto& [colour, slot] : given)
    if (colour) slot = colour_of(*colour, p);
}

// A story look, on its build, in its colours, and as strong as its place on the ladder.
Look drawn_look(const fight::OpponentLook& o, const fight::DrawnLook& d) {
  using fight::DrawnLook;
  Look l;
  l.seed = o.seed;
  shape(l, o.build);
  l.species = d.species;
  for (const auto& [given, value] : {std::pair{d.width, &l.build}, {d.head_scale, &l.head_scale}, {d.neck, &l.neck},
                                     {d.head_forward, &l.head_forward}, {d.belly, &l.belly}, {d.hunch, &l.hunch}})
    if (given) *value = *given;
  l.hands = d.hands;
  l.feet = d.feet;
  l.skull = d.face == DrawnLook::Face::Skull;
  l.visor = d.face == DrawnLook::Face::Visor;
  l.snout = d.snout;
  l.glow_eyes = d.glowing_eyes;
  paint(l, d);
  l.hair_style = d.hair_style;
  if (d.hair_size) l.hair_size = *d.hair_size;
  l.top_style = d.top;
  l.sleeves = d.sleeves != DrawnLook::Sleeves::None;
  l.long_sleeves = d.sleeves == DrawnLook::Sleeves::Long;
  l.flare_pants = d.legs == DrawnLook::Legs::Flared;
  l.wristbands = d.wristbands;
  l.armbands = d.armbands;
  l.goggles = d.goggles;
  l.beard = d.beard;
  l.tusks = d.tusks;
  l.markings = d.markings;
  l.cracks = d.cracks;
  l.back_spikes = d.back_spikes;
  l.fur = d.fur;
  l.gloves_on = d.gloves;
  l.shoulder_pads = d.shoulder_pads;
  l.headband = d.headband;
  l.earring = d.earring;
  l.horns = d.horns;
  l.horn_style = d.horn_style;
  l.horn_size = d.horn_size;
  l.tail = d.tail;
  l.tail_style = d.tail_style;
  l.wings = d.wings;
  l.cape = d.cape;

  // The ladder: each ten looks stronger than the one before, and its boss most of all.
  const int ten = d.tier;
  const bool boss = d.boss;
  l.level = 1 + ten / 3;
  if (ten >= 5 || boss) l.glow_eyes = true;
  l.aura_strength = boss ? std::min(0.85, 0.25 + 0.045 * ten) : std::max(0.0, 0.045 * (ten - 3));
  if (ten >= 8) l.trim = mix(l.trim, hex(0xffd860), 0.35);
  if (boss) {
    // Bosses are bigger, armoured at the shoulder, caped, and the last ones burn.
    l.build *= 1.1;
    l.shoulder_pads = true;
    l.armbands = true;
    if (l.cape == CapeKind::None && l.wings == Wings::None) l.cape = CapeKind::Cape;
    if (l.top_style == TopStyle::Bare) l.shoulder_pads = false;  // pads go on armour, not on skin
    if (ten >= 8) l.aura_flame = std::min(0.6, 0.25 + 0.06 * (ten - 8));
    if (ten >= 11) l.lightning = 2;
  }
  // Skin too dark to read against a night arena is lifted a little.
  const double lum = 0.3 * l.skin.r + 0.59 * l.skin.g + 0.11 * l.skin.b;
  if (lum < 0.3) l.skin = lighten(l.skin, 0.2);
  return l;
}

}  // namespace

std::optional<Look> boss_look(const std::string& name) {
  const fight::OpponentLook* o = fight::opponent_look(name);
  if (!o) return std::nullopt;
  if (const auto* f = std::get_if<fight::FamilyLook>(&o->form)) return family_look(*o, *f);
  return drawn_look(*o, std::get<fight::DrawnLook>(o->form));
}

std::vector<std::string> boss_looks() { return fight::opponent_look_names(); }

}  // namespace ac::present::art
