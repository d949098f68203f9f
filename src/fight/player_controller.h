#pragma once
// The player's fighter: stats from the saved progress, joystick movement, the five-step attack
// chain, dash, defence, charging, teleports, taking hits and death. The meters, facing, hurt
// cycle, knock-back flight, arena clamp and damage rule are the fighter core's, which the
// opponent shares (fighter_core.h).
//
// The operations its animations call are in its table (PlayerController::operations, in the
// .cpp). Skills 1-3, their skill objects and the awakening are in player_skills.cpp.
//
// Animation parameters the controller must have:
//   int "Run" (1 idle, 0 forward, 2 backward, 10 hurt)
//   triggers "Attack 1".."Attack 5", "Big_Atk_1".."Big_Atk_5", "Dash", "Defe", "Idle",
//   "Begin_Spect_Combo", "Hurt_1", "Hurt_2", "Hurt_3", "Death", "Saiyan_Power",
//   "Begin_Game_Player", "Shaiya_Up_1", "Shaiya_Up_2", "Skill_1_1", "Skill_1_2", "Skill_2",
//   "Skill_3", "Spect_Run_Skill"
//
// Collider tags: the fighter's own collider is "Player_Collider"; knock-back flight bounces
// off "Wall 3" (side walls, horizontal flip) and "Wall 2" (top and bottom, vertical flip).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/carry_over.h"
#include "fight/fighter_core.h"
#include "fight/player_load_character.h"
#include "fight/player_stats.h"
#include "platform/object.h"
#include "platform/types.h"

namespace ac {
class Animator;
class RigidBody2D;
class Widget;
}  // namespace ac

class GameController;
class Boss_Controller;
class Hit_Effects_Controller;
class shaiyan_Effect_Controller;

// Widgets the match controller hands to the player's fighter: the meters and labels every
// fighter has, and the player's skill and awakening buttons.
struct PlayerWidgets : FighterWidgets {
  ac::Widget* skill_2_fill = nullptr;
  ac::Widget* skill_2_text = nullptr;
  ac::Widget* skill_3_fill = nullptr;
  ac::Widget* skill_3_text = nullptr;
  ac::Widget* skill_3_lock_text = nullptr;
  ac::Widget* skill_3_button = nullptr;
  ac::Widget* awaken_button = nullptr;
  ac::GameObject* button_canvas = nullptr;
  // The 3Vs3 squad strip: the two members not fighting, each with its picture, health bar,
  // death mark and the lock shown over it while the swap cools down; and the swap button.
  struct SquadSlot {
    ac::GameObject* root = nullptr;
    ac::Widget* icon = nullptr;       // image
    ac::Widget* bar = nullptr;        // image, fill = stored health / stored maximum
    ac::Widget* death = nullptr;      // image
    ac::Widget* lock = nullptr;       // image
    ac::Widget* lock_text = nullptr;  // seconds of cool-down left
  };
  std::array<SquadSlot, 2> squad{};
  ac::Widget* swap_button = nullptr;
};

// The player's side of what lasts one round: the attack chain, the action under way, skill 1's
// turn and pool cursor, the run-up and the power-up. The next member of a relay starts from a
// fresh one, with the fighter core's FighterRound.
struct PlayerRound {
  bool isSkill = false, isAttack_Combo = false;
  bool isAttack_NextCombo = false, isAttack_LastCombo = false, isAttack_EndCombo = false;
  int score_Attack = 0;
  bool isAttack_Move = false;
  int what_Number_Nomar_Attack = 0;
  int check_Last_Attack = 0;
  bool is_Player_Saiyan_Power = false;
  bool is_Nomar_Or_SpectSkill = false;
  bool is_Spect_Run_Skill = false;
  bool is_Skill_1_Boom_Active = false;
  int score_Skill_1 = 0;  // next skill-1 animation: 0 "Skill_1_1", 1 "Skill_1_2"
  int score_S_Ball = 0;   // next projectile of the pool of ten
  bool operator==(const PlayerRound&) const = default;
};

