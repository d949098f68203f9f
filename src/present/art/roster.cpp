// Who the heroes are, in each of their forms (the opponents' looks are opponent_looks.cpp's).
#include <algorithm>
#include <array>
#include <cmath>

#include "fight/effects/shaiyan_effect.h"
#include "fight/player_load_character.h"
#include "fight/player_stats.h"
#include "platform/content.h"
#include "platform/log.h"
#include "present/art/art.h"
#include "present/art/look.h"

namespace ac::present::art {
namespace {

// The hero facts the art draws — who the heroes are, which forms each has and the aura colour of
// each form — are the hero content's (content/heroes/), the same records the fight wears. What
// stays here is purely how a hero looks: palettes, hair and outfit, keyed by hero number.
const fight::HeroContent* content_of(int n) {
  if (n < 1 || n > fight::kHeroCount) return nullptr;
  try {
    return &fight::hero_content(n - 1);
  } catch (const ac::ContentError& e) {
    static bool logged = false;
    if (!logged) ac::log().error("art: {}; heroes are drawn as stand-ins", e.what());
    logged = true;
    return nullptr;
  }
}

// Hair tint that goes with an aura colour.
Rgb hair_for_aura(int c) {
  switch (c) {
    case 0: return hex(0x8a0f1e);
    case 1: return hex(0x4fa8ff);
    case 2: return hex(0x5ff0ff);
    case 3: return hex(0x8cff6a);
    case 4: return hex(0xff7ac8);
    case 5: return hex(0xff4a3a);
    case 6: return hex(0xeef2ff);
    default: return hex(0xffd94a);
  }
}

Rgb to_rgb(ac::Color c) { return {c.r, c.g, c.b}; }

// The base (level 1) looks.
Look base_hero(int n) {
  Look l;
  l.seed = unsigned(n) * 7919u;
  switch (n) {
    case 1:  // Gomu: messy brown spikes, red headband, teal sleeveless gi over white
      l.hair = hex(0x4a2c1a); l.hair_style = HairStyle::Spiky; l.spikes = 8; l.hair_size = 1.0;
      l.top_style = TopStyle::Gi; l.top = hex(0x16a3a0); l.under = hex(0xf4f4f0); l.trim = hex(0x0d5d5c);
      l.pants = hex(0xf0ece0); l.belt = hex(0xd83a2a); l.sash_ends = true; l.boots = hex(0x6a3a20);
      l.headband = true; l.accent = hex(0xe23a2a); l.wristbands = true; l.eye = hex(0x5a3010);
      break;
    case 2:  // Veta: swept-back dark violet hair, crimson long coat with gold trim
      l.hair = hex(0x2c1a40); l.hair_style = HairStyle::Swept; l.spikes = 6; l.hair_size = 1.1;
      l.top_style = TopStyle::Coat; l.top = hex(0xb01c30); l.trim = hex(0xf0c040); l.under = hex(0x1a1a22);
      l.sleeves = l.long_sleeves = true; l.cape = CapeKind::CoatTails; l.cape_col = hex(0x8e1426);
      l.pants = hex(0x1c1c26); l.belt = hex(0x302830); l.boots = hex(0x202024); l.gloves_on = true;
      l.gloves = hex(0x2a2a30); l.shoulder_pads = true; l.eye = hex(0x6a1010); l.skin = hex(0xe8b890);
      break;
    case 3:  // Gonan: bowl cut with a long fringe lock, green tunic, orange scarf
      l.hair = hex(0x1e2a22); l.hair_style = HairStyle::Bowl; l.spikes = 5;
      l.top_style = TopStyle::Tunic; l.top = hex(0x3c9a3c); l.trim = hex(0xf0d040); l.sleeves = true;
      l.pants = hex(0x707880); l.belt = hex(0x503a20); l.boots = hex(0x3a3030);
      l.cape = CapeKind::Scarf; l.cape_col = hex(0xff8a20); l.accent = hex(0xff8a20); l.eye = hex(0x205a30);
      break;
    case 4:  // Trun: shoulder-length lavender hair, goggles, cropped blue jacket, grey cargo
      l.hair = hex(0xb49ae0); l.hair_style = HairStyle::Long; l.spikes = 6;
      l.top_style = TopStyle::Jacket; l.top = hex(0x2f56b8); l.under = hex(0x202024); l.trim = hex(0xf2f2f2);
      l.sleeves = true; l.pants = hex(0x8a8e84); l.belt = hex(0xc9a040); l.boots = hex(0xe0a030);
      l.goggles = true; l.accent = hex(0xff9a30); l.eye = hex(0x4070c0); l.skin = hex(0xf6d2b0);
      break;
    case 5:  // Black: black mohawk, slate armoured vest, crimson scarf, earring
      l.hair = hex(0x121218); l.hair_style = HairStyle::Mohawk; l.spikes = 6; l.hair_size = 1.1;
      l.top_style = TopStyle::Armor; l.top = hex(0x4a5060); l.trim = hex(0xc01840); l.under = hex(0x1a1a20);
      l.pants = hex(0x22222a); l.belt = hex(0x8a1a30); l.boots = hex(0x101014); l.earring = true;
      l.cape = CapeKind::Scarf; l.cape_col = hex(0xc01840); l.accent = hex(0xc01840);
      l.skin = hex(0xa8704a); l.eye = hex(0x801040); l.gloves_on = true; l.gloves = hex(0x30303a);
      break;
    case 6:  // Blolin: giant with a wild green mane, fur mantle, bare striped torso
      l.build = 1.35; l.head_scale = 0.95; l.hair = hex(0x2e6a3a); l.hair_style = HairStyle::Mane;
      l.spikes = 9; l.hair_size = 1.2; l.top_style = TopStyle::Bare; l.markings = true;
      l.accent = hex(0x30c080); l.pants = hex(0x5a4030); l.belt = hex(0xc8a040); l.boots = hex(0x3a2a20);
      l.cape = CapeKind::Tattered; l.cape_col = hex(0x8a7050); l.skin = hex(0xd89a70); l.wristbands = true;
      l.eye = hex(0x30a050); l.trim = hex(0xc8a040);
      break;
    case 7:  // Jron: white crew cut, black jumpsuit, red sash across, red gloves
      l.hair = hex(0xe8e8ee); l.hair_style = HairStyle::Crew; l.spikes = 9; l.build = 1.15;
      l.top_style = TopStyle::Suit; l.top = hex(0x1a1a22); l.trim = hex(0xd42020); l.under = hex(0x1a1a22);
      l.sleeves = l.long_sleeves = true; l.pants = hex(0x1a1a22); l.belt = hex(0xd42020);
      l.boots = hex(0xe0e0e0); l.gloves_on = true; l.gloves = hex(0xd42020); l.skin = hex(0xc88a68);
      l.eye = hex(0x202020); l.beard = true;
      break;
    case 8:  // TruHan: two-tone spikes, open vest, orange scarf, goggles
      l.hair = hex(0x6a4ab0); l.hair_style = HairStyle::Shaggy; l.spikes = 8;
      l.top_style = TopStyle::Vest; l.top = hex(0x2a8a50); l.trim = hex(0xf0d040); l.under = hex(0x303030);
      l.pants = hex(0x2a3a6a); l.belt = hex(0xff8a20); l.sash_ends = true; l.boots = hex(0xe0a030);
      l.cape = CapeKind::Scarf; l.cape_col = hex(0xff8a20); l.accent = hex(0xff8a20); l.goggles = true;
      l.wristbands = true; l.eye = hex(0x3a6a40);
      break;
    case 9:  // Veto: wild spikes, open sleeveless navy long coat with orange lining, earring, headband
      l.hair = hex(0x2a1a14); l.hair_style = HairStyle::Spiky; l.spikes = 9; l.hair_size = 1.15;
      l.top_style = TopStyle::Vest; l.top = hex(0x1e2e6a); l.trim = hex(0xff8020); l.under = hex(0x303848);
      l.cape = CapeKind::CoatTails; l.cape_col = hex(0xff8020); l.headband = true; l.accent = hex(0xff8020);
      l.pants = hex(0x1e2e6a); l.belt = hex(0xf0c040); l.boots = hex(0xf0f0f0); l.earring = true;
      l.gloves_on = true; l.gloves = hex(0xf0f0f0); l.eye = hex(0x303060);
      break;
    case 10:  // Gota: tall spiky hair, sleeveless purple gi, short cape
      l.hair = hex(0x1a1a2a); l.hair_style = HairStyle::Spiky; l.spikes = 10; l.hair_size = 1.25; l.build = 1.1;
      l.top_style = TopStyle::Gi; l.top = hex(0x6a2aa0); l.under = hex(0x1a1a30); l.trim = hex(0xf0c040);
      l.pants = hex(0x2a1a40); l.belt = hex(0xf0c040); l.sash_ends = true; l.boots = hex(0xe0e0f0);
      l.cape = CapeKind::Cape; l.cape_col = hex(0xf0f0f0); l.wristbands = true; l.accent = hex(0xf0c040);
      l.eye = hex(0x402060);
      break;
    case 11:  // Natto: twin buns, mint wrap top with pink trim, white leggings
      l.hair = hex(0xe06a2a); l.hair_style = HairStyle::Buns; l.spikes = 5; l.build = 0.9; l.feminine = true;
      l.top_style = TopStyle::Kimono; l.top = hex(0x5ad6b0); l.trim = hex(0xff6aa0); l.under = hex(0xfff0f0);
      l.sleeves = true; l.pants = hex(0xf4f0ea); l.belt = hex(0xff6aa0); l.sash_ends = true;
      l.boots = hex(0x30303a); l.accent = hex(0xff6aa0); l.eye = hex(0x2a8a6a); l.skin = hex(0xf8d8bc);
      break;
    case 12:  // Sasako: high ponytail, white wrap top, indigo flared trousers
      l.hair = hex(0x141420); l.hair_style = HairStyle::Ponytail; l.spikes = 5; l.build = 0.95; l.feminine = true;
      l.top_style = TopStyle::Kimono; l.top = hex(0xf2f2f6); l.trim = hex(0x2a2a80); l.under = hex(0x2a2a80);
      l.sleeves = true; l.pants = hex(0x2a2a80); l.flare_pants = true; l.belt = hex(0xb02a2a);
      l.boots = hex(0x3a2a20); l.accent = hex(0xb02a2a); l.headband = true; l.eye = hex(0x2a2a50);
      break;
    case 13:  // Shinigami: pale, shaggy white hair, black robe, tattered cape, red eyes
      l.hair = hex(0xd8d8e0); l.hair_style = HairStyle::Shaggy; l.spikes = 9; l.hair_size = 1.1;
      l.top_style = TopStyle::Robe; l.top = hex(0x18161e); l.trim = hex(0x8a1a2a); l.under = hex(0x2a2a30);
      l.sleeves = l.long_sleeves = true; l.pants = hex(0x18161e); l.flare_pants = true;
      l.belt = hex(0xd8d8e0); l.boots = hex(0x101014); l.cape = CapeKind::Tattered; l.cape_col = hex(0x222028);
      l.skin = hex(0xe6e2ea); l.eye = hex(0xd01a2a); l.accent = hex(0x8a1a2a);
      break;
    default: break;
  }
  return l;
}

}  // namespace

ac::Color aura_colour(int number) { return fight::aura_colour(number); }

int hero_count() { return fight::kHeroCount; }

std::string hero_name(int n) {
  // Every hero's first form carries the hero's own name.
  const fight::HeroContent* h = content_of(n);
  return h ? h->forms[1].name_Shaiyan_Level : "";
}
int hero_max_level(int n) {
  const fight::HeroContent* h = content_of(n);
  return h ? h->max_level : 0;
}
int hero_min_level(int n) {
  const fight::HeroContent* h = content_of(n);
  return h ? h->first_level : 0;
}

int hero_form_colour(int n, int level) {
  const fight::HeroContent* h = content_of(n);
  if (!h) return 6;
  const std::vector<int>& colours = h->shaiyan_level_color;
  return colours[size_t(std::clamp(level, 0, int(colours.size()) - 1))];
}

std::optional<Look> hero_look(int n, int level) {
  if (!content_of(n) || level < 0 || level > hero_max_level(n)) return std::nullopt;
  int lv = std::max(1, level);  // the not-yet-owned look is the first form
  Look l = base_hero(n);
  int c = hero_form_colour(n, lv);
  l.aura = to_rgb(aura_colour(c));
  // Heroes with fewer forms climb the same seven-step ladder in bigger strides, so every hero's
  // top form is as grand as any other's and each step still adds something new.
  int top = hero_max_level(n);
  int t = top <= 1 ? 1 : 1 + int(std::lround(double(lv - 1) * 6.0 / double(top - 1)));
  l.level = t;
  if (t >= 2) {
    // Step 2: the hair takes the form's colour and grows; a thin rim of aura.
    l.hair = mix(l.hair, hair_for_aura(c), std::min(1.0, 0.85 + 0.05 * (t - 2)));
    l.hair_size *= std::array{1.0, 1.0, 1.12, 1.24, 1.42, 1.52, 1.62, 1.74}[size_t(t)];
    l.spikes += (t - 1) / 2 + 1;
    l.aura_strength = 0.25 + 0.75 * double(t - 1) / 6.0;
    if (l.hair_style == HairStyle::Crew) l.hair_style = HairStyle::Spiky;
  }
  if (t >= 3) {
    // Step 3: the hair stands up, the eyes light, the aura flares round the whole body.
    l.glow_eyes = true;
    l.eye = lighten(l.aura, 0.2);
    l.aura_flame = 0.4;
    if (l.hair_style == HairStyle::Bowl) l.hair_style = HairStyle::Spiky;
    if (l.hair_style == HairStyle::Long) l.hair_style = HairStyle::Shaggy;
  }
  if (t >= 4) {
    // Step 4: a long mane down the back, gold trim and arm bands, a bigger flame.
    l.trim = mix(l.trim, hex(0xffd860), 0.7);
    l.belt = mix(l.belt, hex(0xffd040), 0.5);
    l.armbands = true;
    l.wristbands = true;
    l.accent = mix(l.accent, l.aura, 0.5);
    l.aura_flame = 0.6;
  }
  if (t >= 5) {
    // Step 5: the outfit tears under the strain; lightning starts to run through the aura.
    l.torn = true;
    l.sleeves = l.long_sleeves = false;
    if (!l.shoulder_pads) l.shoulder_pads = (n % 2 == 0);
    l.aura_flame = 0.78;
    l.lightning = 2;
  }
  if (t >= 6) {
    // Step 6: the body swells with power and war paint shows; more lightning.
    l.markings = true;
    l.lightning = 4;
    l.aura_flame = 0.9;
  }
  if (t >= 7) {
    // Step 7: the fullest flame with a white-hot core and a storm of arcs.
    l.lightning = 6;
    l.aura_flame = 1.0;
  }
  // Brutes bulk up much more than the others as they rise.
  double swell = l.build >= 1.3 ? 0.05 : 0.025;
  l.build *= 1.0 + swell * (t - 1);
  return l;
}

std::vector<std::string> hero_looks() {
  std::vector<std::string> out;
  for (int n = 1; n <= hero_count(); ++n)
    for (int lv = hero_min_level(n); lv <= hero_max_level(n); ++lv)
      out.push_back(fight::hero_look_name(n - 1, lv));
  return out;
}

}  // namespace ac::present::art
