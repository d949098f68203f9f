#pragma once
// The aura object of a fighter (template "Shaiya_Effect_Ani"): power-up, transformation, dash,
// entrance and swap visuals in the fighter's aura colour, played by the "aura" controller and
// drawn by the window as EffectLook family "aura" in the Animator's state.
//
// The aura follows its fighter from after_frame by follow mode; it is not a child of the
// fighter, so that the follow modes alone decide where it is drawn.
#include <array>
#include <string>
#include <vector>

#include "platform/object.h"
#include "platform/types.h"

namespace ac {
class Animator;
class EffectLook;
class ParticleEffect;
}  // namespace ac

namespace fight {
// The colour of aura colour number 0 to 8 (blood, sky blue, azure, green, pink, red, white,
// yellow, and 8 the yellow without a transformation look); white for any other number. The
// aura's particles start in it and the art draws each hero form's aura in it.
ac::Color aura_colour(int number);
}  // namespace fight

class shaiyan_Effect_Controller : public ac::Component {
 public:
  static const ac::OpTable<shaiyan_Effect_Controller> operations;

  ac::ObjectRef target_Power_Up;
  ac::ObjectRef target_Body_Begin_Game;
  int is_Target_Pos = 0;  // 0 none, 1 follow, 2 position only, 3 entrance point
  std::array<ac::ParticleEffect*, 4> particle_Effect{};
  std::vector<std::string> shaiyan_Up_Material_Particle_1, shaiyan_Up_Material_Particle_2,
      shaiyan_Up_Material_Particle_4;
  std::vector<ac::Color> shaiyan_Up_Color;
  ac::ObjectRef player_Contro;  // the fighter, when it is the player's
  ac::ObjectRef game_Controll_Script;
  // The aura's own authored scale, kept apart so that following a fighter never compounds it.
  ac::Vec3 base_Scale{1, 1, 1};

  // The last trigger fired (for tools and tests); empty when a colour selected none.
  std::string last_Trigger;

  // Colour table: triggers for first power-up, second power-up, transformation and dash.
  static std::string power_up_1_trigger(int colour);
  static std::string power_up_2_trigger(int colour);
  static std::string transformation_trigger(int colour);
  static std::string dash_trigger(int colour);

  void Add_Start_Shaiyan_Effect(ac::GameObject* fighter);
  void Set_1_Power_Up_Effect(int colour);
  void Set_2_Shaiyan_Effect(int colour);
  void Set_3_Shaiyan_Up_Level(int colour);
  void Add_Dash_Effect(int colour);
  void Add_Effect_Swift_Character();
  void Add_Effect_begin_Play_Game(ac::GameObject* entrance_point);
  void End_All_Ani_Shaiyan();
  void Add_Shaiyan_Up();
  void End_Shaiyan_Up_level();
  void Particle_Play(int n);  // 1..4
  void Particle_Stop(int n);
  void Active_All_Particle();
  void End_All_Particle();

  void on_create() override;
  void after_frame() override;

 private:
  void fire(const std::string& trigger, int colour);
  ac::Animator* ani();
  ac::Animator* animator_ = nullptr;
};

namespace fight {
// Registers "Shaiya_Effect_Ani" (safe to call again).
void register_effect_templates();
}  // namespace fight