class PlayerController : public FighterCore {
 public:
  // Animation events and the aura call these by name.
  static const ac::OpTable<PlayerController> operations;

  // ---- shared by all fighter code ----
  static int player_Choose;
  CARRY_OVER(player_Choose);
  static int current_Dame_Player;
  CARRY_OVER(current_Dame_Player);
  static int total_Crit_Value;
  CARRY_OVER(total_Crit_Value);
  static float total_Dmg_Crit_Value;
  CARRY_OVER(total_Dmg_Crit_Value);
  static float p_Skill_1_Dame, p_Skill_2_Dame, p_Skill_3_Dame;
  CARRY_OVER(p_Skill_1_Dame);
  CARRY_OVER(p_Skill_2_Dame);
  CARRY_OVER(p_Skill_3_Dame);

  PlayerRound player_round;

  // ---- progress and form ----
  int shaiyan_level = 0, character_Level = 1, upgrades_Level = 0, total_Stats_Upgrades_Level = 0,
      character_Exp = 0;
  int shaiyan_Load_Fisrt = 1;
  std::string character_Load_Name;
  int shaiya_Up_level_Color = 0;
  int wish_Level_Value = 0, wish_Main_Level_Value = 0;
  std::array<int, 7> per_Wish_Ball_Level_Value{};
  std::array<int, 6> wish_Ablity_Value{};
  std::array<int, 3> bonuds_PhanTram_Level_Upgrades{};
  std::array<int, 4> p_Status_Base_Value{}, p_Status_Bonuds_Value{}, total_Player_Stats{};
  int raw_Player_Combat_Power_Value = 0;
  uint64_t combat_power_Value = 0;
  int& start_Health = start_health;
  int& current_Player_Health = health;
  int& p_Current_Power_Enegi = energy;
  float raw_P_Current_Power_enegi = 0;
  float incre_Power_Enegi = 0;
  float moveSpeed = 30;
  float time_Skill_2 = 9, time_Skill_3 = 13;
  bool skill_3_Unlocked = false;
  bool awaken_Button_Shown = false;
  int play_Shaiya_Efffect_Ani = 0;  // aura kind of the form
  std::array<std::array<float, 4>, 3> effect_Dmg_Enemy{};
  std::array<std::array<float, 3>, 2> effect_To_Me{};
  // The worn form's record: projectile and skill-object names, volley and pool sizes, skill
  // kinds and approach, as the skills read them.
  Player_Load_Character form_Record;

  // ---- movement and chain ----
  std::array<float, 4> distan_Atk_Move_RunSkill_Dash{3.5f, 3.0f, 4.0f, 3.0f};
  std::array<float, 2> spect_Attack_Pos_Array{};
  bool& is_Player_Angle_Lock = angle_lock;
  float horizontal_Value = 0, vertical_Value = 0;
  float player_Pos_horizontal_A = 0, player_Pos_horizontal_B = 0;
  float player_Boss_Distance = 0;
  bool& isSkill = player_round.isSkill;
  bool& isAttack_Combo = player_round.isAttack_Combo;
  bool& isAttack_NextCombo = player_round.isAttack_NextCombo;
  bool& isAttack_LastCombo = player_round.isAttack_LastCombo;
  bool& isAttack_EndCombo = player_round.isAttack_EndCombo;
  int& score_Attack = player_round.score_Attack;
  bool& isAttack_Move = player_round.isAttack_Move;
  int& what_Number_Nomar_Attack = player_round.what_Number_Nomar_Attack;
  int& check_Last_Attack = player_round.check_Last_Attack;
  int number_Audio_Attack = 0;
  bool& is_Player_Defe = defending;
  bool& is_Player_Saiyan_Power = player_round.is_Player_Saiyan_Power;
  bool& is_Nomar_Or_SpectSkill = player_round.is_Nomar_Or_SpectSkill;
  bool& is_Spect_Run_Skill = player_round.is_Spect_Run_Skill;
  bool is_Follow_Skill_3_Boss = false;
  bool& is_Skill_1_Boom_Active = player_round.is_Skill_1_Boom_Active;

