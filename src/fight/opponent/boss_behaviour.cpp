// The opponent's fighting mind: every frame it approaches the player, steps aside, or stops and
// decides (boss_decisions.h) by dice from the rules' stream; one waiting timer, stretched by the
// pace factor, paces everything. In training it only reacts to hits.
#include <algorithm>
#include <cmath>

#include "core/fight_names.h"
#include "fight/game_controller.h"
#include "fight/opponent/boss_controller.h"
#include "fight/player_controller.h"
#include "platform/animation.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace {
// Movement speeds, world units a second.
constexpr float kSideStepFactor = 1.2f;  // of the run speed
constexpr float kSlideSpeed = 20;
constexpr float kRunUpSpeed = 70;
constexpr float kDashSpeed = 130;
// A side-step is refused this close to the arena's ends, so it never walks into a wall.
constexpr float kSideStepLimitX = 13;
constexpr float kSideStepFarX = 15.5f;
constexpr float kSideStepY = 8;
// An approach must have run this long before a stop roll may end it.
constexpr float kMinApproach = 0.5f;
}  // namespace

int Boss_Controller::dice(int lo, int hi) { return engine().random().range(lo, hi + 1); }

void Boss_Controller::face_player() { face_other(); }

void Boss_Controller::on_physics_step() {
  if (is_Follow_Skill_3_Player || is_Boss_Death || is_Lock_Angle) return;
  face_player();
}

void Boss_Controller::clamp_or_follow() {
  if (is_Follow_Skill_3_Player) {
    if (ac::GameObject* p = object_Must_Follow.get()) {
      object().position = p->world_position();
      object().position.z = 0;
    }
    return;
  }
  // Dead too: its last flight keeps to the flight limits, so it never sinks into a wall.
  clamp_to_arena();
}

void Boss_Controller::after_frame() { clamp_or_follow(); }

void Boss_Controller::on_frame() {
  const float dt = engine().delta_time();
  clamp_or_follow();
  if (is_Follow_Skill_3_Player) return;
  const float d = distance_to_player();
  // A run-up fires its skill once it is close enough.
  if (is_Spect_Run_Skill) {
    if (d <= distan_Atk_Move_RunSkill_Dash[2]) {
      is_Spect_Run_Skill = false;
      fire(is_What_Skill_Is_Active == 3 ? "Skill_3" : "Skill_2");
      is_Lock_Angle = true;
    } else if (ac::GameObject* p = other()) {
      move_towards(p->position, kRunUpSpeed, 0, dt);
    }
  }
  if (is_Boss_Dash) {
    if (d <= distan_Atk_Move_RunSkill_Dash[3]) {
      EndSkill();
    } else if (ac::GameObject* p = other()) {
      move_towards(p->position, kDashSpeed, 0, dt);
    }
  }
  fly_step(dt);
  if (training() || !game_) return;
  behaviour_step(dt);
}

void Boss_Controller::behaviour_step(float dt) {
  if (game_->isLost_Win || game_->is_Pause_Game || game_->is_Player_Skill_Activing || game_->is_Boss_Skill_Activing ||
      is_Boss_Death || isHurt_Boss)
    return;

  if (is_Saiyan_Power) {
    if (current_Power_Enegi > max_Power_Enegi) {
      End_Saiyan_Power();
      current_Power_Enegi = max_Power_Enegi;
      time_Wait_Next_State = boss_Hard_Mode_Score * 0.5f;
      stop_own_sound();
    } else {
      raw_Current_Power_Enegi += b_Incre_Power_Enegi * dt;
      current_Power_Enegi = static_cast<int>(raw_Current_Power_Enegi);
      // Past 70 % of its cap it may stop of its own accord, one chance in 500 a frame.
      if (dice(1, 500) == 100 && static_cast<float>(current_Power_Enegi) >= static_cast<float>(max_Power_Enegi) * 0.7f) {
        End_Saiyan_Power();
        time_Wait_Next_State = boss_Hard_Mode_Score * 0.5f;
        stop_own_sound();
      }
    }
    show_energy();
    return;
  }

  if (isAttack_Move && distance_to_player() > distan_Atk_Move_RunSkill_Dash[1])
    if (ac::GameObject* p = other()) move_towards(p->position, kSlideSpeed, distan_Atk_Move_RunSkill_Dash[1], dt);

  if (is_Set_Time_State_Boss_Ani) {
    time_Check_State += dt;
    if (time_Check_State >= time_Wait_Next_State) {
      is_Begin_State_Boss_Ani = false;
      is_Set_Time_State_Boss_Ani = false;
      time_Check_State = 0;
      if (is_Hurt_Boss_Ani_End) {
        is_Hurt_Boss_Ani_End = false;
        Check_Boss_State(fight::boss_situation::kAfterHurt);
      }
      if (is_End_Run_To_Player) {
        is_End_Run_To_Player = false;
        Check_Boss_State(fight::boss_situation::kAfterSideStep);
      } else {
        is_Boss_Run = true;
        is_Run_To_Player = true;
      }
    }
  }
  if (is_Begin_State_Boss_Ani) return;

  if (is_Run_To_Player)
    approach_step(dt);
  else
    side_step_step(dt);
}

