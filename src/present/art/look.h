#pragma once
// The description of one character look: body type, palette, hair, outfit and accessories.
// Heroes and opponents are both built from it; the part painters read nothing else.
#include <optional>
#include <string>

#include "fight/opponent/opponent_look.h"
#include "present/art/canvas.h"

namespace ac::present::art {

// The words a look is made of are the look descriptions' own (content/opponents/looks.json).
using fight::CapeKind;
using fight::Feet;
using fight::Hands;
using fight::HairStyle;
using fight::HornStyle;
using fight::Snout;
using fight::Species;
using fight::TailStyle;
using fight::TopStyle;
using fight::Wings;

struct Look {
  Species species = Species::Human;
  double build = 1.0;       // width of torso and limbs
  double head_scale = 1.0;
  bool feminine = false;    // softer face, lashes, a narrower waist, no drawn-in muscles
  Rgb skin = hex(0xf2c8a0);
  Rgb hair = hex(0x2a2230);
  Rgb eye = hex(0x3a5a9a);
  Rgb top = hex(0x3070c0);
  Rgb trim = hex(0xffffff);
  Rgb under = hex(0x20304a);
  Rgb pants = hex(0x303848);
  Rgb belt = hex(0xd04030);
  Rgb boots = hex(0x5a3a2a);
  Rgb gloves = hex(0xffffff);
  Rgb accent = hex(0xe03030);  // headband, scarf, straps, plume, markings

  HairStyle hair_style = HairStyle::Spiky;
  double hair_size = 1.0;
  int spikes = 7;
  unsigned seed = 1;  // varies spike lengths

  TopStyle top_style = TopStyle::Gi;
  bool sleeves = false;       // upper arms covered by the top
  bool long_sleeves = false;  // lower arms covered too
  bool gloves_on = false;
  bool wristbands = false;
  bool flare_pants = false;
  bool belt_on = true;
  bool sash_ends = false;
  bool headband = false;
  bool goggles = false;
  bool earring = false;
  bool shoulder_pads = false;
  bool horns = false;
  bool tusks = false;
  bool markings = false;      // stripes on the face and arms
  bool visor = false;
  bool beard = false;
  CapeKind cape = CapeKind::None;
  Rgb cape_col = hex(0x802020);
  bool tail = false;
  Rgb tail_col = hex(0x806040);

  // Build beyond the width: how the body is put together (opponents use these; heroes keep the
  // defaults).
  double neck = 0;            // the head raised on a long neck (+) or sunk between the shoulders (-)
  double head_forward = 0;    // the head thrust ahead of the shoulders (beasts, a hunch)
  double arm_build = 1;       // limb thickness on top of `build`
  double leg_build = 1;
  double belly = 0;           // 0 none .. 1 a great round gut
  double hunch = 0;           // 0 none .. 1 a hump of muscle over the upper back
  HornStyle horn_style = HornStyle::Swept;  // with `horns`
  double horn_size = 1;
  Snout snout = Snout::None;
  Wings wings = Wings::None;  // drawn on the cape part, behind the body
  Rgb wing_col = hex(0x402040);
  Hands hands = Hands::Fist;
  Feet feet = Feet::Boot;
  TailStyle tail_style = TailStyle::Species;
  bool cracks = false;        // glowing seams in the skin, in the aura colour
  bool back_spikes = false;   // a row of spikes down the back
  bool fur = false;           // a shaggy ruff over the shoulders
  bool skull = false;         // a bare skull for a face

  int level = 1;              // form level; higher forms glow and bristle
  bool glow_eyes = false;
  Rgb aura = hex(0xffffff);
  double aura_strength = 0;   // 0 none .. 1 strong halo baked around hair and body
  double aura_flame = 0;      // 0 none .. 1 a towering flame of aura behind the whole body
  int lightning = 0;          // arcs crackling through the aura flame
  bool torn = false;          // the outfit ripped by the power: ragged sleeve stumps, tears
  bool armbands = false;      // gold bands round the upper arms
};

// Builds the look of hero n at a form level, or of the opponent look of that name ("boss/<k>");
// nullopt when out of range or not defined.
std::optional<Look> hero_look(int n, int level);
std::optional<Look> boss_look(const std::string& name);

}  // namespace ac::present::art