  // ---- skills, charge and awakening (player_skills.cpp) ----
  static constexpr int kSkill1Projectiles = 10;
  int& score_Skill_1 = player_round.score_Skill_1;
  int& score_S_Ball = player_round.score_S_Ball;
  bool isTime_Skill_2 = false, isTime_Skill_3 = false;  // cool-down running
  std::array<float, 2> time_Skill_for_Active{};        // seconds left of each cool-down
  std::array<float, 2> skill_Cool_Fill{1, 0};          // the cool-down images' fill, skills 2 and 3
  // Spawn points of skill objects (the first also of skill-1 projectiles), the camera's point and
  // the point where the opponent is held during skill 3. Each rides the fighter's body: see
  // place_skill_points.
  std::vector<ac::ObjectRef> skill_Pos;
  ac::ObjectRef pos_Cam_Skill_Follow, pos_Enemy_Skill_3;
  // Placement kept during skill 3 or while held by the opponent's skill 3 (rotation in z).
  ac::Vec3 player_Old_Pos, player_Old_Euler, player_Old_Scale{1, 1, 1};
  ac::ObjectRef object_Must_Follow;  // the holding point while held
  int number_Spawn_Mid_Boom = 0, number_Pos_Mid_Boom = 0, number_Active_Mid_Boom = 0;
  std::vector<ac::ObjectRef> s_Ball_Object;  // the ten skill-1 projectiles
  // The objects of skill 2 or 3: one skill object (kind 0), a pool of middle blasts (kind 1) or
  // one spirit bomb (kind 2).
  struct SkillObjects {
    int kind = 0;
    std::vector<ac::ObjectRef> objects;
    bool released = false;  // the spirit bomb has been sent in this use
  };
  SkillObjects skill_2_Objects, skill_3_Objects;

  // ---- hits ----
  int& player_Random_Crit_Dmg_Boss = crit_roll;
  int& p_Hurt_Ani_Score = hurt_step;
  bool& is_Player_Hurt = hurt;
  bool& is_Player_Fly_Hurt = flying;
  bool& is_Player_Death = dead;
  float& p_Hurt_Vector_X = hurt_vector_x;
  float& p_Hurt_Vector_Y = hurt_vector_y;
  ac::Vec3& p_Fly_Vector = fly_direction;

  // ---- the 3Vs3 squad (members 1 to 3; arrays are indexed by member - 1) ----
  int current_3Vs3_Player_Number = 1;
  int Next_3Vs3_Player_Number = 2;  // 4: nobody left to bring in
  int next_Player_Choose_3Vs3 = 0;
  int number_3Vs3_Player_Death = 0;
  std::array<int, 3> check_Player_Death_3Vs3{};
  std::array<int, 3> start_3Vs3_Player_Hp{100, 100, 100}, current_3Vs3_Player_Hp{100, 100, 100};
  std::array<int, 3> choose_3Vs3_Player_Mp{};
  // Whether member k has fought and left, so that its stored values are its own; a member who
  // has not fought yet enters with full health and 100 energy.
  std::array<bool, 3> member_stored{};
  std::array<int, 3> choose_3Vs3_Player_Current_Level_Shaiyan{1, 1, 1};
  std::array<std::string, 3> choose_3Vs3_Player_Sprite_Icon;
  int Load_3Vs3_First_Round = 0;
  bool is_Swif_Player = false;
  bool is_TimeColdown_Active = false;
  float time_Coldown_Float = 0;
  static constexpr float kSwapCoolDown = 5.f, kSwapButtonBackAt = 1.f, kSwapDelay = 0.33f;

  // Counters for tools and tests (not game rules).
  int hits_Landed = 0;

  PlayerWidgets widgets;

