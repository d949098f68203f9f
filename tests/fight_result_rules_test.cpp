// The result's rules as tables: star grading, the experience thresholds and the bar's run,
// the fragment hero groups, what each mode pays and what a video adds.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "core/fight_names.h"
#include "fight/match_result.h"

namespace mr = match_result;

TEST(ResultStars, TheFightsStarsGiveItsCode) {
  struct Case {
    float seconds;
    int health, start;
    int code;
  };
  const Case cases[] = {
      {55, 60, 100, mr::kAllStars},      // the level-12 example: 55 s, 60 % health
      {60, 50, 100, mr::kAllStars},      // both limits count as earned
      {60.01f, 50, 100, mr::kWinAndHealth},
      {30, 49, 100, mr::kWinAndTime},
      {90, 10, 100, mr::kWinStar},
      {61, 1, 3, mr::kWinStar},          // 1 x 2 < 3
      {61, 2, 3, mr::kWinAndHealth},     // 2 x 2 >= 3
  };
  for (const Case& c : cases)
    EXPECT_EQ(mr::star_code(mr::stars_earned(c.seconds, c.health, c.start)), c.code)
        << c.seconds << " s, " << c.health << "/" << c.start;
}

TEST(ResultStars, TheKeptCodeIsTheUnionAndTheTotalGrowsByTheNewStars) {
  struct Case {
    int old_code, new_code, kept, added;
  };
  const Case cases[] = {
      {0, 4, 4, 3}, {2, 3, 4, 1}, {3, 1, 3, 0}, {2, 1, 2, 0},  // the replay of level 12
      {0, 1, 1, 1}, {1, 2, 2, 1}, {4, 1, 4, 0}, {3, 2, 4, 1}, {2, 2, 2, 0}, {0, 3, 3, 2},
      // A damaged save's code reads as not won: the level is graded afresh.
      {7, 2, 2, 2}, {-1, 4, 4, 3},
  };
  for (const Case& c : cases) {
    const mr::Grade g = mr::grade(c.old_code, c.new_code);
    EXPECT_EQ(g.kept_code, c.kept) << c.old_code << " + " << c.new_code;
    EXPECT_EQ(g.stars_added, c.added) << c.old_code << " + " << c.new_code;
  }
}

TEST(ResultExperience, ThresholdsByLevel) {
  struct Case {
    int level, needed;
  };
  const Case cases[] = {{-3, 500}, {0, 500},   {1, 500},   {2, 500},   {3, 600},   {4, 600},   {5, 700},
                        {7, 700},  {8, 800},   {10, 800},  {11, 900},  {13, 900},  {14, 1000}, {16, 1000},
                        {17, 1100}, {18, 1100}, {19, 1200}, {20, 1200}, {21, 1300}, {53, 2900}, {54, 2900},
                        {55, 3000}, {56, 3100}, {99, 7400}, {100, 7500}, {101, 40000500},
                        {std::numeric_limits<int>::max(), 40000500}};
  for (const Case& c : cases) EXPECT_EQ(mr::exp_next_level(c.level), c.needed) << "level " << c.level;
}

TEST(ResultExperience, ThePaidExperienceByMode) {
  EXPECT_EQ(mr::story_experience(12), 494);
  EXPECT_EQ(mr::story_experience(150), 2150);
  EXPECT_EQ(mr::challenge_experience(10), 10 * 35 + 800);
  EXPECT_EQ(mr::challenge_experience(25), 1675);
  EXPECT_EQ(mr::team_rewards(1, 2, 3).experience, 100);
}

TEST(ResultExperience, TheBarRunsOneHundredThirtyFramesAndALevelUpDropsTheRestOfItsStep) {
  // Level 1 with 400 earning 494: 3.8 a frame; the 27th frame reaches 502.6 and levels up to
  // 2 at 0 (the 2.6 over is lost), and the 103 frames left add 391.4.
  mr::ExpRun r = mr::ExpRun::start(1, 400, 494);
  EXPECT_FLOAT_EQ(r.exp_Incre_per_Sec, 3.8f);
  EXPECT_EQ(r.exp_Next_level, 500);
  int frames = 0, level_up_frame = 0;
  while (!r.finished()) {
    ++frames;
    if (r.step()) {
      level_up_frame = frames;
      EXPECT_EQ(r.level, 2);
      EXPECT_EQ(r.exp, 0);
      EXPECT_EQ(r.raw_Character_Exp, 0.f);
      EXPECT_EQ(r.exp_Next_level, 500);
    }
    ASSERT_LE(frames, 200);
  }
  EXPECT_EQ(frames, mr::kExpFrames);
  EXPECT_EQ(level_up_frame, 27);
  EXPECT_EQ(r.level, 2);
  EXPECT_EQ(r.exp, 391);
  EXPECT_NEAR(r.raw_Exp, 494.f, 0.01f);

  struct Case {
    int level, exp, paid;
    int end_level, end_exp, level_ups;
  };
  const Case cases[] = {
      {1, 400, 494, 2, 391, 1},
      {1, 0, 494, 1, 494, 0},     // 494 < 500: no level-up, and all 494 arrive
      {3, 0, 0, 3, 0, 0},         // nothing paid: the bar does not run
      {1, 499, 1150, 4, 35, 3},   // three level-ups in one fight
      {101, 5, 2150, 101, 2155, 0},
      {1, 90000000, 494, 2, 490, 1},  // a damaged experience levels up once and goes on from 0
  };
  for (const Case& c : cases) {
    const mr::ExpOutcome o = mr::run_to_end(c.level, c.exp, c.paid);
    EXPECT_EQ(o.level, c.end_level) << c.level << "/" << c.exp << " + " << c.paid;
    EXPECT_EQ(o.exp, c.end_exp) << c.level << "/" << c.exp << " + " << c.paid;
    EXPECT_EQ(o.level_ups, c.level_ups) << c.level << "/" << c.exp << " + " << c.paid;
  }
}

