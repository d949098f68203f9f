#include "fight/opponent/boss_controller.h"

#include <algorithm>
#include <cmath>

#include "core/fight_names.h"
#include "core/static_sinton.h"
#include "fight/fight_camera.h"
#include "fight/game_controller.h"
#include "fight/player_controller.h"
#include "fight/player_stats.h"
#include "platform/animation.h"
#include "platform/engine.h"
#include "platform/locale.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/widgets.h"

int Boss_Controller::boss_Dame = 0;
int Boss_Controller::total_Crit_Value = 0;
float Boss_Controller::total_Dmg_Crit_Value = 2;
float Boss_Controller::b_Skill_1_Dame = 1, Boss_Controller::b_Skill_2_Dame = 1, Boss_Controller::b_Skill_3_Dame = 1;

namespace {
// Until the opponent has animations of its own it plays the fighter's.
const ac::PlayedBy kOpponentPlays{"player", "the opponent", {"Boss_Controller"}};

constexpr float kPace[5] = {2.2f, 1.8f, 1.5f, 1.2f, 1.0f};
}  // namespace

Boss_Controller::Boss_Controller() {
  energy = 100;
  max_Power_Enegi = 400;
}

PlayerController* Boss_Controller::player() const {
  ac::GameObject* p = other();
  return p ? p->get<PlayerController>() : nullptr;
}

const ac::OpTable<Boss_Controller> Boss_Controller::operations{
    "Boss_Controller",
    {
        {"End_Hurt_Ani", ac::member<&Boss_Controller::End_Hurt_Ani>},
        {"Add_End_Fly_Hurt", ac::member<&Boss_Controller::Add_End_Fly_Hurt>},
        {"Check_Idle_Animation", ac::member<&Boss_Controller::Check_Idle_Animation>},
        {"Set_End_Death_Player", ac::member<&Boss_Controller::Set_End_Death_Player>},
    },
    // The steps of the opponent's own actions (its chain, dash, power-up, skills, effects,
    // shakes and sounds), which the fighter's animations call and which come with its
    // behaviour. Until then this opponent never starts an action, so nothing calls them.
    {"_____Check_Combo_2_3_4_5", "Add_Number_Attack_Per_Animation", "Check_Nomar_Attack_Per_Hit",
     "_Check_End_Attack_5", "End_Move_Attack", "EndSkill", "Add_Tele_Nomar_Non_Attack",
     "Add_Check_Angle_On_Skill_Running", "_____Add_Audio_Sound", "______Add_Camera_Shaker", "Check_Shaiyan_Ani",
     "Begin_Shaiya_Effect", "Unlock_Skill_1", "Add_Ball_Skill_1", "Set_Spect_Run_Skill", "Active_Start_Skill_2_3",
     "Active_Skill_2_3_Effect_Object", "End_Skill_2_3_Object", "______Add_Effect_Dmg_Skill_To_Enemy",
     "______Add_Effect_To_Me", "_____Add_End_Skill_2", "_____Add_Skill_3_Damage"}};

void Boss_Controller::on_create() {
  find_parts();
  register_ops(operations);
}

void Boss_Controller::Add_Spawn_Boss(ac::GameObject* audio_object, ac::GameObject* player_object) {
  find_parts();
  find_game();
  audio_ = audio_object;
  other_ = player_object;
  Load_Boss_Begin_Or_Next_Boss(1);
}

void Boss_Controller::Load_Boss_Begin_Or_Next_Boss(int spawn) {
  score_Spawn_Boss_Challenger_3Vs3 = spawn;
  is_Fly_Hurt = false;
  hurt_Ani_Score = 0;
  is_Boss_Defe = isHurt_Boss = isDash_Active = false;
  is_Angle_Lock = false;
  is_Boss_Death = false;
  is_Follow_Skill_3_Player = false;
  time_Wait_Next_State = 0.3f;
  current_Power_Enegi = 100;
  Load_Boss_Status();
  if (spawn == 1) engine().instantiate("Shaiya_Effect_Ani", {100, 100, 100});
  if (Static_SinTon::game_Mode_Choose != game_mode::kTraining) fire("Begin_Game_Boss");
}

void Boss_Controller::Load_Boss_Status() {
  boss_Hard_Mode_Score = kPace[std::clamp(engine().random().range(0, 5), 0, 4)];
  // This opponent is the training dummy; the other modes' opponents come with their screens.
  character_Load_Name = "Boss_Menu/2_Cool_Boss";
  if (widgets.name_text) widgets.name_text->text = "BOSS";
  // The roster's opponent looks are numbered from 1; boss_Choose_Index counts from 0.
  const std::string look_name = std::to_string(boss_Choose_Index + 1);
  if (widgets.icon) widgets.icon->sprite = "portrait/boss/" + look_name;
  if (auto* look = object().get<ac::CharacterLook>()) look->look = "boss/" + look_name;
  speed = fight::move_speed_for(0);
  boss_Dame = 500;
  start_heath_Boss = 98134516;
  max_Power_Enegi = 400;
  total_Crit_Value = 10;
  b_Combat_power_Value = 456453784512ull;
  current_Power_Enegi = 100;
  current_Heath_Boss = start_heath_Boss;
  if (widgets.combat_power_text) widgets.combat_power_text->text = ac::n0(static_cast<int64_t>(b_Combat_power_Value));
  total_Dmg_Crit_Value = 2;
  b_Skill_1_Dame = 1;
  b_Skill_2_Dame = 6.f / static_cast<float>(std::max(1, skill_2_SoLan_GayDame));
  b_Skill_3_Dame = 10.f / static_cast<float>(std::max(1, skill_3_SoLan_GayDame));
  b_Incre_Power_Enegi = static_cast<float>(max_Power_Enegi) * 0.2f;
  show_energy();
  show_health();
}

