#pragma once
// The opponent fighter, on the fighter core it shares with the player's (fighter_core.h).
//
// Its status comes from the mode it fights in: the training dummy's fixed numbers, the story
// table, the challenge ladder or the 3Vs3 squad (with the relay's factor per spawn); its form
// (look, animations, skill names and effect records) from the character template of that mode.
// Every spawn draws its pace factor `boss_Hard_Mode_Score`, which stretches every wait of its
// behaviour. Hits reach it through the hit-effects controller's Add_Hit_Effect, which calls
// Add_Dame_Player_Hit_Boss with the hit kind; the damage itself is fight::damage_rule.
//
// Outside training it decides every frame (boss_behaviour.cpp) by dice from the rules' stream:
// approach, side-step, stand, or one of its actions (boss_actions.cpp), whose animations call
// the steps below by name. In training it never moves, attacks or dies.
//
// Animation parameters it sends: int "Run" (0 approaching, 1 standing, 2 side-stepping,
// 10 acting); triggers "Idle", "Attack 1".."Attack 5", "Dash", "Saiyan_Power", "Skill_1_1",
// "Skill_1_2", "Skill_2", "Skill_3", "Spect_Run_Skill", "Begin_Spect_Combo", "Defe",
// "Hurt_1".."Hurt_3", "Death", "Begin_Game_Boss", "Swif_Death_Boss". Its collider is tagged
// "Boss_Collider"; a knock-back flight bounces off "Wall 3" and "Wall 2".
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/carry_over.h"
#include "fight/fighter_core.h"
#include "fight/opponent/boss_decisions.h"
#include "platform/object.h"
#include "platform/types.h"

class GameController;
class PlayerController;
class New_Base_Boom;
class Mid_boom_Controller;
class Sprit_Boom_Controller;
class Skill_Controller;
class shaiyan_Effect_Controller;
struct Player_Load_Character;
namespace ac {
class AudioSource;
}
namespace fight {
struct OpponentObjectValues;
}

// The opponent's meters and labels: those every fighter has, and the squad strip of the
// 3Vs3 fight (the two other members of its squad).
struct BossWidgets : FighterWidgets {
  struct SquadEntry {
    ac::Widget* icon = nullptr;         // image
    ac::Widget* bar = nullptr;          // image, fill 0..1 for 0..100
    ac::Widget* defeated = nullptr;     // the defeated mark
    ac::GameObject* root = nullptr;     // shown in 3Vs3 only
  };
  std::array<SquadEntry, 2> squad{};
};

// The opponent's side of what lasts one round: the relay's reset between rounds puts it back
// (the opponent keeps its form, health and energy), with the fighter core's FighterRound.
struct BossRound {
  bool is_Set_Time_State_Boss_Ani = true;  // the behaviour timer runs
  float time_Check_State = 0;
  bool is_Boss_Run = true;
  bool is_Hurt_Boss_Ani_End = false;
  bool isAttack_Move = false;
  bool is_Saiyan_Power = false;
  bool is_Spect_Run_Skill = false;
  int what_Number_Nomar_Attack = 0;
  bool is_Nomar_Or_SpectSkill = false;
  bool operator==(const BossRound&) const = default;
};

// What every spawn starts from: a fresh round, and the behaviour waiting 0.3 s before its first
// step with the approach aimed at the player.
struct BossSpawn {
  BossRound round;
  bool is_Begin_State_Boss_Ani = true;  // busy
  float time_Wait_Next_State = 0.3f;
  bool is_Run_To_Player = true;
  bool is_End_Run_To_Player = false;
  float time_Run_Min_To_Next_State = 0;
  bool is_Follow_Skill_3_Player = false;
  int score_Skill_1 = 0;
  bool operator==(const BossSpawn&) const = default;
};

class Boss_Controller : public FighterCore {
 public:
  Boss_Controller();

  // The steps its animations call, and its scheduled first attack, by name.
  static const ac::OpTable<Boss_Controller> operations;

