#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/render.h"
#include "platform/types.h"
#include "present/image.h"

namespace ac::present::fx {

// One textured quad of an effect: `sprite` names an "fx/..." picture drawn by draw_fx_sprite,
// centred at (x, y) relative to the effect object's position, in world units (y up), rotated
// counter-clockwise by rotation_deg, multiplied by `color`, blended additively or normally.
struct Quad {
  std::string sprite;
  float x = 0, y = 0, w = 1, h = 1, rotation_deg = 0;
  ac::Color color;
  bool additive = false;
  // Drawn behind the character the effect surrounds (an aura's glow and flames), the rest in
  // front of it.
  bool behind = false;
};

// The quads of an animated effect (an EffectLook's family in its animator state, `t` seconds into
// that state). Families: "hit" (the hit-effect triggers), "aura" (power-up, transformation, dash,
// entrance and swap triggers), "skill" (the skill objects' animation states: "ball", "blast_charge",
// "middle_blast", "meteor", "bomb_charge", "spirit_bomb", "spirit_bomb_rest", "beam_charge", "beam",
// "beam_wide", "beam_end", "blade_storm", "dark_beam", ...; tinted by the object's colour).
// States without a visual ("Idle", unknown) add nothing; one-shot
// effects add nothing once `t` passes their length; looping ones repeat. Quads are appended.
// The result depends only on the arguments.
void effect_quads(const std::string& family, const std::string& state, float t, ac::Color tint,
                  float size, std::vector<Quad>& out);

// The quads of a particle effect `t` seconds after it started playing, by p.effect ("spark",
// "smoke", "flame", "electric", "ice", "glow", "aura_flame", "dash_trail"), its material
// ("spark", "blood", "ice", "electric", "smoke", "flame", "glow"; anything else keeps the effect's
// own look), coloured by p.start_color and scaled by p.size. Looping particles repeat every
// p.duration; others end after it.
void particle_quads(const ac::ParticleEffect& p, float t, std::vector<Quad>& out);

// Draws one effect picture (white or pale, to be tinted by the quad colour), `size` pixels
// square: "fx/glow", "fx/ring", "fx/spark", "fx/slash", "fx/shard", "fx/smoke", "fx/flame",
// "fx/lightning", "fx/ice", "fx/beam", "fx/ball", "fx/sphere", "fx/dash", "fx/flash".
// An unknown name gives an empty image.
Image draw_fx_sprite(const std::string& name, int size);
std::vector<std::string> fx_sprite_names();

// Every (family, state) that has a visual, for the gallery.
std::vector<std::pair<std::string, std::string>> catalogue();
// Seconds of one play of the effect (one loop period for looping ones); 0 when it has no visual.
float effect_length(const std::string& family, const std::string& state);
bool effect_loops(const std::string& family, const std::string& state);

}  // namespace ac::present::fx
