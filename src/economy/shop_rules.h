#pragma once
// The shop's and the lucky spin's rules, apart from the panels that show them: the gem offers,
// the daily video ladder, the wheel's motion and which sector pays at which angle. The numbers
// are content (content/tuning/shop.json), read and checked once per process.
#include <array>
#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "economy/currencies.h"

namespace ac {
class ContentNode;
class Random;
}  // namespace ac

namespace economy {

inline constexpr int kGemOffers = 3;
inline constexpr int kLadderRungs = 5;
inline constexpr int kSpinSectors = 8;
inline constexpr float kSectorDegrees = 360.f / kSpinSectors;

// What one purchase, rung or sector pays: fixed amounts, and at most one hero's fragments drawn
// as a whole number from `least` to `most`.
struct Bundle {
  Grant fixed;
  int fragment_hero = -1;  // hero index 0..12; -1 none
  int32_t least = 0, most = 0;
  // The grant, its fragments drawn from the rules' stream (nothing is drawn without fragments).
  Grant draw(ac::Random& random) const;
};
// A bundle as the tuning files write it ({"gems": 600}, {"fragments": {"hero": 5, "least": 15,
// "most": 34}}); a ContentError names the file and the field.
Bundle parse_bundle(const ac::ContentNode& n);

struct GemOffer {
  int32_t gems = 0;  // its price
  Bundle pays;
};

struct SpinTuning {
  float speed_up_least = 0, speed_up_most = 0;    // the step added each frame while speeding up
  float slow_down_least = 0, slow_down_most = 0;  // the step taken each frame while slowing down
  float top_speed = 0;                            // degrees a frame at which it starts slowing
  float pay_after = 0;                            // seconds from stopping to the payout
  std::array<Bundle, kSpinSectors> sectors;
};

struct ShopTable {
  std::array<GemOffer, kGemOffers> offers;         // Buy_Ball_1, Buy_Ball_2, Buy_Gold
  std::array<Bundle, kLadderRungs> ladder;         // the n-th video of a day pays ladder[n - 1]
  SpinTuning spin;
};
ShopTable parse_shop_table(const nlohmann::json& j, const std::string& file);
const ShopTable& shop_table();

// The video ladder as shown after k videos for gems today: the one video button shown (-1
// none), how many rungs show as collected, whether the ladder's mark is on, and what reaching
// k paid (null when nothing). A count below 0 (a damaged save) shows the first rung.
struct LadderView {
  int button = -1;
  int collected = 0;
  bool mark = false;
  const Bundle* paid = nullptr;
};
LadderView ladder_view(int32_t k);

// The wheel's angle as the payout reads it: the rotation about the view axis brought into
// [0, 360).
float wheel_angle(float rotation);
// The sector under the pointer at that rotation: k for angles from 45 k to below 45 (k + 1).
int sector_at(float rotation);

// The wheel's motion, frame by frame (not scaled by time: the tuned figures are per frame).
enum class WheelState { Still = 0, SpeedingUp = 1, SlowingDown = 2 };
struct WheelMotion {
  WheelState is_Spin_Incret_Or_Dec_Value = WheelState::Still;
  float speed_Spin_Rotation = 0;        // degrees a frame
  float time_Spin_Rotation_Incret = 0;  // added each frame while speeding up
  float time_Spin_Rotation_Dec = 0;     // taken each frame while slowing down
  // A new spin from rest, its two steps drawn from the rules' stream.
  void start(const SpinTuning& t, ac::Random& random);
  // One frame: the degrees to turn the wheel by (clockwise, so negative), and whether it came
  // to rest this frame.
  struct Step {
    float turn = 0;
    bool stopped = false;
  };
  Step frame(const SpinTuning& t);
};

}  // namespace economy