  // ---- class-wide damage values, read by the player's damage rule ----
  static int boss_Dame;
  CARRY_OVER(boss_Dame);
  static int total_Crit_Value;
  CARRY_OVER(total_Crit_Value);
  static float total_Dmg_Crit_Value;
  CARRY_OVER(total_Dmg_Crit_Value);
  static float b_Skill_1_Dame, b_Skill_2_Dame, b_Skill_3_Dame;
  CARRY_OVER(b_Skill_1_Dame);
  CARRY_OVER(b_Skill_2_Dame);
  CARRY_OVER(b_Skill_3_Dame);

  BossSpawn boss_spawn;

  // ---- status (reset on every spawn) ----
  std::string character_Load_Name;
  int score_Spawn_Boss_Challenger_3Vs3 = 1;
  int& start_heath_Boss = start_health;
  int& current_Heath_Boss = health;
  int& current_Power_Enegi = energy;
  float raw_Current_Power_Enegi = 0;
  float b_Incre_Power_Enegi = 80;
  uint64_t b_Combat_power_Value = 0;
  float speed = 30;
  // Pace: every wait the behaviour sets is this factor times the wait's own length.
  float boss_Hard_Mode_Score = 1;
  int boss_Choose_Index = 0;  // which opponent object of the screen this is (boss_Choose)

  // ---- copied from the character record ----
  int play_Shaiya_Efffect_Ani = 0;
  std::string attack_String_Name, skill_1_String_Name;
  int attack_Number_Ball = 1;
  int number_Mid_Boom_Show_Begin_Skill = 0, number_End_Mid_Boom = 0;
  std::vector<std::string> skill_2_String_Name, skill_3_String_Name;
  int kind_Of_Skill_2 = 0, kind_Of_Skill_3 = 0;
  std::array<float, 2> effect_Dmg_Enemy_1_Radiu_Scale{}, effect_Dmg_Enemy_2_Radiu_Scale{},
      effect_Dmg_Enemy_3_Radiu_Scale{};
  std::array<int, 2> effect_Dmg_Enemy_1_Ani_Dmg{}, effect_Dmg_Enemy_2_Ani_Dmg{}, effect_Dmg_Enemy_3_Ani_Dmg{};
  std::array<float, 2> effect_To_Me_1_Radiu_Scale{}, effect_To_Me_2_Radiu_Scale{};
  int effect_To_Me_1_Ani = 0, effect_To_Me_2_Ani = 0;

  // ---- the opponent object's own authored values (content/opponents/fighters.json) ----
  std::array<float, 4> distan_Atk_Move_RunSkill_Dash{3.5f, 3.f, 4.f, 3.f};
  int skill_2_Phase_Run_Or_Tele_Or_Nomar = 0, skill_3_Phase_Run_Or_Tele_Or_Nomar = 0;
  int skill_2_Range_Limit = 0, skill_3_Range_Limit = 0;
  int boss_Number_Skill = 1;  // 2: skill 3 is a grab
  // The body-part pictures the form shows, in body_parts() order; an empty entry is hidden.
  std::vector<std::string> sprite_Render;
  std::vector<ac::ObjectRef> skill_Pos;
  ac::ObjectRef target_Body_Pos, pos_Cam_Skill_Follow, pos_Enemy_Skill_3;

  // ---- skill objects it owns ----
  std::vector<ac::ObjectRef> s_Ball_Object;  // the ring of 10 skill-1 projectiles
  int score_S_Ball = 0;
  ac::ObjectRef skill_2_Object, skill_3_Object;  // kind 0
  std::vector<ac::ObjectRef> mid_Boom_Object;    // kind 1
  std::vector<std::string> mid_Boom_Peafabs;
  int number_Kind_Mid_Boom = 0, number_Spawn_Mid_Boom = 0, number_Pos_Mid_Boom = 0, number_Active_Mid_Boom = 0;
  ac::ObjectRef sprit_Boom_Object;  // kind 2
  ac::ObjectRef shaiyan_Object;     // the aura

