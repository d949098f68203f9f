// The fight camera on the training screen: framing of both fighters, the zoom and its bounds,
// the skill set-up and its return, the grab follow, the shakes, and the HUD pieces that turn
// see-through while a fighter is behind them.
#include <gtest/gtest.h>

#include <cmath>

#include "fight/hud_see_through.h"
#include "fight_fixture.h"
#include "platform/render.h"

namespace {

constexpr float kFrame = 1.f / 60;

// Moves a fighter to `x` while the animations advance, after every frame hook has run.
struct PushPast : ac::Component {
  ac::GameObject* who;
  float x;
  PushPast(ac::GameObject* w, float to) : who(w), x(to) {}
  void on_animate(float) override { who->position.x = x; }
};

class CameraTest : public FightTest {
 protected:
  Camera_ConTrol* cam = nullptr;

  void start() {
    open_and_start();
    cam = gc->camera;
    ASSERT_NE(cam, nullptr);
  }
  ac::Vec3 at() const { return cam->object().position; }
  float size() const { return cam->size(); }
  // Puts the fighters somewhere and keeps them there for `n` frames (the training opponent
  // would walk on its own).
  void hold(ac::Vec2 player, ac::Vec2 opponent, int n = 1) {
    for (int i = 0; i < n; ++i) {
      place(player, opponent);
      frames(1);
    }
  }
  float opacity(const std::string& widget) const {
    ac::GameObject* o = e->find(widget);
    EXPECT_NE(o, nullptr) << widget;
    return o ? o->get<ac::Widget>()->opacity : -1;
  }
};

TEST(CameraSize, WantedSizeFollowsTheWiderOfTheTwoDistances) {
  struct Case {
    ac::Vec2 player, opponent;
    float current, wanted;
  };
  const Case cases[] = {
      // Side by side 40 apart at size 14: just under 13.3.
      {{-20, -2}, {20, -2}, 14, 40 * 0.5f * 0.5625879f + 14 * 0.145f},
      {{-20, -2}, {20, -2}, 22, 40 * 0.5f * 0.5625879f + 22 * 0.145f},
      // One above the other: the height decides, with a fifth of the size as margin.
      {{0, -18}, {0, 18}, 14, 36 * 0.5f + 14 * 0.2f},
      // Exactly at the aspect the width still decides.
      {{0, 0}, {2.0555556f * 10, 10}, 14, 2.0555556f * 10 * 0.5f * 0.5625879f + 14 * 0.145f},
      // Just steeper than the aspect: the height.
      {{0, 0}, {20, 10}, 14, 10 * 0.5f + 14 * 0.2f},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(Camera_ConTrol::wanted_size(c.player, c.opponent, c.current), c.wanted)
        << c.opponent.x << "," << c.opponent.y << " at " << c.current;
  EXPECT_LT(Camera_ConTrol::wanted_size({-20, -2}, {20, -2}, 14), 13.3f);
  EXPECT_GT(Camera_ConTrol::wanted_size({-20, -2}, {20, -2}, 14), 13.28f);
}

TEST_F(CameraTest, FramesTheMidpointOfBothFightersAsTheyMove) {
  start();
  hold({-5, 0}, {7, 2});
  EXPECT_FLOAT_EQ(at().x, (me().x + opp().x) / 2);
  EXPECT_FLOAT_EQ(at().y, (me().y + opp().y) / 2);
  EXPECT_FLOAT_EQ(at().z, -15);
  // No smoothing outside a skill: the next frame it is on the new midpoint.
  hold({3, -4}, {9, -6});
  EXPECT_FLOAT_EQ(at().x, 6);
  EXPECT_FLOAT_EQ(at().y, -5);
  // Forty apart on one height the size stays at its floor.
  hold({-20, -2}, {20, -2}, 5);
  EXPECT_FLOAT_EQ(size(), 14);
  EXPECT_FLOAT_EQ(cam->dis_X, 40);
  EXPECT_FLOAT_EQ(cam->dis_Y, 0);
  // A fighter pushed past the arena's end late in a frame (an animation step, say): the
  // camera measures where the clamp left it, not where it was pushed, although the camera was
  // made before the fighters.
  place({-10, -2}, {0, -2});
  e->create("Pusher").add<PushPast>(&pc->object(), -50.f);
  frames(1);
  EXPECT_GT(me().x, -44.f);
  EXPECT_FLOAT_EQ(cam->dis_X, -me().x);
}

TEST_F(CameraTest, ZoomsOutAtOnceAndBackInGraduallyWithinItsBounds) {
  start();
  // One above the other 36 apart: 18 + 0.2 x 14 = 20.8 at once.
  hold({0, -18}, {0, 18});
  EXPECT_NEAR(size(), 20.8f, 1e-4f);
  EXPECT_NEAR(cam->size_Main_Cam, 20.8f, 1e-4f);
  // Then 18 + 0.2 x 20.8 = 22.16: held at the cap.
  hold({0, -18}, {0, 18});
  EXPECT_FLOAT_EQ(size(), 22);
  // Together again: the size comes down 20 a second, never below the wanted size or 14.
  hold({-1, -2}, {1, -2});
  EXPECT_NEAR(size(), 22 - 20 * kFrame, 1e-4f);
  hold({-1, -2}, {1, -2}, 5);
  EXPECT_NEAR(size(), 22 - 6 * 20 * kFrame, 1e-3f);
  hold({-1, -2}, {1, -2}, 60);
  EXPECT_FLOAT_EQ(size(), 14);
}

TEST_F(CameraTest, TheCentreStaysWhereTheViewEndsAtTheArenaEdge) {
  start();
  // Far apart in the top right corner: at size 22 the centre is held within x +-1.47, y +-0.9.
  hold({-43, 17}, {43, 18}, 3);
  ASSERT_FLOAT_EQ(size(), 22);
  EXPECT_NEAR(cam->limited_View_Cam_X, 43.5f - 22 * (2.0555556f - 0.145f), 1e-4f);
  EXPECT_NEAR(cam->limited_View_Cam_X, 1.47f, 0.01f);
  EXPECT_NEAR(cam->limited_View_Cam_Y, 0.9f, 1e-4f);
  EXPECT_NEAR(at().x, 0, 1e-4f);
  EXPECT_NEAR(at().y, 0.9f, 1e-4f);
  // Both in the lower left corner at the floor size: the centre stops where the arena ends.
  hold({-43, -18}, {-40, -17}, 30);
  ASSERT_FLOAT_EQ(size(), 14);
  EXPECT_NEAR(at().x, -(43.5f - 14 * (2.0555556f - 0.145f)), 1e-4f);
  EXPECT_NEAR(at().y, -(18.5f - 14 * 0.8f), 1e-4f);
  // The view then ends a margin beyond the arena, room for a fighter's body at its edge.
  EXPECT_NEAR(at().x - 14 * 2.0555556f, -43.5f - 14 * 0.145f, 1e-3f);
  EXPECT_NEAR(at().y - 14, -18.5f - 14 * 0.2f, 1e-3f);
}

TEST_F(CameraTest, ASkillSetUpSwingsToTheUserZoomsInAndReturns) {
  start();
  hold({-20, -2}, {20, -2}, 2);
  const ac::Vec3 before = at();
  ASSERT_FLOAT_EQ(size(), 14);
  ASSERT_NE(cam->bg_Skill_Particle, nullptr);
  cam->Add_Player_Boss_SetUp_Begin_Skill(&pc->object());
  EXPECT_TRUE(Camera_ConTrol::is_Skill_Camera_Setup);
  EXPECT_TRUE(cam->is_ZoomDown_View_Active);
  EXPECT_TRUE(cam->bg_Skill_Particle->is_playing());
  // 125 units a second toward the user, and 30 a second closer.
  hold({-20, -2}, {20, -2});
  EXPECT_NEAR(before.x - at().x, 125 * kFrame, 1e-3f);
  EXPECT_NEAR(size(), 14 - 30 * kFrame, 1e-4f);
  EXPECT_FLOAT_EQ(cam->this_Pos_Smood_When_Begin_Skill.x, -20);
  // It arrives without overshooting, and the arena bounds (x +-16.7 at size 14) do not hold
  // it back meanwhile.
  hold({-20, -2}, {20, -2}, 60);
  EXPECT_FLOAT_EQ(at().x, -20);
  EXPECT_FLOAT_EQ(at().y, -2);
  EXPECT_FLOAT_EQ(size(), 10);

  // Back to the pair: 14 at once, then 20 a second toward the wanted size while the set-up
  // flag is on, and 250 units a second back to the midpoint.
  cam->Return_Player_Boss_Nomar_Pos();
  EXPECT_FALSE(cam->is_ZoomDown_View_Active);
  EXPECT_TRUE(Camera_ConTrol::is_Skill_Camera_Setup);
  EXPECT_FALSE(cam->bg_Skill_Particle->is_playing());
  hold({-40, -2}, {40, -2});
  EXPECT_FLOAT_EQ(size(), 14);
  hold({-40, -2}, {40, -2});
  EXPECT_NEAR(size(), 14 + 20 * kFrame, 1e-4f);
  hold({-40, -2}, {40, -2}, 10);
  EXPECT_NEAR(size(), 14 + 11 * 20 * kFrame, 1e-3f);
  // The fighters' EndSkill clears the flag: the wanted size at once (capped at 22).
  Camera_ConTrol::is_Skill_Camera_Setup = false;
  hold({-40, -2}, {40, -2});
  EXPECT_FLOAT_EQ(size(), 22);
  EXPECT_FLOAT_EQ(at().x, 0);
}

TEST_F(CameraTest, AHitShakeLastsOneFrameAndALongShakeSuspendsTheFraming) {
  start();
  hold({-6, -2}, {6, -2}, 2);
  const int before = cam->shake_Frames;
  const ac::Vec3 rest = at();
  gc->Add_Camera_Shaker_Combo();
  frames(1);
  EXPECT_EQ(cam->shake_Frames, before + 1);
  EXPECT_LE(distance(at(), rest), 0.05f + 1e-6f);
  frames(3);
  EXPECT_EQ(cam->shake_Frames, before + 1);
  EXPECT_FALSE(cam->is_Camera_Shaker_Active);
  EXPECT_FLOAT_EQ(cam->duration_Shaker, cam->intial_Duration);

  // Half a second of small shake: the camera wanders from where it was and ignores the
  // fighters, then frames them again from wherever the shake left it.
  hold({-6, -2}, {6, -2});
  gc->Add_Endless_Shaker_Small();
  ac::Vec3 last = at();
  int moved = 0, frames_moving = 0;
  const int shaken_before = cam->shake_Frames;
  for (int i = 0; i < 40 && cam->is_Camera_Shaker_Active; ++i) {
    const int was = cam->shake_Frames;
    hold({10, 4}, {20, 6});
    EXPECT_LE(distance(at(), last), 0.03f + 1e-6f) << i;
    EXPECT_NEAR(at().x, 0, 1) << i;  // still near the old framing, far from the fighters
    moved += distance(at(), last) > 0;
    if (cam->shake_Frames > was) ++frames_moving;
    else EXPECT_EQ(at().x, last.x) << "the frame that ends a shake moves nothing";
    last = at();
  }
  EXPECT_FALSE(cam->is_Camera_Shaker_Active);
  // 10 units at 20 a second: 30 frames, one more where the sum of the frame times rounds short.
  EXPECT_GE(frames_moving, 30);
  EXPECT_LE(frames_moving, 31);
  EXPECT_EQ(cam->shake_Frames - shaken_before, frames_moving);
  EXPECT_GE(moved, frames_moving - 1);
  hold({10, 4}, {20, 6});
  EXPECT_FLOAT_EQ(at().x, 15);
  EXPECT_FLOAT_EQ(at().y, 5);

  // The end preset stops a long shake within a frame.
  gc->Add_SY_Shaker_Laght();
  frames(3);
  ASSERT_TRUE(cam->is_Camera_Shaker_Active);
  gc->End_Camera_Shaker_Laght();
  frames(2);
  EXPECT_FALSE(cam->is_Camera_Shaker_Active);
}

TEST_F(CameraTest, TheShakePresetsReachTheCameraFromTheHitEffectsController) {
  start();
  struct Case {
    const char* forward;  // the hit-effects controller's operation
    float strength, duration, damping;
  };
  const Case cases[] = {
      {"Add_Camera_Shaker_Combo", 0.05f, 0.05f, 3},
      {"Add_Camera_Shaker_Laght", 0.2f, 0.1f, 3},
      {"Add_Endless_Shaker_Laght", 0.06f, 10, 20},
      {"Add_Endless_Shaker_Small", 0.03f, 10, 20},
  };
  ASSERT_NE(gc->hit_Controller, nullptr);
  for (const Case& c : cases) {
    cam->is_Camera_Shaker_Active = false;
    gc->hit_Controller->call(c.forward);
    EXPECT_TRUE(cam->is_Camera_Shaker_Active) << c.forward;
    EXPECT_FLOAT_EQ(cam->power_Shaker, c.strength) << c.forward;
    EXPECT_FLOAT_EQ(cam->duration_Shaker, c.duration) << c.forward;
    EXPECT_FLOAT_EQ(cam->slowDow_Amorn_Shaker, c.damping) << c.forward;
  }
  // The end preset leaves strength and duration and sets the damping that ends the shake.
  gc->hit_Controller->call("End_Camera_Shaker_Laght");
  EXPECT_FLOAT_EQ(cam->power_Shaker, 0.03f);
  EXPECT_FLOAT_EQ(cam->duration_Shaker, 10);
  EXPECT_FLOAT_EQ(cam->slowDow_Amorn_Shaker, 1000);
}

TEST_F(CameraTest, APausedFightHoldsItsShakeStillAndResumesIt) {
  start();
  hold({-6, -2}, {6, -2});
  gc->Add_Endless_Shaker_Small();
  frames(5);
  ASSERT_TRUE(press("PauseGame"));
  frames(1);
  const ac::Vec3 still = at();
  const int shaken = cam->shake_Frames;
  frames(120);
  EXPECT_EQ(at().x, still.x);
  EXPECT_EQ(at().y, still.y);
  EXPECT_EQ(cam->shake_Frames, shaken);
  EXPECT_TRUE(cam->is_Camera_Shaker_Active);
  gc->ResumeGame();
  frames(60);
  EXPECT_FALSE(cam->is_Camera_Shaker_Active);
  EXPECT_GE(cam->shake_Frames, shaken + 20);
}

TEST_F(CameraTest, ShakingDrawsFromTheLooksStreamOnly) {
  // Two fights of one seed, one shaken all along: the rules' stream ends in the same place.
  uint64_t rules[2] = {0, 0};
  for (int shaken = 0; shaken < 2; ++shaken) {
    start();
    for (int i = 0; i < 120; ++i) {
      if (shaken) gc->Add_SY_Shaker_Laght();
      frames(1);
    }
    if (shaken) {
      EXPECT_GT(cam->shake_Frames, 100);
    }
    rules[shaken] = static_cast<uint64_t>(e->random().range(0, 1 << 30));
  }
  EXPECT_EQ(rules[0], rules[1]);
}

TEST_F(CameraTest, AGrabFollowsItsPointAndItsScaleIsTheZoom) {
  start();
  hold({-6, -2}, {6, -2}, 2);
  ac::GameObject& point = e->create("Cam_Follow", &bc->object());
  point.position = {2, 3, 0};
  point.scale = {12, 1, 1};
  cam->Set_Skill_3_Player_Boss_begin(&point);
  EXPECT_TRUE(gc->is_Camera_Skill_3_Follow);
  hold({-6, -2}, {30, 10});
  // The opponent faces left (scale -1): its point is on its left, seen at (28, 13).
  const ac::Vec3 p = point.world_position();
  EXPECT_FLOAT_EQ(at().x, p.x);
  EXPECT_FLOAT_EQ(at().y, p.y);
  EXPECT_FLOAT_EQ(at().z, -10);
  EXPECT_FLOAT_EQ(size(), 12);  // a mirrored parent does not mirror the zoom
  // The grab animation zooms by scaling the point; no bound holds it.
  point.scale.x = 8;
  hold({-6, -2}, {30, 10});
  EXPECT_FLOAT_EQ(size(), 8);
  // A point scaled to nothing keeps the last size instead of an empty view.
  point.scale.x = 0;
  hold({-6, -2}, {30, 10});
  EXPECT_FLOAT_EQ(size(), 8);
  // The end of skill 3 clears the flag: the pair again, at least 14.
  gc->is_Camera_Skill_3_Follow = false;
  hold({-6, -2}, {6, -2});
  EXPECT_FLOAT_EQ(size(), 14);
  EXPECT_FLOAT_EQ(at().x, 0);
  EXPECT_FLOAT_EQ(at().z, -15);
  // A follow point that is gone frames the pair instead of the last place it was.
  cam->Set_Skill_3_Player_Boss_begin(&point);
  e->destroy(point);
  hold({-6, -2}, {8, -2}, 2);
  EXPECT_FLOAT_EQ(at().x, 1);
}

TEST_F(CameraTest, TheCameraRestsWhileTheMatchControllerHoldsIt) {
  start();
  hold({-6, -2}, {6, -2});
  const ac::Vec3 rest = at();
  gc->is_Begin_Camera_Play = false;
  gc->Add_Camera_Shaker_Laght();
  hold({10, 4}, {20, 6}, 5);
  EXPECT_EQ(at().x, rest.x);
  EXPECT_EQ(at().y, rest.y);
  EXPECT_EQ(cam->shake_Frames, 0);
}

TEST(HudSeeThroughBox, AFighterMapsFromTheWorldToReferencePixels) {
  ac::Engine e(1);
  ac::GameObject& o = e.create("Fighter");
  o.add<ac::CharacterLook>().height = 6;
  o.position = {2, 1, 0};
  o.scale = {-1, 1, 1};  // facing left is no narrower
  // Size 15: 30 units over 900 pixels, 30 pixels a unit; the camera at (2, 1).
  ac::Widget::Rect r = HudSeeThrough::screen_box(o, {2, 1}, 15);
  EXPECT_FLOAT_EQ(r.x + r.w / 2, 925);
  EXPECT_FLOAT_EQ(r.y + r.h / 2, 450);
  EXPECT_FLOAT_EQ(r.h, 180);
  EXPECT_FLOAT_EQ(r.w, 180 * HudSeeThrough::kWidthOfHeight);
  r = HudSeeThrough::screen_box(o, {-8, 1}, 15);
  EXPECT_FLOAT_EQ(r.x + r.w / 2, 925 + 300);

  // A build drawn 1.25 times as tall stands on the same feet and reaches 45 pixels higher
  // (reference y grows upward, as the world's does).
  const ac::Widget::Rect plain = HudSeeThrough::screen_box(o, {2, 1}, 15);
  o.get<ac::CharacterLook>()->stature = 1.25f;
  r = HudSeeThrough::screen_box(o, {2, 1}, 15);
  EXPECT_FLOAT_EQ(r.y, plain.y);
  EXPECT_FLOAT_EQ(r.h, 225);
  EXPECT_FLOAT_EQ(r.w, 225 * HudSeeThrough::kWidthOfHeight);
  EXPECT_FLOAT_EQ(r.x + r.w / 2, plain.x + plain.w / 2);
}

TEST_F(CameraTest, HudPiecesTurnSeeThroughWhileAFighterIsBehindThem) {
  start();
  ASSERT_FLOAT_EQ(opacity("Player_Icon"), 1);
  // The hero flies up into the top left corner, under its own portrait.
  hold({-43, 18}, {15, -2}, 20);
  EXPECT_FLOAT_EQ(opacity("Player_Icon"), HudSeeThrough::kSeeThrough);
  EXPECT_FLOAT_EQ(opacity("Boss_Icon"), 1);
  EXPECT_FLOAT_EQ(opacity("Button_Attack"), 1);
  EXPECT_FLOAT_EQ(opacity("Clock_Minutes"), 1);
  // What sits inside a piece is drawn with it.
  EXPECT_FLOAT_EQ(e->find("Player_Icon")->get<ac::Widget>()->drawn_opacity(), HudSeeThrough::kSeeThrough);
  // Back in the open the portrait comes back, gradually.
  hold({-10, -2}, {15, -2});
  EXPECT_GT(opacity("Player_Icon"), HudSeeThrough::kSeeThrough);
  EXPECT_LT(opacity("Player_Icon"), 1);
  hold({-10, -2}, {15, -2}, 20);
  EXPECT_FLOAT_EQ(opacity("Player_Icon"), 1);

  // The opponent low in the right-hand corner: the attack button, not its neighbours far up.
  hold({-10, -2}, {41, -16}, 20);
  EXPECT_FLOAT_EQ(opacity("Button_Attack"), HudSeeThrough::kSeeThrough);
  EXPECT_FLOAT_EQ(opacity("Button_Pause"), 1);
  EXPECT_FLOAT_EQ(opacity("Player_Icon"), 1);
  // A see-through button still takes presses.
  EXPECT_TRUE(press("player_Attack_Combo"));
}

}  // namespace
