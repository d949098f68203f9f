/*
 * Checks how a hero's saved progress turns into the numbers a fight uses. derive_stats takes a
 * hero index, the progress and the form's numbers, and returns per-stat arrays in the order
 * attack, health, energy, crit, beside the values derived from them. The wish and upgrade bonuses
 * are also checked directly, each as a function of one level. Ordinary input is held to exact
 * numbers, out-of-range input to its clamped equivalent, and huge input to lower bounds.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "fight/player_stats.h"
#include "expect_log.h"

using namespace fight;

// With strength 1 and stats level 50, attack is 40 + 2 × 50 = 140 and health is 50 × 58 + 1190 =
// 4090. Default form numbers leave these unscaled, so start_health equals total[1].
TEST(FighterStats, LevelOneHeroFromTheFirstRun) {
  HeroProgress p{.shaiyan_level = 1, .character_level = 1, .upgrades_level = 0, .total_stats_level = 50};
  FighterStats s = derive_stats(0, p, FormNumbers{});
  EXPECT_EQ(s.total, (std::array<int, 4>{140, 4090, 302, 52}));
  // The weighted sum is 12040 + 36810 + 13892 + 3900 = 66642. Changing a weight moves this number
  // even when all four stats stay the same.
  EXPECT_EQ(s.raw_combat_power, 140 * 86 + 4090 * 9 + 302 * 46 + 52 * 75);
  EXPECT_EQ(s.start_health, 4090);
  EXPECT_EQ(s.max_energy, 302);
  EXPECT_EQ(s.crit, 52);
  EXPECT_FALSE(s.skill_3_unlocked);
}

// Attack and health are multiplied (140 × 3, 4090 × 2), while the form's energy is added (302 +
// 100). The energy gain then follows the raised maximum, 402 × 0.2, not the bare 302.
TEST(FighterStats, FormMultipliersScaleHealthAttackPowerAndSpeed) {
  HeroProgress p{.character_level = 1, .total_stats_level = 50};
  FighterStats s = derive_stats(0, p, FormNumbers{.x_attack = 3, .x_hp = 2, .cong_mp = 100, .phantram_speed = 20});
  EXPECT_EQ(s.damage, 420);
  EXPECT_EQ(s.start_health, 8180);
  EXPECT_EQ(s.max_energy, 402);
  EXPECT_EQ(s.combat_power, 2u * static_cast<uint64_t>(s.raw_combat_power));
  EXPECT_FLOAT_EQ(s.move_speed, 36.f);
  EXPECT_FLOAT_EQ(s.incre_energy, 402 * 0.2f);
}

TEST(FighterStats, StrongerHeroUsesItsOwnTableRow) {
  // Hero 8 (index 7): strength 1.8, base energy 400, base crit 100, first-run stats level 150.
  HeroProgress p{.character_level = 1, .total_stats_level = 150};
  FighterStats s = derive_stats(7, p, FormNumbers{});
  // The expected values repeat the float arithmetic and drop the fraction last, after the strength
  // factor: 1.8 × 340 is 612 attack and 1.8 × 9890 is 17802 health. Strength does not scale energy
  // or crit.
  EXPECT_EQ(s.base[0], static_cast<int>(1.8f * (40.f + 300.f)));
  EXPECT_EQ(s.base[1], static_cast<int>(1.8f * (150.f * 58.f + 1190.f)));
  EXPECT_EQ(s.base[2], 402);
  EXPECT_EQ(s.base[3], 102);
}

TEST(WishBonuses, LevelSevenGivesEveryBallLevelOne) {
  WishBonuses w = wish_bonuses(7);
  EXPECT_EQ(w.main_level, 1);
  for (int b : w.ball_levels) EXPECT_EQ(b, 1);
  EXPECT_EQ(w.ability, (std::array<int, 6>{31, 1560, 5, 10, 5, 5}));
}

TEST(WishBonuses, BallsRiseInOrder) {
  struct Case {
    int level;
    std::array<int, 7> balls;
  };
  // Each level raises one ball, and after the seventh the round starts again at the first. Level 9
  // is one full round plus two, so the first two balls stand at 2 and the rest at 1.
  for (const Case& c : {Case{0, {0, 0, 0, 0, 0, 0, 0}}, Case{1, {1, 0, 0, 0, 0, 0, 0}},
                        Case{6, {1, 1, 1, 1, 1, 1, 0}}, Case{9, {2, 2, 1, 1, 1, 1, 1}}})
    EXPECT_EQ(wish_bonuses(c.level).ball_levels, c.balls) << "wish level " << c.level;
}

TEST(UpgradeBonuses, StepsAtFiftyHundredHundredFiftyAndTwoHundred) {
  struct Case {
    int level;
    std::array<int, 3> bonus;
  };
  // Both sides of the steps at 50 and 200 are tried. The last step adds 50 to the first bonus, 15
  // to 65, instead of opening a fourth.
  for (const Case& c : {Case{0, {0, 0, 0}}, Case{49, {0, 0, 0}}, Case{50, {15, 0, 0}}, Case{99, {15, 0, 0}},
                        Case{100, {15, 30, 0}}, Case{150, {15, 30, 150}}, Case{199, {15, 30, 150}},
                        Case{200, {65, 30, 150}}})
    EXPECT_EQ(upgrade_bonuses(c.level), c.bonus) << "upgrade level " << c.level;
}

TEST(FighterStats, UpgradeBonusRaisesAttackByItsPerCent) {
  HeroProgress p{.character_level = 1, .upgrades_level = 50, .total_stats_level = 50};
  FighterStats s = derive_stats(0, p, FormNumbers{});
  // B0 = 140; C0 = whole part of (0.15 × 140) = 21.
  EXPECT_EQ(s.bonus[0], 21);
  EXPECT_EQ(s.base[2], 50 + 300 + 2);  // the upgrade level also adds energy and crit
}

TEST(FighterStats, SkillThreeUnlocksAtUpgradeLevelTwenty) {
  HeroProgress p{.character_level = 1, .total_stats_level = 50};
  p.upgrades_level = 19;
  EXPECT_FALSE(derive_stats(0, p, {}).skill_3_unlocked);
  p.upgrades_level = 20;
  EXPECT_TRUE(derive_stats(0, p, {}).skill_3_unlocked);
}

TEST(FighterStats, BadSavedValuesAreClampedNotTrusted) {
  const ac::test::ExpectLog warned("is out of range");
  // Character level has a floor of 1 and the other three a floor of 0; hero 99 falls back to the
  // last index, 12.
  HeroProgress bad{.character_level = -5, .upgrades_level = -3, .total_stats_level = -50, .wish_level = -7};
  FighterStats s = derive_stats(99, bad, FormNumbers{});
  HeroProgress sane{.character_level = 1, .upgrades_level = 0, .total_stats_level = 0, .wish_level = 0};
  FighterStats ref = derive_stats(12, sane, FormNumbers{});
  EXPECT_EQ(s.total, ref.total);
  EXPECT_EQ(safe_hero_index(-1, "test"), 0);
  EXPECT_EQ(safe_hero_index(13, "test"), 12);
}

// Levels far past what the game reaches, as a damaged or edited save may hold them: the
// numbers saturate instead of wrapping (health 0 or below, a negative crit and "CP:
// -2,147,324,828" on the 3Vs3 screen once).
TEST(FighterStats, HugeLevelsSaturateAndNeverWrap) {
  constexpr int kMax = 2147483647;
  const HeroProgress cases[] = {
      {.character_level = kMax},
      {.total_stats_level = kMax},
      {.wish_level = kMax},
      {.upgrades_level = kMax},
      {.character_level = kMax, .upgrades_level = kMax, .total_stats_level = kMax, .wish_level = kMax},
  };
  // The same hero and form at default progress set the floor: a total that wrapped to a negative
  // number would fall below it.
  const FighterStats ordinary = derive_stats(9, HeroProgress{}, FormNumbers{.x_attack = 40, .x_hp = 40});
  for (const HeroProgress& p : cases) {
    SCOPED_TRACE(testing::Message() << p.character_level << " " << p.total_stats_level << " " << p.wish_level << " "
                                    << p.upgrades_level);
    const FighterStats s = derive_stats(9, p, FormNumbers{.x_attack = 40, .x_hp = 40});
    for (size_t i = 0; i < 4; ++i) EXPECT_GE(s.total[i], ordinary.total[i]) << "stat " << i;
    EXPECT_GE(s.start_health, ordinary.start_health);
    EXPECT_GE(s.damage, ordinary.damage);
    EXPECT_GE(s.crit, ordinary.crit);
    EXPECT_GE(s.max_energy, ordinary.max_energy);
    EXPECT_GE(s.raw_combat_power, ordinary.raw_combat_power);
    EXPECT_GE(s.combat_power, ordinary.combat_power);
    // Infinity would pass the comparison with 0 alone, hence the finite check.
    EXPECT_TRUE(std::isfinite(s.incre_energy) && s.incre_energy > 0);
  }
}