void Boss_Controller::move_towards(ac::Vec3 target, float sp, float stop_at, float dt) {
  ac::Vec3& p = object().position;
  const ac::Vec2 d = target.xy() - p.xy();
  const float len = d.length();
  if (len <= stop_at || len <= 0) return;
  const float step = sp * dt;
  if (step >= len - stop_at) {
    // Never past the target: land on it (or on the stop distance before it).
    if (stop_at <= 0) {
      p.x = target.x;
      p.y = target.y;
    } else {
      p.x = target.x - d.x / len * stop_at;
      p.y = target.y - d.y / len * stop_at;
    }
    return;
  }
  p.x += d.x / len * step;
  p.y += d.y / len * step;
}

void Boss_Controller::approach_step(float dt) {
  ac::GameObject* p = other();
  if (!p) return;
  if (distance_to_player() > distance_Attack) {
    if (!is_Boss_Run) return;
    move_towards(p->position, speed, 0, dt);
    set_run(0);
    time_Run_Min_To_Next_State += dt;
    const int r = dice(1, 2200);
    if (r <= 30) {
      if (time_Run_Min_To_Next_State >= kMinApproach) {
        time_Run_Min_To_Next_State = 0;
        is_Boss_Run = false;
        set_run(1);
        Check_Boss_State(fight::boss_situation::kStoppedApproach);
      }
    } else if (r >= 500 && r <= 505) {
      if (side_step_possible()) {
        choose_side_step_point();
        is_Run_To_Player = false;
      }
    }
  } else {
    is_Boss_Run = false;
    set_run(1);
    Check_Boss_State(fight::boss_situation::kInReach);
  }
}

void Boss_Controller::side_step_step(float dt) {
  move_towards(pos_Boss_Run_Khac_Player, speed * kSideStepFactor, 0, dt);
  set_run(2);
  const ac::Vec2 left = pos_Boss_Run_Khac_Player.xy() - object().position.xy();
  if (left.x * left.x + left.y * left.y < 1e-10f) {
    set_run(1);
    if (dice(1, 3) == 1) {
      is_Begin_State_Boss_Ani = true;
      start_timer();
      is_End_Run_To_Player = true;
      time_Wait_Next_State = engine().random().range(0.5f, 0.8f) * boss_Hard_Mode_Score;
    } else {
      Check_Boss_State(fight::boss_situation::kAfterSideStep);
    }
  } else if (dice(1, 2300) == 500) {
    set_run(1);
    Check_Boss_State(fight::boss_situation::kAfterSideStep);
  }
}

bool Boss_Controller::side_step_possible() const {
  ac::GameObject* p = other();
  if (!p) return false;
  const float x = object().position.x;
  return x >= p->position.x ? x <= kSideStepLimitX : x >= -kSideStepLimitX;
}

void Boss_Controller::choose_side_step_point() {
  ac::GameObject* p = other();
  auto& rnd = engine().random();
  const float x = object().position.x;
  // Away from the player, toward the middle's far side of the arena it stands in.
  const float px = p && x >= p->position.x ? rnd.range(x + 2, kSideStepFarX) : rnd.range(x - 2, -kSideStepFarX);
  const float py = rnd.range(-kSideStepY, kSideStepY);
  pos_Boss_Run_Khac_Player = {px, py, 0};
}

void Boss_Controller::start_timer() {
  is_Set_Time_State_Boss_Ani = true;
  time_Check_State = 0;
}

void Boss_Controller::wait_between(float lo, float hi, bool paced) {
  is_Begin_State_Boss_Ani = true;
  start_timer();
  const float t = engine().random().range(lo, hi);
  time_Wait_Next_State = paced ? t * boss_Hard_Mode_Score : t;
}

void Boss_Controller::Check_Boss_State(int situation) { check_Boss_Other_GamePlay(situation); }

void Boss_Controller::check_Boss_Other_GamePlay(int situation) {
  distan_Boss_Player = distance_to_player();
  fight::BossView v;
  v.energy = current_Power_Enegi;
  v.distance = distan_Boss_Player;
  v.side_step_possible = side_step_possible();
  const fight::BossDecision d = fight::decide_boss(situation, v, [this](int lo, int hi) { return dice(lo, hi); });
  carry_out(d);
}

void Boss_Controller::carry_out(const fight::BossDecision& d) {
  last_Decision = d;
  using A = fight::BossAction;
  switch (d.action) {
    case A::kNothing:
      // The approach goes on. Reaching the player switched running off; left off, a player who
      // steps out of reach before the next decision would find the opponent rooted to the spot.
      is_Boss_Run = true;
      break;
    case A::kWait:
      set_run(1);
      wait_between(d.wait_min, d.wait_max, d.wait_paced);
      break;
    case A::kCombo: Attack_Combo_Player(); break;
    case A::kDash: Add_Dash_Skill(); break;
    case A::kPowerUp: Start_Saiyan_Power(); break;
    case A::kSkill1: Skill_1(); break;
    case A::kSkill2: Skill_2(); break;
    case A::kSkill3: Skill_3(); break;
  }
  time_Wait_Next_State += d.wait_added;
}
