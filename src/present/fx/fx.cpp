/*
 * Turns an effect name and a time into a list of coloured sprite quads, keeping no animation state
 * between calls: every picture is computed afresh from its inputs. Looks are data, an Effect being
 * a list of Layers, held in hit, aura and skill tables that are built on first use. effect_quads
 * finds a look, wraps or ends its time and lets emit append the quads layer by layer.
 * particle_quads does the same for a particle system, with times measured as fractions of its
 * duration and an optional material swapped in. All randomness is hashed from names, layer numbers
 * and item numbers, so equal input gives equal quads.
 */
#include "present/fx/fx.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <set>

#include "platform/log.h"

namespace ac::present::fx {
namespace {

constexpr float kDeg = 3.14159265f / 180.f;

// Colours the effect names speak of.
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kBlood{0.8f, 0.04f, 0.06f, 1};
constexpr Color kRed{1, 0.22f, 0.12f, 1};
constexpr Color kFire{1, 0.55f, 0.15f, 1};
constexpr Color kYellow{1, 0.88f, 0.25f, 1};
constexpr Color kIce{0.6f, 0.9f, 1, 1};
constexpr Color kElectric{0.55f, 0.72f, 1, 1};
constexpr Color kPurple{0.72f, 0.35f, 1, 1};
constexpr Color kPink{1, 0.42f, 0.78f, 1};
constexpr Color kGreen{0.35f, 1, 0.4f, 1};
constexpr Color kBlue1{0.25f, 0.5f, 1, 1};
constexpr Color kBlue2{0.2f, 0.9f, 1, 1};
constexpr Color kSmoke{0.45f, 0.42f, 0.4f, 1};
constexpr Color kGold{1, 0.8f, 0.35f, 1};

enum class Tone { Own, Base, Light };  // the layer's own colour, the effect's colour, or it paled
// Radial turns a quad to its emission angle, Random gives it a hashed angle plus the layer's spin,
// and Fixed uses the layer's angle field as it stands.
enum class Orient { Radial, Random, Fixed };
// Random picks an angle anywhere in the arc, while Even gives each item its own slot with a small
// wobble. Line ignores the arc for placement and sets the items in a row along +x, which gives
// rad0 and rad1 a different meaning.
enum class Spread { Random, Even, Line };

// One group of similar quads: sparks flying out, puffs of smoke, a single flash...
struct Layer {
  // Held as a bare pointer, so it must point at a string that outlives the effect tables; the
  // looks here pass literals. The tables fill Layers with designated initializers, which have to
  // follow the declaration order, so moving a field breaks the initializers that name it.
  const char* sprite = "fx/glow";
  int count = 1;
  // A loop ignores t0 and stagger and uses dur as the length of one pass, so a loop's period
  // should be a whole multiple of dur if it is to join without a seam. dur must be above zero
  // because emit divides by it.
  float t0 = 0, dur = 0.3f;     // one-shot: when it starts and how long each item lives
  float stagger = 0;            // extra delay per item (one-shot)
  // If rad0 is larger than rad1 the items fly inward. With Spread::Line, rad0 is instead the step
  // between neighbours and rad1 the full height of their vertical scatter.
  float rad0 = 0, rad1 = 0;     // distance from the centre at birth and at death
  float sz0 = 1, sz1 = 1;       // width at birth and death
  float aspect = 1;             // height = width * aspect
  Color color = kWhite;
  Tone tone = Tone::Base;
  // Scaled by 1.6 and clamped to 1 in emit, so values near 1 hold a flat, fully opaque stretch
  // before the fade, while low values only ever fade.
  float alpha = 1;
  bool additive = true;
  Orient orient = Orient::Radial;
  float angle = 0;              // Fixed orientation, degrees
  // Angle 0 points along +x and 90 points up. Equal ends send every item the same way: 180 to 180
  // streams them all toward -x.
  float arc0 = 0, arc1 = 360;   // emission arc, degrees
  Spread spread = Spread::Random;
  float ox = 0, oy = 0;         // centre offset
  // box_w has no effect with Spread::Line, which works out x from the step instead.
  float box_w = 0, box_h = 0;   // items start anywhere in this box around the centre
  float rise = 0;               // drift up over the life (negative falls)
  // Squeezes only the positions around the centre, not the sprites. A single flattened sprite
  // needs aspect, which is how ring_l makes a ring lie on the ground.
  float yscale = 1;             // flattens the emission (rings on the ground)
  // Also pulls the radius in and, for one-shots without stagger, delays the start. Use 0 where
  // quads must keep an exact size and stay in step with each other.
  float jitter = 0.3f;          // random spread of sizes and lives
  float spin = 0;               // degrees over the life (Random orientation)
  float flicker = 0;            // random brightness change per frame-sized step
  bool behind = false;          // drawn behind the character it surrounds
};

// Filled by position in one_shot, looping and particle_quads, so the order of the fields matters.
// A loop's length has to be above zero, because effect_quads takes the time modulo it.
struct Effect {
  std::vector<Layer> layers;
  Color color = kWhite;
  bool loop = false;
  float length = 0;  // computed for one-shots; the period for loops
};

// 32-bit FNV-1a. Reading the bytes as unsigned char keeps the result the same whether plain char
// is signed or not, so seeds agree across platforms.
uint32_t hash_str(const std::string& s, uint32_t h = 2166136261u) {
  for (unsigned char c : s) h = (h ^ c) * 16777619u;
  return h;
}
// Folds b into a, then scrambles the bits so that neighbouring inputs such as item 3 and item 4
// give unrelated results. The two arguments are not interchangeable.
uint32_t mix(uint32_t a, uint32_t b) {
  uint32_t h = a ^ (b + 0x9e3779b9u + (a << 6) + (a >> 2));
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  h *= 0x846ca68bu;
  h ^= h >> 16;
  return h;
}
// A deterministic value in [0, 1) for (seed, item, which).
float rnd(uint32_t seed, int item, int which) {
  // Dropping 8 bits leaves a 24-bit number, which a float holds exactly. A full 32-bit value could
  // round up and make the quotient reach 1.
  return float(mix(mix(seed, uint32_t(item)), uint32_t(which)) >> 8) / float(1u << 24);
}

float lerp(float a, float b, float x) { return a + (b - a) * x; }
// Fast at first, then slowing: half way through the life, u = 0.5 gives 0.75 of the distance.
float ease_out(float u) { return 1.f - (1.f - u) * (1.f - u); }

Color light(Color c) { return {lerp(c.r, 1, 0.6f), lerp(c.g, 1, 0.6f), lerp(c.b, 1, 0.6f), c.a}; }
Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

float one_shot_length(const Effect& e) {
  float len = 0;
  for (const Layer& l : e.layers) len = std::max(len, l.t0 + l.stagger * float(l.count - 1) + l.dur);
  return len;
}

// Emits the quads of one layer at time t (seconds into the effect).
void emit(const Layer& L, const Effect& e, uint32_t seed, float t, Color tint, float size,
          std::vector<Quad>& out) {
  // The tint is multiplied in after the tone is chosen, so it also colours layers with Tone::Own,
  // and Tone::Light pales the effect's colour but not the tint.
  Color base = L.tone == Tone::Own ? L.color : L.tone == Tone::Base ? e.color : light(e.color);
  Color col = times(base, tint);
  // How many passes of this layer fit in one loop period. With a period of 0.6 and a dur of 0.2
  // there are 3, and the fourth pass reuses the randomness of the first.
  int cycles = e.loop ? std::max(1, int(std::lround(e.length / L.dur))) : 1;
  for (int i = 0; i < L.count; ++i) {
    float u;
    uint32_t s = seed;
    if (e.loop) {
      // Items are spread over the life so the loop is steady; each cycle of an item gets its own
      // randomness, repeating after the loop period so the loop has no seam.
      float phase = (float(i) + 0.5f * rnd(seed, i, 99)) / float(L.count);
      // The whole part counts the passes this item has finished and the rest is its age from 0 to
      // 1. Because of the phase, items are already at different ages at t = 0, so a loop starts
      // full instead of building up.
      float x = t / L.dur + phase;
      float c = std::floor(x);
      u = x - c;
      // When the time wraps from the period back to 0, c drops by the number of cycles if dur
      // divides the period evenly. The modulo then gives the same seed on both sides of the wrap,
      // and the item does not jump.
      s = mix(seed, uint32_t(int(c) % cycles + 1000));
    } else {
      // Jitter only shortens a life: at 0.3 an item lasts between 85% and 100% of dur.
      float life = L.dur * (1.f - L.jitter * 0.5f * rnd(seed, i, 1));
      // Staggered items start strictly in turn. The others get a small random delay instead, at
      // most 0.0135 seconds for a jitter of 0.3 and a dur of 0.3, so a burst does not move as one
      // piece.
      float start = L.t0 + L.stagger * float(i) + (L.stagger == 0 ? L.jitter * 0.15f * L.dur * rnd(seed, i, 2) : 0);
      u = (t - start) / life;
      // Skips items not yet born and those already dead, which leaves u in [0, 1) for everything
      // below.
      if (u < 0 || u >= 1) continue;
    }
    float a_deg;
    // Even cuts the arc into count slots and keeps each item within a fifth of a slot of its
    // slot's middle. With 10 sparks over 360 degrees that is every 36 degrees, give or take 7.2.
    if (L.spread == Spread::Even)
      a_deg = lerp(L.arc0, L.arc1, (float(i) + 0.5f + 0.4f * (rnd(s, i, 3) - 0.5f)) / float(L.count));
    else
      a_deg = lerp(L.arc0, L.arc1, rnd(s, i, 3));
    float a = a_deg * kDeg;
    // Jitter only pulls items inward, so rad0 and rad1 are outer limits of the distance, not
    // averages.
    float r = lerp(L.rad0, L.rad1, ease_out(u)) * (1.f - L.jitter * rnd(s, i, 4));
    float x = L.ox + L.box_w * (rnd(s, i, 5) - 0.5f);
    float y = L.oy + L.box_h * (rnd(s, i, 6) - 0.5f) + L.rise * u;
    // Items sit half a step in from the centre offset: a step of 4 puts them at x = 2, 6, 10 and
    // so on. The radius r is not used here, so a row does not spread out with age.
    if (L.spread == Spread::Line) {
      x = L.ox + L.rad0 * (float(i) + 0.5f);
      y += L.rad1 * (rnd(s, i, 4) - 0.5f);
    } else {
      x += std::cos(a) * r;
      y += std::sin(a) * r * L.yscale;
    }
    float w = lerp(L.sz0, L.sz1, u) * (1.f + L.jitter * (rnd(s, i, 7) - 0.5f));
    // The last number given to rnd names the property being drawn, such as 7 for size and 8 for
    // rotation. Sharing a number between two properties would tie them together, and changing one
    // alters the look of every effect that uses it.
    float rot = L.orient == Orient::Radial ? a_deg
                : L.orient == Orient::Fixed ? L.angle
                                            : rnd(s, i, 8) * 360.f + L.spin * u;
    // Fades in over the first tenth of the life and then out in a straight line to nothing, so a
    // quad neither pops in nor vanishes abruptly.
    float env = std::min(1.f, u / 0.1f) * (1.f - u);
    // The brightness is drawn anew 30 times per unit of t, which is a second for named effects but
    // a share of the duration for particle looks. Multiplying the item number by 131 keeps
    // neighbouring items from running through the same values one step apart.
    if (L.flicker > 0) env *= 1.f - L.flicker * rnd(s, i * 131 + int(t * 30.f), 9);
    Quad q;
    q.sprite = L.sprite;
    q.x = x * size;
    q.y = y * size;
    q.w = w * size;
    q.h = w * L.aspect * size;
    q.rotation_deg = rot;
    q.color = col;
    // The 1.6 lifts the fade above the clamp for a while: with alpha and tint alpha at 1 and no
    // flicker, a quad stays fully opaque until u reaches 0.375, then fades.
    q.color.a = std::clamp(col.a * L.alpha * env * 1.6f, 0.f, 1.f);
    q.additive = L.additive;
    q.behind = L.behind;
    // Quads too faint to see are dropped, as are those with no width, so a layer can add fewer
    // quads than its count.
    if (q.color.a <= 0.003f || q.w <= 0) continue;
    out.push_back(std::move(q));
  }
}

// --- building blocks ----------------------------------------------------------------------------

Layer flash_l(float sz, float dur = 0.16f, Tone tone = Tone::Light) {
  // sz is the final width; the flash opens from half of it. The layer's own colour is left at
  // white, so passing Tone::Own gives a white flash whatever the effect's colour.
  return {.sprite = "fx/flash", .dur = dur, .sz0 = sz * 0.5f, .sz1 = sz, .tone = tone, .orient = Orient::Random, .jitter = 0.1f};
}
Layer glow_l(float sz0, float sz1, float dur, Tone tone = Tone::Base, float alpha = 0.8f) {
  // With no jitter and no radius the glow stays on the centre at exactly the given size. In a
  // loop, equal sizes keep it from swelling, though it still fades in and out once per dur.
  return {.sprite = "fx/glow", .dur = dur, .sz0 = sz0, .sz1 = sz1, .tone = tone, .alpha = alpha, .orient = Orient::Fixed, .jitter = 0};
}
Layer ring_l(float sz0, float sz1, float dur, float t0 = 0, Tone tone = Tone::Light, float yscale = 1) {
  // yscale goes into aspect and squashes the sprite itself: 0.3 makes a ring seen lying on the
  // ground, and the 1.3 in "11_Hit_Block" one taller than wide. A sz0 above sz1 makes the ring
  // close in, as "12_Tele" does.
  return {.sprite = "fx/ring", .t0 = t0, .dur = dur, .sz0 = sz0, .sz1 = sz1, .aspect = yscale, .tone = tone, .orient = Orient::Fixed, .jitter = 0};
}
Layer sparks_l(int n, float reach, float dur, float len = 0.9f, Tone tone = Tone::Light) {
  return {.sprite = "fx/spark", .count = n, .dur = dur, .rad0 = 0.2f, .rad1 = reach, .sz0 = len, .sz1 = len * 0.4f, .aspect = 0.5f, .tone = tone, .spread = Spread::Even};
}
Layer smoke_l(int n, float reach, float dur, float sz = 1.2f) {
  // Uses its own grey and normal blending, so it can dim what lies behind it, which additive quads
  // cannot. The 0.08 start lets the flash come first, and since it counts toward the length, smoke
  // often decides when an explosion ends.
  return {.sprite = "fx/smoke", .count = n, .t0 = 0.08f, .dur = dur, .rad0 = 0.2f, .rad1 = reach, .sz0 = sz * 0.6f, .sz1 = sz * 1.4f,
          .color = kSmoke, .tone = Tone::Own, .alpha = 0.55f, .additive = false, .orient = Orient::Random, .rise = 0.6f, .spin = 60};
}
Layer puffs_l(int n, float reach, float dur, float sz, Tone tone = Tone::Base) {
  return {.sprite = "fx/glow", .count = n, .dur = dur, .rad0 = 0.1f, .rad1 = reach, .sz0 = sz, .sz1 = sz * 1.6f, .tone = tone, .alpha = 0.8f, .orient = Orient::Random};
}
Layer shards_l(int n, float reach, float dur, Color c, bool additive = false, const char* sprite = "fx/shard") {
  // The colour is passed in and kept as the layer's own, so debris can differ from the effect's
  // colour. The negative rise makes the pieces sag by half a unit over their life.
  return {.sprite = sprite, .count = n, .dur = dur, .rad0 = 0.1f, .rad1 = reach, .sz0 = 0.45f, .sz1 = 0.3f, .color = c, .tone = Tone::Own,
          .additive = additive, .rise = -0.5f, .spin = 180};
}
Layer slash_l(float sz, float angle, float dur, float t0 = 0, Tone tone = Tone::Base) {
  // t0 lets several cuts follow each other in one effect. The angle is fixed and there is no
  // jitter, so a cut looks the same on every play.
  return {.sprite = "fx/slash", .t0 = t0, .dur = dur, .sz0 = sz * 0.8f, .sz1 = sz * 1.1f, .tone = tone, .orient = Orient::Fixed, .angle = angle, .jitter = 0};
}
Layer bolts_l(int n, float reach, float dur, float len = 1.6f) {
  return {.sprite = "fx/lightning", .count = n, .dur = dur, .rad0 = 0.3f, .rad1 = reach, .sz0 = len, .sz1 = len * 1.2f, .aspect = 0.6f,
          .tone = Tone::Light, .spread = Spread::Even, .flicker = 0.6f};
}

// Rising flames around a body about 6 units tall, centred on the object.
// Normal blending (not additive) so a pale aura still reads over a bright sky; behind the body.
Layer flames_l(int n, float dur, float width, float height, float sz, float rise) {
  // rad0 and rad1 stay 0, so the box alone decides where flames start; height is the height of
  // that box, not of a flame. Each flame shrinks to 35% of its width while it climbs by rise.
  return {.sprite = "fx/flame", .count = n, .dur = dur, .sz0 = sz, .sz1 = sz * 0.35f, .aspect = 1.6f, .tone = Tone::Base, .alpha = 0.5f,
          .additive = false, .orient = Orient::Fixed, .oy = -0.6f, .box_w = width, .box_h = height, .rise = rise, .jitter = 0.4f,
          .behind = true};
}

// The same layer, drawn behind the character.
Layer back(Layer l) {
  l.behind = true;
  return l;
}

Effect one_shot(Color c, std::vector<Layer> layers) {
  Effect e{std::move(layers), c, false, 0};
  // The length is taken from the layers so that it cannot drift from them when a dur or t0 is
  // edited.
  e.length = one_shot_length(e);
  return e;
}
// The period is given by hand and is not checked against the layers' lives, so changing either
// side means looking at the other again.
Effect looping(Color c, float period, std::vector<Layer> layers) { return Effect{std::move(layers), c, true, period}; }

std::map<std::string, Effect> hit_effects() {
  // The keys must match the state names exactly, odd spellings included: an unknown one draws
  // nothing. The name also seeds the randomness, so renaming an effect rearranges its sparks.
  std::map<std::string, Effect> m;
  // The flash is white here, because Tone::Own picks the layer's untouched default colour, while
  // the shards carry the blood colour themselves.
  m["1_Blood_Effect"] = one_shot(kBlood, {flash_l(1.6f, 0.14f, Tone::Own), shards_l(10, 1.6f, 0.45f, kBlood), sparks_l(6, 1.3f, 0.25f, 0.7f),
                                          glow_l(0.6f, 1.6f, 0.3f, Tone::Base, 0.5f)});
  // A pale, narrower cut starts 0.02 seconds after the coloured one and ends sooner, which gives
  // the slash a bright heart and a coloured edge.
  m["2_Blood_Slash"] = one_shot(kBlood, {slash_l(3.0f, 0, 0.3f, 0, Tone::Base), slash_l(2.4f, 0, 0.22f, 0.02f, Tone::Light),
                                         shards_l(8, 1.8f, 0.4f, kBlood)});
  m["3_Exploy_smail_1"] = one_shot(kFire, {flash_l(2.f), ring_l(0.5f, 2.6f, 0.3f), puffs_l(6, 1.0f, 0.35f, 0.9f), sparks_l(10, 2.0f, 0.3f),
                                           smoke_l(5, 1.2f, 0.45f)});
  m["4_Exploy_smail_2"] = one_shot(kFire, {flash_l(2.4f), ring_l(0.6f, 3.0f, 0.35f), puffs_l(8, 1.4f, 0.4f, 1.1f), sparks_l(10, 2.4f, 0.35f),
                                           smoke_l(6, 1.6f, 0.55f, 1.4f)});
  m["5_Exploy_Big"] = one_shot(kFire, {flash_l(4.5f, 0.2f), ring_l(1.f, 5.5f, 0.45f), ring_l(0.8f, 4.f, 0.4f, 0.12f, Tone::Base),
                                       puffs_l(12, 2.6f, 0.6f, 1.8f), sparks_l(13, 5.f, 0.5f, 1.4f), smoke_l(8, 3.f, 0.85f, 2.4f)});
  m["6_Exploy_Ice"] = one_shot(kIce, {flash_l(2.2f), ring_l(0.5f, 2.8f, 0.35f), shards_l(10, 2.2f, 0.5f, kIce, true, "fx/ice"),
                                      shards_l(8, 1.8f, 0.45f, light(kIce), true), glow_l(0.8f, 2.f, 0.4f, Tone::Base, 0.5f)});
  m["7_Exploy_Electric"] = one_shot(kElectric, {flash_l(2.2f), bolts_l(6, 1.2f, 0.35f), sparks_l(10, 2.2f, 0.3f),
                                                glow_l(1.f, 2.4f, 0.4f, Tone::Base, 0.6f)});
  m["8_Hit_Attack"] = one_shot(kYellow, {flash_l(1.8f, 0.12f), ring_l(0.3f, 1.6f, 0.22f), sparks_l(8, 1.6f, 0.25f)});
  m["9_Hit_Smail"] = one_shot(kYellow, {flash_l(1.2f, 0.1f), sparks_l(6, 1.1f, 0.2f, 0.6f)});
  m["10_Hit_Big"] = one_shot(kFire, {flash_l(3.f, 0.16f), ring_l(0.5f, 3.2f, 0.3f), ring_l(0.3f, 2.2f, 0.3f, 0.08f, Tone::Base),
                                     sparks_l(12, 3.f, 0.4f, 1.3f), puffs_l(5, 1.f, 0.3f, 1.f)});
  // These sparks leave only between 30 and 150 degrees, upward, and the negative rise then bends
  // them down again.
  m["11_Hit_Block"] = one_shot(kElectric, {ring_l(1.2f, 2.2f, 0.28f, 0, Tone::Light, 1.3f), flash_l(1.4f, 0.1f),
                                           Layer{.sprite = "fx/spark", .count = 8, .dur = 0.3f, .rad0 = 0.4f, .rad1 = 1.8f, .sz0 = 0.7f, .sz1 = 0.3f, .aspect = 0.5f,
                                                 .tone = Tone::Light, .arc0 = 30, .arc1 = 150, .spread = Spread::Even, .rise = -0.6f}});
  // The dashes are turned upright and rise from a box 2 wide and 4 high, while a flattened ring
  // closes in below them, so the figure seems to be drawn away upward.
  m["12_Tele"] = one_shot(kBlue2, {Layer{.sprite = "fx/dash", .count = 10, .dur = 0.35f, .sz0 = 2.2f, .sz1 = 0.8f, .aspect = 0.3f, .tone = Tone::Light,
                                         .orient = Orient::Fixed, .angle = 90, .box_w = 2.f, .box_h = 4.f, .rise = 2.5f},
                                   ring_l(2.f, 0.5f, 0.3f, 0, Tone::Light, 0.35f), flash_l(2.f, 0.12f)});
  // Four cuts at different angles start 0.1 seconds apart. The last one ends at 0.3 + 0.22 = 0.52
  // seconds and so sets the length, just after the sparks at 0.5.
  m["13_Kockage_4_Slast"] = one_shot(kWhite, {slash_l(3.f, 20, 0.18f, 0.0f), slash_l(3.f, 160, 0.18f, 0.1f), slash_l(3.2f, 70, 0.18f, 0.2f),
                                              slash_l(3.4f, 250, 0.22f, 0.3f), sparks_l(12, 2.4f, 0.5f)});
  m["14_Hit_Suriken"] = one_shot(kWhite, {flash_l(1.3f, 0.1f), ring_l(0.3f, 1.4f, 0.2f), sparks_l(8, 1.5f, 0.25f, 0.7f),
                                          shards_l(4, 1.2f, 0.3f, Color{0.75f, 0.75f, 0.8f, 1})});
  // The same layers as "16_Slast_Ping" in another colour. Their sparks still fall differently,
  // since the seed comes from the name.
  m["15_Slast_Red"] = one_shot(kRed, {slash_l(3.6f, 0, 0.3f), slash_l(2.8f, 0, 0.22f, 0.03f, Tone::Light), sparks_l(8, 2.f, 0.3f, 0.8f, Tone::Base)});
  m["16_Slast_Ping"] = one_shot(kPink, {slash_l(3.6f, 0, 0.3f), slash_l(2.8f, 0, 0.22f, 0.03f, Tone::Light), sparks_l(8, 2.f, 0.3f, 0.8f, Tone::Base)});
  m["Z_Veta_Boom"] = one_shot(kPurple, {flash_l(4.f, 0.2f), ring_l(1.f, 5.f, 0.45f), ring_l(0.8f, 3.6f, 0.45f, 0.15f, Tone::Base),
                                        puffs_l(10, 2.4f, 0.6f, 1.8f), bolts_l(5, 2.f, 0.45f, 2.2f), sparks_l(12, 4.5f, 0.55f, 1.3f)});
  m["Z_Ring_1"] = one_shot(kGold, {ring_l(0.4f, 3.f, 0.35f, 0), ring_l(0.4f, 3.f, 0.35f, 0.12f, Tone::Base), ring_l(0.4f, 3.f, 0.35f, 0.24f)});
  // Sparks and ring move inward, from 3.2 to 0.2 and from 4 to 0.6, while the glow swells from the
  // middle. The glow's 0.75 seconds outlast both, so the gathered light lingers at the end.
  m["18_Active_Skill"] = one_shot(kGold, {Layer{.sprite = "fx/spark", .count = 14, .dur = 0.5f, .rad0 = 3.2f, .rad1 = 0.2f, .sz0 = 0.9f, .sz1 = 0.4f,
                                                .aspect = 0.5f, .tone = Tone::Light, .spread = Spread::Even, .jitter = 0.4f},
                                          ring_l(4.f, 0.6f, 0.5f, 0, Tone::Base), glow_l(0.5f, 2.6f, 0.75f, Tone::Light, 0.7f), flash_l(2.5f, 0.2f)});
  // The dashes fan out only 25 degrees to either side of +x, which gives this hit a direction,
  // unlike the round bursts above.
  m["19_Punch_Effect_1"] = one_shot(kYellow, {flash_l(1.6f, 0.12f), ring_l(0.4f, 1.8f, 0.22f, 0, Tone::Light, 1.f),
                                              Layer{.sprite = "fx/dash", .count = 6, .dur = 0.25f, .rad0 = 0.2f, .rad1 = 2.2f, .sz0 = 1.4f, .sz1 = 0.5f,
                                                    .aspect = 0.35f, .tone = Tone::Light, .arc0 = -25, .arc1 = 25, .spread = Spread::Even}});
  return m;
}

std::map<std::string, Effect> aura_effects() {
  std::map<std::string, Effect> m;
  const std::pair<const char*, Color> colours[] = {{"Blood", kBlood}, {"Blue_1", kBlue1}, {"Blue_2", kBlue2}, {"Green", kGreen},
                                                   {"Pink", kPink},   {"Red", kRed},      {"White", kWhite},  {"Yellow", kYellow}};
  // Each colour yields three states, named by prefix: "1_Red", "2_P_Red" and "3_SUp_Red". Adding a
  // colour to the list adds all three.
  for (auto& [name, c] : colours) {
    std::string n = name;
    // First power-up: a steady glow with flames licking up the body.
    m["1_" + n] = looping(c, 0.6f, {back(glow_l(4.5f, 4.5f, 0.6f, Tone::Base, 0.35f)), flames_l(14, 0.6f, 2.6f, 4.f, 1.6f, 2.5f),
                                    Layer{.sprite = "fx/spark", .count = 6, .dur = 0.3f, .sz0 = 0.5f, .sz1 = 0.2f, .aspect = 0.4f, .tone = Tone::Light,
                                          .orient = Orient::Fixed, .angle = 90, .box_w = 3.f, .box_h = 5.f, .rise = 2.f}});
    // Second power-up: bigger, faster, with arcs of lightning.
    m["2_P_" + n] = looping(c, 0.6f, {back(glow_l(6.f, 6.f, 0.6f, Tone::Base, 0.45f)), flames_l(18, 0.3f, 3.2f, 5.f, 2.2f, 3.5f),
                                      Layer{.sprite = "fx/lightning", .count = 3, .dur = 0.2f, .sz0 = 2.f, .sz1 = 2.4f, .aspect = 0.6f, .tone = Tone::Light,
                                            .orient = Orient::Random, .box_w = 3.f, .box_h = 5.f, .flicker = 0.7f},
                                      Layer{.sprite = "fx/spark", .count = 8, .dur = 0.3f, .sz0 = 0.6f, .sz1 = 0.2f, .aspect = 0.4f, .tone = Tone::Light,
                                            .orient = Orient::Fixed, .angle = 90, .box_w = 3.6f, .box_h = 5.f, .rise = 3.f}});
    // Transformation: a pillar of light, rings on the ground, flames and lightning.
    m["3_SUp_" + n] = looping(c, 1.0f, {Layer{.sprite = "fx/beam", .count = 2, .dur = 0.5f, .sz0 = 12.f, .sz1 = 12.f, .aspect = 0.45f, .tone = Tone::Light,
                                                .alpha = 0.7f, .orient = Orient::Fixed, .angle = 90, .oy = 2.f, .box_w = 0.6f, .jitter = 0.2f,
                                                .behind = true},
                                          ring_l(1.f, 7.f, 0.5f, 0, Tone::Base, 0.3f), flames_l(14, 0.5f, 3.4f, 5.f, 2.4f, 4.f),
                                          Layer{.sprite = "fx/lightning", .count = 5, .dur = 0.25f, .sz0 = 2.4f, .sz1 = 2.8f, .aspect = 0.6f, .tone = Tone::Light,
                                                .orient = Orient::Random, .box_w = 4.f, .box_h = 6.f, .flicker = 0.7f},
                                          back(glow_l(7.f, 7.f, 1.f, Tone::Base, 0.4f))});
  }
  const std::pair<const char*, Color> dashes[] = {{"Blood", kBlood}, {"Blue", kBlue1}, {"Green", kGreen}, {"Pink", kPink},
                                                  {"White", kWhite}, {"Yellow", kYellow}};
  // Every streak flies toward -x from somewhere along a 5 unit tall box, so the look trails behind
  // something moving along +x. The angle stays 0, which keeps the streaks level.
  for (auto& [name, c] : dashes)
    m[std::string("5_Dash_") + name] =
        looping(c, 0.3f, {Layer{.sprite = "fx/dash", .count = 10, .dur = 0.15f, .rad0 = 0.5f, .rad1 = 4.f, .sz0 = 3.f, .sz1 = 1.f, .aspect = 0.25f,
                                .tone = Tone::Light, .orient = Orient::Fixed, .arc0 = 180, .arc1 = 180, .box_h = 5.f},
                          glow_l(3.f, 3.f, 0.3f, Tone::Base, 0.35f),
                          Layer{.sprite = "fx/spark", .count = 6, .dur = 0.15f, .rad0 = 0.5f, .rad1 = 3.f, .sz0 = 0.8f, .sz1 = 0.3f, .aspect = 0.4f,
                                .tone = Tone::Base, .orient = Orient::Fixed, .arc0 = 170, .arc1 = 190, .box_h = 4.f}});
  // Plays for 0.8 seconds, set by the late sparks (0.1 + 0.7) and the second ring (0.3 + 0.5). The
  // light pillar itself is gone at 0.7.
  m["6_Begin_Game_Effect"] =
      one_shot(kGold, {Layer{.sprite = "fx/beam", .dur = 0.7f, .sz0 = 14.f, .sz1 = 14.f, .aspect = 0.5f, .tone = Tone::Light, .orient = Orient::Fixed,
                             .angle = 90, .oy = 4.f, .jitter = 0},
                       ring_l(1.f, 8.f, 0.6f, 0.05f, Tone::Base, 0.3f), ring_l(1.f, 6.f, 0.5f, 0.3f, Tone::Light, 0.3f), flash_l(5.f, 0.25f),
                       Layer{.sprite = "fx/spark", .count = 16, .t0 = 0.1f, .dur = 0.7f, .sz0 = 0.8f, .sz1 = 0.3f, .aspect = 0.4f, .tone = Tone::Light,
                             .orient = Orient::Fixed, .angle = 90, .box_w = 4.f, .box_h = 5.f, .rise = 4.f, .jitter = 0.6f}});
  m["7_Swif_Character"] =
      one_shot(kBlue2, {flash_l(4.f, 0.2f),
                        Layer{.sprite = "fx/dash", .count = 12, .dur = 0.45f, .sz0 = 3.f, .sz1 = 1.f, .aspect = 0.25f, .tone = Tone::Light,
                              .orient = Orient::Fixed, .angle = 90, .box_w = 3.f, .box_h = 6.f, .rise = 4.f, .jitter = 0.6f},
                        ring_l(0.8f, 6.f, 0.5f, 0.1f, Tone::Base, 0.3f), glow_l(2.f, 5.f, 0.6f, Tone::Light, 0.6f)});
  return m;
}

// The skill objects' looks. Their colour is the object's own (the EffectLook's tint), so the
// looks are white and pale; only the explosion keeps its fire. Directed looks (beams, blades, the
// dark wave) point along +x and turn with their object; the others read the same from any side.
std::map<std::string, Effect> skill_effects() {
  std::map<std::string, Effect> m;
  // With white as the effect's colour, Tone::Base and Tone::Light come out the same, since paling
  // white changes nothing. All colour then arrives through the tint, at full strength on both.
  const Color c = kWhite;
  // Sparks drawn in from all around: energy being gathered.
  auto gather = [](int n, float from, float dur, float len) {
    // Starting far out and ending at 0.2 is what turns a burst into a gathering. As the distance
    // is eased, sparks rush in first and slow down near the centre.
    return Layer{.sprite = "fx/spark", .count = n, .dur = dur, .rad0 = from, .rad1 = 0.2f, .sz0 = len, .sz1 = len * 0.3f, .aspect = 0.4f,
                 .tone = Tone::Light, .spread = Spread::Even, .jitter = 0.4f};
  };
  // Sparks thrown out all around: energy spilling.
  auto spill = [](int n, float reach, float dur, float len) {
    return Layer{.sprite = "fx/spark", .count = n, .dur = dur, .rad0 = 0.3f, .rad1 = reach, .sz0 = len, .sz1 = len * 0.3f, .aspect = 0.4f,
                 .tone = Tone::Base, .jitter = 0.5f};
  };
  auto core = [](float sz, float period, const char* sprite = "fx/ball") {
    // The caller passes the loop period as the item's life, so there is exactly one pass per loop
    // and the centre light beats in time with it.
    return Layer{.sprite = sprite, .dur = period, .sz0 = sz, .sz1 = sz, .tone = Tone::Light, .orient = Orient::Fixed, .jitter = 0, .flicker = 0.2f};
  };
  // Two items keep the glow from going dark: each fades out as it grows, but they are between a
  // quarter and three quarters of a life apart.
  auto pulse = [](float sz0, float sz1, float period, float alpha) {
    return Layer{.sprite = "fx/glow", .count = 2, .dur = period, .sz0 = sz0, .sz1 = sz1, .tone = Tone::Base, .alpha = alpha,
                 .orient = Orient::Fixed, .jitter = 0};
  };
  // A coloured halo blended normally, so the object keeps its colour over a bright sky.
  auto halo = [](float sz, float period, float alpha = 0.5f) {
    return Layer{.sprite = "fx/glow", .dur = period, .sz0 = sz, .sz1 = sz, .tone = Tone::Base, .alpha = alpha, .additive = false,
                 .orient = Orient::Fixed, .jitter = 0};
  };
  auto crackle = [](int n, float r0, float r1, float len) {
    return Layer{.sprite = "fx/lightning", .count = n, .dur = 0.2f, .rad0 = r0, .rad1 = r1, .sz0 = len, .sz1 = len * 1.2f, .aspect = 0.6f,
                 .tone = Tone::Light, .flicker = 0.7f};
  };

  // Projectiles: a hot core in a halo, shedding sparks.
  auto ball = [&](float s) {
    // s scales sizes and reach but not times, so balls of different size pulse at the same pace.
    // The lives are all 0.2 and callers must loop with a period that 0.2 divides.
    return std::vector<Layer>{halo(3.4f * s, 0.2f, 0.6f), glow_l(3.f * s, 3.f * s, 0.2f, Tone::Base, 0.35f),
                              Layer{.sprite = "fx/ball", .dur = 0.2f, .sz0 = 1.6f * s, .sz1 = 1.6f * s, .tone = Tone::Base,
                                    .additive = false, .orient = Orient::Fixed, .jitter = 0},
                              core(0.8f * s, 0.2f, "fx/glow"), spill(8, 2.2f * s, 0.2f, 0.9f * s)};
  };
  m["ball"] = looping(c, 0.2f, ball(1.f));
  m["ball_big"] = looping(c, 0.2f, ball(1.8f));

  // Middle blasts: a small orb swelling on the body point, then a crackling ball in flight.
  m["blast_charge"] = looping(c, 0.4f, {halo(3.f, 0.4f), pulse(1.6f, 3.4f, 0.4f, 0.7f), core(1.4f, 0.4f), gather(8, 2.8f, 0.4f, 0.9f)});
  // The 0.2 second lightning and sparks run twice per loop with different shapes each time, while
  // the body of the blast runs once over the full 0.4.
  m["middle_blast"] = looping(c, 0.4f, {halo(5.f, 0.4f, 0.55f), glow_l(5.f, 5.f, 0.4f, Tone::Base, 0.3f),
                                        Layer{.sprite = "fx/ball", .dur = 0.4f, .sz0 = 2.8f, .sz1 = 2.8f, .tone = Tone::Base,
                                              .additive = false, .orient = Orient::Fixed, .jitter = 0},
                                        core(1.4f, 0.4f, "fx/glow"), crackle(3, 0.8f, 1.6f, 1.8f), spill(8, 3.2f, 0.2f, 1.2f)});
  // Meteors: an ember, then a burning rock with flames and smoke rising off it.
  auto fire = [](int n, float w, float sz, float rise) {
    // The starting box is half as high as it is wide, so flames rise from a flat bed. Without
    // additive turned off they brighten what they cover, unlike flames_l.
    return Layer{.sprite = "fx/flame", .count = n, .dur = 0.3f, .sz0 = sz, .sz1 = sz * 0.3f, .aspect = 1.6f, .tone = Tone::Base, .alpha = 0.8f,
                 .orient = Orient::Fixed, .box_w = w, .box_h = w * 0.5f, .rise = rise, .jitter = 0.4f};
  };
  m["meteor_charge"] = looping(c, 0.6f, {halo(2.4f, 0.6f), pulse(1.f, 2.2f, 0.6f, 0.6f), core(1.f, 0.6f), fire(5, 0.8f, 1.f, 1.2f)});
  // The rock keeps its own dark brown and normal blending, so it stays a solid body against the
  // additive fire. The tint still shades it, as it does the smoke, which starts 1 unit up and
  // rises off the top.
  m["meteor"] = looping(c, 0.6f, {halo(4.4f, 0.6f), glow_l(4.f, 4.f, 0.6f, Tone::Base, 0.6f), fire(12, 1.6f, 2.2f, 3.5f),
                                  Layer{.sprite = "fx/ball", .dur = 0.6f, .sz0 = 2.2f, .sz1 = 2.2f, .color = Color{0.35f, 0.2f, 0.15f, 1},
                                        .tone = Tone::Own, .additive = false, .orient = Orient::Fixed, .jitter = 0},
                                  core(1.2f, 0.6f, "fx/glow"),
                                  Layer{.sprite = "fx/smoke", .count = 6, .dur = 0.6f, .rad0 = 0.3f, .rad1 = 1.2f, .sz0 = 1.f, .sz1 = 2.2f,
                                        .color = kSmoke, .tone = Tone::Own, .alpha = 0.45f, .additive = false, .orient = Orient::Random,
                                        .oy = 1.f, .rise = 2.5f, .spin = 60}});

  // Spirit bombs: a great sphere gathering over its fighter, flying, then pressing on its
  // target with lightning and rings.
  auto sphere = [](float sz, float alpha) {
    // Two slowly turning copies at different ages cover for each other's fades, so the sphere
    // never quite disappears. Each lives 0.4 seconds, which is why the bombs loop over 0.8 or 0.4.
    return Layer{.sprite = "fx/sphere", .count = 2, .dur = 0.4f, .sz0 = sz, .sz1 = sz * 1.05f, .tone = Tone::Base, .alpha = alpha,
                 .additive = false, .orient = Orient::Random, .jitter = 0.05f, .spin = 40};
  };
  m["bomb_charge"] = looping(c, 0.8f, {halo(10.f, 0.8f, 0.45f), pulse(9.f, 14.f, 0.8f, 0.2f), sphere(7.f, 0.8f), core(3.f, 0.8f, "fx/glow"),
                                       gather(18, 12.f, 0.8f, 1.8f)});
  // The sparks fall in from 9 to 3.5, just inside the edge of the 8 wide sphere at radius 4, so
  // they seem to sink into its surface.
  m["spirit_bomb"] = looping(c, 0.8f, {halo(11.f, 0.8f, 0.45f), glow_l(13.f, 13.f, 0.8f, Tone::Base, 0.25f), sphere(8.f, 0.85f),
                                       core(3.4f, 0.8f, "fx/glow"),
                                       Layer{.sprite = "fx/spark", .count = 16, .dur = 0.4f, .rad0 = 9.f, .rad1 = 3.5f, .sz0 = 1.6f, .sz1 = 0.6f,
                                             .aspect = 0.4f, .tone = Tone::Light, .spread = Spread::Even},
                                       crackle(3, 3.f, 4.f, 3.f)});
  m["spirit_bomb_rest"] = looping(c, 0.4f, {halo(12.f, 0.4f, 0.5f), glow_l(14.f, 14.f, 0.4f, Tone::Base, 0.3f), sphere(8.4f, 0.9f),
                                            core(3.6f, 0.4f, "fx/glow"), crackle(6, 3.f, 6.f, 3.6f),
                                            ring_l(4.f, 12.f, 0.4f, 0, Tone::Light), spill(14, 8.f, 0.3f, 2.f)});

  // Beams: light gathering in the hand, the beam along +x, and its fading tail.
  auto beam = [&](float width, int segments) {
    // Three strips lie on one another: a broad one with normal blending that holds the colour over
    // a bright background, a narrower additive one and a thin flickering core. Segments are 4.6
    // wide but 4 apart (times width), so neighbours overlap by 0.6 and the strip shows no gaps.
    // The glows and sparks after them mark the origin, where the beam leaves.
    return std::vector<Layer>{
        Layer{.sprite = "fx/beam", .count = segments, .dur = 0.2f, .rad0 = 4.f * width, .sz0 = 4.6f * width, .sz1 = 4.6f * width,
              .aspect = 0.7f, .tone = Tone::Base, .alpha = 0.45f, .additive = false, .orient = Orient::Fixed, .spread = Spread::Line,
              .jitter = 0},
        Layer{.sprite = "fx/beam", .count = segments, .dur = 0.2f, .rad0 = 4.f * width, .rad1 = 0.1f * width, .sz0 = 4.6f * width,
              .sz1 = 4.6f * width, .aspect = 0.5f, .tone = Tone::Base, .orient = Orient::Fixed, .spread = Spread::Line, .jitter = 0.1f},
        Layer{.sprite = "fx/beam", .count = segments, .dur = 0.2f, .rad0 = 4.f * width, .sz0 = 4.6f * width, .sz1 = 4.6f * width,
              .aspect = 0.22f, .tone = Tone::Light, .orient = Orient::Fixed, .spread = Spread::Line, .jitter = 0.05f, .flicker = 0.2f},
        glow_l(4.f * width, 4.f * width, 0.2f, Tone::Base, 0.8f), glow_l(2.f * width, 2.f * width, 0.2f, Tone::Light, 1.f),
        Layer{.sprite = "fx/spark", .count = 8, .dur = 0.2f, .rad0 = 0.5f, .rad1 = 3.f * width, .sz0 = 1.2f * width, .sz1 = 0.4f * width,
              .aspect = 0.4f, .tone = Tone::Light, .arc0 = -40, .arc1 = 40}};
  };
  m["beam_charge"] = looping(c, 0.3f, {halo(3.f, 0.3f), pulse(1.f, 3.2f, 0.3f, 0.8f), core(1.2f, 0.3f, "fx/glow"), gather(10, 3.2f, 0.3f, 1.f)});
  // A beam's reach is its segments times 4 times its width: 32 units here, 13.2 for the small one
  // and 64 for the wide one. Changing the width alone therefore changes the length too.
  m["beam"] = looping(c, 0.2f, beam(1.f, 8));
  m["beam_small"] = looping(c, 0.2f, beam(0.55f, 6));
  m["beam_wide"] = looping(c, 0.2f, beam(1.6f, 10));
  {
    // One play of a beam's layers, fading out as it narrows.
    std::vector<Layer> tail = beam(1.f, 8);
    // Works on a copy of the beam's layers, so "beam" itself is untouched. Clearing the jitter
    // removes the random delays and shorter lives, which makes all segments appear together and
    // fade as one beam.
    for (Layer& l : tail) {
      l.dur = 0.3f;
      l.sz1 = l.sz0 * 0.6f;
      l.aspect *= 0.5f;
      l.jitter = 0;
    }
    m["beam_end"] = one_shot(c, tail);
  }

  // The blade storm: blades whirling in the hand, then a fan of spinning blades thrown forward.
  m["blade_charge"] = looping(c, 0.3f, {Layer{.sprite = "fx/slash", .count = 4, .dur = 0.3f, .rad0 = 0.6f, .rad1 = 0.9f, .sz0 = 1.6f, .sz1 = 1.8f,
                                              .tone = Tone::Light, .orient = Orient::Random, .spread = Spread::Even, .spin = 540},
                                        halo(3.f, 0.3f), glow_l(2.4f, 2.4f, 0.3f, Tone::Base, 0.5f)});
  // Two rows of blades spin opposite ways over nearly the same stretch: ten at a step of 2.8 reach
  // from x = 1.4 to 26.6, and eight at a step of 3.4, moved by 0.8, from 2.5 to 26.3. The
  // different steps keep them from lining up.
  m["blade_storm"] = looping(c, 0.3f, {Layer{.sprite = "fx/slash", .count = 10, .dur = 0.3f, .rad0 = 2.8f, .rad1 = 3.f, .sz0 = 2.6f, .sz1 = 2.8f,
                                             .tone = Tone::Light, .orient = Orient::Random, .spread = Spread::Line, .jitter = 0.3f, .spin = 720},
                                       Layer{.sprite = "fx/slash", .count = 8, .dur = 0.3f, .rad0 = 3.4f, .rad1 = 2.f, .sz0 = 2.f, .sz1 = 2.2f,
                                             .tone = Tone::Base, .alpha = 0.7f, .orient = Orient::Random, .spread = Spread::Line, .ox = 0.8f,
                                             .spin = -720},
                                       Layer{.sprite = "fx/spark", .count = 10, .dur = 0.3f, .rad0 = 0.5f, .rad1 = 14.f, .sz0 = 1.2f, .sz1 = 0.5f,
                                             .aspect = 0.4f, .tone = Tone::Light, .arc0 = -12, .arc1 = 12}});

  // The dark moon: a dark orb with a bright rim swelling in the hands, then a rolling wave of
  // them. Their cores darken what lies behind (normal blending), their rims glow.
  auto dark_orbs = [](int n, float step, float sz, float period) {
    // The sphere's near-black colour is its own, so multiplying by a tint leaves it dark, while
    // the glow and the rim take the tint's colour. rad1 is the vertical scatter here because the
    // orbs are laid out as a line.
    return std::vector<Layer>{
        Layer{.sprite = "fx/glow", .count = n, .dur = period, .rad0 = step, .rad1 = 1.4f, .sz0 = sz * 1.8f, .sz1 = sz * 2.f, .tone = Tone::Base,
              .alpha = 0.6f, .orient = Orient::Fixed, .spread = Spread::Line, .jitter = 0.2f},
        Layer{.sprite = "fx/ring", .count = n, .dur = period, .rad0 = step, .rad1 = 1.f, .sz0 = sz * 1.1f, .sz1 = sz * 1.2f, .tone = Tone::Light,
              .orient = Orient::Random, .spread = Spread::Line, .jitter = 0.1f, .spin = 90},
        Layer{.sprite = "fx/sphere", .count = n, .dur = period, .rad0 = step, .rad1 = 1.f, .sz0 = sz, .sz1 = sz * 1.05f,
              .color = Color{0.05f, 0.f, 0.1f, 1}, .tone = Tone::Own, .alpha = 0.55f, .additive = false, .orient = Orient::Random,
              .spread = Spread::Line, .jitter = 0.1f, .spin = 60}};
  };
  {
    // One orb with a step of 0 stays at x = 0, so the same builder serves the single orb in the
    // hands and the row in flight.
    std::vector<Layer> charge = dark_orbs(1, 0.f, 2.4f, 0.5f);
    charge.push_back(gather(10, 3.5f, 0.5f, 1.f));
    m["dark_charge"] = looping(c, 0.5f, charge);
    // Seven orbs 3.8 apart stand from x = 1.9 to 24.7, stretching the wave along +x.
    std::vector<Layer> wave = dark_orbs(7, 3.8f, 2.8f, 0.3f);
    wave.push_back(crackle(6, 0.5f, 20.f, 2.f));
    m["dark_beam"] = looping(c, 0.3f, wave);
  }

  // The smoke decides the length: 0.08 + 1.0 = 1.08 seconds, well after the flash, rings and
  // sparks have gone. The caller's tint still multiplies the fire colour.
  m["explosion"] = one_shot(kFire, {flash_l(6.f, 0.22f), ring_l(1.f, 8.f, 0.5f), ring_l(1.f, 6.f, 0.5f, 0.15f, Tone::Base), puffs_l(12, 3.5f, 0.7f, 2.6f),
                                    sparks_l(14, 7.f, 0.6f, 1.8f), smoke_l(8, 4.f, 1.0f, 3.2f)});
  return m;
}

// Built once, on the first call from any thread, and never changed afterwards. That is why
// find_effect can hand out plain pointers into it.
const std::map<std::string, std::map<std::string, Effect>>& families() {
  static const std::map<std::string, std::map<std::string, Effect>> f = {
      {"hit", hit_effects()}, {"aura", aura_effects()}, {"skill", skill_effects()}};
  return f;
}

// Gives null for an unknown family as well as an unknown state; the callers below treat both
// alike.
const Effect* find_effect(const std::string& family, const std::string& state) {
  auto f = families().find(family);
  if (f == families().end()) return nullptr;
  auto e = f->second.find(state);
  return e == f->second.end() ? nullptr : &e->second;
}

// Says once per name that a visual is missing; states like "Idle" are meant to draw nothing.
void note_missing(const std::string& what) {
  static std::mutex m;
  static std::set<std::string> said;
  std::lock_guard lock(m);
  // Quads are asked for every frame, so without the set a missing name would flood the log. After
  // 256 different names new ones are no longer reported, which also bounds the memory.
  if (said.size() < 256 && said.insert(what).second) ac::log().info("fx: no visual for {}", what);
}

// Only decides whether a missing look is worth a log line. A state listed here would still be
// drawn if a table had an entry for it.
bool silent_state(const std::string& state) {
  return state.empty() || state == "Idle" || state == "End_Hit_Ani" || state == "Entry" || state == "Exit";
}

// --- particle effects ----------------------------------------------------------------------------

struct ParticleLook {
  std::vector<Layer> layers;  // times are fractions of the particle system's duration
};

// A life of 0.5 here means half of the particle system's duration, or two passes per loop. The
// main layer must come first and a look must have at least one layer, because particle_quads puts
// the material on layer 0 without checking.
const std::map<std::string, ParticleLook>& particle_looks() {
  static const std::map<std::string, ParticleLook> m = {
      {"spark", {{Layer{.sprite = "fx/spark", .count = 10, .dur = 0.5f, .rad0 = 0.1f, .rad1 = 1.8f, .sz0 = 0.8f, .sz1 = 0.3f, .aspect = 0.4f, .tone = Tone::Base,
                        .spread = Spread::Even}}}},
      {"smoke", {{Layer{.sprite = "fx/smoke", .count = 6, .dur = 1.f, .rad0 = 0.1f, .rad1 = 0.8f, .sz0 = 0.8f, .sz1 = 1.8f, .tone = Tone::Base, .alpha = 0.5f,
                        .additive = false, .orient = Orient::Random, .rise = 1.2f, .spin = 60}}}},
      {"flame", {{Layer{.sprite = "fx/flame", .count = 10, .dur = 0.5f, .sz0 = 1.f, .sz1 = 0.3f, .aspect = 1.6f, .tone = Tone::Base, .alpha = 0.8f,
                        .orient = Orient::Fixed, .box_w = 1.2f, .box_h = 0.6f, .rise = 1.6f, .jitter = 0.4f}}}},
      {"electric", {{Layer{.sprite = "fx/lightning", .count = 4, .dur = 0.25f, .rad0 = 0.2f, .rad1 = 0.8f, .sz0 = 1.4f, .sz1 = 1.7f, .aspect = 0.6f,
                           .tone = Tone::Base, .flicker = 0.7f},
                     Layer{.sprite = "fx/spark", .count = 4, .dur = 0.5f, .rad0 = 0.2f, .rad1 = 1.4f, .sz0 = 0.6f, .sz1 = 0.2f, .aspect = 0.4f, .tone = Tone::Light}}}},
      {"ice", {{Layer{.sprite = "fx/ice", .count = 8, .dur = 1.f, .rad0 = 0.1f, .rad1 = 1.4f, .sz0 = 0.6f, .sz1 = 0.4f, .tone = Tone::Base, .orient = Orient::Random,
                      .rise = -0.3f, .spin = 90},
                Layer{.sprite = "fx/shard", .count = 6, .dur = 0.5f, .rad0 = 0.1f, .rad1 = 1.6f, .sz0 = 0.4f, .sz1 = 0.3f, .tone = Tone::Light}}}},
      {"glow", {{glow_l(1.2f, 1.6f, 1.f, Tone::Base, 0.8f),
                 Layer{.sprite = "fx/glow", .count = 4, .dur = 0.5f, .rad0 = 0.2f, .rad1 = 1.f, .sz0 = 0.5f, .sz1 = 0.2f, .tone = Tone::Light}}}},
      // The aura object's four particle systems: flames licking up behind the body, sparks
      // rising around it, bolts crackling over it and a ring at its feet.
      {"aura_flame", {{Layer{.sprite = "fx/flame", .count = 14, .dur = 0.5f, .sz0 = 1.8f, .sz1 = 0.5f, .aspect = 1.6f, .tone = Tone::Base, .alpha = 0.5f,
                             .additive = false, .orient = Orient::Fixed, .oy = -0.6f, .box_w = 2.8f, .box_h = 4.f, .rise = 3.f, .jitter = 0.4f,
                             .behind = true},
                       back(glow_l(4.f, 4.f, 1.f, Tone::Base, 0.3f))}}},
      {"aura_spark", {{Layer{.sprite = "fx/spark", .count = 10, .dur = 0.4f, .sz0 = 0.6f, .sz1 = 0.2f, .aspect = 0.4f, .tone = Tone::Light,
                             .orient = Orient::Fixed, .angle = 90, .box_w = 3.4f, .box_h = 5.f, .rise = 2.5f}}}},
      {"aura_lightning", {{Layer{.sprite = "fx/lightning", .count = 3, .dur = 0.25f, .sz0 = 2.f, .sz1 = 2.4f, .aspect = 0.6f, .tone = Tone::Light,
                                 .orient = Orient::Random, .box_w = 3.f, .box_h = 5.f, .flicker = 0.7f}}}},
      {"aura_ring", {{Layer{.sprite = "fx/ring", .count = 2, .dur = 0.5f, .sz0 = 1.f, .sz1 = 6.f, .aspect = 0.3f, .tone = Tone::Light,
                            .orient = Orient::Fixed, .oy = -2.8f, .jitter = 0}}}},
      // A skill set-up's backdrop: pale speed lines closing in on the skill user.
      {"skill_backdrop", {{Layer{.sprite = "fx/dash", .count = 36, .dur = 0.6f, .rad0 = 22.f, .rad1 = 7.f, .sz0 = 9.f, .sz1 = 4.f, .aspect = 0.06f,
                                 .tone = Tone::Light, .alpha = 0.55f}}}},
      {"dash_trail", {{Layer{.sprite = "fx/dash", .count = 6, .dur = 0.5f, .rad0 = 0.3f, .rad1 = 2.5f, .sz0 = 2.2f, .sz1 = 0.8f, .aspect = 0.25f, .tone = Tone::Base,
                             .orient = Orient::Fixed, .arc0 = 180, .arc1 = 180, .box_h = 3.f}}}},
  };
  return m;
}

struct Material {
  const char* sprite;
  Color color;
  bool additive;
};

// Null means the name is not known, and the particle look then keeps its own sprite, blending and
// colour.
const Material* find_material(const std::string& name) {
  static const std::map<std::string, Material> m = {
      {"spark", {"fx/spark", kGold, true}},        {"blood", {"fx/shard", kBlood, false}},   {"ice", {"fx/ice", kIce, true}},
      {"electric", {"fx/lightning", kElectric, true}}, {"smoke", {"fx/smoke", kSmoke, false}}, {"flame", {"fx/flame", kFire, true}},
      {"glow", {"fx/glow", kWhite, true}}};
  auto it = m.find(name);
  return it == m.end() ? nullptr : &it->second;
}

}  // namespace

// Appends to out without clearing it, so one list can collect several effects. An unknown name, a
// bad time or size, or a finished one-shot adds nothing.
void effect_quads(const std::string& family, const std::string& state, float t, Color tint, float size,
                  std::vector<Quad>& out) {
  const Effect* e = find_effect(family, state);
  if (!e) {
    if (!silent_state(state)) note_missing("\"" + family + "\" in state \"" + state + "\"");
    return;
  }
  // Written as negated comparisons so that NaN is turned away too: every comparison with NaN is
  // false, and the plain form t < 0 would let it through.
  if (!(t >= 0) || !(size > 0)) return;
  if (e->loop)
    t = std::fmod(t, e->length);
  else if (t >= e->length)
    return;
  // Objects showing the same state at the same time get identical quads apart from tint and size.
  // Each layer's seed includes its position in the list, so reordering layers changes how they
  // look.
  uint32_t seed = hash_str(family + "/" + state);
  for (size_t i = 0; i < e->layers.size(); ++i) emit(e->layers[i], *e, mix(seed, uint32_t(i)), t, tint, size, out);
}

// Like effect_quads, it only appends to out. An empty effect name is taken as no effect and passes
// silently, while an unknown one is logged once.
void particle_quads(const ac::ParticleEffect& p, float t, std::vector<Quad>& out) {
  auto it = particle_looks().find(p.effect);
  if (it == particle_looks().end()) {
    if (!p.effect.empty()) note_missing("particle effect \"" + p.effect + "\"");
    return;
  }
  if (!(t >= 0) || !(p.size > 0)) return;
  // Replaces a zero, negative, tiny or NaN duration, so the division below stays well defined.
  float duration = p.duration > 0.01f ? p.duration : 0.5f;
  // The looks are authored in fractions of the duration: a loop repeats every duration, a
  // one-shot plays its whole look once over it.
  Effect e{it->second.layers, p.start_color, p.loop, 1.f};
  // From here on time is a share of the duration: 0.5 seconds into a 2 second system gives 0.25.
  float u = t / duration;
  if (p.loop) {
    u = std::fmod(u, 1.f);
  } else {
    if (u >= 1.f) return;
    // Stretches the look over the whole duration. "spark" is authored with a length of 0.5, so
    // half way through the duration u becomes 0.25, the middle of the spark's life.
    u *= one_shot_length(e);
  }
  const Material* mat = find_material(p.material);
  if (mat) {
    // The material replaces the look of the main layer and shades the colour family.
    e.layers[0].sprite = mat->sprite;
    // e holds a copy of the layers, so this leaves the shared table as it was. Later layers keep
    // their own sprite and blending and follow the material only in colour.
    e.layers[0].additive = mat->additive;
    // The material's colour is paled first so that it shades the start colour without swamping it:
    // white with "blood" becomes about (0.92, 0.62, 0.62).
    e.color = times(p.start_color, light(mat->color));
  }
  uint32_t seed = hash_str(p.effect + "|" + p.material);
  // The tint is white because the start colour is already in e.color; passing it here as well
  // would multiply it in twice.
  for (size_t i = 0; i < e.layers.size(); ++i) emit(e.layers[i], e, mix(seed, uint32_t(i)), u, kWhite, p.size, out);
}

// Lists the named effects but not the particle looks. The order is that of the map keys as text:
// aura, hit, skill, and within hit "10_Hit_Big" comes before "1_Blood_Effect".
std::vector<std::pair<std::string, std::string>> catalogue() {
  std::vector<std::pair<std::string, std::string>> out;
  for (auto& [family, states] : families())
    for (auto& [state, e] : states) out.emplace_back(family, state);
  return out;
}

// The play time of a one-shot or the period of a loop, in seconds, and 0 for an unknown name.
float effect_length(const std::string& family, const std::string& state) {
  const Effect* e = find_effect(family, state);
  return e ? e->length : 0.f;
}

// An unknown name counts as not looping, so false alone does not prove that the effect exists.
bool effect_loops(const std::string& family, const std::string& state) {
  const Effect* e = find_effect(family, state);
  return e && e->loop;
}

}  // namespace ac::present::fx