  // ---- entry points ----
  void Load_Start_Player(ac::GameObject* audio_object, ac::GameObject* opponent);
  void Get_Ability_Player();
  void Load_Player_Shaiyan();
  void Player_Controll_Animation(int state);
  void End_Defen_Player();
  void End_Saiyan_Power();
  void EndSkill();
  void Check_Idle_Animation();
  void Add_Dame_Player_Hit_Dame(int kind);
  void Player_Incret_Enegy_Every_Attack(float amount);
  void Force_When_Spec_Hit(float speed);
  void Check_Heath_Boss_Player();
  void Add_Death_Player();
  void Swif_Player();
  void Active_Swif_Player();
  void set_Next_3Vs3_Mode_Spawn_PlayerDeath();
  void set_Next_3Vs3_Mode_Spawn_BossDeath();
  // Held by the opponent's skill 3 (a grab): put on `point` every frame until released, when
  // the kept placement comes back.
  void Skill_3_State_Player_Get_Dmg_Begin(ac::GameObject* point);
  void skill_3_State_Player_Get_Dmg_End();

  // Animation-event entries, also callable directly.
  void Check_Combo_2_3_4_5(int k);
  void Add_Number_Attack_Per_Animation(float n);
  void Check_Nomar_Attack_Per_Hit(int hit_animation);
  void Add_Tele_Nomar_Non_Attack();
  void Add_Tele_Spect_Attack();
  void Add_Tele_Skill_0_0_0_Angle();
  void Face_Opponent();
  void Add_Audio_Sound(int k);
  void Add_Camera_Shaker(int k);
  void Add_End_Fly_Hurt();
  void End_Hurt_Ani();
  void Set_End_Death_Player();

  // Skills, charge and awakening.
  void Skill_1();
  void Skill_2_3(int skill);
  void Shaiyan_Up_Start();
  void Check_Skill_2_3_Begin_Combo();
  void Unlock_Skill_1();
  void Add_Ball_Skill_1();
  void Set_Spect_Run_Skill();
  void Active_Start_Skill_2_3();
  void Active_Skill_2_3_Effect_Object();
  void End_Skill_2_3_Object();
  void Shaiyan_Up_level();
  void Skill_3_Active_Ui();

  // HitVictim: a blow handed over by the hit-effects controller.
  void take_hit(int kind) override { Add_Dame_Player_Hit_Dame(kind); }

  shaiyan_Effect_Controller* aura() const;
  ac::GameObject* opponent() const { return other(); }
  Boss_Controller* boss() const;

  void on_create() override;
  void on_physics_step() override;
  void on_frame() override;
  void after_frame() override;
  void on_contact(const ac::Contact& c) override;

 private:
  const FighterWidgets& meter_widgets() const override { return widgets; }
  void End_All_Defe_Power_Up();
  // The finishing attack is over: the opponent stops waiting on it.
  void end_finishing_attack();
  void hurt_reaction();
  void play_cue(const std::string& cue);
  void end_aura();
  void move_towards_opponent(float speed, float stop_at);
  void hit_opponent(float radius, float scale, int animation, int kind);
  void effect_on_me(float radius, float scale, int animation);
  // Skills (player_skills.cpp).
  void pay(int cost);
  void make_skill_points();
  void place_skill_points();
  void make_skill_objects();
  void skill_cool_downs(float dt);
  void show_cool_down(int skill);
  void skill_run_up();
  SkillObjects& running_skill_objects();
  ac::GameObject* skill_point(size_t i) const;
  Hit_Effects_Controller* hit_effects() const;

  ac::ObjectRef hit_controller_;
  ac::ObjectRef aura_;
  void clamp_or_held();
  // The 3Vs3 relay.
  void set_up_squad();
  void refresh_squad_strip();
  void store_member();
  void show_swap_locks(bool shown);
  void swap_cool_down(float dt);
  void reset_for_next_round();
  int member_index() const;  // current member - 1, kept inside 0..2
  std::string form_icon_;    // the worn form's picture
};
