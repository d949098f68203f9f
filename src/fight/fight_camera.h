#pragma once
// The fight camera: frames both fighters, zooms with their distance, never shows beyond the
// arena, swings to and zooms in on a fighter who opens a special skill, follows a scripted
// point through a skill-3 grab, and shakes on hits and power-ups.
//
// After every frame, while the match controller's is_Begin_Camera_Play is on, in this order:
//   a running shake moves the camera and nothing else happens (the shake wanders: each frame
//   starts where the last one left the camera; a frozen fight holds it still);
//   else a grab framed by the match controller's is_Camera_Skill_3_Follow puts the camera on
//   the follow point, its horizontal scale giving the size;
//   else the camera goes to the framed pair's midpoint (smoothed during a skill set-up), the
//   wanted size follows the fighters' distance (Set_Size_Camera) and the size moves toward it
//   within its bounds, the centre held inside the arena (Set_Camera_In_Zone).
#include "core/carry_over.h"
#include "fight/arena.h"
#include "platform/object.h"
#include "platform/types.h"

class GameController;

namespace ac {
class Camera;
class ParticleEffect;
}  // namespace ac

class Camera_ConTrol : public ac::Component {
 public:
  // The arena the camera never shows beyond, and the screen's width over its height.
  static constexpr float kArenaHalfWidth = fight::kViewArenaX;
  static constexpr float kArenaHalfHeight = fight::kViewArenaY;
  static constexpr float kAspect = 2.0555556f;
  // Size bounds: the fighters' framing stays between these; a zoom-in on a skill user goes
  // down to the zoom-in floor.
  static constexpr float kMinSize = 14, kMaxSize = 22, kZoomInSize = 10;

  static inline bool is_Skill_Camera_Setup = false;
  CARRY_OVER(is_Skill_Camera_Setup);
  bool is_ZoomDown_View_Active = false;
  ac::Vec3 this_Pos_Smood_When_Begin_Skill;
  ac::ParticleEffect* bg_Skill_Particle = nullptr;
  ac::ObjectRef skill_3_P_B_Must_Follow;
  ac::Camera* main_Cam = nullptr;
  float cap_So_Camera = kAspect;
  float size_Main_Cam = kMinSize;  // the wanted size, from the fighters' distance
  float dis_X = 0, dis_Y = 0;
  float limited_View_Cam_X = 0, limited_View_Cam_Y = 0;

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
  // Frames the skill user alone and zooms in on it, with the skill backdrop playing.
  void Add_Player_Boss_SetUp_Begin_Skill(ac::GameObject* user);
  // Frames the pair again; the set-up flag stays until the fighters' EndSkill clears it.
  void Return_Player_Boss_Nomar_Pos();
  // A skill-3 grab: the camera follows `point`, whose horizontal scale is the camera size
  // (the grab animation zooms by scaling the point), until the match controller's
  // is_Camera_Skill_3_Follow is cleared at the end of the skill.
  void Set_Skill_3_Player_Boss_begin(ac::GameObject* point);
  void Begin_Camera_Shaker(float strength, float duration, float damping);
  void End_Camera_Shaker() { slowDow_Amorn_Shaker = 1000; }

  // The camera's orthographic size now (the wanted size when the screen has no camera).
  float size() const;
  // The wanted size for fighters at `player` and `opponent` with the camera at size `current`.
  static float wanted_size(ac::Vec2 player, ac::Vec2 opponent, float current);

  void on_create() override;
  void late_after_frame() override;

 private:
  // One shake frame; false when no shake is running.
  bool shake_step(float dt);
  bool grab_follow();
  void place(float dt);
  void Set_Size_Camera();
  void Set_Camera_In_Zone(float dt);
  void set_size(float s);

  GameController* game_ = nullptr;
};
