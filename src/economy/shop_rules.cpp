/*
 * Turns the shop's tuning JSON into a checked table and answers from it what the panels need. The
 * table is parsed on the first call of shop_table and kept for the process, and ladder_view hands
 * out pointers into it. Bounds are enforced while parsing, so the drawing and motion code uses the
 * figures without checking them again. The wheel is separate: start draws its two steps, then
 * frame must be called once per frame until it reports a stop.
 */
#include "economy/shop_rules.h"

#include <cmath>
#include <tuple>

#include "core/save_keys.h"
#include "platform/content.h"
#include "platform/content_node.h"
#include "platform/random.h"

namespace economy {

namespace {

constexpr const char* kShopFile = "tuning/shop.json";
// A price or an amount: large enough for any offer, small enough that no sum of a few of them
// passes a 32-bit total.
constexpr int32_t kMostAmount = 100000000;

// The low end, once read, is the floor for the high end, so least never exceeds most: [0.5, 0.2]
// fails on its second number.
std::pair<float, float> range_of(const ac::ContentNode& n, double lo, double hi) {
  const std::vector<ac::ContentNode> ends = n.items(2);
  const float a = ends[0].number(lo, hi);
  const float b = ends[1].number(a, hi);
  return {a, b};
}

// How many amounts a bundle shows on a card.
size_t amounts(const Bundle& b) { return grant_slots(b.fixed).size() + (b.fragment_hero >= 0 ? 1 : 0); }

}  // namespace

Grant Bundle::draw(ac::Random& random) const {
  Grant g = fixed;
  // The upper bound of range is exclusive, hence the + 1: 15 to 34 is drawn as range(15, 35). The
  // cap on amounts keeps that sum from overflowing.
  if (fragment_hero >= 0) g.fragments[size_t(fragment_hero)] += random.range(least, most + 1);
  return g;
}

Bundle parse_bundle(const ac::ContentNode& n) {
  n.only({"gold", "gems", "balls", "summon_tickets", "fragments"});
  Bundle b;
  const auto amount = [&](const char* key, int32_t& into) {
    // An absent key leaves the amount at 0; a key that is present must be at least 1.
    if (n.has(key)) into = n.at(key).whole32(1, kMostAmount);
  };
  amount("gold", b.fixed.gold);
  amount("gems", b.fixed.gems);
  amount("balls", b.fixed.balls);
  amount("summon_tickets", b.fixed.summons);
  if (n.has("fragments")) {
    const ac::ContentNode f = n.at("fragments");
    f.only({"hero", "least", "most"});
    // The file counts heroes from 1, the index from 0: hero 5 is stored as 4.
    b.fragment_hero = f.at("hero").whole32(1, save_keys::kHeroCount) - 1;
    b.least = f.at("least").whole32(1, kMostAmount);
    b.most = f.at("most").whole32(b.least, kMostAmount);
  }
  if (grant_slots(b.fixed).empty() && b.fragment_hero < 0) n.fail("pays nothing");
  return b;
}

ShopTable parse_shop_table(const nlohmann::json& j, const std::string& file) {
  const ac::ContentNode root(j, file);
  root.only({"gem_offers", "video_ladder", "spin"});
  ShopTable t;
  const std::vector<ac::ContentNode> offers = root.at("gem_offers").items(kGemOffers);
  for (size_t i = 0; i < offers.size(); ++i) {
    offers[i].only({"gems", "pays"});
    t.offers[i].gems = offers[i].at("gems").whole32(1, kMostAmount);
    t.offers[i].pays = parse_bundle(offers[i].at("pays"));
    if (amounts(t.offers[i].pays) != 1) offers[i].at("pays").fail("an offer's card shows one amount: pay one thing");
  }
  const std::vector<ac::ContentNode> rungs = root.at("video_ladder").items(kLadderRungs);
  for (size_t i = 0; i < rungs.size(); ++i) {
    t.ladder[i] = parse_bundle(rungs[i]);
    if (amounts(t.ladder[i]) > 2) rungs[i].fail("a rung's card shows at most two amounts");
  }

  const ac::ContentNode spin = root.at("spin");
  spin.only({"speed_up", "slow_down", "top_speed", "pay_after", "sectors"});
  SpinTuning& s = t.spin;
  // Steps of at least a hundredth of a degree: a spin always ends, within 6000 frames each way
  // at the largest top speed.
  std::tie(s.speed_up_least, s.speed_up_most) = range_of(spin.at("speed_up"), 0.01, 10);
  std::tie(s.slow_down_least, s.slow_down_most) = range_of(spin.at("slow_down"), 0.01, 10);
  s.top_speed = spin.at("top_speed").number(1, 60);
  s.pay_after = spin.at("pay_after").number(0, 10);
  const std::vector<ac::ContentNode> sectors = spin.at("sectors").items(kSpinSectors);
  for (size_t i = 0; i < sectors.size(); ++i) s.sectors[i] = parse_bundle(sectors[i]);
  return t;
}

const ShopTable& shop_table() {
  static const ShopTable t = parse_shop_table(ac::load_json(kShopFile), kShopFile);
  return t;
}

LadderView ladder_view(int32_t k) {
  const ShopTable& t = shop_table();
  if (k <= 0) return {.button = 0, .collected = 0, .mark = true};
  // After 2 videos, button 2 (the third) shows, two rungs are collected, and ladder[1] is what was
  // paid.
  if (k < kLadderRungs) return {.button = k, .collected = k, .mark = true, .paid = &t.ladder[size_t(k - 1)]};
  if (k == kLadderRungs) return {.collected = kLadderRungs, .paid = &t.ladder[kLadderRungs - 1]};
  // Past the last rung paid stays null, so a sixth video cannot pay the fifth rung again.
  return {.collected = kLadderRungs};
}

float wheel_angle(float rotation) {
  // fmod keeps the sign of its input: -450 gives -90, which becomes 270, in sector 6.
  float z = std::fmod(rotation, 360.f);
  if (z < 0) z += 360.f;
  return z >= 360.f ? 0.f : z;  // -1e-9 + 360 rounds up to 360 in single precision
}

int sector_at(float rotation) {
  const int k = int(wheel_angle(rotation) / kSectorDegrees);
  return k < kSpinSectors ? k : kSpinSectors - 1;
}

// The speed is not reset here; it is 0 only because frame clears it on stopping, so call this on a
// wheel at rest.
void WheelMotion::start(const SpinTuning& t, ac::Random& random) {
  is_Spin_Incret_Or_Dec_Value = WheelState::SpeedingUp;
  time_Spin_Rotation_Incret = random.range(t.speed_up_least, t.speed_up_most);
  time_Spin_Rotation_Dec = random.range(t.slow_down_least, t.slow_down_most);
}

WheelMotion::Step WheelMotion::frame(const SpinTuning& t) {
  float& speed = speed_Spin_Rotation;
  switch (is_Spin_Incret_Or_Dec_Value) {
    case WheelState::Still: return {};
    case WheelState::SpeedingUp:
      speed += time_Spin_Rotation_Incret;
      // The speed may pass the top by less than one step: with a step of 7 and a top of 60, the
      // ninth frame turns 63 and slowing begins on the tenth.
      if (speed >= t.top_speed) is_Spin_Incret_Or_Dec_Value = WheelState::SlowingDown;
      return {-speed, false};
    case WheelState::SlowingDown: {
      speed -= time_Spin_Rotation_Dec;
      // Taken before the speed is cleared, so the last turn carries the overshoot: 0.2 less a step
      // of 0.5 turns the wheel by +0.3.
      const Step s{-speed, speed <= 0};
      if (s.stopped) {
        is_Spin_Incret_Or_Dec_Value = WheelState::Still;
        speed = 0;
      }
      return s;
    }
  }
  return {};
}

}  // namespace economy
