#include "fight/fight_camera.h"

#include <algorithm>
#include <cmath>

#include "fight/game_controller.h"
#include "platform/engine.h"
#include "platform/render.h"

void Camera_ConTrol::on_create() {
  main_Cam = object().get<ac::Camera>();
  if (main_Cam) {
    main_Cam->aspect = kAspect;
    main_Cam->least_size = kZoomInSize;
    main_Cam->most_size = kMaxSize;
  }
  cap_So_Camera = kAspect;
  is_Skill_Camera_Setup = false;
  is_ZoomDown_View_Active = false;
  if (ac::GameObject* g = engine().find_with_tag("GameController")) game_ = g->get<GameController>();
  start_Position = object().position;
  intial_Duration = duration_Shaker;
}

float Camera_ConTrol::size() const { return main_Cam ? main_Cam->size : size_Main_Cam; }

void Camera_ConTrol::set_size(float s) {
  if (main_Cam) main_Cam->size = s;
}

void Camera_ConTrol::Add_Player_Boss_Object(ac::GameObject* p, ac::GameObject* b) {
  player = p;
  boss = b;
  framed_1 = p;
  framed_2 = b;
}

void Camera_ConTrol::Add_Player_Boss_SetUp_Begin_Skill(ac::GameObject* user) {
  framed_1 = user;
  framed_2 = user;
  is_Skill_Camera_Setup = true;
  is_ZoomDown_View_Active = true;
  if (bg_Skill_Particle) bg_Skill_Particle->play();
}

void Camera_ConTrol::Return_Player_Boss_Nomar_Pos() {
  framed_1 = player;
  framed_2 = boss;
  is_ZoomDown_View_Active = false;
  if (bg_Skill_Particle) bg_Skill_Particle->stop();
}

void Camera_ConTrol::Set_Skill_3_Player_Boss_begin(ac::GameObject* point) {
  if (game_) game_->is_Camera_Skill_3_Follow = true;
  skill_3_P_B_Must_Follow = point;
}

void Camera_ConTrol::Begin_Camera_Shaker(float strength, float duration, float damping) {
  power_Shaker = strength;
  duration_Shaker = duration;
  slowDow_Amorn_Shaker = damping;
  is_Camera_Shaker_Active = true;
}

float Camera_ConTrol::wanted_size(ac::Vec2 player, ac::Vec2 opponent, float current) {
  const float dx = std::fabs(player.x - opponent.x);
  const float dy = std::fabs(player.y - opponent.y);
  // Side by side the width limits the view (0.5625879 turns half a distance across into a
  // size); one above the other the height does.
  return dx >= dy * kAspect ? dx * 0.5f * 0.5625879f + current * 0.145f : dy * 0.5f + current * 0.2f;
}

bool Camera_ConTrol::shake_step(float dt) {
  if (!is_Camera_Shaker_Active) return false;
  if (duration_Shaker <= 0) {
    is_Camera_Shaker_Active = false;
    duration_Shaker = intial_Duration;
  } else if (dt > 0) {
    // A frozen fight (paused, or the result shown) holds the shake where it is: with no
    // time passing it would never run out and the still picture would tremble for good.
    // Looks only: the shake draws from the looks' stream, so shaking never moves a fight.
    object().position = start_Position + engine().look_random().inside_unit_sphere() * power_Shaker;
    duration_Shaker -= dt * slowDow_Amorn_Shaker;
    ++shake_Frames;
  }
  return true;
}

bool Camera_ConTrol::grab_follow() {
  if (!game_ || !game_->is_Camera_Skill_3_Follow) return false;
  ac::GameObject* point = skill_3_P_B_Must_Follow.get();
  if (!point) return false;  // the point went with its fighter: frame the pair instead
  const ac::Vec3 at = point->world_position();
  object().position = {at.x, at.y, -10};
  // A point scaled to nothing (or mirrored) must not give an empty or inverted view.
  const float s = std::fabs(point->scale.x);
  if (s > 0) set_size(s);
  return true;
}

void Camera_ConTrol::place(float dt) {
  ac::GameObject* a = framed_1.get();
  ac::GameObject* b = framed_2.get();
  if (!a || !b) return;
  const ac::Vec3 pa = a->world_position(), pb = b->world_position();
  const ac::Vec3 mid{(pa.x + pb.x) * 0.5f, (pa.y + pb.y) * 0.5f, (pa.z + pb.z) * 0.5f - 15};
  if (!is_Skill_Camera_Setup) {
    object().position = mid;
    return;
  }
  this_Pos_Smood_When_Begin_Skill = mid;
  const ac::Vec3 d = mid - object().position;
  const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  const float step = (is_ZoomDown_View_Active ? 125.f : 250.f) * dt;
  object().position = len <= step ? mid : object().position + d * (step / len);
}

void Camera_ConTrol::Set_Size_Camera() {
  ac::GameObject* p = player.get();
  ac::GameObject* o = boss.get();
  if (!p || !o) return;
  const ac::Vec3 pp = p->world_position(), po = o->world_position();
  dis_X = std::fabs(pp.x - po.x);
  dis_Y = std::fabs(pp.y - po.y);
  size_Main_Cam = wanted_size({pp.x, pp.y}, {po.x, po.y}, size());
}

void Camera_ConTrol::Set_Camera_In_Zone(float dt) {
  float s = size();
  if (is_ZoomDown_View_Active) {
    if (s > kZoomInSize) s = std::max(kZoomInSize, s - 30.f * dt);
  } else {
    if (is_Skill_Camera_Setup) {
      // Back from a zoom-in: never closer than the floor, and widening only gradually.
      if (size_Main_Cam < kMinSize) s = std::max(s, kMinSize);
      else if (s < size_Main_Cam) s = std::min(size_Main_Cam, s + 20.f * dt);
    } else if (s > size_Main_Cam) {
      // Closing in is gradual; opening out is at once, so nobody leaves the picture.
      s = std::max(size_Main_Cam, s - 20.f * dt);
    } else {
      s = size_Main_Cam;
    }
    s = std::clamp(s, kMinSize, kMaxSize);
  }
  set_size(s);
  limited_View_Cam_X = kArenaHalfWidth - s * (kAspect - 0.145f);
  limited_View_Cam_Y = kArenaHalfHeight - s * (1 - 0.2f);
  if (is_Skill_Camera_Setup && is_ZoomDown_View_Active) return;
  // A view wider than the arena (a size left by a grab) centres on it rather than inverting
  // the bounds.
  const float lx = std::max(0.f, limited_View_Cam_X), ly = std::max(0.f, limited_View_Cam_Y);
  ac::Vec3& at = object().position;
  at.x = std::clamp(at.x, -lx, lx);
  at.y = std::clamp(at.y, -ly, ly);
  at.z = -15;
}

void Camera_ConTrol::late_after_frame() {
  if (game_ && !game_->is_Begin_Camera_Play) return;
  const float dt = engine().delta_time();
  start_Position = object().position;
  if (shake_step(dt)) return;
  if (grab_follow()) return;
  place(dt);
  Set_Size_Camera();
  Set_Camera_In_Zone(dt);
}
