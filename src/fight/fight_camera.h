#pragma once
// The fight camera: frames both fighters, zooms with their distance, stays inside the arena
// and shakes on hits and power-ups.
#include "platform/object.h"
#include "platform/types.h"

class GameController;

class Camera_ConTrol : public ac::Component {
 public:
  static inline bool is_Skill_Camera_Setup = false;
  bool is_ZoomDown_View_Active = false;
  float cap_So_Camera = 2.0555556f;
  float size_Main_Cam = 14;
  float power_Shaker = 0;
  float duration_Shaker = 0;
  float slowDow_Amorn_Shaker = 0;
  bool is_Camera_Shaker_Active = false;
  ac::Vec3 start_Position;
  float intial_Duration = 0;
  int shake_Frames = 0;  // frames the camera has been moved by a shake (tools, tests)

  ac::ObjectRef player, boss;
  ac::ObjectRef framed_1, framed_2;

  void Add_Player_Boss_Object(ac::GameObject* p, ac::GameObject* b);
  void Add_Player_Boss_SetUp_Begin_Skill(ac::GameObject* user);
  void Return_Player_Boss_Nomar_Pos();
  void Begin_Camera_Shaker(float strength, float duration, float damping);
  void End_Camera_Shaker() { slowDow_Amorn_Shaker = 1000; }

  void on_create() override;
  void after_frame() override;

 private:
  GameController* game_ = nullptr;
};
