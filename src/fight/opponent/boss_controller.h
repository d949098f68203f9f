#pragma once
// The opponent fighter. In training it stands still, never attacks and never dies: hits
// reach it through the hit-effects controller's Add_Hit_Effect, which calls
// Add_Dame_Player_Hit_Boss with the hit kind.
//
// Operations registered on its object (called by its animations):
//   End_Hurt_Ani, Add_End_Fly_Hurt, Check_Idle_Animation, Set_End_Death_Player
// Animation parameters used: int "Run"; triggers "Hurt_1", "Hurt_2", "Hurt_3", "Idle",
// "Defe", "Death", "Begin_Game_Boss". Its collider is tagged "Boss_Collider".
#include <cstdint>
#include <string>

#include "platform/object.h"
#include "platform/types.h"

namespace ac {
class Animator;
class RigidBody2D;
class Widget;
}  // namespace ac

class GameController;
class PlayerController;

struct BossWidgets {
  ac::Widget* health_bar = nullptr;
  ac::Widget* health_text = nullptr;
  ac::Widget* energy_bar = nullptr;
  ac::Widget* energy_text = nullptr;
  ac::Widget* name_text = nullptr;
  ac::Widget* icon = nullptr;
  ac::Widget* combat_power_text = nullptr;
};

class Boss_Controller : public ac::Component {
 public:
  // Class-wide damage values, read by the player's damage rule.
  static int boss_Dame;
  static int total_Crit_Value;
  static float total_Dmg_Crit_Value;
  static float b_Skill_1_Dame, b_Skill_2_Dame, b_Skill_3_Dame;

  std::string character_Load_Name;
  int score_Spawn_Boss_Challenger_3Vs3 = 1;
  int start_heath_Boss = 0, current_Heath_Boss = 0;
  int current_Power_Enegi = 100, max_Power_Enegi = 400;
  float b_Incre_Power_Enegi = 80;
  uint64_t b_Combat_power_Value = 0;
  float speed = 30;
  float boss_Hard_Mode_Score = 1;
  int skill_2_SoLan_GayDame = 1, skill_3_SoLan_GayDame = 1;
  float number_Attack_Per_Ani = 1;
  int is_What_Skill_Is_Active = 0;
  int boss_Choose_Index = 0;  // which opponent look this is (boss_Choose)

  bool is_Boss_Defe = false;
  int defe_Random_Score = 0;
  int boss_Random_P_Crit_Dmg = 0;
  bool isHurt_Boss = false;
  int hurt_Ani_Score = 0;
  bool is_Fly_Hurt = false;
  float speed_Fly_Hurt = 0;
  float hurt_Vector_X = 0, hurt_Vector_Y = 0;
  ac::Vec3 fly_Vector;
  bool is_Boss_Death = false;
  bool isDash_Active = false;
  bool is_Follow_Skill_3_Player = false;
  bool is_Angle_Lock = false;
  float time_Wait_Next_State = 0.3f;

  int hits_Taken = 0;  // for tools and tests

  BossWidgets widgets;

  void Add_Spawn_Boss(ac::GameObject* audio_object, ac::GameObject* player);
  void Load_Boss_Begin_Or_Next_Boss(int spawn);
  void Load_Boss_Status();
  void Add_Dame_Player_Hit_Boss(int kind);
  void Force_When_Spec_Hit(float speed);
  void Boss_Incret_Enegy_Every_Attack(float amount);
  void Check_Heath_Boss_Player();
  void End_Hurt_Ani();
  void Add_End_Fly_Hurt();
  void Check_Idle_Animation();
  void Set_End_Death_Player();

  ac::GameObject* player_object() const { return player_.get(); }
  PlayerController* player() const;

  void on_create() override;
  void on_physics_step() override;
  void on_frame() override;
  void after_frame() override;
  void on_contact(const ac::Contact& c) override;

 private:
  void take_damage(float damage);
  bool crit_roll();
  void hurt(float wait);
  void face_player();
  void show_health();
  void show_energy();

  GameController* game_ = nullptr;
  ac::ObjectRef player_;
  ac::ObjectRef audio_;
  ac::Animator* animator_ = nullptr;
  ac::RigidBody2D* body_ = nullptr;
};
