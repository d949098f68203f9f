#include "fight/opponent/boss_controller.h"

#include <algorithm>
#include <cmath>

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
const ac::DeclareOps kBossOps{"End_Hurt_Ani", "Add_End_Fly_Hurt", "Check_Idle_Animation", "Set_End_Death_Player"};

constexpr float kPace[5] = {2.2f, 1.8f, 1.5f, 1.2f, 1.0f};
}  // namespace

PlayerController* Boss_Controller::player() const {
  ac::GameObject* p = player_.get();
  return p ? p->get<PlayerController>() : nullptr;
}

void Boss_Controller::on_create() {
  animator_ = object().get<ac::Animator>();
  body_ = object().get<ac::RigidBody2D>();
  register_op("End_Hurt_Ani", [this](const ac::OpArg&) { End_Hurt_Ani(); });
  register_op("Add_End_Fly_Hurt", [this](const ac::OpArg&) { Add_End_Fly_Hurt(); });
  register_op("Check_Idle_Animation", [this](const ac::OpArg&) { Check_Idle_Animation(); });
  register_op("Set_End_Death_Player", [this](const ac::OpArg&) { Set_End_Death_Player(); });
}

void Boss_Controller::Add_Spawn_Boss(ac::GameObject* audio_object, ac::GameObject* player_object) {
  if (!animator_) animator_ = object().get<ac::Animator>();
  if (!body_) body_ = object().get<ac::RigidBody2D>();
  if (ac::GameObject* g = engine().find_with_tag("GameController")) game_ = g->get<GameController>();
  audio_ = audio_object;
  player_ = player_object;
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
  if (Static_SinTon::game_Mode_Choose != 0 && animator_) animator_->set_trigger("Begin_Game_Boss");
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

void Boss_Controller::show_health() {
  if (widgets.health_bar)
    widgets.health_bar->fill_amount =
        start_heath_Boss > 0 ? std::clamp(static_cast<float>(current_Heath_Boss) / start_heath_Boss, 0.f, 1.f) : 0.f;
  if (widgets.health_text) widgets.health_text->text = ac::n0(static_cast<int64_t>(std::max(0, current_Heath_Boss)));
}

void Boss_Controller::show_energy() {
  if (widgets.energy_text) widgets.energy_text->text = std::to_string(current_Power_Enegi) + "%";
  if (widgets.energy_bar)
    widgets.energy_bar->fill_amount =
        max_Power_Enegi > 0 ? std::clamp(static_cast<float>(current_Power_Enegi) / max_Power_Enegi, 0.f, 1.f) : 0.f;
}

void Boss_Controller::face_player() {
  ac::GameObject* p = player_.get();
  if (!p) return;
  // Same convention as the player's fighter: facing is the sign of scale.x.
  const bool right = object().position.x >= p->position.x;
  const float a = std::atan2(p->position.y - object().position.y, p->position.x - object().position.x) * 57.29578f;
  float r = right ? a - 180.f : a;
  if (r <= -180.f) r += 360.f;
  object().rotation = r;
  object().scale = {right ? -1.f : 1.f, 1, 1};
}

bool Boss_Controller::crit_roll() {
  boss_Random_P_Crit_Dmg = engine().random().range(1, 101);
  return boss_Random_P_Crit_Dmg <= PlayerController::total_Crit_Value;
}

void Boss_Controller::take_damage(float damage) {
  current_Heath_Boss = static_cast<int>(static_cast<float>(current_Heath_Boss) - damage);
}

void Boss_Controller::hurt(float wait) {
  static const char* const kHurt[] = {"Hurt_1", "Hurt_2", "Hurt_3"};
  hurt_Ani_Score = std::clamp(hurt_Ani_Score, 0, 2);
  if (animator_) animator_->set_trigger(kHurt[hurt_Ani_Score]);
  hurt_Ani_Score = (hurt_Ani_Score + 1) % 3;
  isHurt_Boss = true;
  time_Wait_Next_State = boss_Hard_Mode_Score * wait;
}

void Boss_Controller::Add_Dame_Player_Hit_Boss(int kind) {
  if (kind == 0 || !game_) return;
  if (game_->is_Boss_Skill_Activing || is_Boss_Death || isDash_Active) return;
  ++hits_Taken;
  if (animator_) animator_->set_integer("Run", 10);
  if (body_) body_->velocity = {0, 0};
  face_player();
  // A blow cuts a power-up short: its visuals, its sound and any long shake end.
  game_->End_Camera_Shaker_Laght();

  PlayerController* p = player();
  const bool training = Static_SinTon::game_Mode_Choose == 0;
  const float D = static_cast<float>(PlayerController::current_Dame_Player);
  float N = p ? p->number_Attack_Per_Ani : 1.f;
  if (N <= 0) {
    ac::log().warn("player hit count {} is not positive; counting one hit", N);
    N = 1;
  }
  const int s = p ? p->is_What_Skill_Is_Active : 0;
  const float F = s == 3 ? PlayerController::p_Skill_3_Dame : (s == 2 ? PlayerController::p_Skill_2_Dame : 0.f);
  const float S = p ? (s == 3 ? 80.f / std::max(1, p->skill_3_SoLan_GayDame)
                              : (s == 2 ? 50.f / std::max(1, p->skill_2_SoLan_GayDame) : 0.f))
                    : 0.f;
  const float crit_mul = PlayerController::total_Dmg_Crit_Value;
  // The block roll: 2 on a 1-in-k draw starts a block, never in training.
  auto block_roll = [&](int k) {
    defe_Random_Score = engine().random().range(1, k + 1);
    if (defe_Random_Score == 2 && !training) {
      is_Boss_Defe = true;
      if (animator_) animator_->set_trigger("Defe");
      time_Wait_Next_State = boss_Hard_Mode_Score * 0.3f;
      return true;
    }
    return false;
  };
  switch (kind) {
    case 1:
    case 2: {
      const float blocked = 0.3f * D / N;
      if (is_Boss_Defe || block_roll(15)) {
        take_damage(blocked);
        if (kind == 2) Force_When_Spec_Hit(80);
      } else {
        float dmg = D / N;
        if (crit_roll()) dmg *= crit_mul;
        take_damage(dmg);
        if (current_Heath_Boss > 0) {
          hurt(kind == 1 ? 0.2f : 0.4f);
          if (kind == 2) Force_When_Spec_Hit(80);
        }
      }
      Boss_Incret_Enegy_Every_Attack(7.f / N);
      break;
    }
    case 3:
    case 4:
      if (is_Boss_Defe) {
        take_damage(0.3f * F * D);
        if (kind == 4) {
          Force_When_Spec_Hit(90);
          time_Wait_Next_State = boss_Hard_Mode_Score * 0.6f;
        }
      } else {
        float dmg = F * D;
        if (crit_roll()) dmg *= crit_mul;
        take_damage(dmg);
        if (current_Heath_Boss > 0) {
          hurt(kind == 3 ? 0.3f : 0.6f);
          if (kind == 4) Force_When_Spec_Hit(90);
        }
      }
      if (S > 0) Boss_Incret_Enegy_Every_Attack(S);
      break;
    case 5:
      hurt(0.6f);
      Force_When_Spec_Hit(90);
      break;
    case 6:
      if (is_Boss_Defe || block_roll(10)) {
        take_damage(0.3f * PlayerController::p_Skill_1_Dame * D);
      } else {
        float dmg = PlayerController::p_Skill_1_Dame * D;
        if (crit_roll()) dmg *= crit_mul;
        take_damage(dmg);
        if (current_Heath_Boss > 0) hurt(0.2f);
      }
      Boss_Incret_Enegy_Every_Attack(5);
      break;
    default:
      break;
  }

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

void Boss_Controller::Boss_Incret_Enegy_Every_Attack(float amount) {
  current_Power_Enegi =
      std::min(max_Power_Enegi, static_cast<int>(static_cast<float>(current_Power_Enegi) + amount));
  show_energy();
}

void Boss_Controller::Force_When_Spec_Hit(float sp) {
  speed_Fly_Hurt = sp;
  ac::GameObject* p = player_.get();
  ac::Vec2 v = p ? object().position.xy() - p->position.xy() : ac::Vec2{};
  hurt_Vector_X = v.x;
  hurt_Vector_Y = v.y;
  const float len = v.length();
  fly_Vector = len > 1e-5f ? ac::Vec3{v.x / len, v.y / len, 0} : ac::Vec3{};
  is_Fly_Hurt = true;
  if (body_) body_->velocity = {fly_Vector.x * sp, fly_Vector.y * sp};
}

void Boss_Controller::on_contact(const ac::Contact& c) {
  if (!is_Fly_Hurt) return;
  ac::Vec2 v{fly_Vector.x, fly_Vector.y};
  if (c.other_tag == "Wall 3")
    v.x = -v.x;
  else if (c.other_tag == "Wall 2")
    v.y = -v.y;
  else
    return;
  const float len = v.length();
  fly_Vector = len > 1e-5f ? ac::Vec3{v.x / len, v.y / len, 0} : ac::Vec3{};
  speed_Fly_Hurt = std::max(0.f, speed_Fly_Hurt * 0.8f);
  if (body_) body_->velocity = {fly_Vector.x * speed_Fly_Hurt, fly_Vector.y * speed_Fly_Hurt};
}

void Boss_Controller::Check_Heath_Boss_Player() {
  if (current_Heath_Boss > 0 || (game_ && game_->is_Player_Skill_Activing)) return;
  if (Static_SinTon::game_Mode_Choose == 0) current_Heath_Boss = start_heath_Boss;
  show_health();
}

void Boss_Controller::End_Hurt_Ani() {
  if (!game_ || game_->isLost_Win) return;
  if (body_) body_->velocity = {0, 0};
  if (animator_) {
    animator_->set_integer("Run", 1);
    animator_->set_trigger("Idle");
  }
  is_Angle_Lock = false;
  Check_Heath_Boss_Player();
}

void Boss_Controller::Add_End_Fly_Hurt() {
  if (body_) body_->velocity = {0, 0};
  is_Fly_Hurt = false;
}

void Boss_Controller::Check_Idle_Animation() {
  is_Angle_Lock = false;
  hurt_Ani_Score = 0;
  isDash_Active = is_Boss_Defe = isHurt_Boss = false;
  if (body_) body_->velocity = {0, 0};
  is_Fly_Hurt = false;
  Check_Heath_Boss_Player();
  if (game_) game_->End_Camera_Shaker_Laght();
}

void Boss_Controller::Set_End_Death_Player() {
  if (!game_) return;
  const int mode = Static_SinTon::game_Mode_Choose;
  if (mode == 1 || mode == 2) game_->CheckWin();
}

void Boss_Controller::on_physics_step() {
  if (is_Follow_Skill_3_Player || is_Boss_Death || isHurt_Boss || is_Angle_Lock) return;
  face_player();
}

void Boss_Controller::on_frame() {
  if (!is_Fly_Hurt) return;
  speed_Fly_Hurt = std::max(0.f, speed_Fly_Hurt - 70.f * engine().delta_time());
  if (body_) body_->velocity = {fly_Vector.x * speed_Fly_Hurt, fly_Vector.y * speed_Fly_Hurt};
}

void Boss_Controller::after_frame() {
  const float lx = is_Fly_Hurt ? 44.f : 43.5f, ly = is_Fly_Hurt ? 18.5f : 18.f;
  object().position.x = std::clamp(object().position.x, -lx, lx);
  object().position.y = std::clamp(object().position.y, -ly, ly);
  object().position.z = 0;
}