  // ---- behaviour ----
  bool& is_Begin_State_Boss_Ani = boss_spawn.is_Begin_State_Boss_Ani;
  bool& is_Set_Time_State_Boss_Ani = boss_spawn.round.is_Set_Time_State_Boss_Ani;
  float& time_Check_State = boss_spawn.round.time_Check_State;
  float& time_Wait_Next_State = boss_spawn.time_Wait_Next_State;
  bool& is_Run_To_Player = boss_spawn.is_Run_To_Player;
  bool& is_Boss_Run = boss_spawn.round.is_Boss_Run;
  bool& is_End_Run_To_Player = boss_spawn.is_End_Run_To_Player;
  bool& is_Hurt_Boss_Ani_End = boss_spawn.round.is_Hurt_Boss_Ani_End;
  float& time_Run_Min_To_Next_State = boss_spawn.time_Run_Min_To_Next_State;
  ac::Vec3 pos_Boss_Run_Khac_Player;
  float distance_Attack = 3;
  float distan_Boss_Player = 0;
  bool& isAttack_Move = boss_spawn.round.isAttack_Move;
  bool& is_Boss_Dash = isDash_Active;
  bool& is_Saiyan_Power = boss_spawn.round.is_Saiyan_Power;
  bool& is_Spect_Run_Skill = boss_spawn.round.is_Spect_Run_Skill;
  bool& is_Lock_Angle = angle_lock;
  bool& is_Follow_Skill_3_Player = boss_spawn.is_Follow_Skill_3_Player;

  // ---- actions ----
  int& what_Number_Nomar_Attack = boss_spawn.round.what_Number_Nomar_Attack;
  int check_Last_Attack = 0;
  int number_Audio_Attack = 0;
  bool& is_Nomar_Or_SpectSkill = boss_spawn.round.is_Nomar_Or_SpectSkill;
  int& score_Skill_1 = boss_spawn.score_Skill_1;
  ac::Vec3 boss_Old_Pos, boss_Old_Euler, boss_Old_Scale{1, 1, 1};
  std::array<float, 2> spect_Attack_Pos_Array{3, -3};

  // ---- hits ----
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
  ac::ObjectRef object_Must_Follow;

  // Counters for tools and tests (not game rules).
  int hits_Taken = 0;
  std::vector<std::string> actions_Started;  // the last actions begun, newest last (at most 64)
  int actions_Begun = 0;                     // every action begun
  fight::BossDecision last_Decision;

  BossWidgets widgets;

  // Sets the object's authored values (the fight screen's template does it when it builds
  // the object) and makes its reference points as children.
  void Set_Object_Values(const fight::OpponentObjectValues& v);

  // ---- status and spawning ----
  void Add_Spawn_Boss(ac::GameObject* audio_object, ac::GameObject* player);
  void Load_Boss_Begin_Or_Next_Boss(int spawn);
  void Load_Boss_Status();
  void Set_End_Death_Player();
  void set_Next_3Vs3_Mode_Spawn_BossDeath();
  void set_Next_3Vs3_Mode_Spawn_PLayerDeath();

  // ---- hits, damage and defence ----
  void Add_Dame_Player_Hit_Boss(int kind);
  void Force_When_Spec_Hit(float speed);
  void Boss_Incret_Enegy_Every_Attack(float amount);
  void Add_Death_Boss_Ani();
  void Check_Heath_Boss_Player();
  void End_Hurt_Ani();
  void Add_End_Fly_Hurt();
  void Check_Idle_Animation();
  void Skill_3_State_Boss_Get_Dmg_Begin(ac::GameObject* point);
  void skill_3_State_Boss_Get_Dmg_End();

  // ---- behaviour ----
  void Check_Boss_State(int situation);
  void check_Boss_Other_GamePlay(int situation);
  // Whether a side-step is allowed where it stands (never near the arena's ends), and if so
  // its point.
  bool side_step_possible() const;

  // ---- actions ----
  void Attack_Combo_Player();
  void _Set_Boss_Attack_Combo_1();
  void Add_Dash_Skill();
  void Start_Saiyan_Power();
  void End_Saiyan_Power();
  void Skill_1();
  void Skill_2();
  void Skill_3();
  void Set_Boss_Defe_Ani();
  void EndSkill();

