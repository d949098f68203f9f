#pragma once
// The opponent fighter, on the fighter core it shares with the player's (fighter_core.h). In
// training it stands still, never attacks and never dies: hits reach it through the
// hit-effects controller's Add_Hit_Effect, which calls Add_Dame_Player_Hit_Boss with the hit
// kind. Its own side of a hit: the block roll, the pace of its reactions, the training refill.
//
// The operations its animations call are in its table (Boss_Controller::operations).
// Animation parameters used: int "Run"; triggers "Hurt_1", "Hurt_2", "Hurt_3", "Idle",
// "Defe", "Death", "Begin_Game_Boss". Its collider is tagged "Boss_Collider".
#include <cstdint>
#include <string>

#include "fight/fighter_core.h"
#include "platform/object.h"
#include "platform/types.h"

class GameController;
class PlayerController;

// The opponent's meters and labels: those every fighter has.
struct BossWidgets : FighterWidgets {};

class Boss_Controller : public FighterCore {
 public:
  Boss_Controller();

  // Its animations call these by name.
  static const ac::OpTable<Boss_Controller> operations;

  // Class-wide damage values, read by the player's damage rule.
  static int boss_Dame;
  static int total_Crit_Value;
  static float total_Dmg_Crit_Value;
  static float b_Skill_1_Dame, b_Skill_2_Dame, b_Skill_3_Dame;

  std::string character_Load_Name;
  int score_Spawn_Boss_Challenger_3Vs3 = 1;
  int& start_heath_Boss = start_health;
  int& current_Heath_Boss = health;
  int& current_Power_Enegi = energy;
  float b_Incre_Power_Enegi = 80;
  uint64_t b_Combat_power_Value = 0;
  float speed = 30;
  // Pace: every wait the opponent's reactions set is this factor times the reaction's own.
  float boss_Hard_Mode_Score = 1;
  int boss_Choose_Index = 0;  // which opponent look this is (boss_Choose)

  bool& is_Boss_Defe = defending;
  int defe_Random_Score = 0;
  int& boss_Random_P_Crit_Dmg = crit_roll;
  bool& isHurt_Boss = hurt;
  int& hurt_Ani_Score = hurt_step;
  bool& is_Fly_Hurt = flying;
  float& hurt_Vector_X = hurt_vector_x;
  float& hurt_Vector_Y = hurt_vector_y;
  ac::Vec3& fly_Vector = fly_direction;
  bool& is_Boss_Death = dead;
  bool is_Follow_Skill_3_Player = false;
  bool& is_Angle_Lock = angle_lock;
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

  // HitVictim: a blow handed over by the hit-effects controller.
  void take_hit(int kind) override { Add_Dame_Player_Hit_Boss(kind); }

  ac::GameObject* player_object() const { return other(); }
  PlayerController* player() const;

  void on_create() override;
  void on_physics_step() override;
  void on_frame() override;
  void after_frame() override;
  void on_contact(const ac::Contact& c) override;

 private:
  const FighterWidgets& meter_widgets() const override { return widgets; }
  // The opponent's own answer to a blow: a roll of 1 in k that starts a block on a 2.
  bool block_roll(int k);
  void hurt_reaction(float wait);
};