TEST(ResultFragments, TheDrawPicksAGroupOfHeroes) {
  struct Case {
    int r, first, count;
  };
  const Case cases[] = {{1, 0, 4},  {34, 0, 4}, {35, 10, 3}, {69, 10, 3}, {70, 4, 3},
                        {91, 4, 3}, {92, 7, 3}, {100, 7, 3}};
  for (const Case& c : cases) {
    const mr::HeroGroup g = mr::fragment_group(c.r);
    EXPECT_EQ(g.first, c.first) << c.r;
    EXPECT_EQ(g.count, c.count) << c.r;
  }
}

TEST(ResultRewards, EachModePaysItsAmounts) {
  struct Case {
    const char* what;
    mr::Earned got, want;
  };
  using E = mr::Earned;
  const Case cases[] = {
      // Story: a first win doubles gold (or balls), gems and fragments; a multiple of 5 pays
      // balls, not gold, whatever gold the carry-over still holds.
      {"story 12, first win", mr::story_rewards(12, true, 1000, 20, 7, 3), E{2000, 40, 0, 6, 494, false}},
      {"story 12, replay", mr::story_rewards(12, false, 1000, 20, 7, 3), E{1000, 20, 0, 3, 494, false}},
      {"story 15, first win", mr::story_rewards(15, true, 1000, 20, 7, 3), E{0, 40, 14, 6, 530, true}},
      {"story 15, replay", mr::story_rewards(15, false, 1000, 20, 7, 3), E{0, 20, 7, 3, 530, true}},
      // Challenge: stage counts that are multiples of 5 pay balls.
      {"challenge 10", mr::challenge_rewards(10, 500, 5, 2, 4), E{0, 5, 2, 4, 1150, true}},
      {"challenge 11", mr::challenge_rewards(11, 500, 5, 2, 4), E{500, 5, 0, 4, 1185, false}},
      {"3Vs3", mr::team_rewards(800, 9, 3), E{800, 9, 3, 0, 100, false}},
      // A carried-over amount that doubles past the save's range stops at its top.
      {"story, huge gold", mr::story_rewards(1, true, std::numeric_limits<int>::max(), 0, 0, 0),
       E{std::numeric_limits<int>::max(), 0, 0, 0, 362, false}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.got.gold, c.want.gold) << c.what;
    EXPECT_EQ(c.got.gem, c.want.gem) << c.what;
    EXPECT_EQ(c.got.ball, c.want.ball) << c.what;
    EXPECT_EQ(c.got.fragments, c.want.fragments) << c.what;
    EXPECT_EQ(c.got.experience, c.want.experience) << c.what;
    EXPECT_EQ(c.got.boss_stage, c.want.boss_stage) << c.what;
  }
}

TEST(ResultVideo, TheOfferAndWhatAWatchedVideoAdds) {
  struct Offer {
    int today;
    const char* counter;
    const char* multiplier;
    bool golden;
    int k;
  };
  const Offer offers[] = {{0, "0/5", "x3", true, 2}, {4, "4/5", "x3", true, 2}, {5, "Free", "x2", false, 1},
                          {9, "Free", "x2", false, 1}};
  for (const Offer& o : offers) {
    const mr::VideoOffer v = mr::video_offer(o.today);
    EXPECT_EQ(v.counter, o.counter) << o.today;
    EXPECT_EQ(v.multiplier, o.multiplier) << o.today;
    EXPECT_EQ(v.golden, o.golden) << o.today;
    EXPECT_EQ(mr::video_multiplier(o.today), o.k) << o.today;
  }
  EXPECT_EQ(mr::bonus_text(2), "300%");
  EXPECT_EQ(mr::bonus_text(1), "200%");

  const mr::Earned story = mr::story_rewards(12, true, 1000, 20, 7, 3);
  const mr::Earned boss = mr::story_rewards(15, false, 1000, 20, 7, 3);
  const mr::Earned team = mr::team_rewards(800, 9, 3);
  struct Case {
    const char* what;
    mr::Earned got;
    int gold, gem, ball;
  };
  const Case cases[] = {
      {"story x3", mr::video_bonus(game_mode::kStory, story, 2), 4000, 80, 0},
      {"story x2", mr::video_bonus(game_mode::kStory, story, 1), 2000, 40, 0},
      {"story boss x3", mr::video_bonus(game_mode::kStory, boss, 2), 0, 40, 14},
      {"3Vs3 x3", mr::video_bonus(game_mode::k3Vs3, team, 2), 1600, 18, 6},
      {"challenge", mr::video_bonus(game_mode::kChallenge, mr::challenge_rewards(3, 5, 5, 5, 5), 2), 0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.got.gold, c.gold) << c.what;
    EXPECT_EQ(c.got.gem, c.gem) << c.what;
    EXPECT_EQ(c.got.ball, c.ball) << c.what;
    EXPECT_EQ(c.got.fragments, 0) << c.what << ": fragments are never multiplied";
  }
  EXPECT_EQ(mr::add_saturating(std::numeric_limits<int32_t>::max() - 1, 5), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(mr::add_saturating(10, 5), 15);
}