  // ---- steps called by its animations ----
  void Check_Combo_2_3_4_5(int n);
  void Add_Number_Attack_Per_Animation(float n);
  void Check_Nomar_Attack_Per_Hit(int effect_number);
  void Check_Big_Nomar_Attack_Per_Hit();
  void Check_End_Attack_5();
  void End_Move_Attack();
  void Check_Shaiyan_Ani();
  void Begin_Shaiya_Effect(int n);
  void End_Shaiya_Effect();
  void Unlock_Skill_1();
  void Add_Ball_Skill_1();
  void Set_Spect_Run_Skill();
  void Add_Tele_Skill_0_0_0_Angle();
  void Add_Tele_Nomar_Non_Attack();
  void Add_Tele_Spect_Attack();
  void Active_Start_Skill_2_3();
  void Active_Skill_2_3_Effect_Object();
  void End_Skill_2_3_Object();
  void Skill_3_Active_Ui();
  void Begin_Player_Boss_Set_Up_Camera_Pos();
  void Return_Player_Boss_Nomar_Camera_Pos();
  void End_Defe_Boss_Ani();
  void Check_Defe();
  void Add_Effect_Dmg_Skill_To_Enemy(int n);
  void Add_Effect_To_Me(int n);
  void Add_End_Skill_2(int n);
  void Add_Skill_3_Damage(int n);
  void Add_Camera_Shaker(int n);
  void Add_Audio_Sound(int n);

  // HitVictim: a blow handed over by the hit-effects controller.
  void take_hit(int kind) override { Add_Dame_Player_Hit_Boss(kind); }

  ac::GameObject* player_object() const { return other(); }
  PlayerController* player() const;
  shaiyan_Effect_Controller* aura() const;
  float distance_to_player() const;
  bool training() const;

  void on_create() override;
  void on_physics_step() override;
  void on_frame() override;
  void after_frame() override;
  void on_contact(const ac::Contact& c) override;

 private:
  const FighterWidgets& meter_widgets() const override { return widgets; }

  // Status and spawning.
  void copy_record(const Player_Load_Character& r);
  void set_fighting_values();
  void show_squad_strip();
  void build_skill_1_ring();
  void build_skill_objects(const std::vector<std::string>& names, int kind, int skill);
  void destroy_ref(ac::ObjectRef& r);
  void common_relay_reset();

  // Hits.
  bool block_roll(int k);
  void hurt_reaction(float wait);
  void hit_reaction_wait(float wait);

  // Behaviour.
  void behaviour_step(float dt);
  void face_player();
  void clamp_or_follow();
  void move_towards(ac::Vec3 target, float speed, float stop_at, float dt);
  void approach_step(float dt);
  void side_step_step(float dt);
  void choose_side_step_point();
  void wait_between(float lo, float hi, bool paced);
  void start_timer();
  void carry_out(const fight::BossDecision& d);
  int dice(int lo, int hi);

  // Actions.
  void note_action(const char* name);
  void skill_2_3(int skill);
  void open_skill_2_3(int skill);
  void plain_opening(int skill);
  void end_power_up_visuals();
  void stop_own_sound();
  void play_own_power_up_sound();
  void cue(const std::string& name);
  void hit_player(float scatter, float scale, int number, int kind);
  void effect_on_me(float scatter, float scale, int number);
  void show_player_buttons();
  void hide_player_buttons();
  void camera_set_up_on_me();
  void camera_normal();
  void teleport_effect();
  int kind_of_active_skill() const;
  bool active_skill_has_object() const;
  ac::GameObject* spawn_point(int i) const;
  New_Base_Boom* ball(int i) const;
  Mid_boom_Controller* mid_boom(int i) const;
  Sprit_Boom_Controller* sprit_boom() const;
  Skill_Controller* skill_object(int skill) const;

  ac::ObjectRef hit_controller_;
  bool held_saved_ = false;  // boss_Old_* hold a placement to restore
};
