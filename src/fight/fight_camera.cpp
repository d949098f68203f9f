#include "fight/fight_camera.h"

#include <algorithm>
#include <cmath>

#include "fight/game_controller.h"
#include "platform/engine.h"
#include "platform/render.h"

void Camera_ConTrol::on_create() {
  if (auto* cam = object().get<ac::Camera>()) cam->aspect = cap_So_Camera;
  is_Skill_Camera_Setup = false;
  is_ZoomDown_View_Active = false;
  if (ac::GameObject* g = engine().find_with_tag("GameController")) game_ = g->get<GameController>();
  start_Position = object().position;
  intial_Duration = duration_Shaker;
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
}

void Camera_ConTrol::Return_Player_Boss_Nomar_Pos() {
  framed_1 = player;
  framed_2 = boss;
  is_ZoomDown_View_Active = false;
}

void Camera_ConTrol::Begin_Camera_Shaker(float strength, float duration, float damping) {
  power_Shaker = strength;
  duration_Shaker = duration;
  slowDow_Amorn_Shaker = damping;
  is_Camera_Shaker_Active = true;
}

void Camera_ConTrol::after_frame() {
  if (game_ && !game_->is_Begin_Camera_Play) return;
  auto& e = engine();
  const float dt = e.delta_time();
  start_Position = object().position;
  if (is_Camera_Shaker_Active) {
    if (duration_Shaker <= 0) {
      is_Camera_Shaker_Active = false;
      duration_Shaker = intial_Duration;
    } else {
      object().position = start_Position + e.look_random().inside_unit_sphere() * power_Shaker;
      duration_Shaker -= dt * slowDow_Amorn_Shaker;
      ++shake_Frames;
    }
    return;
  }
  ac::GameObject* a = framed_1.get();
  ac::GameObject* b = framed_2.get();
  ac::GameObject* p = player.get();
  ac::GameObject* o = boss.get();
  if (!a || !b || !p || !o) return;
  ac::Vec3 mid{(a->position.x + b->position.x) * 0.5f, (a->position.y + b->position.y) * 0.5f, -15};
  if (is_Skill_Camera_Setup) {
    ac::Vec3 d = mid - object().position;
    float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    float step = (is_ZoomDown_View_Active ? 125.f : 250.f) * dt;
    object().position = len <= step || len < 1e-6f ? mid : object().position + d * (step / len);
  } else {
    object().position = mid;
  }
  auto* cam = object().get<ac::Camera>();
  float size = cam ? cam->size : size_Main_Cam;
  const float dis_X = std::fabs(p->position.x - o->position.x);
  const float dis_Y = std::fabs(p->position.y - o->position.y);
  const float wanted = dis_X >= dis_Y * 2.0555556f ? dis_X * 0.5f * 0.5625879f + size * 0.145f
                                                    : dis_Y * 0.5f + size * 0.2f;
  if (is_ZoomDown_View_Active) {
    if (size > 10) size = std::max(10.f, size - 30.f * dt);
  } else {
    if (is_Skill_Camera_Setup) {
      if (wanted < 14) size = std::max(size, 14.f);
      else if (size < wanted) size += 20.f * dt;
    } else if (size > wanted) {
      size -= 20.f * dt;
    } else {
      size = wanted;
    }
    size = std::clamp(size, 14.f, 22.f);
  }
  size_Main_Cam = size;
  if (cam) cam->size = size;
  if (!(is_Skill_Camera_Setup && is_ZoomDown_View_Active)) {
    const float lx = 43.5f - size * (2.0555556f - 0.145f);
    const float ly = 18.5f - size * (1.f - 0.2f);
    object().position.x = std::clamp(object().position.x, -std::fabs(lx), std::fabs(lx));
    object().position.y = std::clamp(object().position.y, -std::fabs(ly), std::fabs(ly));
    object().position.z = -15;
  }
}
