#pragma once
// The single entry point of every hit in a fight, and its pooled visual.
//
// Hit_Effects_Controller (object tag "Hit_Controller"): Add_Hit_Effect hands the hit to the
// victim's damage rule first (victim 1 the player's fighter, 2 the opponent, anything else an
// effect only), then shows a pooled hit effect, plays its sound cue on the sound-cue player
// (tag "Audio_Effect_Controller") and forwards the camera shake to the match controller
// (tag "GameController") by operation name.
//
// Victims take the hit through the HitVictim component on their object: both fighters
// (PlayerController, Boss_Controller) are one, and so can be any other object handed over as a
// fighter (a training dummy, a test double).
#include <string>
#include <vector>

#include "platform/object.h"

namespace ac {
class Animator;
class Engine;
class ParticleEffect;
}  // namespace ac

class HitVictim : public ac::Component {
 public:
  // Applies the damage rule of one blow of this hit kind.
  virtual void take_hit(int kind) = 0;
  // Guarding after the blow: the effect shows the block.
  virtual bool is_blocking() const = 0;
};

// One pooled hit effect: an Animator on "hit_effect", an EffectLook of family "hit" and two
// particle children "Particle_1" and "Particle_2".
class Ani_Hit_Effect : public ac::Component {
 public:
  static const ac::OpTable<Ani_Hit_Effect> operations;

  ac::Animator* ani = nullptr;
  ac::ParticleEffect* particle_1 = nullptr;
  ac::ParticleEffect* particle_2 = nullptr;

  void Add_Ani_Effect(const std::string& material_1, const std::string& material_2, int particle_1_on,
                      int particle_2_on);
  // Called by the effect's animation at its end.
  void End_Hit_Effect_Ani();

  void on_create() override;
  void find_parts();
};

class Hit_Effects_Controller : public ac::Component {
 public:
  static const ac::OpTable<Hit_Effects_Controller> operations;

  std::vector<ac::GameObject*> hit_Object;
  std::vector<Ani_Hit_Effect*> hit_Script_Contro;
  std::vector<ac::Animator*> hit_Animator;
  int hit_number = 0;
  std::vector<std::string> par_Material_1{"hit_white", "hit_fire", "hit_frost"};
  std::vector<std::string> par_Material_2{"smoke_grey", "smoke_fire"};
  std::string choose_Material_1, choose_Material_2;
  int is_Random_Angle = 0, par_1_Is_Active = 0, par_2_Is_Active = 0;
  bool is_Player_Boss_Defe = false;
  ac::Vec3 pos_Object_To_Add_Hit;
  ac::ObjectRef p_B_Audio_Script, game_Control, player_Con, boss_Con;

  // What the last hit chose, for tools and tests.
  std::string last_Trigger;
  std::string last_Cue;
  std::string last_Shake;

  // Builds the controller object with its pool of `pool_size` effects.
  static ac::GameObject& create(ac::Engine& engine, int pool_size = 16);

  void Add_Hit_Effect(ac::GameObject* place, int victim, float radius, float scale, int number, int kind);
  void Hit_Add_Player_Boss_Object(ac::GameObject* player, ac::GameObject* opponent);

  void Add_Camera_Shaker_Combo();
  void Add_Camera_Shaker_Laght();
  void Add_Endless_Shaker_Laght();
  void Add_Endless_Shaker_Small();
  void End_Camera_Shaker_Laght();

  void on_create() override;

 private:
  void find_pool();
  void shake(const std::string& preset);
  void cue(const std::string& name);
  // Damage first; returns whether the victim is blocking afterwards.
  bool deliver(int victim, int kind);
};
