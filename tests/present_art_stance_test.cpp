// The builds' stances over the opponent's clips: feet stay on the ground the clip plants them on,
// knees and elbows bend the way the clip bends them, clips still meet their neighbours without a jump, and
// the builds stand visibly apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/animation.h"
#include "present/art/art.h"
#include "present/art/stance.h"

namespace {

using ac::Pose;
using fight::Build;
using namespace ac::present::art;

const Build kShaped[] = {Build::Lean, Build::Quick, Build::Heavy, Build::Giant, Build::Hunched};

const ac::AnimatorController& boss() { return ac::AnimatorController::load("boss"); }
const ac::Clip& clip(const std::string& state) { return *boss().clip_of(*boss().find_state(state)); }

struct Leg {
  const char *thigh, *shin, *foot;
};
const Leg kLegs[] = {{"leg_upper_front", "leg_lower_front", "foot_front"},
                     {"leg_upper_back", "leg_lower_back", "foot_back"}};

ac::Vec2 at(const std::vector<PartFrame>& f, const char* part, ac::Vec2 p = {}) {
  const PartFrame& m = f[size_t(rig_index(part))];
  return {m.a * p.x + m.c * p.y + m.tx, m.b * p.x + m.d * p.y + m.ty};
}
// The sole's lowest point: heel and toe of the foot, below its ankle joint.
float sole(const std::vector<PartFrame>& f, const char* foot) {
  return std::min(at(f, foot, {-0.03f, -0.05f}).y, at(f, foot, {0.075f, -0.05f}).y);
}
// Which way the knee bends: negative forward, positive backward.
float knee_turn(const std::vector<PartFrame>& f, const Leg& l) {
  const ac::Vec2 h = at(f, l.thigh), k = at(f, l.shin), a = at(f, l.foot);
  return (k.x - h.x) * (a.y - k.y) - (k.y - h.y) * (a.x - k.x);
}

float distance(const Pose& a, const Pose& b) {
  const auto fa = pose_frames(a), fb = pose_frames(b);
  float d = 0;
  for (size_t i = 0; i < fa.size(); ++i) d = std::max(d, std::hypot(fa[i].tx - fb[i].tx, fa[i].ty - fb[i].ty));
  return d;
}

TEST(Stance, FeetStayOnTheClipsGroundAndJointsBendTheClipsWay) {
  for (const auto& [name, state] : boss().states) {
    const ac::Clip& c = clip(name);
    for (int i = 0; i <= 8; ++i) {
      const float t = c.length * float(i) / 8;
      for (Build b : kShaped) {
        SCOPED_TRACE(name + " at " + std::to_string(t) + "s, build " + std::to_string(int(b)));
        const auto authored = pose_frames(ac::sample_pose(c, stance_time(b, name, c, t)));
        const Pose pose = stance_pose(b, name, c, t);
        const auto posed = pose_frames(pose);
        for (const char* elbow : {"arm_lower_front", "arm_lower_back"}) {
          const auto was = ac::sample_pose(c, stance_time(b, name, c, t)).at(elbow).rot;
          if (was >= 0) {
            EXPECT_GE(pose.at(elbow).rot, 0) << elbow << " bends backward";
          }
        }
        for (const Leg& l : kLegs) {
          // A foot standing on the ground stays on it: neither floating nor sunk (a heel lifted
          // onto the toes keeps the toes down).
          if (sole(authored, l.foot) < 0.01f) {
            EXPECT_NEAR(sole(posed, l.foot), sole(authored, l.foot), 0.004f) << l.foot;
          }
          const float was = knee_turn(authored, l), now = knee_turn(posed, l);
          if (was <= 1e-5f) {
            EXPECT_LE(now, 1e-4f) << l.shin << " bends backward";
          }
        }
      }
    }
  }
  // A standard build is the clip itself.
  const ac::Clip& a = clip("Attack 3");
  EXPECT_EQ(distance(stance_pose(Build::Standard, "Attack 3", a, 0.2f), ac::sample_pose(a, 0.2f)), 0);
}

TEST(Stance, ClipsStillMeetTheirNeighboursWithoutAJump) {
  const ac::Clip &idle = clip("Idle"), &attack = clip("Attack 1"), &hurt = clip("Hurt_1");
  // The authored clips meet: the idle's first pose opens the blow and closes the hurt.
  ASSERT_LT(distance(ac::sample_pose(idle, 0), ac::sample_pose(attack, 0)), 1e-6f);
  ASSERT_LT(distance(ac::sample_pose(idle, 0), ac::sample_pose(hurt, hurt.length)), 1e-6f);
  for (Build b : kShaped) {
    SCOPED_TRACE(int(b));
    const Pose standing = stance_pose(b, "Idle", idle, 0);
    EXPECT_LT(distance(standing, stance_pose(b, "Attack 1", attack, 0)), 1e-4f);
    EXPECT_LT(distance(standing, stance_pose(b, "Attack 1", attack, attack.length)), 1e-4f);
    EXPECT_LT(distance(standing, stance_pose(b, "Hurt_1", hurt, hurt.length)), 1e-4f);
    // A breath at its own pace still comes round: no jump where the loop wraps.
    EXPECT_LT(distance(stance_pose(b, "Idle", idle, 12.f), stance_pose(b, "Idle", idle, 12.001f)), 2e-3f);
  }
}

TEST(Stance, EachBuildStandsApartFromTheOthers) {
  const ac::Clip& idle = clip("Idle");
  std::vector<Pose> poses;
  for (Build b : {Build::Standard, Build::Lean, Build::Quick, Build::Heavy, Build::Giant, Build::Hunched})
    poses.push_back(stance_pose(b, "Idle", idle, 0));
  for (size_t i = 0; i < poses.size(); ++i)
    for (size_t j = i + 1; j < poses.size(); ++j)
      EXPECT_GT(distance(poses[i], poses[j]), 0.02f) << "builds " << i << " and " << j << " stand alike";
  // The heavy stand lower than the standard fighter, the beast lowest of all.
  const auto hips = [](const Pose& p) { return at(pose_frames(p), "hips").y; };
  EXPECT_LT(hips(poses[3]), hips(poses[0]));
  EXPECT_LT(hips(poses[5]), hips(poses[3]));
}

}  // namespace
