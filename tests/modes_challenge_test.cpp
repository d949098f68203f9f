// The challenge ladders' rules: the gate by story progress, each challenger's numbers and
// rewards, the column of icons, the hero list's entry, and the ladders' content.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/boot.h"
#include "modes/challenge_rules.h"
#include "modes/opponent_numbers.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/render.h"
#include "platform/store.h"
#include "expect_log.h"

namespace {

TEST(ChallengeGate, StoryProgressOpensFiveMoreChallengersPerStretch) {
  struct Case {
    int32_t story, open, pass;
  };
  const Case cases[] = {
      {-4, 0, 10}, {0, 0, 10},  // a damaged save opens nothing rather than everything
      {1, 0, 10},     {10, 0, 10},    {11, 5, 30},    {30, 5, 30},    {31, 10, 60},  {60, 10, 60},
      {61, 15, 90},   {90, 15, 90},   {91, 20, 120},  {120, 20, 120}, {121, 25, 160}, {151, 25, 160},
  };
  for (const Case& c : cases) {
    const modes::ChallengeGate g = modes::challenge_gate(c.story);
    EXPECT_EQ(g.max_Challenge_Choose, c.open) << "story " << c.story;
    EXPECT_EQ(g.need_Level_Story_Pass, c.pass) << "story " << c.story;
  }
}

struct ChallengerCase {
  int32_t hero, index;
  int32_t attack, mp, crit;
  int32_t gold, gems, balls, fragments;
  bool special;
};

// Attacks after the band and the hero's tier, in single precision.
const ChallengerCase kChallengers[] = {
    {1, 0, 1560, 300, 5, 40000, 150, 0, 10, false},          // 1000 x 1.2 x 1.3
    {5, 0, 2400, 360, 6, 50000, 180, 0, 10, false},          // 1200 x 2; energy and crit x 1.2
    {8, 4, 14400, 450, 7, 0, 225, 150, 30, true},            // 4000 x 1.2 x 3; crit 7.5 truncated
    {2, 7, 16249, 350, 10, 70000, 230, 0, 15, false},        // 12500 x 1.3f is just below 16250
    {10, 24, 2700000, 900, 37, 0, 600, 375, 100, true},      // 600000 x 1.5 x 3
    {7, 9, 50000, 420, 12, 0, 240, 180, 40, true},           // 20000 x 1.25 x 2
    {13, 10, 50700, 400, 15, 80000, 270, 0, 20, false},      // 30000 x 1.3 x 1.3
    {6, 15, 252000, 600, 24, 137500, 420, 0, 25, false},     // 90000 x 1.4 x 2; 55000 x 2.5
    {9, 22, 1800000, 900, 37, 255000, 712, 0, 30, false},    // 400000 x 1.5 x 3; 475 x 1.5
};

TEST(Challenger, EachLadderStepHasItsBandTierAndRewards) {
  for (const ChallengerCase& c : kChallengers) {
    SCOPED_TRACE("hero " + std::to_string(c.hero) + ", challenger " + std::to_string(c.index));
    const modes::Challenger o = modes::challenger(c.hero, c.index, 1.0f);
    EXPECT_EQ(o.attack, c.attack);
    EXPECT_EQ(o.mp, c.mp);
    EXPECT_EQ(o.crit, c.crit);
    EXPECT_EQ(o.gold, c.gold);
    EXPECT_EQ(o.gems, c.gems);
    EXPECT_EQ(o.balls, c.balls);
    EXPECT_EQ(o.fragments, c.fragments);
    EXPECT_EQ(o.special, c.special);
  }
}

TEST(Challenger, HealthIsTruncatedAfterTheDrawAndAgainAfterTheTier) {
  // Hero 1's first challenger: attack 1200 after the band, 30000 before the draw.
  EXPECT_EQ(modes::challenger(1, 0, 1.0f).hp, 39000);
  EXPECT_EQ(modes::challenger(1, 0, 1.1f).hp, 42900);
  // 30000 x 1.05f = 31499.998 -> 31499, then x 1.3f -> 40948 (one step would give 40949).
  EXPECT_EQ(modes::challenger(1, 0, 1.05f).hp, 40948);
  // A whole tier factor is exact: hero 10's last challenger, 22,500,000 x 1.1 x 3.
  const modes::Challenger top = modes::challenger(10, 24, 1.1f);
  EXPECT_EQ(top.hp, 74250000);
  EXPECT_EQ(top.combat, int64_t{74250000} * 9 + int64_t{2700000} * 95 + 900 * 48 + 37 * 106);
  EXPECT_LT(top.combat, int64_t{1} << 31);
  const modes::Challenger first = modes::challenger(1, 0, 1.0f);
  EXPECT_EQ(first.combat, 39000 * 9 + 1560 * 95 + 300 * 48 + 5 * 106);
}

TEST(Challenger, OnlyEveryFifthIsSpecialAndPaysBallsInsteadOfGold) {
  for (int32_t p = 0; p < modes::kChallengers; ++p) {
    const modes::Challenger o = modes::challenger(3, p, 1.0f);
    EXPECT_EQ(o.special, p % 5 == 4) << p;
    EXPECT_EQ(o.gold == 0, o.special) << p;
    EXPECT_EQ(o.balls > 0, o.special) << p;
    EXPECT_GT(o.gems, 0) << p;
  }
}

TEST(Challenger, ValuesOutsideTheLadderAreHeldToIt) {
  const ac::test::ExpectLog warned("outside");
  // A damaged save or a stale choice never reads past the table.
  EXPECT_EQ(modes::challenger(1, 25, 1.0f).attack, modes::challenger(1, 24, 1.0f).attack);
  EXPECT_EQ(modes::challenger(1, -3, 1.0f).attack, 1560);
  EXPECT_EQ(modes::challenger(99, 0, 1.0f).attack, modes::challenger(13, 0, 1.0f).attack);
  EXPECT_EQ(modes::challenger(0, 0, 1.0f).attack, 1560);
  EXPECT_EQ(modes::challenger(1, 0, 7.f).hp, 42900);
}

TEST(ChallengeColumn, ShowsFiveIconsWithTheCurrentChallengerAtMostFourthFromTheTop) {
  struct Case {
    int32_t index, first, position;
    const char* reveal;
    const char* settle;
  };
  const Case cases[] = {
      {0, 0, 0, "Challenger_1_1", "Challenger_1_2"},  {2, 0, 2, "Challenger_3_1", "Challenger_3_2"},
      {3, 0, 3, "Challenger_4_1", "Challenger_4_2"},  {6, 3, 3, "Challenger_4_1", "Challenger_4_2"},
      {24, 21, 3, "Challenger_4_1", "Challenger_4_2"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(modes::column_first_icon(c.index), c.first) << c.index;
    EXPECT_EQ(modes::column_position(c.index), c.position) << c.index;
    EXPECT_EQ(modes::column_trigger(c.index, false), c.reveal) << c.index;
    EXPECT_EQ(modes::column_trigger(c.index, true), c.settle) << c.index;
    // The last icon shown is at most the one after the 25th challenger.
    EXPECT_LT(modes::column_first_icon(c.index) + modes::kColumnIcons - 1, modes::kChallengeIcons) << c.index;
  }
}

TEST(ChallengeHeroList, EachLadderShowsItsProgressAndWhyItIsShut) {
  struct Case {
    int32_t progress, story, awakening;
    bool lock, image, enabled, red;
    const char* lock_text;
  };
  const Case cases[] = {
      {0, 1, 1, true, false, false, false, "Pass Lv 10"},  // first run
      {0, 1, 0, true, true, false, false, ""},             // not owned: the lock with no text
      {0, 11, 1, false, false, true, false, ""},
      {4, 11, 1, false, false, true, false, ""},
      {5, 11, 1, true, false, false, false, "Pass Lv 30"},
      {9, 60, 1, false, false, true, false, ""},
      {10, 61, 3, false, false, true, false, ""},
      {24, 121, 1, false, false, true, false, ""},
      {25, 150, 1, true, true, false, true, "Coming Soon"},
      {25, 1, 1, true, true, false, true, "Coming Soon"},  // whatever the story value
      {25, 150, 0, true, true, false, false, ""},          // not owned wins over finished
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("progress " + std::to_string(c.progress) + ", story " + std::to_string(c.story) + ", awakening " +
                 std::to_string(c.awakening));
    const modes::LadderEntry e = modes::ladder_entry(c.progress, c.story, c.awakening);
    EXPECT_EQ(e.progress_text, std::to_string(c.progress) + "/25");
    EXPECT_EQ(e.lock_shown, c.lock);
    EXPECT_EQ(e.lock_image_shown, c.image);
    EXPECT_EQ(e.button_enabled, c.enabled);
    EXPECT_EQ(e.lock_text_red, c.red);
    if (c.lock) {
      EXPECT_EQ(e.lock_text, c.lock_text);
    }
  }
}

TEST(ChallengeHeroList, TitlesNameEachHerosLadder) {
  EXPECT_EQ(modes::challenge_title(1), "Challenge Gomu");
  EXPECT_EQ(modes::challenge_title(6), "Challenge Blolin");
  EXPECT_EQ(modes::challenge_title(12), "Challenge Sasako");
  EXPECT_EQ(modes::challenge_title(13), "Challenge Shinigami");
  EXPECT_EQ(modes::challenge_title(0), "");
  EXPECT_EQ(modes::challenge_title(14), "");
}

class ChallengeLadders : public ::testing::Test {
 protected:
  void SetUp() override {
    ac::install_store(ac::Store::in_memory());
    game::boot();
  }
};

TEST_F(ChallengeLadders, EveryHeroHas25LoadableChallengersAnd26Icons) {
  const ac::test::ExpectLog warned("outside 1..13");
  ac::Engine e;
  std::set<std::vector<std::string>> ladders;
  for (int32_t hero = 1; hero <= 13; ++hero) {
    SCOPED_TRACE("hero " + std::to_string(hero));
    const std::vector<std::string> names = modes::challenger_names(hero);
    const std::vector<std::string> icons = modes::challenger_icons(hero);
    ASSERT_EQ(names.size(), size_t(modes::kChallengers));
    ASSERT_EQ(icons.size(), size_t(modes::kChallengeIcons));
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size()) << "a challenger twice";
    for (size_t p = 0; p < names.size(); ++p) {
      // The fight loads the name as a character template; the column shows its portrait.
      ac::GameObject* made = e.instantiate(names[p]);
      ASSERT_NE(made, nullptr) << names[p];
      const auto* look = made->get<ac::CharacterLook>();
      ASSERT_NE(look, nullptr) << names[p];
      EXPECT_EQ(icons[p], "portrait/" + look->look) << names[p];
      e.destroy_now(*made);
    }
    EXPECT_EQ(icons.back(), "portrait/boss/0");
    ladders.insert(names);
  }
  EXPECT_GE(ladders.size(), 11u) << "most heroes meet a ladder of their own";
  // A hero number out of range reads a real ladder, not past the list.
  EXPECT_EQ(modes::challenger_names(99), modes::challenger_names(13));
  EXPECT_EQ(modes::challenger_icons(0), modes::challenger_icons(1));
}

}  // namespace

// The numbers come from content/tuning/challenge_ladder.json: an edit there moves the ladder.
TEST(Challenger, TheContentTableDecides) {
  nlohmann::json j = ac::load_json("tuning/challenge_ladder.json");
  j["challengers"][0]["attack"] = 2000;
  j["tiers"][0]["gold"] = 3;
  j["bands"][0]["maximum_energy"] = 320;
  const modes::ChallengeTable t = modes::parse_challenge_table(j, "edited");
  const modes::Challenger c = modes::challenger(t, 1, 0, 1.0f);
  EXPECT_EQ(c.attack, modes::times(2400, 1.3f));  // 2000 x 1.2, then the tier
  EXPECT_EQ(c.gold, 60000);
  EXPECT_EQ(c.mp, 320);
  EXPECT_EQ(modes::challenger(t, 5, 0, 1.0f).mp, modes::times(320, 1.2f));
}
