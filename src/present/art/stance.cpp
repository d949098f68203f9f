#include "present/art/stance.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "present/art/art.h"

namespace ac::present::art {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kDeg = 180.f / kPi;

// Held through every action (eased out of falls and into entrances). Character units for
// lengths (the figure is 1 tall), degrees counter-clockwise for turns (the figure faces +x, so
// a negative lean tips it forward).
struct Carriage {
  float crouch = 0;                    // hips lowered; the knees bend to keep the feet planted
  float lean = 0;                      // the hips, and all above them, tipped
  float torso = 0, head = 0;           // on top of the lean
  float stride_front = 0, stride_back = 0;  // feet set further ahead and behind
  float arm_front = 0, elbow_front = 0;     // the guard carried higher (+) or lower (-)
  float arm_back = 0, elbow_back = 0;
  float toes = 0;                      // heels lifted: the feet tip onto their toes
};

struct Style {
  Carriage carriage;
  Carriage guard;           // more of it while blocking, eased in and out of the block
  float idle_tempo = 1;     // breathing pace
  float move_tempo = 1;     // stepping pace: long legs step slower, short ones quicker
  float bob = 0;            // a dip on the knees twice a cycle, standing and moving
  float sway = 0;           // a roll of the hips with each step, degrees
  float strike = 1;         // how far the body swings into blows (1: as authored)
  float flinch = 1;         // how far a hurt throws the body
};

Style style_of(fight::Build b) {
  Style s;
  Carriage& c = s.carriage;
  Carriage& g = s.guard;
  switch (b) {
    case fight::Build::Standard:
      break;
    case fight::Build::Heavy:  // wide and low, chest out, fists carried low; lumbers and rolls
      c = {.crouch = 0.03f, .lean = 2, .torso = 1, .head = -4, .stride_front = 0.035f, .stride_back = 0.03f,
           .arm_front = -8, .elbow_front = -14, .arm_back = -6, .elbow_back = -10};
      g = {.crouch = 0.02f, .lean = -5, .arm_front = 10, .elbow_front = 12};
      s.idle_tempo = 0.75f;
      s.move_tempo = 0.8f;
      s.sway = 4;
      s.strike = 1.35f;
      s.flinch = 0.6f;
      break;
    case fight::Build::Giant:  // looming over the opponent, great arms hanging; slow in all it does
      c = {.crouch = 0.015f, .lean = -4, .torso = -5, .head = 8, .stride_front = 0.03f, .stride_back = 0.03f,
           .arm_front = -14, .elbow_front = -30, .arm_back = -12, .elbow_back = -28};
      g = {.crouch = 0.015f, .arm_front = 22, .elbow_front = 30, .arm_back = 18, .elbow_back = 25};
      s.idle_tempo = 0.55f;
      s.move_tempo = 0.65f;
      s.sway = 3;
      s.strike = 1.3f;
      s.flinch = 0.5f;
      break;
    case fight::Build::Hunched:  // a beast's crouch: tipped forward on bent knees, claws reaching low
      c = {.crouch = 0.06f, .lean = -14, .torso = -10, .head = 22, .stride_front = 0.03f, .stride_back = 0.045f,
           .arm_front = 6, .elbow_front = -32, .arm_back = 4, .elbow_back = -28};
      g = {.crouch = 0.02f, .arm_front = 16, .elbow_front = 26};
      s.idle_tempo = 1.25f;
      s.move_tempo = 1.2f;
      s.bob = 0.012f;
      s.strike = 1.2f;
      s.flinch = 1.1f;
      break;
    case fight::Build::Lean:  // upright and light, guard held high, narrow feet; thrown far by hurts
      c = {.lean = 3, .torso = 2, .head = -4, .stride_front = -0.01f, .stride_back = -0.005f, .arm_front = 8,
           .elbow_front = 6, .arm_back = 6, .elbow_back = 4, .toes = 6};
      g = {.arm_front = 8};
      s.idle_tempo = 0.9f;
      s.move_tempo = 1.05f;
      s.bob = 0.006f;
      s.strike = 1.1f;
      s.flinch = 1.25f;
      break;
    case fight::Build::Quick:  // on its toes, bouncing, fists up and tight; quick and compact blows
      c = {.crouch = 0.035f, .lean = -8, .torso = -4, .head = 11, .stride_front = 0.015f, .stride_back = 0.02f,
           .arm_front = 12, .elbow_front = 12, .arm_back = 10, .elbow_back = 12, .toes = 16};
      g = {.crouch = 0.015f, .arm_front = 10};
      s.idle_tempo = 1.6f;
      s.move_tempo = 1.35f;
      s.bob = 0.018f;
      s.strike = 0.9f;
      s.flinch = 1.3f;
      break;
  }
  return s;
}

bool starts(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

float ramp(float x) {
  x = std::clamp(x, 0.f, 1.f);
  return x * x * (3 - 2 * x);
}

// The foot below its ankle joint: the sole lies this far under the joint, the toe this far ahead
// of it and the heel this far behind, in the rest pose.
constexpr float kSole = 0.05f, kToe = 0.075f, kHeel = 0.03f;

// How far below the ankle the foot reaches, turned by `angle` (radians).
float foot_low(float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  return std::min(kToe * s - kSole * c, -kHeel * s - kSole * c);
}

struct Leg {
  int thigh, shin, foot;
  const char* thigh_name;
  const char* shin_name;
  const char* foot_name;
};

float angle_of(const PartFrame& f) { return std::atan2(f.b, f.a); }

float wrap(float deg) {
  deg = std::fmod(deg + 180.f, 360.f);
  if (deg < 0) deg += 360.f;
  return deg - 180.f;
}

// Two-bone reach: turns thigh and shin so that the ankle meets `target` (as near as the leg's
// length allows), the knee bent the way the clip bent it (forward when it was straight), and
// sets the foot to `foot_angle` in the figure's space.
void reach(Pose& pose, const std::vector<PartFrame>& frames, const Leg& leg, Vec2 target, float foot_angle,
           float knee_sign) {
  const auto& table = rig();
  const RigPart& t = table[size_t(leg.thigh)];
  const RigPart& s = table[size_t(leg.shin)];
  const RigPart& f = table[size_t(leg.foot)];
  const PartPose& sp = pose[leg.shin_name];
  const PartPose& fp = pose[leg.foot_name];
  // Where the knee sits in the thigh's own space, and the ankle in the shin's.
  const Vec2 knee{s.joint_x - t.joint_x + sp.x, s.joint_y - t.joint_y + sp.y};
  const Vec2 ankle{f.joint_x - s.joint_x + fp.x, f.joint_y - s.joint_y + fp.y};
  const float l1 = std::hypot(knee.x, knee.y), l2 = std::hypot(ankle.x, ankle.y);
  const PartFrame& tf = frames[size_t(leg.thigh)];
  const Vec2 hip{tf.tx, tf.ty};
  float dx = target.x - hip.x;
  const float dy = target.y - hip.y;
  // Out of the leg's reach the foot slides in toward the hips along the ground rather than
  // leave it.
  const float longest = l1 + l2 - 1e-5f;
  if (std::hypot(dx, dy) > longest && std::fabs(dy) < longest)
    dx = std::copysign(std::sqrt(longest * longest - dy * dy), dx);
  const float d = std::clamp(std::hypot(dx, dy), std::fabs(l1 - l2) + 1e-4f, longest);
  const float bend = std::acos(std::clamp((l1 * l1 + d * d - l2 * l2) / (2 * l1 * d), -1.f, 1.f));
  const float thigh_dir = std::atan2(dy, dx) + knee_sign * bend;
  const float thigh_angle = thigh_dir - std::atan2(knee.y, knee.x);
  const float parent_angle = angle_of(tf) - pose[leg.thigh_name].rot / kDeg;
  const Vec2 knee_at{hip.x + std::cos(thigh_angle) * knee.x - std::sin(thigh_angle) * knee.y,
                     hip.y + std::sin(thigh_angle) * knee.x + std::cos(thigh_angle) * knee.y};
  const float shin_angle = std::atan2(hip.y + dy - knee_at.y, hip.x + dx - knee_at.x) - std::atan2(ankle.y, ankle.x);
  pose[leg.thigh_name].rot = wrap((thigh_angle - parent_angle) * kDeg);
  pose[leg.shin_name].rot = wrap((shin_angle - thigh_angle) * kDeg);
  pose[leg.foot_name].rot = wrap((foot_angle - shin_angle) * kDeg);
}

// The authored motion of a part's channel swung `k` times as far from the straight line between
// the clip's first and last poses: the clip still starts and ends where it was written.
void swing(float& v, float first, float last, float u, float k) {
  const float line = first + (last - first) * u;
  v = line + (v - line) * k;
}

}  // namespace

Action action_of(std::string_view state) {
  if (state == "Idle" || state == "Recover") return Action::Idle;
  if (starts(state, "Run_") || state == "Dash" || starts(state, "Spect_Run")) return Action::Move;
  if (starts(state, "Attack") || state == "Begin_Spect_Combo") return Action::Attack;
  if (state == "Defe") return Action::Guard;
  if (starts(state, "Hurt")) return Action::Hurt;
  if (starts(state, "Skill") || starts(state, "Saiyan_Power")) return Action::Power;
  if (state == "Begin_Game_Boss") return Action::Enter;
  if (state == "Death" || state == "Swif_Death_Boss") return Action::Fall;
  return Action::Idle;  // a controller of its own (the gallery's) breathes like the idle
}

float stance_time(fight::Build build, std::string_view state, const Clip& clip, float played) {
  const Action action = action_of(state);
  const Style st = style_of(build);
  const float length = std::max(clip.length, 1e-3f);
  if (!clip.loop) return std::clamp(played, 0.f, length);
  const float tempo = action == Action::Idle ? st.idle_tempo : action == Action::Move ? st.move_tempo : 1.f;
  return std::fmod(std::max(played, 0.f) * tempo, length);
}

Pose stance_pose(fight::Build build, std::string_view state, const Clip& clip, float played) {
  const Action action = action_of(state);
  const Style st = style_of(build);
  const float length = std::max(clip.length, 1e-3f);
  const bool cycling = clip.loop && (action == Action::Idle || action == Action::Move);
  const float t = stance_time(build, state, clip, played);
  Pose pose = sample_pose(clip, t);
  if (build == fight::Build::Standard) return pose;

  const float u = t / length;  // through the clip, 0..1
  const std::vector<PartFrame> before = pose_frames(pose);

  // How much of the carriage shows: all of it but while falling (it lets go as the body drops)
  // and entering (it settles in as the entrance ends).
  float w = 1;
  if (action == Action::Fall) w = 1 - ramp(played / 0.3f);
  if (action == Action::Enter) w = ramp((played - (length - 0.4f)) / 0.4f);
  Carriage c = st.carriage;
  if (action == Action::Guard) {
    const float e = std::min(ramp(played / 0.12f), ramp((length - played) / 0.15f));
    const Carriage& g = st.guard;
    c.crouch += g.crouch * e;
    c.lean += g.lean * e;
    c.arm_front += g.arm_front * e;
    c.elbow_front += g.elbow_front * e;
    c.arm_back += g.arm_back * e;
    c.elbow_back += g.elbow_back * e;
  }

  // The body's swing into blows and away from hurts.
  const float k = action == Action::Attack ? st.strike : action == Action::Hurt ? st.flinch : 1.f;
  if (k != 1.f && !clip.keys.empty()) {
    const Pose first = sample_pose(clip, 0), last = sample_pose(clip, length);
    auto channel = [&](const char* part, float PartPose::*field) {
      const auto a = first.find(part), b = last.find(part);
      const float fa = a == first.end() ? PartPose{}.*field : a->second.*field;
      const float fb = b == last.end() ? PartPose{}.*field : b->second.*field;
      swing(pose[part].*field, fa, fb, u, k);
    };
    channel("hips", &PartPose::x);
    channel("hips", &PartPose::rot);
    channel("torso", &PartPose::rot);
    channel("head", &PartPose::rot);
  }

  PartPose& hips = pose["hips"];
  hips.y -= c.crouch * w;
  hips.rot += c.lean * w;
  pose["torso"].rot += c.torso * w;
  pose["head"].rot += c.head * w;
  pose["arm_upper_front"].rot += c.arm_front * w;
  pose["arm_upper_back"].rot += c.arm_back * w;
  // An elbow opens by the carriage but never past straight: a punch thrown straight stays
  // straight rather than bend backward.
  for (auto [part, by] : {std::pair{"arm_lower_front", c.elbow_front}, {"arm_lower_back", c.elbow_back}}) {
    float& elbow = pose[part].rot;
    elbow = std::max(elbow + by * w, std::min(elbow, 0.f));
  }
  if (cycling) {
    hips.y -= st.bob * w * 0.5f * (1 - std::cos(4 * kPi * u));
    if (action == Action::Move) hips.rot += st.sway * w * std::sin(2 * kPi * u);
  }

  // Legs: each ankle goes back where the clip put it, the stride widened, the heel lifted onto
  // the toes while the foot stands near the ground; the knees take up the rest.
  const std::vector<PartFrame> after = pose_frames(pose);
  static const std::array<Leg, 2> legs = [] {
    auto leg = [](const char* t, const char* s, const char* f) {
      return Leg{rig_index(t), rig_index(s), rig_index(f), t, s, f};
    };
    return std::array<Leg, 2>{leg("leg_upper_front", "leg_lower_front", "foot_front"),
                              leg("leg_upper_back", "leg_lower_back", "foot_back")};
  }();
  for (size_t i = 0; i < legs.size(); ++i) {
    const Leg& leg = legs[i];
    const PartFrame &hip = before[size_t(leg.thigh)], &knee = before[size_t(leg.shin)], &ank = before[size_t(leg.foot)];
    const float cross = (knee.tx - hip.tx) * (ank.ty - knee.ty) - (knee.ty - hip.ty) * (ank.tx - knee.tx);
    const float knee_sign = cross > 1e-5f ? -1.f : 1.f;
    const float foot_angle = angle_of(ank);
    // A flat foot near the ground rises onto its toes; one in the air or already tipped stays.
    const float grounded = std::clamp(1 - (ank.ty - kSole) / kSole, 0.f, 1.f) *
                           std::clamp(1 - std::fabs(foot_angle * kDeg) / 20.f, 0.f, 1.f);
    const float toes = c.toes * w * grounded / kDeg;
    // The ankle rises as far as the tipped foot would otherwise dig in: its lowest point stays.
    const float lift = foot_low(foot_angle) - foot_low(foot_angle - toes);
    const float stride = (i == 0 ? c.stride_front : -c.stride_back) * w;
    reach(pose, after, leg, {ank.tx + stride, ank.ty + lift}, foot_angle - toes, knee_sign);
  }
  return pose;
}

Pose stance_pose(fight::Build build, const Animator& animator) {
  const AnimatorController* c = animator.controller();
  const AnimState* st = c ? c->find_state(animator.current_state()) : nullptr;
  const Clip* clip = st ? c->clip_of(*st) : nullptr;
  if (!clip || build == fight::Build::Standard) return animator.pose();
  return stance_pose(build, animator.current_state(), *clip, animator.normalized_time() * clip->length);
}

}  // namespace ac::present::art
