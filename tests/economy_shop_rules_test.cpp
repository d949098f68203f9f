// The shop's rules without its panels: the video ladder by the day's count, which sector pays
// at which angle, the wheel's motion frame by frame, and the checks of the shop's tuning file.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <set>
#include <tuple>
#include <string>

#include "economy/shop_rules.h"
#include "platform/content.h"
#include "platform/random.h"

namespace {

using economy::Grant;
using economy::WheelMotion;
using economy::WheelState;

// Checks the shop's rules as plain functions and values, with no menu or save. A day's video count
// goes through ladder_view, an angle through sector_at, and a WheelMotion is advanced one frame a
// call until it reports a stop. Expected payments are built with gold_gems and compared with same,
// and the live tuning comes from shop_table(). The last test changes copies of the tuning file one
// field at a time and reads the error that parse_shop_table throws.
Grant gold_gems(int32_t gold, int32_t gems, int32_t balls = 0) {
  Grant g;
  g.gold = gold;
  g.gems = gems;
  g.balls = balls;
  return g;
}

// A field added to Grant must be added here as well, or a difference in it passes unnoticed.
bool same(const Grant& a, const Grant& b) {
  return a.gold == b.gold && a.gems == b.gems && a.balls == b.balls && a.summons == b.summons &&
         a.fragments == b.fragments;
}

TEST(VideoLadder, EachCountShowsItsRungAndPaysTheRungItReached) {
  struct Case {
    int32_t k;
    int button, collected;
    bool mark;
    std::optional<Grant> paid;
  };
  // button is the index, from 0, of the rung offered next, with -1 for none; collected is how many
  // rungs are done. For k = 2, rungs 1 and 2 are collected, the third (index 2) is offered, and
  // the payment is the second rung's 300 gems and 150 balls.
  const Case cases[] = {
      {-3, 0, 0, true, std::nullopt},  // a damaged count shows the first rung and pays nothing
      {0, 0, 0, true, std::nullopt},
      {1, 1, 1, true, gold_gems(10000, 100)},
      {2, 2, 2, true, gold_gems(0, 300, 150)},
      {3, 3, 3, true, gold_gems(30000, 400)},
      {4, 4, 4, true, gold_gems(0, 500, 200)},
      {5, -1, 5, false, gold_gems(0, 700, 350)},
      {6, -1, 5, false, std::nullopt},  // the sixth video of a day pays nothing, shows no button
      {500, -1, 5, false, std::nullopt},
  };
  for (const Case& c : cases) {
    const economy::LadderView v = economy::ladder_view(c.k);
    EXPECT_EQ(v.button, c.button) << "k = " << c.k;
    EXPECT_EQ(v.collected, c.collected) << "k = " << c.k;
    EXPECT_EQ(v.mark, c.mark) << "k = " << c.k;
    // Fatal, because the next check dereferences v.paid.
    ASSERT_EQ(v.paid != nullptr, c.paid.has_value()) << "k = " << c.k;
    if (c.paid) {
      EXPECT_TRUE(same(v.paid->fixed, *c.paid)) << "k = " << c.k;
    }
  }
}

TEST(WheelSectors, EachAngleFallsInItsSectorFromItsLowerEdge) {
  // Sectors are 45 degrees wide and own their lower edge, so 44.99 is sector 0 and 45 is sector 1.
  // Other angles wrap into one turn first: -45 is 315, sector 7; -45.01 is 314.99, sector 6; 810
  // is 90, sector 2. The tiny -0.0001 checks that wrapping does not end on a ninth sector.
  const std::pair<float, int> cases[] = {
      {0, 0},     {44.99f, 0}, {45, 1},   {89.9f, 1},  {90, 2},    {135, 3},    {180, 4},
      {225, 5},   {270, 6},    {315, 7},  {359.99f, 7}, {360, 0},  {-1, 7},     {-45, 7},
      {-45.01f, 6}, {-3600, 0}, {810, 2}, {-0.0001f, 7},
  };
  for (auto [rotation, sector] : cases) EXPECT_EQ(economy::sector_at(rotation), sector) << "rotation " << rotation;
}

TEST(WheelSectors, PayTheTableOfTheWheel) {
  // 0 600 gems, 1 70000 gold, 2 15-34 Black, 3 200 balls, 4 250 gems, 5 35000 gold, 6 450
  // balls, 7 10-34 Blolin.
  const auto& s = economy::shop_table().spin.sectors;
  ac::Random random(3);
  EXPECT_TRUE(same(s[0].draw(random), gold_gems(0, 600)));
  EXPECT_TRUE(same(s[1].draw(random), gold_gems(70000, 0)));
  EXPECT_TRUE(same(s[3].draw(random), gold_gems(0, 0, 200)));
  EXPECT_TRUE(same(s[4].draw(random), gold_gems(0, 250)));
  EXPECT_TRUE(same(s[5].draw(random), gold_gems(35000, 0)));
  EXPECT_TRUE(same(s[6].draw(random), gold_gems(0, 0, 450)));
  // The fragment sectors draw a whole number from both ends of their range, and pay nothing else.
  for (auto [sector, hero, least, most] : {std::tuple{2, 4, 15, 34}, std::tuple{7, 5, 10, 34}}) {
    // The two ranges hold 20 and 25 numbers, so 4000 draws leave practically no chance of one
    // being missed by luck.
    std::set<int32_t> seen;
    for (int i = 0; i < 4000; ++i) {
      Grant g = s[size_t(sector)].draw(random);
      seen.insert(g.fragments[size_t(hero)]);
      // With the drawn amount cleared, anything else the sector paid shows up against an empty
      // Grant.
      g.fragments[size_t(hero)] = 0;
      ASSERT_TRUE(same(g, Grant{})) << "sector " << sector;
    }
    EXPECT_EQ(*seen.begin(), least) << "sector " << sector;
    EXPECT_EQ(*seen.rbegin(), most) << "sector " << sector;
    // The right ends and the right count together mean no gap: 15 to 34 gives 34 - 15 + 1 = 20
    // distinct numbers.
    EXPECT_EQ(seen.size(), size_t(most - least + 1)) << "sector " << sector;
  }
}

struct SpinRun {
  int speeding_frames = 0, slowing_frames = 0;
  float top = 0, turned = 0;
};
// Runs one spin with the given steps. It sets the state itself instead of calling start, which
// draws the steps at random, so that the extremes can be tried.
SpinRun run(float up, float down) {
  const economy::SpinTuning& t = economy::shop_table().spin;
  WheelMotion w;
  w.is_Spin_Incret_Or_Dec_Value = WheelState::SpeedingUp;
  w.time_Spin_Rotation_Incret = up;
  w.time_Spin_Rotation_Dec = down;
  SpinRun r;
  // The cap lies far above the longest expected spin, 300 + 1214 frames, so a wheel that does not
  // stop fails the test instead of hanging it.
  for (int frame = 0; frame < 20000; ++frame) {
    // Taken before the step, so the frame that switches from speeding to slowing still counts as
    // speeding, and top ends as the speed it reached.
    const WheelState before = w.is_Spin_Incret_Or_Dec_Value;
    const WheelMotion::Step step = w.frame(t);
    r.turned += step.turn;
    (before == WheelState::SpeedingUp ? r.speeding_frames : r.slowing_frames)++;
    if (before == WheelState::SpeedingUp) r.top = w.speed_Spin_Rotation;
    if (step.stopped) {
      EXPECT_EQ(w.is_Spin_Incret_Or_Dec_Value, WheelState::Still);
      EXPECT_EQ(w.speed_Spin_Rotation, 0);
      return r;
    }
  }
  ADD_FAILURE() << "the wheel never stopped (steps " << up << ", " << down << ")";
  return r;
}

TEST(WheelMotion, SpeedsUpToSixtyAndSlowsToRestWithinTheFramesItsStepsAllow) {
  // The extreme steps: at least 0.2 a frame up reaches 60 within 300 frames; the top speed is
  // then below 60.7, and slowing by 0.05 to 0.25 takes 240 to 1214 frames.
  for (auto [up, down] : {std::pair{0.2f, 0.05f}, std::pair{0.7f, 0.25f}, std::pair{0.2f, 0.25f},
                          std::pair{0.7f, 0.05f}, std::pair{0.45f, 0.15f}}) {
    const SpinRun r = run(up, down);
    // 60 / 0.2 = 300 frames is the slowest climb. The largest step, 0.7, overshoots 60 by less
    // than itself, hence the 60.7 limit.
    EXPECT_LE(r.speeding_frames, 300) << up;
    EXPECT_GE(r.top, 60.f) << up;
    EXPECT_LT(r.top, 60.7f) << up;
    EXPECT_GE(r.slowing_frames, 240) << down;
    // The bounds come from 60 / 0.25 = 240 and 60.7 / 0.05 = 1214.
    EXPECT_LE(r.slowing_frames, 1214) << down;
    EXPECT_LT(r.turned, 0) << "the wheel turns clockwise";
  }
  // A spin's steps are drawn from their ranges: a still wheel does not move.
  ac::Random random(11);
  WheelMotion w;
  EXPECT_EQ(w.frame(economy::shop_table().spin).turn, 0);
  for (int i = 0; i < 200; ++i) {
    w.start(economy::shop_table().spin, random);
    EXPECT_GE(w.time_Spin_Rotation_Incret, 0.2f);
    EXPECT_LE(w.time_Spin_Rotation_Incret, 0.7f);
    EXPECT_GE(w.time_Spin_Rotation_Dec, 0.05f);
    EXPECT_LE(w.time_Spin_Rotation_Dec, 0.25f);
  }
}

TEST(ShopTable, ABadFieldIsNamedWithItsFile) {
  const nlohmann::json good = ac::load_json("tuning/shop.json");
  // The unchanged table must parse first, so that a refusal below can be put down to the one
  // changed field.
  EXPECT_NO_THROW(economy::parse_shop_table(good, "shop.json"));
  struct Case {
    const char* pointer;
    nlohmann::json value;
    const char* names;
  };
  // Some values are wrong only beside others: most = 3 lies below that sector's least of 15, and
  // in the reversed range 0.7 to 0.2 the second number is blamed, hence [1]. The unknown key
  // jewels is reported under its rung.
  const Case cases[] = {
      {"/spin/sectors/3", nlohmann::json::object(), "spin.sectors[3]"},
      {"/spin/sectors/2/fragments/hero", 14, "spin.sectors[2].fragments.hero"},
      {"/spin/sectors/2/fragments/most", 3, "spin.sectors[2].fragments.most"},
      {"/spin/top_speed", 0, "spin.top_speed"},
      {"/spin/speed_up", nlohmann::json::array({0.7, 0.2}), "spin.speed_up[1]"},
      {"/gem_offers/0/gems", -2000, "gem_offers[0].gems"},
      {"/gem_offers/1/pays", nlohmann::json{{"balls", 5}, {"gold", 5}}, "gem_offers[1].pays"},
      {"/video_ladder/0/jewels", 5, "video_ladder[0]"},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case keeps one bad field from hiding the next.
    nlohmann::json bad = good;
    bad[nlohmann::json::json_pointer(c.pointer)] = c.value;
    try {
      economy::parse_shop_table(bad, "shop.json");
      // Reached only when parsing did not throw; without it an accepted bad table would pass
      // silently.
      ADD_FAILURE() << c.pointer << ": accepted";
    } catch (const ac::ContentError& e) {
      EXPECT_NE(std::string(e.what()).find("shop.json"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.names), std::string::npos) << e.what();
    }
  }
  // Dropping index 7 leaves seven sectors, though the wheel can stop on any of eight, so the table
  // must be refused.
  nlohmann::json seven = good;
  seven["spin"]["sectors"].erase(7);
  EXPECT_THROW(economy::parse_shop_table(seven, "shop.json"), ac::ContentError);
}

}  // namespace
