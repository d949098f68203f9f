// The player's skills: skill 1 and its pool of ten projectiles, the cinematic skills 2 and 3 with
// their openings (plain, teleport, run-up, the fixed stage of skill 3), their skill objects and
// cool-downs, and the awakening transformation. Charging and the hold by the opponent's skill 3
// live with the other buttons in player_controller.cpp.
#include <algorithm>
#include <cmath>

#include "core/fight_names.h"
#include "fight/effects/hit_effects.h"
#include "fight/effects/shaiyan_effect.h"
#include "fight/effects/skill_objects.h"
#include "fight/fight_camera.h"
#include "fight/game_controller.h"
#include "fight/opponent/boss_controller.h"
#include "fight/player_controller.h"
#include "platform/animation.h"
#include "platform/engine.h"
#include "platform/locale.h"
#include "platform/log.h"
#include "platform/widgets.h"

namespace {

constexpr float kDegToRad = 0.017453292f;
// The side the player's projectiles, blasts and bombs belong to (they hit the other side).
constexpr int kOwnerPlayer = 1;

// Where the skill points sit on the body, in the fighter's own frame: x forward (towards the
// opponent), y up, in world units, from the middle of a figure 6 units tall. The first is the
// hands, where projectiles, beams and bombs start; the others are where a volley of middle blasts
// gathers around the upper body before it flies.
constexpr ac::Vec2 kSkillPoints[] = {{2.2f, 0.4f}, {0.2f, 4.2f}, {-1.9f, 3.1f}, {2.0f, 3.2f}, {-2.6f, 1.1f}, {2.9f, 2.0f}};
// Skill 3 is played on a fixed stage: the fighter at (-4, -2), the opponent held nine units in
// front of it, the camera between the two. The camera reads its size from the point's
// horizontal scale.
constexpr ac::Vec2 kHoldPoint{9.f, 0.f};
constexpr ac::Vec2 kGrabCameraPoint{4.5f, 1.f};
constexpr float kGrabCameraSize = 11.f;
constexpr ac::Vec3 kSkill3Stage{-4, -2, 0};
// The run-up of skill 2 or 3, in units a second.
constexpr float kRunUpSpeed = 70.f;
// A transformation look's moments, for a colour whose aura has no transformation look: the
// aura's own transformation states call these at the same times.
constexpr float kTransformAt = 1.2f, kTransformEnd = 2.4f;

template <class T>
T* component(const ac::ObjectRef& r) {
  ac::GameObject* o = r.get();
  return o ? o->get<T>() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- helpers

Hit_Effects_Controller* PlayerController::hit_effects() const { return component<Hit_Effects_Controller>(hit_controller_); }

ac::GameObject* PlayerController::skill_point(size_t i) const {
  if (skill_Pos.empty()) return nullptr;
  return skill_Pos[std::min(i, skill_Pos.size() - 1)].get();
}

PlayerController::SkillObjects& PlayerController::running_skill_objects() {
  return is_What_Skill_Is_Active == 3 ? skill_3_Objects : skill_2_Objects;
}

void PlayerController::pay(int cost) {
  End_All_Defe_Power_Up();
  p_Current_Power_Enegi -= cost;
  show_energy();
}

void PlayerController::make_skill_points() {
  if (!skill_Pos.empty()) return;
  auto& e = engine();
  for (size_t i = 0; i < std::size(kSkillPoints); ++i)
    skill_Pos.emplace_back(&e.create("Player_Skill_Pos_" + std::to_string(i)));
  pos_Cam_Skill_Follow = &e.create("Player_Cam_Skill_Follow");
  pos_Cam_Skill_Follow->scale = {kGrabCameraSize, kGrabCameraSize, 1};
  pos_Enemy_Skill_3 = &e.create("Player_Enemy_Skill_3");
  place_skill_points();
}

// The points follow the body as it is drawn: turned by the fighter's rotation and mirrored by
// the signs of its scale, so "forward" is always towards the side the fighter faces.
void PlayerController::place_skill_points() {
  const ac::GameObject& me = object();
  const float r = me.rotation * kDegToRad, c = std::cos(r), s = std::sin(r);
  const float sx = me.scale.x < 0 ? -1.f : 1.f, sy = me.scale.y < 0 ? -1.f : 1.f;
  auto put = [&](const ac::ObjectRef& ref, ac::Vec2 body) {
    if (ac::GameObject* o = ref.get()) {
      const float x = body.x * sx, y = body.y * sy;
      o->position = {me.position.x + c * x - s * y, me.position.y + s * x + c * y, 0};
    }
  };
  for (size_t i = 0; i < skill_Pos.size() && i < std::size(kSkillPoints); ++i) put(skill_Pos[i], kSkillPoints[i]);
  put(pos_Cam_Skill_Follow, kGrabCameraPoint);
  put(pos_Enemy_Skill_3, kHoldPoint);
}

void PlayerController::make_skill_objects() {
  auto& e = engine();
  // The objects of the form worn before go first.
  auto drop = [&e](std::vector<ac::ObjectRef>& list) {
    for (ac::ObjectRef& r : list)
      if (ac::GameObject* o = r.get()) e.destroy(*o);
    list.clear();
  };
  drop(s_Ball_Object);
  drop(skill_2_Objects.objects);
  drop(skill_3_Objects.objects);

  const Player_Load_Character& rec = form_Record;
  auto make = [&e](const std::string& name) { return e.instantiate("Skill_Pefabs/" + name, fight::kSkillParkedAtSpawn); };
  if (!rec.skill_1_String_Name.empty()) {
    Hit_Effects_Controller* hits = hit_effects();
    for (int i = 0; i < kSkill1Projectiles; ++i) {
      ac::GameObject* o = make(rec.skill_1_String_Name);
      if (New_Base_Boom* b = o ? o->get<New_Base_Boom>() : nullptr) b->Add_New_Buttlets(hits, kOwnerPlayer);
      s_Ball_Object.emplace_back(o);
    }
  }
  auto build = [&](SkillObjects& set, const std::vector<std::string>& names, int kind) {
    set.kind = kind;
    set.released = false;
    if (names.empty()) return;
    if (kind == 1) {
      // A pool of middle blasts, the names taken in turn.
      for (int i = 0; i < rec.number_End_Mid_Boom; ++i)
        set.objects.emplace_back(make(names[static_cast<size_t>(i) % names.size()]));
    } else {
      set.objects.emplace_back(make(names.front()));
    }
  };
  build(skill_2_Objects, rec.skill_2_String_Name, rec.kind_Of_Skill_2);
  build(skill_3_Objects, rec.skill_3_String_Name, rec.kind_Of_Skill_3);
}

// ---------------------------------------------------------------- skill 1

void PlayerController::Skill_1() {
  if (isAttack_Combo) return;
  // During a skill-1 animation a press is taken once the animation has opened its window.
  if (isSkill && !is_Skill_1_Boom_Active) return;
  if (p_Current_Power_Enegi < fight::kPlayerSkill1Cost) return;
  pay(fight::kPlayerSkill1Cost);
  ++skills_used[0];
  stop();
  is_Skill_1_Boom_Active = false;
  isSkill = true;
  fire(score_Skill_1 == 0 ? "Skill_1_1" : "Skill_1_2");
  score_Skill_1 = score_Skill_1 == 0 ? 1 : 0;
  is_Player_Saiyan_Power = false;
}

void PlayerController::Unlock_Skill_1() { is_Skill_1_Boom_Active = true; }

void PlayerController::Add_Ball_Skill_1() {
  if (s_Ball_Object.empty()) return;
  score_S_Ball = std::clamp(score_S_Ball, 0, static_cast<int>(s_Ball_Object.size()) - 1);
  if (ac::GameObject* ball = s_Ball_Object[static_cast<size_t>(score_S_Ball)].get()) {
    place_skill_points();
    if (ac::GameObject* at = skill_point(0)) ball->set_world_position(at->world_position());
    ball->scale.x = (object().scale.x < 0 ? -1.f : 1.f) * std::fabs(ball->scale.x);
    ball->set_active(true);
    if (auto* b = ball->get<New_Base_Boom>()) b->Add_Smail_Boom(object().rotation, &object(), opponent());
  }
  score_S_Ball = (score_S_Ball + 1) % static_cast<int>(s_Ball_Object.size());
}

// ---------------------------------------------------------------- skills 2 and 3

void PlayerController::Skill_2_3(int skill) {
  if (!game_ || (skill != 2 && skill != 3)) return;
  if (isSkill || isAttack_Combo) return;
  if (skill == 2 ? isTime_Skill_2 : isTime_Skill_3) return;
  if (skill == 3) {
    if (!skill_3_Unlocked) return;
    stop();  // skill 3 stops the fighter even when the energy is short
  }
  const int cost = skill == 2 ? fight::kSkill2Cost : fight::kSkill3Cost;
  if (p_Current_Power_Enegi < cost) return;
  pay(cost);
  ++skills_used[static_cast<size_t>(skill - 1)];
  if (game_->ui_Button_Canvas) game_->ui_Button_Canvas->set_active(false);
  stop();
  isSkill = true;
  game_->is_Player_Skill_Activing = true;
  // The cool-down starts with the press, whatever becomes of the skill.
  const size_t k = static_cast<size_t>(skill - 2);
  (skill == 2 ? isTime_Skill_2 : isTime_Skill_3) = true;
  skill_Cool_Fill[k] = 0;
  time_Skill_for_Active[k] = skill == 2 ? time_Skill_2 : time_Skill_3;
  show_cool_down(skill);
  is_What_Skill_Is_Active = skill;
  Check_Skill_2_3_Begin_Combo();
  stop_aura_sound();
}

void PlayerController::Check_Skill_2_3_Begin_Combo() {
  // An action that ended this same frame (a charge released as the skill is pressed) left its
  // "Idle" trigger pending: it would cut the skill's animation off at once, and the fight would
  // wait for good on a skill that never ends. A charge or guard pressed again while its own
  // animation plays leaves its trigger pending the same way (a state does not re-enter itself):
  // it would pull the skill back into the charge or the guard, whose animations never call the
  // skill's steps, and the skill would hold the fight for good.
  if (animator_)
    for (const char* stale : {"Idle", "Saiyan_Power", "Defe"}) animator_->reset_trigger(stale);
  is_Player_Saiyan_Power = false;
  Boss_Controller* b = boss();
  if (b) b->stop_aura_sound();
  is_Nomar_Or_SpectSkill = true;
  Camera_ConTrol* cam = game_ ? game_->camera : nullptr;
  ac::GameObject* o = opponent();
  ac::GameObject& me = object();

  if (is_What_Skill_Is_Active == 3) {
    is_Player_Angle_Lock = true;
    player_Old_Pos = me.position;
    player_Old_Euler = {0, 0, me.rotation};
    player_Old_Scale = me.scale;
    const bool right_or_level = o && me.position.x >= o->position.x;
    me.position = kSkill3Stage;
    me.rotation = 0;
    me.scale = right_or_level ? ac::Vec3{-1, 1, 1} : ac::Vec3{1, 1, 1};
    fire("Skill_3");
    place_skill_points();
    if (cam) cam->Set_Skill_3_Player_Boss_begin(pos_Cam_Skill_Follow.get());
    if (b) b->Skill_3_State_Boss_Get_Dmg_Begin(pos_Enemy_Skill_3.get());
    return;
  }

  const int phase = form_Record.skill_2_Phase_Run_Or_Tele_Or_Nomar;
  const float range = static_cast<float>(form_Record.skill_2_Range_Limit);
  const float d = o ? distance(me.position, o->position) : 0.f;
  const bool close = d < range;
  const bool outside = o && fight::outside_open_arena(o->position);
  auto plain = [&] {
    if (cam) cam->Add_Player_Boss_SetUp_Begin_Skill(&me);
    is_Player_Angle_Lock = true;
    fire("Skill_2");
  };
  switch (phase) {
    case 0:
      plain();
      break;
    case 1:
      if (close)
        Add_Tele_Spect_Attack();
      else
        plain();
      break;
    case 2:
      if (close || outside) {
        Add_Tele_Spect_Attack();
      } else {
        plain();
        Add_Tele_Nomar_Non_Attack();
      }
      break;
    default:
      if (close || outside) {
        Add_Tele_Spect_Attack();
      } else {
        fire("Spect_Run_Skill");
        if (cam) cam->Add_Player_Boss_SetUp_Begin_Skill(&me);
      }
      break;
  }
}

void PlayerController::Set_Spect_Run_Skill() {
  is_Spect_Run_Skill = true;
  if (game_ && game_->camera) game_->camera->Return_Player_Boss_Nomar_Pos();
  end_aura();
}

void PlayerController::skill_run_up() {
  if (!is_Spect_Run_Skill) return;
  ac::GameObject* o = opponent();
  if (!o) return;
  const float stop_at = distan_Atk_Move_RunSkill_Dash[2];
  if (distance(object().position, o->position) <= stop_at + 1e-4f) {
    is_Spect_Run_Skill = false;
    fire(is_What_Skill_Is_Active == 3 ? "Skill_3" : "Skill_2");
    is_Player_Angle_Lock = true;
    return;
  }
  move_towards_opponent(kRunUpSpeed, stop_at);
}

void PlayerController::Active_Start_Skill_2_3() {
  if (game_) game_->is_Player_Skill_Activing = true;
  SkillObjects& set = running_skill_objects();
  set.released = false;
  if (set.objects.empty()) return;
  ac::GameObject* o = opponent();
  place_skill_points();
  switch (set.kind) {
    case 2:
      if (ac::GameObject* bomb = set.objects.front().get()) {
        bomb->set_active(true);
        if (auto* s = bomb->get<Sprit_Boom_Controller>()) s->Add_Start_Boom(o, &object(), skill_point(0), kOwnerPlayer);
      }
      break;
    case 1: {
      number_Spawn_Mid_Boom = number_Pos_Mid_Boom = number_Active_Mid_Boom = 0;
      const int pool = static_cast<int>(set.objects.size());
      for (int i = 0; i < form_Record.number_Mid_Boom_Show_Begin_Skill; ++i) {
        if (ac::GameObject* blast = set.objects[static_cast<size_t>(number_Spawn_Mid_Boom)].get()) {
          blast->set_active(true);
          if (auto* m = blast->get<Mid_boom_Controller>())
            m->Add_Start_Mid_Boom(skill_point(static_cast<size_t>(i)), o, &object(), number_Spawn_Mid_Boom + 1, pool,
                                  kOwnerPlayer);
        }
        number_Spawn_Mid_Boom = (number_Spawn_Mid_Boom + 1) % pool;
      }
      break;
    }
    default:
      if (auto* s = component<Skill_Controller>(set.objects.front())) {
        s->Add_Start_Game(&object(), skill_point(0), o, hit_victim::kOpponent);
        s->Set_Begin_Skill();
      }
      break;
  }
}

void PlayerController::Active_Skill_2_3_Effect_Object() {
  if (game_) game_->is_Player_Skill_Activing = true;
  SkillObjects& set = running_skill_objects();
  if (set.objects.empty()) return;
  switch (set.kind) {
    case 2:
    case 0:
      // One object, sent once: the animation fires a volley's worth of calls for the pools, and
      // a bomb sent again would leave from where it waits parked.
      if (set.released) return;
      set.released = true;
      if (set.kind == 2) {
        if (auto* s = component<Sprit_Boom_Controller>(set.objects.front())) s->Run_Sprit_Boom();
      } else if (auto* s = component<Skill_Controller>(set.objects.front())) {
        s->Set_Active_Skill();
      }
      break;
    case 1: {
      const int pool = static_cast<int>(set.objects.size());
      const int shown = form_Record.number_Mid_Boom_Show_Begin_Skill;
      if (number_Active_Mid_Boom < shown) {
        if (auto* m = component<Mid_boom_Controller>(set.objects[static_cast<size_t>(number_Active_Mid_Boom % pool)]))
          m->Active_Mid_Boom();
        ++number_Active_Mid_Boom;
        return;
      }
      place_skill_points();
      if (ac::GameObject* blast = set.objects[static_cast<size_t>(number_Spawn_Mid_Boom)].get()) {
        blast->set_active(true);
        if (auto* m = blast->get<Mid_boom_Controller>()) {
          m->Add_Start_Mid_Boom(skill_point(static_cast<size_t>(number_Pos_Mid_Boom)), opponent(), &object(),
                                number_Spawn_Mid_Boom + 1, pool, kOwnerPlayer);
          m->Active_Mid_Boom();
        }
      }
      number_Spawn_Mid_Boom = (number_Spawn_Mid_Boom + 1) % pool;
      number_Pos_Mid_Boom = (number_Pos_Mid_Boom + 1) % std::max(1, shown);
      break;
    }
    default:
      break;
  }
}

void PlayerController::End_Skill_2_3_Object() {
  SkillObjects& set = running_skill_objects();
  if (set.kind == 0 && !set.objects.empty())
    if (auto* s = component<Skill_Controller>(set.objects.front())) s->Set_Idle_Skill();
  if (is_What_Skill_Is_Active == 3) {
    ac::GameObject& me = object();
    me.position = player_Old_Pos;
    me.rotation = player_Old_Euler.z;
    me.scale = player_Old_Scale;
    if (game_) game_->is_Camera_Skill_3_Follow = false;
    if (Boss_Controller* b = boss()) b->skill_3_State_Boss_Get_Dmg_End();
  }
  if (game_ && game_->camera) game_->camera->Return_Player_Boss_Nomar_Pos();
}

// ---------------------------------------------------------------- cool-downs

void PlayerController::show_cool_down(int skill) {
  const size_t k = static_cast<size_t>(skill - 2);
  const bool on = skill == 2 ? isTime_Skill_2 : isTime_Skill_3;
  ac::Widget* fill = skill == 2 ? widgets.skill_2_fill : widgets.skill_3_fill;
  ac::Widget* text = skill == 2 ? widgets.skill_2_text : widgets.skill_3_text;
  if (fill) fill->fill_amount = skill_Cool_Fill[k];
  if (text) {
    text->object().set_active(on);
    const double left = std::max(0.f, time_Skill_for_Active[k]);
    if (on) text->show(static_cast<int64_t>(std::round(left * 10)), [&] { return ac::n1(left); });
  }
}

void PlayerController::skill_cool_downs(float dt) {
  for (int skill : {2, 3}) {
    bool& on = skill == 2 ? isTime_Skill_2 : isTime_Skill_3;
    if (!on) continue;
    const size_t k = static_cast<size_t>(skill - 2);
    const float length = skill == 2 ? time_Skill_2 : time_Skill_3;
    skill_Cool_Fill[k] += length > 0 ? dt / length : 1.f;
    time_Skill_for_Active[k] -= dt;
    // The fill sums frame times: 540 frames of a 9 s cool-down may come out a hair short of 1.
    if (skill_Cool_Fill[k] >= 1.f - 1e-4f) {
      skill_Cool_Fill[k] = 1;
      time_Skill_for_Active[k] = 0;
      on = false;
    }
    show_cool_down(skill);
  }
}

// ---------------------------------------------------------------- awakening

void PlayerController::Shaiyan_Up_Start() {
  if (!game_ || isSkill) return;
  const bool shown = widgets.awaken_button ? widgets.awaken_button->object().active_self() : awaken_Button_Shown;
  if (!shown) return;
  End_All_Defe_Power_Up();
  isSkill = true;
  game_->is_Player_Skill_Activing = true;
  fire("Shaiya_Up_1");
  shaiyan_Effect_Controller* au = aura();
  if (au) au->Set_3_Shaiyan_Up_Level(shaiya_Up_level_Color);
  awaken_Button_Shown = false;
  if (widgets.awaken_button) widgets.awaken_button->object().set_active(false);
  if (game_->ui_Button_Canvas) game_->ui_Button_Canvas->set_active(false);
  is_Player_Saiyan_Power = false;
  if (Boss_Controller* b = boss()) b->stop_aura_sound();
  if (game_->camera) game_->camera->Add_Player_Boss_SetUp_Begin_Skill(&object());
  play_cue("Audio_Tuluc");
  // A colour whose aura has no transformation look plays nothing that would call the
  // transformation's two steps: the fighter would wait for them for ever. They come on time,
  // under the colour's power-up look where it has one.
  if (au && au->last_Trigger.empty()) {
    au->Set_2_Shaiyan_Effect(shaiya_Up_level_Color);
    engine().invoke(au->object(), "Add_Shaiyan_Up", kTransformAt);
    engine().invoke(au->object(), "End_Shaiyan_Up_level", kTransformEnd);
  }
}

void PlayerController::Shaiyan_Up_level() {
  // In 3Vs3 the member awakens for the rest of this fight: a later reload wears the form too.
  if (setup().team())
    choose_3Vs3_Player_Current_Level_Shaiyan[static_cast<size_t>(member_index())] = std::max(1, shaiyan_level);
  // The new form: numbers, look, animations and skill objects; health full, energy 100.
  Get_Ability_Player();
  fire("Shaiya_Up_2");
  play_cue("Audio_Skill_Big_Boom");
  play_cue("Audio_Shaiyan_Up");
}

void PlayerController::Skill_3_Active_Ui() {
  if (!game_) return;
  game_->is_Player_Skill_Activing = false;
  if (game_->ui_Button_Canvas && !game_->ui_Button_Canvas->active_self() && !game_->isLost_Win)
    game_->ui_Button_Canvas->set_active(true);
  if (Boss_Controller* b = boss(); b && !b->is_Boss_Death) b->Check_Heath_Boss_Player();
  stop();
  isDash_Active = false;
  what_Number_Nomar_Attack = 0;
  is_Skill_1_Boom_Active = false;
  if (game_->camera) game_->camera->is_Skill_Camera_Setup = false;
}
