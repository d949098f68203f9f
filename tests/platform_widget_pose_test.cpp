// A picture made of widgets moves with its animation: each pose part moves and scales the widget
// it names, by its own name or after the posed object's, fades it below full size, and a widget
// the clip stops naming goes back to where its layout put it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/animation.h"
#include "platform/engine.h"
#include "platform/widget_pose.h"
#include "platform/widgets.h"

namespace {

TEST(WidgetPose, PartsMoveScaleAndFadeTheWidgetsTheyName) {
  static const ac::AnimatorController c = ac::AnimatorController::parse(nlohmann::json::parse(R"({
    "default": "Rest",
    "params": {"triggers": ["Go"]},
    "states": {
      "Rest": {"clip": {"length": 1, "loop": true}, "transitions": [{"to": "Go", "when": ["Go"]}]},
      "Go": {"clip": {"length": 1, "keys": [
        {"t": 0, "pose": {"Ball": {"x": 0, "s": 0}, "Glow": {"y": 0}}},
        {"t": 1, "pose": {"Ball": {"x": 100, "s": 1.5}, "Glow": {"y": -40, "sx": 0.5}}}]},
        "next": "Rest"}
    }})"), "test/widget_pose.json");
  ac::Engine e{1};
  ac::GameObject& stage = e.create("Stage");
  ac::Widget& ball = ac::make_image(e, "Ball", &stage, {0.5f, 0.5f}, {10, 20}, {80, 60}, "ui/star");
  ac::Widget& glow = ac::make_image(e, "Stage_Glow", &stage, {0.5f, 0.5f}, {0, 0}, {200, 100}, "ui/star");
  ac::Widget& other = ac::make_image(e, "Other", &stage, {0.5f, 0.5f}, {5, 5}, {50, 50}, "ui/star");
  auto& an = stage.add<ac::Animator>(&c);
  stage.add<ac::WidgetPose>();
  e.step();
  EXPECT_EQ(ball.position.x, 10) << "a state naming no part leaves the widgets as laid out";
  an.set_trigger("Go");
  e.run_frames(31);  // half-way, and a frame for the trigger
  EXPECT_NEAR(ball.position.x, 60, 2);
  EXPECT_EQ(ball.position.y, 20);
  EXPECT_NEAR(ball.size.x, 80 * 0.75f, 80 / 16.f) << "scaled in steps of a sixteenth";
  EXPECT_NEAR(ball.opacity, 0.75f, 1 / 16.f);
  EXPECT_NEAR(glow.position.y, -20, 1) << "named after the posed object";
  EXPECT_NEAR(glow.size.x, 150, 200 / 16.f);
  EXPECT_EQ(glow.size.y, 100);
  EXPECT_EQ(other.position.x, 5);
  EXPECT_EQ(other.opacity, 1);
  e.run_frames(29);
  EXPECT_NEAR(ball.position.x, 110, 1);
  EXPECT_EQ(ball.opacity, 1) << "above full size it is wholly there";
  e.run_frames(5);  // back in "Rest", which names nothing
  EXPECT_EQ(ball.position.x, 10);
  EXPECT_EQ(ball.size.x, 80);
  EXPECT_EQ(glow.size.x, 200);
}

}  // namespace
