// The story opponents' looks, one for each of the 75 (content/opponents/story.json says which
// opponent wears which). Five meet the player in every ten levels and the fifth is the ten's
// boss; each stands on a build of its own — lean, heavy, small and quick, giant or a beast's
// hunch, as content/opponents/builds.json names it — and the later tens look plainly stronger:
// more glow, fiercer eyes, gold, and bosses that burn.
#include <algorithm>
#include <array>

#include "present/art/look.h"

namespace ac::present::art {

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

namespace {

// Colours: skin (or fur, shell, stone), cloth, legs, trim and the accent that is also the aura.
void colours(Look& l, unsigned skin, unsigned top, unsigned pants, unsigned trim, unsigned accent) {
  l.skin = hex(skin);
  l.top = hex(top);
  l.pants = hex(pants);
  l.trim = hex(trim);
  l.accent = hex(accent);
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
}

// A furred, shelled or scaled body wears its own hide on the legs, girt with a band of hide.
void bare_legs(Look& l) {
  l.pants = mul(l.skin, 0.9);
  l.boots = mul(l.skin, 0.7);
  l.belt = mul(l.skin, 0.55);
}

using Dress = void (*)(Look&);

// One line each, in story order (the fifth of every row of five is its ten's boss).
const std::array<Dress, 75> kStory = {{
    // Levels 1-10: street fighters and the first beasts.
    [](Look& l) {  // 01 Brute: a heavy brawler, bare-chested, taped fists
      l.species = Species::Brute;
      colours(l, 0xd8a070, 0x6a4a30, 0x4a4038, 0xc0b090, 0xd04030);
      l.top_style = TopStyle::Bare;
      l.hair_style = HairStyle::Mohawk;
      l.hair = hex(0x2a1a14);
      l.wristbands = true;
    },
    [](Look& l) {  // 02 Viper: a lean serpent on a long neck
      l.species = Species::Reptile;
      colours(l, 0x6ab04a, 0x2a4a22, 0x24361e, 0xe0d050, 0xe8e040);
      l.top_style = TopStyle::Vest;
      l.hair_style = HairStyle::Crest;
      l.hair = hex(0xe0d050);
      l.tail = true;
      l.neck = 0.07;
      l.head_forward = 0.02;
    },
    [](Look& l) {  // 03 Golem: walking rock, lava in its seams
      l.species = Species::Golem;
      colours(l, 0x9a8a78, 0x7a6a5a, 0x6a5a4a, 0x5a4a3a, 0xff8a30);
      bare_legs(l);
      l.top_style = TopStyle::Bare;
      l.hair_style = HairStyle::None;
      l.cracks = true;
      l.belly = 0.2;
    },
    [](Look& l) {  // 04 Raider: a quick bandit in goggles and a scarf
      l.head_scale = 1.05;
      colours(l, 0xe8b890, 0x8a5a2a, 0x4a4a3a, 0xd0a040, 0xd83a2a);
      l.top_style = TopStyle::Vest;
      l.hair_style = HairStyle::Shaggy;
      l.hair = hex(0x3a2418);
      l.goggles = true;
      l.cape = CapeKind::Scarf;
      l.wristbands = true;
    },
    [](Look& l) {  // 05 Warlord: armoured, bull-horned, bearded
      l.species = Species::Brute;
      colours(l, 0xc89070, 0x6a6a72, 0x3a3036, 0xd0a040, 0xe04020);
      l.top_style = TopStyle::Armor;
      l.horns = true;
      l.horn_style = HornStyle::Bull;
      l.hair_style = HairStyle::Topknot;
      l.hair = hex(0x2a1a14);
      l.beard = true;
      l.belly = 0.3;
      l.gloves_on = true;
    },
    // Levels 11-20.
    [](Look& l) {  // 06 Shade: a hooded shadow, tall and thin
      colours(l, 0x3a3450, 0x3a2a5a, 0x2a2040, 0x8a70c0, 0xb080ff);
      l.top_style = TopStyle::Robe;
      l.sleeves = l.long_sleeves = true;
      l.hair_style = HairStyle::Hood;
      l.hair = hex(0x3a2a5a);
      l.flare_pants = true;
      l.cape = CapeKind::Tattered;
      l.cape_col = hex(0x2a2040);
      l.glow_eyes = true;
    },
    [](Look& l) {  // 07 Tusk: a green bruiser with tusks and a gut
      l.species = Species::Brute;
      colours(l, 0x7aa060, 0x5a4030, 0x4a3a2a, 0xb08a50, 0xe0c040);
      l.top_style = TopStyle::Bare;
      l.tusks = true;
      l.hair_style = HairStyle::Topknot;
      l.hair = hex(0x1a1a14);
      l.belly = 0.9;
      l.wristbands = true;
    },
    [](Look& l) {  // 08 Hornet: small, striped, winged, clawed
      l.species = Species::Insect;
      colours(l, 0xe8c020, 0x2a2420, 0x2a2420, 0xe8c020, 0xffe040);
      bare_legs(l);
      l.pants = hex(0x2a2420);
      l.top_style = TopStyle::Armor;
      l.hair_style = HairStyle::None;
      l.horns = true;
      l.horn_style = HornStyle::Antennae;
      l.wings = Wings::Insect;
      l.wing_col = hex(0xd0e0f0);
      l.hands = Hands::Claws;
      l.feet = Feet::Talon;
    },
    [](Look& l) {  // 09 Colossus: a bronze giant
      l.species = Species::Brute;
      colours(l, 0xc08a50, 0x8a6a30, 0x5a4a2a, 0xe0b050, 0xffb040);
      l.top_style = TopStyle::Bare;
      l.hair_style = HairStyle::None;
      l.beard = true;
      l.hair = hex(0x3a2a1a);
      l.armbands = true;
      l.wristbands = true;
    },
    [](Look& l) {  // 10 Tyrant: a hulking reptile king with a spiked tail
      l.build = 1.45;
      l.species = Species::Reptile;
      colours(l, 0x4a8a3a, 0x8a2a20, 0x2a3a22, 0xe0b040, 0xff6020);
      bare_legs(l);
      l.top_style = TopStyle::Bare;
      l.hair_style = HairStyle::Crest;
      l.hair = hex(0xd04020);
      l.tail = true;
      l.tail_style = TailStyle::Spiked;
      l.back_spikes = true;
      l.hands = Hands::Claws;
      l.feet = Feet::Talon;
    },
    // Levels 21-30.
    [](Look& l) {  // 11 Jackal: a lean desert hound with a gold collar
      l.head_scale = 1.0;
      l.species = Species::Beast;
      colours(l, 0xc89a50, 0x2a3a6a, 0x2a2a40, 0xf0c040, 0x40a0ff);
      l.top_style = TopStyle::Tunic;
      l.fur = false;
      l.tail = true;
      l.tail_col = hex(0xa07a40);
      l.hands = Hands::Claws;
      l.feet = Feet::Talon;
      l.pants = hex(0xb08a48);
    },
    [](Look& l) {  // 12 Cinder: coal skin, hair of fire
      colours(l, 0x5a4a4a, 0x3a2a2a, 0x2a2024, 0xff8030, 0xff6a20);
      l.top_style = TopStyle::Bare;
      l.hair_style = HairStyle::Flame;
      l.hair = hex(0xff5a10);
      l.cracks = true;
      l.glow_eyes = true;
    },
    [](Look& l) {  // 13 Bulwark: a broad knight in steel
      l.belly = 0.1;
      l.species = Species::Knight;
      colours(l, 0xb8c0c8, 0x7a8aa0, 0x4a5a70, 0x3050c0, 0x60a0ff);
      l.top_style = TopStyle::Armor;
      l.sleeves = l.long_sleeves = true;
      l.gloves_on = true;
      l.gloves = mul(l.top, 0.9);
      l.boots = mul(l.top, 0.8);
      l.shoulder_pads = true;
      l.hair_style = HairStyle::None;
    },
    [](Look& l) {  // 14 Lancer: a tall plumed duellist
      l.species = Species::Knight;
      colours(l, 0xc8c0b0, 0xa08a60, 0x5a3a30, 0xe0c050, 0xff4040);
      l.top_style = TopStyle::Armor;
      l.sleeves = l.long_sleeves = true;
      l.gloves_on = true;
      l.gloves = mul(l.top, 0.9);
      l.boots = mul(l.top, 0.7);
      l.hair_style = HairStyle::Crest;
      l.hair = hex(0xe03030);
      l.hair_size = 1.3;
      l.cape = CapeKind::Scarf;
      l.hands = Hands::Blade;
    },
    [](Look& l) {  // 15 Overlord: a winged, ram-horned demon
      l.belly = 0;
      l.species = Species::Demon;
      colours(l, 0x8a3a5a, 0x2a1a3a, 0x201428, 0xd0a040, 0xc040ff);
      l.top_style = TopStyle::Armor;
      l.horns = true;
      l.horn_style = HornStyle::Ram;
      l.horn_size = 1.2;
      l.wings = Wings::Bat;
      l.wing_col = hex(0x4a1a40);
      l.tail = true;
      l.markings = true;
      l.hands = Hands::Claws;
    },
    // Levels 31-40.
    [](Look& l) {  // 16 Wisp: a small spirit crowned with blue fire
      l.head_scale = 1.22;
      colours(l, 0xd8e8f0, 0x4a8ab0, 0x2a4a6a, 0x80e0ff, 0x60d0ff);
      l.top_style = TopStyle::Robe;
      l.sleeves = l.long_sleeves = true;
      l.hair_style = HairStyle::Flame;
      l.hair = hex(0x2a90ff);
      l.flare_pants = true;
      l.glow_eyes = true;
    },
    [](Look& l) {  // 17 Rhino: grey hide, a horn on the snout, hooves
      l.species = Species::Beast;
      l.snout = Snout::Bull;
      colours(l, 0x8a8a90, 0x5a4a3a, 0x4a4a50, 0xc0a060, 0xf0a030);
      l.top_style = TopStyle::Bare;
      l.horns = true;
      l.horn_style = HornStyle::Rhino;
      l.horn_size = 1.2;
      l.feet = Feet::Hoof;
      bare_legs(l);
    },
    [](Look& l) {  // 18 Fang: a quick grey wolf with a ruff
      l.head_scale = 1.0;
      l.species = Species::Beast;
      colours(l, 0x8a96a8, 0x3a3a4a, 0x30303c, 0xc0c8d8, 0x80c0ff);
      l.hair = hex(0xd0d8e4);
      l.top_style = TopStyle::Bare;
      l.fur = true;
      l.tail = true;
      l.hands = Hands::Claws;
      l.feet = Feet::Talon;
      bare_legs(l);
    },
    [](Look& l) {  // 19 Titan: a bearded giant with war paint
      l.species = Species::Brute;
      colours(l, 0xd8a880, 0x6a2a2a, 0x3a2a2a, 0xe0c060, 0xff4030);
      l.top_style = TopStyle::Bare;
      l.hair_style = HairStyle::Mane;
      l.hair = hex(0xc04020);
      l.beard = true;
      l.markings = true;
      l.wristbands = true;
    },
    [](Look& l) {  // 20 Despot: a crowned alien tyrant in a cape
      l.build = 1.2;
      l.neck = 0.03;
      l.species = Species::Alien;
      colours(l, 0x9ad0a0, 0x3a2a6a, 0x2a1a4a, 0xf0c040, 0x60ff90);
      l.top_style = TopStyle::Armor;
      l.horns = true;
      l.horn_style = HornStyle::Crown;
      l.shoulder_pads = true;
      l.tail = true;
    },
    // Levels 41-50.
    [](Look& l) {  // 21 Mantis: tall, green, scythes for arms
      l.species = Species::Insect;
      colours(l, 0x7ac850, 0x4a8a30, 0x3a6a24, 0xd0f060, 0xe0ff60);
      bare_legs(l);
      l.top_style = TopStyle::Armor;
      l.hair_style = HairStyle::None;
      l.horns = true;
      l.horn_style = HornStyle::Antennae;
      l.hands = Hands::Blade;
      l.wings = Wings::Insect;
      l.wing_col = hex(0xc0f0a0);
      l.feet = Feet::Talon;
    },
    [](Look& l) {  // 22 Ember: a red imp with a burning crest
      l.species = Species::Demon;
      colours(l, 0xd04a3a, 0x3a1a1a, 0x2a1418, 0xffa040, 0xff8020);
      l.top_style = TopStyle::Vest;
      l.hair_style = HairStyle::Flame;
      l.hair = hex(0xff3a10);
      l.horns = true;
      l.tail = true;
      l.hands = Hands::Claws;
    },
    [](Look& l) {  // 23 Basalt: black stone, red-hot seams
      l.hunch = 0.5;
      l.species = Species::Golem;
      colours(l, 0x4a4650, 0x3a3640, 0x34303a, 0x5a5060, 0xff3020);
      bare_legs(l);
      l.top_style = TopStyle::Bare;
      l.hair_style = HairStyle::None;
      l.cracks = true;
      l.back_spikes = true;
    },
    [](Look& l) {  // 24 Reaver: a painted raider with spikes down his back
      l.species = Species::Brute;
      l.build = 1.25;
      colours(l, 0xb88a6a, 0x4a2020, 0x2a2024, 0xa0a0a0, 0xff3040);
      l.top_style = TopStyle::Bare;
      l.hair_style = HairStyle::Topknot;
      l.hair = hex(0x101014);
      l.markings = true;
      l.back_spikes = true;
      l.cape = CapeKind::Tattered;
      l.hands = Hands::Claws;
    },
    [](Look& l) {  // 25 Sovereign: a crowned knight in gold
      l.belly = 0.15;
      l.species = Species::Knight;
      colours(l, 0xe0d0a0, 0xd0a840, 0x6a4a20, 0xffffff, 0xffe060);
      l.top_style = TopStyle::Armor;
      l.sleeves = l.long_sleeves = true;
      l.gloves_on = true;
      l.gloves = mul(l.top, 0.9);
      l.boots = mul(l.top, 0.7);
      l.shoulder_pads = true;
      l.hair_style = HairStyle::None;
      l.horns = true;
      l.horn_style = HornStyle::Crown;
      l.cape = CapeKind::Cape;
      l.cape_col = hex(0xa01a2a);
    },
    // Levels 51-60.
    [](Look& l) {  // 26 Gale: a tall wind-walker, white hair streaming
      colours(l, 0xf0d8c0, 0x60b0c0, 0xe0e8f0, 0x2a6a8a, 0x80f0ff);
      l.top_style = TopStyle::Kimono;
      l.sleeves = true;
      l.hair_style = HairStyle::Swept;
      l.hair = hex(0xf0f4ff);
      l.hair_size = 1.3;
      l.cape = CapeKind::Scarf;
      l.cape_col = hex(0x40c0d0);
      l.flare_pants = true;
    },
    [](Look& l) {  // 27 Boar: a tusked beast with a bristling ruff
      l.build = 1.4;
      l.species = Species::Beast;
      l.snout = Snout::Boar;
      colours(l, 0x5a5058, 0x4a3a2a, 0x3a2a20, 0xb08a50, 0xff9040);
      l.hair = hex(0x2a2228);
      l.top_style = TopStyle::Bare;
      l.fur = true;
      l.back_spikes = true;
      l.feet = Feet::Hoof;
      bare_legs(l);
    },
    [](Look& l) {  // 28 Talon: a small raptor, orange and teal, all claws
      l.species = Species::Reptile;
      colours(l, 0xe08a30, 0x1a6a6a, 0x1a4a4a, 0x40e0d0, 0x40f0e0);
      bare_legs(l);
      l.top_style = TopStyle::Bare;
      l.hair_style = HairStyle::Crest;
      l.hair = hex(0x20c0c0);
      l.hair_size = 1.3;
      l.tail = true;
      l.head_forward = 0.02;
      l.hands = Hands::Claws;
      l.feet = Feet::Talon;
    },
    [](Look& l) {  // 29 Monolith: a towering slab of blue stone
      l.head_scale = 0.72;
      l.species = Species::Golem;
      colours(l, 0x6a7a8a, 0x5a6a7a, 0x4a5a6a, 0x3a4a5a, 0x40e0ff);
      bare_legs(l);
      l.top_style = TopStyle::Bare;
      l.hair_style = HairStyle::None;
      l.cracks = true;
      l.back_spikes = true;
    },
    [](Look& l) {  // 30 Conqueror: horned warlord in black and red
      l.belly = 0.1;
      l.species = Species::Brute;
      colours(l, 0xb07a60, 0x2a2a30, 0x1a1a20, 0xc02020, 0xff2a2a);
      l.top_style = TopStyle::Armor;
      l.horns = true;
      l.horn_style = HornStyle::Bull;
      l.horn_size = 1.4;
      l.hair_style = HairStyle::Mane;
      l.hair = hex(0x1a1014);
      l.shoulder_pads = true;
      l.gloves_on = true;
      l.cape = CapeKind::Cape;
    },
    // Levels 61-70.
    [](Look& l) {  // 31 Scorpion: amber shell, pincers, the sting held high
      l.build = 1.0;
      l.species = Species::Insect;
      colours(l, 0xd09030, 0x6a3a10, 0x5a3010, 0xffd060, 0xffa020);
      bare_legs(l);
      l.top_style = TopStyle::Armor;
      l.hair_style = HairStyle::None;
      l.tail = true;
      l.tail_style = TailStyle::Scorpion;
      l.tail_col = hex(0xc08028);
      l.hands = Hands::Claws;
      l.feet = Feet::Talon;
    },
    [](Look& l) {  // 32 Blaze: a burning strongman
      l.belly = 0.2;
      colours(l, 0xc86a3a, 0x8a2a10, 0x3a1a10, 0xffd040, 0xffc020);
      l.top_style = TopStyle::Bare;
      l.hair_style = HairStyle::Flame;
      l.hair = hex(0xffa010);
      l.hair_size = 1.3;
      l.cracks = true;
      l.wristbands = true;
    },
    [](Look& l) {  // 33 Granite: grey stone armoured in slabs
      l.belly = 0.0;
      l.hunch = 0.3;
      l.species = Species::Golem;
      colours(l, 0xa8a098, 0x6a7a5a, 0x7a7268, 0x4a5a3a, 0x60ff80);
      bare_legs(l);
      l.top_style = TopStyle::Armor;
      l.hair_style = HairStyle::None;
      l.shoulder_pads = true;
      l.cracks = true;
      l.horns = true;
      l.horn_style = HornStyle::Ram;
    },
    [](Look& l) {  // 34 Marauder: ram-horned, fur-cloaked, arm blades
      l.build = 1.3;
      l.species = Species::Brute;
      colours(l, 0xc09070, 0x4a3a2a, 0x3a3028, 0xb0b0b0, 0xff6030);
      l.hair = hex(0x6a5038);
      l.top_style = TopStyle::Bare;
      l.horns = true;
      l.horn_style = HornStyle::Ram;
      l.fur = true;
      l.hands = Hands::Blade;
      l.markings = true;
    },
    [](Look& l) {  // 35 Emperor: a tall robed alien with a crown and a long cape
      l.build = 0.95;
      l.species = Species::Alien;
      colours(l, 0xb0a0e0, 0x5a1a6a, 0x3a1040, 0xf0c040, 0xd060ff);
      l.top_style = TopStyle::Robe;
      l.sleeves = l.long_sleeves = true;
      l.flare_pants = true;
      l.horns = true;
      l.horn_style = HornStyle::Crown;
      l.horn_size = 1.3;
      l.shoulder_pads = true;
      l.cape = CapeKind::Cape;
      l.cape_col = hex(0xf0c040);
    },
    // Levels 71-80.
    [](Look& l) {  // 36 Phantom: a pale hood drifting in rags
      colours(l, 0x405060, 0xc8d8e0, 0x8a9aa8, 0x40a0a0, 0x60ffe0);
      l.top_style = TopStyle::Robe;
      l.sleeves = l.long_sleeves = true;
      l.hair_style = HairStyle::Hood;
      l.hair = hex(0xc8d8e0);
      l.flare_pants = true;
      l.cape = CapeKind::Tattered;
      l.cape_col = hex(0xa0b0c0);
      l.hands = Hands::Claws;
    },
    [](Look& l) {  // 37 Bison: a humped beast with a shaggy mane and horns
      l.build = 1.6;
      l.hunch = 1.0;
      l.species = Species::Beast;
      l.snout = Snout::Bull;
      colours(l, 0x6a4a34, 0x4a3020, 0x3a281c, 0xc0a070, 0xffb050);
      l.hair = hex(0x2a1a10);
      l.top_style = TopStyle::Bare;
      l.fur = true;
      l.horns = true;
      l.horn_style = HornStyle::Bull;
      l.horn_size = 0.8;
      l.feet = Feet::Hoof;
      bare_legs(l);
    },
    [](Look& l) {  // 38 Claw: a striped cat, quick, claws out
      l.head_scale = 1.0;
      l.species = Species::Beast;
      colours(l, 0xd04a28, 0x1a1a20, 0x2a2a30, 0xffffff, 0xffd040);
      l.hair = hex(0xfff0e0);
      l.top_style = TopStyle::Bare;
      l.markings = true;
      l.accent = hex(0x201010);
      l.tail = true;
      l.hands = Hands::Claws;
      l.feet = Feet::Talon;
      bare_legs(l);
    },
    [](Look& l) {  // 39 Juggernaut: a war machine, massive and plated
      l.head_scale = 0.78;
      l.species = Species::Android;
      colours(l, 0xa0a8b0, 0x505a68, 0x383e48, 0xffa020, 0xff8020);
      l.visor = true;
      l.top_style = TopStyle::Armor;
      l.sleeves = l.long_sleeves = true;
      l.gloves_on = true;
      l.gloves = hex(0x606a78);
      l.shoulder_pads = true;
      l.back_spikes = true;
    },
    [](Look& l) {  // 40 Dread: a black knight on bat wings
      l.belly = 0;
      l.species = Species::Knight;
      colours(l, 0x505058, 0x2a2a34, 0x1a1a22, 0xc02020, 0xff2030);
      l.top_style = TopStyle::Armor;
      l.sleeves = l.long_sleeves = true;
      l.gloves_on = true;
      l.gloves = mul(l.top, 0.9);
      l.boots = mul(l.top, 0.7);
      l.shoulder_pads = true;
      l.hair_style = HairStyle::None;
      l.horns = true;
      l.wings = Wings::Bat;
      l.wing_col = hex(0x3a1a22);
      l.cape = CapeKind::Tattered;
      l.cape_col = hex(0x2a1a1a);
    },
    // Levels 81-90.
    [](Look& l) {  // 41 Hydra: a sea serpent on a long neck, finned and spined
      l.build = 1.3;
      l.neck = 0.08;
      l.head_forward = 0.03;
      l.species = Species::Reptile;
      colours(l, 0x2a9a8a, 0x1a4a5a, 0x1a3a40, 0x60e0c0, 0x40ffd0);
      bare_legs(l);
      l.top_style = TopStyle::Bare;
      l.hair_style = HairStyle::Crest;
      l.hair = hex(0x60e0c0);
      l.back_spikes = true;
      l.tail = true;
      l.tail_style = TailStyle::Spiked;
      l.feet = Feet::Talon;
    },
    [](Look& l) {  // 42 Inferno: a horned demon ablaze
      l.belly = 0.0;
      l.species = Species::Demon;
      colours(l, 0x3a2020, 0x6a1010, 0x2a1010, 0xffc040, 0xff4010);
      l.top_style = TopStyle::Bare;
      l.hair_style = HairStyle::Flame;
      l.hair = hex(0xff4010);
      l.hair_size = 1.4;
      l.horns = true;
      l.horn_size = 1.3;
      l.cracks = true;
      l.tail = true;
      l.hands = Hands::Claws;
    },
    [](Look& l) {  // 43 Obsidian: black glass, violet light inside
      l.belly = 0.0;
      l.species = Species::Golem;
      colours(l, 0x2a2634, 0x201c2a, 0x1c1826, 0x4a3a6a, 0xb040ff);
      bare_legs(l);
      l.top_style = TopStyle::Bare;
      l.hair_style = HairStyle::None;
      l.cracks = true;
      l.back_spikes = true;
      l.hands = Hands::Blade;
    },
    [](Look& l) {  // 44 Ravager: a hunched hyena, spined and clawed
      l.species = Species::Beast;
      colours(l, 0xa08a60, 0x3a2a20, 0x2a2018, 0x808080, 0xff3020);
      l.hair = hex(0x2a1a10);
      l.top_style = TopStyle::Bare;
      l.markings = true;
      l.back_spikes = true;
      l.fur = true;
      l.hands = Hands::Claws;
      l.feet = Feet::Talon;
      l.tail = true;
      bare_legs(l);
    },
    [](Look& l) {  // 45 Monarch: the crowned queen of the swarm
      l.build = 1.0;
      l.species = Species::Insect;
      colours(l, 0x8a4ac0, 0x3a1a5a, 0x2a1040, 0xf0c040, 0xff60e0);
      bare_legs(l);
      l.top_style = TopStyle::Armor;
      l.hair_style = HairStyle::None;
      l.horns = true;
      l.horn_style = HornStyle::Crown;
      l.wings = Wings::Insect;
      l.wing_col = hex(0xf0a0ff);
      l.cape = CapeKind::Cape;
      l.cape_col = hex(0x5a1a6a);
      l.hands = Hands::Claws;
    },
    // Levels 91-100.
    [](Look& l) {  // 46 Specter: a skull in a green-lit hood
      l.skull = true;
      colours(l, 0xe0e0c8, 0x1a3a2a, 0x142a20, 0x40c060, 0x60ff80);
      l.top_style = TopStyle::Robe;
      l.sleeves = l.long_sleeves = true;
      l.hair_style = HairStyle::Hood;
      l.hair = hex(0x1a3a2a);
      l.flare_pants = true;
      l.cape = CapeKind::Tattered;
      l.cape_col = hex(0x143020);
      l.hands = Hands::Claws;
    },
    [](Look& l) {  // 47 Mammoth: shaggy, tusked, enormous
      l.hunch = 0.9;
      l.species = Species::Beast;
      l.snout = Snout::Boar;
      colours(l, 0x7a5a40, 0x5a3a28, 0x4a3020, 0xe0d0b0, 0xffe0a0);
      l.hair = hex(0x4a2a18);
      l.top_style = TopStyle::Bare;
      l.fur = true;
      l.feet = Feet::Hoof;
      bare_legs(l);
    },
    [](Look& l) {  // 48 Razor: a silver mantis-blade, small and sharp
      l.species = Species::Insect;
      colours(l, 0xb0b8c8, 0x4a5060, 0x3a4050, 0xffffff, 0x40f0ff);
      bare_legs(l);
      l.top_style = TopStyle::Armor;
      l.hair_style = HairStyle::None;
      l.back_spikes = true;
      l.hands = Hands::Blade;
      l.feet = Feet::Talon;
      l.horns = true;
      l.horn_style = HornStyle::Antennae;
    },
    [](Look& l) {  // 49 Leviathan: a deep-sea giant, finned and spiked
      l.species = Species::Reptile;
      colours(l, 0x2a5a9a, 0x1a2a5a, 0x14203a, 0x60c0ff, 0x40a0ff);
      bare_legs(l);
      l.top_style = TopStyle::Bare;
      l.hair_style = HairStyle::Crest;
      l.hair = hex(0x80e0ff);
      l.back_spikes = true;
      l.tail = true;
      l.tail_style = TailStyle::Spiked;
      l.hands = Hands::Claws;
      l.feet = Feet::Talon;
    },
    [](Look& l) {  // 50 Oblivion: a void demon, winged and ram-horned
      l.belly = 0;
      l.species = Species::Demon;
      colours(l, 0x2a2040, 0x0e0a1a, 0x0a0814, 0x8040ff, 0x9050ff);
      l.top_style = TopStyle::Armor;
      l.horns = true;
      l.horn_style = HornStyle::Ram;
      l.horn_size = 1.4;
      l.wings = Wings::Bat;
      l.wing_col = hex(0x241838);
      l.cape = CapeKind::Tattered;
      l.cape_col = hex(0x1a1030);
      l.markings = true;
      l.hands = Hands::Claws;
    },
    // Levels 101-110.
    [](Look& l) {  // 51 Wyvern: a lean dragon on bat wings
      l.build = 0.95;
      l.neck = 0.06;
      l.head_forward = 0.02;
      l.species = Species::Reptile;
      colours(l, 0xa03a2a, 0x5a1a14, 0x3a1410, 0xf0c040, 0xffa030);
      bare_legs(l);
      l.top_style = TopStyle::Bare;
      l.hair_style = HairStyle::None;
      l.horns = true;
      l.wings = Wings::Bat;
      l.wing_col = hex(0x8a2a20);
      l.tail = true;
      l.tail_style = TailStyle::Spiked;
      l.feet = Feet::Talon;
      l.hands = Hands::Claws;
    },
    [](Look& l) {  // 52 Pyre: a skull with hair of fire
      l.skull = true;
      colours(l, 0xe8e0c8, 0x2a1a14, 0x1a1410, 0xff8030, 0xff7020);
      l.top_style = TopStyle::Armor;
      l.hair_style = HairStyle::Flame;
      l.hair = hex(0xff5010);
      l.hair_size = 1.4;
      l.shoulder_pads = true;
      l.cape = CapeKind::Tattered;
      l.cape_col = hex(0x3a1a10);
    },
    [](Look& l) {  // 53 Ironhide: a rhino in iron plate
      l.species = Species::Beast;
      l.snout = Snout::Bull;
      colours(l, 0x70707a, 0x5a606a, 0x40444c, 0xd0d0d8, 0xffd040);
      l.top_style = TopStyle::Armor;
      l.horns = true;
      l.horn_style = HornStyle::Rhino;
      l.horn_size = 1.3;
      l.shoulder_pads = true;
      l.back_spikes = true;
      l.feet = Feet::Hoof;
      l.gloves_on = true;
      l.gloves = hex(0x5a606a);
    },
    [](Look& l) {  // 54 Slayer: a tall swordsman with blades on both arms
      l.build = 0.9;
      colours(l, 0xe8c0a0, 0x1a1a24, 0x14141c, 0xc02030, 0xff2040);
      l.top_style = TopStyle::Suit;
      l.sleeves = l.long_sleeves = true;
      l.hair_style = HairStyle::Swept;
      l.hair = hex(0xf0f0f0);
      l.hair_size = 1.2;
      l.cape = CapeKind::Scarf;
      l.cape_col = hex(0xc02030);
      l.hands = Hands::Blade;
    },
    [](Look& l) {  // 55 Harbinger: a winged skull in a black hood
      l.build = 1.0;
      l.skull = true;
      colours(l, 0xd8d4c0, 0x1a1420, 0x120e18, 0x8a2a2a, 0xff3030);
      l.top_style = TopStyle::Robe;
      l.sleeves = l.long_sleeves = true;
      l.hair_style = HairStyle::Hood;
      l.hair = hex(0x1a1420);
      l.flare_pants = true;
      l.cape = CapeKind::Tattered;
      l.cape_col = hex(0x2a1a24);
      l.hands = Hands::Claws;
    },
    // Levels 111-120.
    [](Look& l) {  // 56 Wraith: a blue-black hood on long claws
      l.neck = 0.07;
      colours(l, 0x202a40, 0x1a2a4a, 0x101a30, 0x4070ff, 0x5080ff);
      l.top_style = TopStyle::Robe;
      l.sleeves = l.long_sleeves = true;
      l.hair_style = HairStyle::Hood;
      l.hair = hex(0x1a2a4a);
      l.flare_pants = true;
      l.cape = CapeKind::Tattered;
      l.cape_col = hex(0x101a30);
      l.hands = Hands::Claws;
      l.glow_eyes = true;
    },
    [](Look& l) {  // 57 Behemoth: a ram-horned mountain of a beast
      l.hunch = 1.0;
      l.head_forward = 0.03;
      l.species = Species::Beast;
      l.snout = Snout::Bull;
      colours(l, 0x5a4a5a, 0x3a2a3a, 0x2a202a, 0xc0a080, 0xff5030);
      l.hair = hex(0x2a1a24);
      l.top_style = TopStyle::Bare;
      l.fur = true;
      l.horns = true;
      l.horn_style = HornStyle::Ram;
      l.horn_size = 1.3;
      l.feet = Feet::Hoof;
      bare_legs(l);
    },
    [](Look& l) {  // 58 Stinger: red and black, winged, the sting raised
      l.species = Species::Insect;
      colours(l, 0xc02020, 0x1a1014, 0x1a1014, 0xff4040, 0xff3030);
      bare_legs(l);
      l.pants = hex(0x1a1014);
      l.top_style = TopStyle::Armor;
      l.hair_style = HairStyle::None;
      l.tail = true;
      l.tail_style = TailStyle::Scorpion;
      l.tail_col = hex(0x2a1418);
      l.wings = Wings::Insect;
      l.wing_col = hex(0xf0c0c0);
      l.horns = true;
      l.horn_style = HornStyle::Antennae;
      l.feet = Feet::Talon;
    },
    [](Look& l) {  // 59 Goliath: a giant in chains and plate
      l.head_scale = 0.74;
      l.species = Species::Brute;
      colours(l, 0xc89878, 0x5a5a62, 0x3a3a42, 0xd0a040, 0xffa040);
      l.top_style = TopStyle::Armor;
      l.hair_style = HairStyle::None;
      l.beard = true;
      l.hair = hex(0x8a8a8a);
      l.shoulder_pads = true;
      l.gloves_on = true;
      l.gloves = hex(0x5a5a62);
      l.tusks = true;
    },
    [](Look& l) {  // 60 Cataclysm: a burning giant on wings of fire
      l.hunch = 0.5;
      l.species = Species::Demon;
      colours(l, 0x5a2a20, 0x2a1010, 0x1a0a0a, 0xffc040, 0xff5010);
      l.top_style = TopStyle::Bare;
      l.hair_style = HairStyle::Flame;
      l.hair = hex(0xff4010);
      l.hair_size = 1.5;
      l.horns = true;
      l.horn_style = HornStyle::Bull;
      l.horn_size = 1.3;
      l.cracks = true;
      l.wings = Wings::Bat;
      l.wing_col = hex(0x6a1a10);
      l.hands = Hands::Claws;
    },
    // Levels 121-130.
    [](Look& l) {  // 61 Chimera: a maned lion with ram's horns, wings and a sting
      l.build = 1.4;
      l.species = Species::Beast;
      colours(l, 0xd0a050, 0x6a4a20, 0x5a3a18, 0xf0d080, 0xffb030);
      l.hair = hex(0x8a4a18);
      l.top_style = TopStyle::Bare;
      l.fur = true;
      l.horns = true;
      l.horn_style = HornStyle::Ram;
      l.wings = Wings::Bat;
      l.wing_col = hex(0x8a6a40);
      l.tail = true;
      l.tail_style = TailStyle::Scorpion;
      l.tail_col = hex(0x6a5a2a);
      l.hands = Hands::Claws;
      l.feet = Feet::Talon;
      bare_legs(l);
    },
    [](Look& l) {  // 62 Nova: a star-bright alien, white fire for hair
      l.build = 1.0;
      l.species = Species::Alien;
      colours(l, 0xe0e8ff, 0x2a3a8a, 0x1a2a6a, 0xffffff, 0x80b0ff);
      l.top_style = TopStyle::Suit;
      l.sleeves = l.long_sleeves = true;
      l.hair_style = HairStyle::Flame;
      l.hair = hex(0x6090ff);
      l.hair_size = 1.3;
      l.cracks = true;
      l.tail = true;
    },
    [](Look& l) {  // 63 Adamant: a knight of crystal
      l.belly = 0;
      l.hunch = 0.3;
      l.species = Species::Knight;
      colours(l, 0xc0f0f0, 0x70c0d0, 0x3a7a90, 0xffffff, 0x60ffff);
      l.top_style = TopStyle::Armor;
      l.sleeves = l.long_sleeves = true;
      l.gloves_on = true;
      l.gloves = mul(l.top, 0.9);
      l.boots = mul(l.top, 0.7);
      l.shoulder_pads = true;
      l.back_spikes = true;
      l.hair_style = HairStyle::Crest;
      l.hair = hex(0xa0ffff);
    },
    [](Look& l) {  // 64 Executioner: a hooded giant with a blade for an arm
      l.head_scale = 0.8;
      l.species = Species::Brute;
      colours(l, 0xb08070, 0x2a2a2a, 0x1a1a1a, 0x8a8a8a, 0xff2020);
      l.top_style = TopStyle::Bare;
      l.hair_style = HairStyle::Hood;
      l.hair = hex(0x1a1a1a);
      l.hands = Hands::Blade;
      l.gloves_on = true;
      l.gloves = hex(0x3a3a3a);
      l.glow_eyes = true;
    },
    [](Look& l) {  // 65 Eclipse: a tall crowned sorcerer in black and gold, white hair streaming
      l.build = 1.05;
      l.species = Species::Demon;
      colours(l, 0x6a5a7a, 0x14101a, 0x0e0a12, 0xf0c040, 0xffd040);
      l.top_style = TopStyle::Robe;
      l.sleeves = l.long_sleeves = true;
      l.flare_pants = true;
      l.hair_style = HairStyle::Long;
      l.hair = hex(0xf0f0f8);
      l.hair_size = 1.2;
      l.horns = true;
      l.horn_style = HornStyle::Crown;
      l.horn_size = 1.3;
      l.cape = CapeKind::Cape;
      l.cape_col = hex(0xf0c040);
      l.hands = Hands::Claws;
    },
    // Levels 131-140.
    [](Look& l) {  // 66 Revenant: a dead knight risen, skull-faced, white-haired
      l.build = 1.15;
      l.skull = true;
      colours(l, 0xe0dcc8, 0x4a5060, 0x2a3040, 0x60ffa0, 0x60ffa0);
      l.top_style = TopStyle::Armor;
      l.sleeves = l.long_sleeves = true;
      l.gloves_on = true;
      l.gloves = hex(0x4a5060);
      l.hair_style = HairStyle::Shaggy;
      l.hair = hex(0xe8f0f0);
      l.shoulder_pads = true;
      l.cape = CapeKind::Tattered;
      l.cape_col = hex(0x2a3040);
    },
    [](Look& l) {  // 67 Minotaur: the bull-headed giant
      l.head_scale = 0.85;
      l.species = Species::Beast;
      l.snout = Snout::Bull;
      colours(l, 0x6a3a2a, 0x6a6a70, 0x3a2a24, 0xd0a040, 0xff4020);
      l.hair = hex(0x2a1410);
      l.top_style = TopStyle::Bare;
      l.horns = true;
      l.horn_style = HornStyle::Bull;
      l.horn_size = 1.5;
      l.fur = true;
      l.feet = Feet::Hoof;
      l.armbands = true;
      l.wristbands = true;
    },
    [](Look& l) {  // 68 Saber: a saber-toothed cat, quick and pale
      l.head_scale = 1.05;
      l.species = Species::Beast;
      colours(l, 0xe0d0b0, 0x3a4a5a, 0x2a3a4a, 0x80e0ff, 0x80e0ff);
      l.hair = hex(0xf0f0f0);
      l.top_style = TopStyle::Bare;
      l.markings = true;
      l.fur = true;
      l.tail = true;
      l.hands = Hands::Claws;
      l.feet = Feet::Talon;
      bare_legs(l);
    },
    [](Look& l) {  // 69 Gargantua: a giant whose skin splits with light
      l.build = 1.95;
      l.head_scale = 0.72;
      l.hunch = 0.8;
      l.species = Species::Brute;
      colours(l, 0x9a7a9a, 0x3a2a4a, 0x2a1a3a, 0xe0c0ff, 0xff60ff);
      l.top_style = TopStyle::Bare;
      l.hair_style = HairStyle::None;
      l.cracks = true;
      l.back_spikes = true;
      l.tusks = true;
      l.hands = Hands::Claws;
    },
    [](Look& l) {  // 70 Apex: the hunter above all: horns, wings, spiked tail
      l.build = 1.45;
      l.species = Species::Beast;
      colours(l, 0x3a3a4a, 0x1a1a2a, 0x14141e, 0xe0e0ff, 0x40c0ff);
      l.hair = hex(0x101018);
      l.top_style = TopStyle::Bare;
      l.fur = true;
      l.horns = true;
      l.horn_style = HornStyle::Ram;
      l.horn_size = 1.3;
      l.tail = true;
      l.tail_style = TailStyle::Spiked;
      l.back_spikes = true;
      l.hands = Hands::Claws;
      l.feet = Feet::Talon;
      bare_legs(l);
    },
    // Levels 141-150.
    [](Look& l) {  // 71 Basilisk: the crowned serpent king
      l.build = 1.2;
      l.neck = 0.06;
      l.head_forward = 0.025;
      l.species = Species::Reptile;
      colours(l, 0x5a8a2a, 0x2a3a14, 0x1a2a10, 0xf0c040, 0xc0ff40);
      bare_legs(l);
      l.top_style = TopStyle::Bare;
      l.horns = true;
      l.horn_style = HornStyle::Crown;
      l.hair_style = HairStyle::None;
      l.back_spikes = true;
      l.tail = true;
      l.tail_style = TailStyle::Spiked;
      l.hands = Hands::Claws;
      l.feet = Feet::Talon;
    },
    [](Look& l) {  // 72 Solar: a golden champion, hair of sunfire
      colours(l, 0xf0c090, 0xf0c040, 0xe0e0e0, 0xffffff, 0xffe040);
      l.top_style = TopStyle::Armor;
      l.hair_style = HairStyle::Flame;
      l.hair = hex(0xffc010);
      l.hair_size = 1.5;
      l.shoulder_pads = true;
      l.cape = CapeKind::Cape;
      l.cape_col = hex(0xffffff);
      l.gloves_on = true;
    },
    [](Look& l) {  // 73 Bastion: a walking fortress in white and gold
      l.head_scale = 0.78;
      l.species = Species::Knight;
      colours(l, 0xf0f0f0, 0xe8e8f0, 0x8a8aa0, 0xf0c040, 0xffe080);
      l.top_style = TopStyle::Armor;
      l.sleeves = l.long_sleeves = true;
      l.gloves_on = true;
      l.gloves = mul(l.top, 0.9);
      l.boots = mul(l.top, 0.75);
      l.shoulder_pads = true;
      l.hair_style = HairStyle::Crest;
      l.hair = hex(0xf0c040);
    },
    [](Look& l) {  // 74 Annihilator: the last machine, bladed and spined
      l.belly = 0;
      l.build = 1.6;
      l.species = Species::Android;
      colours(l, 0x30303a, 0x1a1a22, 0x14141a, 0xff2020, 0xff1010);
      l.visor = true;
      l.top_style = TopStyle::Armor;
      l.sleeves = l.long_sleeves = true;
      l.shoulder_pads = true;
      l.back_spikes = true;
      l.hands = Hands::Blade;
    },
    [](Look& l) {  // 75 Zenith: crowned in gold on wings of light
      l.build = 1.25;
      l.neck = 0.02;
      colours(l, 0xf4e0d0, 0xfaf4ff, 0x4a3a9a, 0xf0c040, 0xffd040);
      l.top_style = TopStyle::Armor;
      l.hair_style = HairStyle::Long;
      l.hair = hex(0xfff0c0);
      l.horns = true;
      l.horn_style = HornStyle::Crown;
      l.horn_size = 1.3;
      l.wings = Wings::Insect;
      l.wing_col = hex(0xfff0a0);
      l.cape = CapeKind::Cape;
      l.cape_col = hex(0xf0c040);
      l.shoulder_pads = true;
    },
}};

}  // namespace

int story_look_count() { return int(kStory.size()); }

std::optional<Look> story_look(int i, fight::Build build) {
  if (i < 0 || i >= story_look_count()) return std::nullopt;
  Look l;
  l.seed = unsigned(i + 1) * 7349u + 17u;
  l.hair_style = HairStyle::None;
  shape(l, build);
  kStory[size_t(i)](l);
  // The ladder: each ten looks stronger than the one before, and its boss most of all.
  const int ten = i / 5;
  const bool boss = i % 5 == 4;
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

}  // namespace ac::present::art
