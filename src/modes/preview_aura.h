#pragma once
// The aura round a character previewed on a mode screen (the 3Vs3 squads, a challenge ladder's
// two sides): lining and hat particles in the colours the character record names, and an idle
// effect played by the aura's animation ("Sy_Idle", "Idle_Effect_1", "Idle_Effect_2").
#include <array>
#include <string>

#include "platform/object.h"
#include "platform/types.h"

struct Player_Load_Character;
namespace ac {
class Animator;
class Engine;
class ParticleEffect;
}  // namespace ac

// Colour numbers 0 to 8 of a record's aura fields, as the screen's layout gives them.
using AuraColours = std::array<ac::Color, 9>;

class Preview_Aura : public ac::Component {
 public:
  static const ac::OpTable<Preview_Aura> operations;  // the aura animation's events

  ac::ParticleEffect* p_B_Particle_Linning = nullptr;
  ac::ParticleEffect* p_B_Particle_Hat = nullptr;
  // The idle effects of "Idle_Effect_1" and "Idle_Effect_2", in the record's aura colour.
  std::array<ac::ParticleEffect*, 2> p_B_Effect_Idle{};
  ac::Animator* shaiyan_P_B_Ani = nullptr;

  void on_create() override;

  // Plays both particle systems; a lining or hat value 0 to 7 takes that colour, 8 stops the
  // particles, anything else leaves them; the idle effect takes the record's aura colour and
  // the animation the trigger its animator number names (0 "Sy_Idle", 1 "Idle_Effect_1",
  // 2 "Idle_Effect_2", none otherwise).
  void Set_From_Record(const Player_Load_Character& record, const AuraColours& color_Effect);
  // The two halves of it: the lining and hat particles, and the idle effect.
  void Set_Body_Particles(int linning, int hat, const AuraColours& color_Effect);
  void Set_Body_Effect(int colour, int animator, const AuraColours& color_Effect);
  // An empty side: the trigger "Sy_Idle" and both particle systems stopped.
  void Set_Idle();

  void Play_Idle_Effect(int which);
  void Stop_Idle_Effect();

  // Makes the aura object for one preview side (hidden particles until a record colours them).
  static Preview_Aura& create(ac::Engine& e, const std::string& name, ac::Vec3 at, float scale);
};

// One looping particle system of an aura, on a child of the aura's object: its name, effect,
// size, drawing order (a character draws at 10) and height above the aura's middle.
struct AuraParticle {
  const char* name;
  const char* effect;
  float size;
  int order;
  float rise;
};
ac::ParticleEffect& add_aura_particle(ac::Engine& e, ac::GameObject& aura, const AuraParticle& particle);