bool Boss_Controller::block_roll(int k) {
  defe_Random_Score = engine().random().range(1, k + 1);
  // The roll is drawn in training too; only there it never starts a block.
  if (defe_Random_Score != 2 || Static_SinTon::game_Mode_Choose == game_mode::kTraining) return false;
  is_Boss_Defe = true;
  fire("Defe");
  time_Wait_Next_State = boss_Hard_Mode_Score * 0.3f;
  return true;
}

void Boss_Controller::hurt_reaction(float wait) {
  play_hurt();
  time_Wait_Next_State = boss_Hard_Mode_Score * wait;
}

void Boss_Controller::Add_Dame_Player_Hit_Boss(int kind) {
  if (kind == hit_kind::kNone || !game_) return;
  if (game_->is_Boss_Skill_Activing || is_Boss_Death || isDash_Active) return;
  ++hits_Taken;
  set_run(10);
  stop();
  face_other();
  // A blow cuts a power-up short: its visuals, its sound and any long shake end.
  game_->End_Camera_Shaker_Laght();

  PlayerController* p = player();
  const bool training = Static_SinTon::game_Mode_Choose == game_mode::kTraining;
  fight::AttackerNumbers a;
  a.damage = static_cast<float>(PlayerController::current_Dame_Player);
  a.crit_chance = PlayerController::total_Crit_Value;
  a.crit_multiplier = PlayerController::total_Dmg_Crit_Value;
  a.hits_in_animation = p ? p->number_Attack_Per_Ani : 1.f;
  if (a.hits_in_animation <= 0) {
    ac::log().warn("player hit count {} is not positive; counting one hit", a.hits_in_animation);
    a.hits_in_animation = 1;
  }
  a.running_skill = p ? p->is_What_Skill_Is_Active : 0;
  a.skill_1_factor = PlayerController::p_Skill_1_Dame;
  a.skill_2_factor = PlayerController::p_Skill_2_Dame;
  a.skill_3_factor = PlayerController::p_Skill_3_Dame;
  a.skill_2_hits = p ? p->skill_2_SoLan_GayDame : 1;
  a.skill_3_hits = p ? p->skill_3_SoLan_GayDame : 1;

  // Unlike the player, the opponent may start a block when a blow reaches it: 1 in 15 for the
  // chain's blows, 1 in 10 for a skill-1 projectile.
  if (!is_Boss_Defe) {
    if (kind == hit_kind::kNormal || kind == hit_kind::kKnockBack)
      block_roll(15);
    else if (kind == hit_kind::kSkill1Projectile)
      block_roll(10);
  }
  fight::DefenderState d;
  d.defending = is_Boss_Defe;
  d.health = current_Heath_Boss;
  d.hurt_only_while_alive = true;
  const fight::HitOutcome out =
      fight::damage_rule(kind, a, d, [this] { return engine().random().range(1, 101); });

  if (out.crit_rolled) boss_Random_P_Crit_Dmg = out.crit_roll;
  if (out.damaged) current_Heath_Boss = out.health;
  // Its reactions pace its next decision.
  if (out.hurt)
    hurt_reaction(out.wait);
  else if (out.wait > 0)
    time_Wait_Next_State = boss_Hard_Mode_Score * out.wait;
  if (out.knock_back > 0) Force_When_Spec_Hit(out.knock_back);
  if (out.energy > 0) Boss_Incret_Enegy_Every_Attack(out.energy);

  if (current_Heath_Boss <= 0) {
    // The training opponent never dies: its health returns to the start value.
    if (training) {
      current_Heath_Boss = start_heath_Boss;
    } else {
      // Opponents of the other modes die with their own behaviour; until then they stand at 0.
      current_Heath_Boss = 0;
      if (!game_->is_Player_Skill_Activing) game_->isLost_Win = true;
    }
  }
  show_health();
}

void Boss_Controller::Boss_Incret_Enegy_Every_Attack(float amount) { gain_energy(amount); }

void Boss_Controller::Force_When_Spec_Hit(float sp) { knock_back(sp); }

void Boss_Controller::on_contact(const ac::Contact& c) { bounce(c); }

void Boss_Controller::Check_Heath_Boss_Player() {
  if (current_Heath_Boss > 0 || (game_ && game_->is_Player_Skill_Activing)) return;
  if (Static_SinTon::game_Mode_Choose == game_mode::kTraining) current_Heath_Boss = start_heath_Boss;
  show_health();
}

void Boss_Controller::End_Hurt_Ani() {
  if (!game_ || game_->isLost_Win) return;
  stop();
  set_run(1);
  fire("Idle");
  is_Angle_Lock = false;
  Check_Heath_Boss_Player();
}

void Boss_Controller::Add_End_Fly_Hurt() { end_flight(); }

void Boss_Controller::Check_Idle_Animation() {
  is_Angle_Lock = false;
  hurt_Ani_Score = 0;
  isDash_Active = is_Boss_Defe = isHurt_Boss = false;
  stop();
  is_Fly_Hurt = false;
  Check_Heath_Boss_Player();
  if (game_) game_->End_Camera_Shaker_Laght();
}

void Boss_Controller::Set_End_Death_Player() {
  if (!game_) return;
  const int mode = Static_SinTon::game_Mode_Choose;
  if (mode == game_mode::kStory || mode == game_mode::kChallenge) game_->CheckWin();
}

void Boss_Controller::on_physics_step() {
  if (is_Follow_Skill_3_Player || is_Boss_Death || isHurt_Boss || is_Angle_Lock) return;
  face_other();
}

void Boss_Controller::on_frame() { fly_step(engine().delta_time()); }

void Boss_Controller::after_frame() { clamp_to_arena(); }
