// The menu's rules without its screen: the hero screen's numbers, the upgrade, the awakening,
// the fusion, the wish, the summon and the reward grant, over an in-memory save.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "expect_log.h"

#include "core/save_keys.h"
#include "economy/currencies.h"
#include "game/boot.h"
#include "menu/fusion.h"
#include "menu/hero_screen.h"
#include "menu/menu_tables.h"
#include "menu/summon.h"
#include "menu/wish.h"
#include "platform/locale.h"
#include "platform/random.h"
#include "platform/store.h"

using namespace save_keys;

namespace {

// Fixture that gives each test a new in-memory store started by the game's own boot. Tests put
// values into the store, call the menu or economy functions with the working wallet, then read the
// store again to see what was really saved. Save keys count heroes from 1 while the menu functions
// count from 0, so nv_key(5, ...) belongs to hero 4.
class MenuRules : public testing::Test {
 protected:
  // The order matters: boot must find the empty store to write the first-run values into it, and
  // the wallet can only be read once those values are there.
  void SetUp() override {
    ac::install_store(ac::Store::in_memory());
    game::boot();
    wallet = economy::saved_wallet();
  }
  static int32_t get(const std::string& key) { return ac::store().GetInt(key); }
  // Writes the store alone. A test that changes gold, gems, balls or summons this way leaves the
  // wallet behind, so totals go through set_wallet instead.
  static void set(const std::string& key, int32_t v) { ac::store().SetInt(key, v); }
  // Sets a saved total and the working copy the menu would have read.
  void set_wallet(economy::Wallet w) {
    set(TOTAL_VANG, w.gold);
    set(TOTAL_NGOC, w.gems);
    set(TOTAL_BIRONG, w.balls);
    set(TOTAL_TRIEUHOI, w.summons);
    // The menu functions judge what can be paid from the wallet they are handed, so it has to
    // match the saved totals before the call.
    wallet = w;
  }
  // Passed by reference to the buying functions, which lower it along with the saved totals; a
  // refused purchase must leave it as it was.
  economy::Wallet wallet;
};

// Saved values beyond what the content allows read as its ends, put right with a log line.
TEST(MenuSavedValues, AwakeningUpgradesAndWishStopAtTheContentsTops) {
  // No fixture here, because the values too high must be in the store before boot runs: boot is
  // the step that puts them right.
  ac::install_store(ac::Store::in_memory());
  ac::store().SetInt(nv_key(7, SHAIYAN_LEVEL), 9);
  ac::store().SetInt(nv_key(1, UPGRADES_LEVEL), 900);
  ac::store().SetInt(Total_Wish_Level, 999);
  {
    const ac::test::ExpectLog repaired("is above the most the game reads");
    const ac::test::ExpectLog kept("they are kept and only the missing ones were written");
    game::boot();
    // One line for each of the three keys set above: 9 becomes 4, 900 becomes 200 and 999 becomes
    // 280.
    EXPECT_EQ(repaired.seen(), 3);
  }
  EXPECT_EQ(ac::store().GetInt(nv_key(7, SHAIYAN_LEVEL)), 4);
  EXPECT_EQ(ac::store().GetInt(nv_key(1, UPGRADES_LEVEL)), 200);
  EXPECT_EQ(ac::store().GetInt(Total_Wish_Level), 280);
  const economy::Wallet w = economy::saved_wallet();
  // Hero 6 is the one saved under key 7, so the repaired 4 has to read as the last form, and the
  // repaired wish level has to have no price left.
  EXPECT_EQ(menu::hero_screen_numbers(6, w).awaken, menu::AwakenButton::Max);
  EXPECT_FALSE(menu::wish_state(w).price.has_value());
}

// The first-run hero 0: level 1, no upgrade, stats level 50, wish level 0.
constexpr int kHero0CombatPower = 140 * 86 + 4090 * 9 + 302 * 46 + 52 * 75;

// Ties the first-run save to the numbers the hero screen, the awaken button and the wish panel
// show for it, so a change to the starting values or the tables shows up here first.
TEST_F(MenuRules, TheDesignsFiguresFromAFreshSave) {
  EXPECT_EQ(wallet, (economy::Wallet{10000, 100, 0, 1}));
  const menu::HeroScreenNumbers gomu = menu::hero_screen_numbers(0, wallet);
  EXPECT_EQ(gomu.base, (std::array<int, 4>{140, 4090, 302, 52}));
  EXPECT_EQ(gomu.bonus, (std::array<int, 4>{0, 0, 0, 0}));
  EXPECT_EQ(gomu.combat_power, kHero0CombatPower);
  EXPECT_EQ(gomu.upgrade.gold, 2250);
  EXPECT_EQ(gomu.upgrade.fragments, 2);
  EXPECT_EQ(gomu.milestones_lit, 0);
  EXPECT_FALSE(gomu.upgrade_enabled);  // no fragments yet
  EXPECT_EQ(gomu.awaken, menu::AwakenButton::Awaken);

  struct Case {
    int hero;
    std::function<void()> save;
    const char* text;
    bool enabled;
  };
  // The rows run in order on one store and their saves stay. The last row relies on that order: it
  // overwrites the 7 that the row before it saved for the same hero.
  const std::vector<Case> buttons = {
      {4, [] {}, "Unlock", false},                                     // Black, locked, nothing to pay with
      {7, [] {}, "Fusion", true},                                      // TruHan: whatever is held
      {6, [] { set(nv_key(7, SHAIYAN_LEVEL), 4); }, "Max", false},     // Jron's last form
      {5, [] { set(nv_key(6, SHAIYAN_LEVEL), 6); }, "Max", false},     // Blolin's
      {0, [] { set(nv_key(1, SHAIYAN_LEVEL), 7); }, "Max", false},     // Gomu's
      {0, [] { set(nv_key(1, SHAIYAN_LEVEL), 6); }, "Awaken", false},
  };
  for (const Case& c : buttons) {
    // Has to come before the numbers are computed, as they are read from the store at that moment.
    c.save();
    const menu::HeroScreenNumbers n = menu::hero_screen_numbers(c.hero, wallet);
    EXPECT_STREQ(menu::awaken_text(n.awaken), c.text) << "hero " << c.hero;
    EXPECT_EQ(n.awaken_enabled, c.enabled) << "hero " << c.hero;
  }

  const menu::WishState wish = menu::wish_state(wallet);
  ASSERT_TRUE(wish.price.has_value());
  EXPECT_EQ(*wish.price, 50);
}

// A whole per cent drops its decimal (50 gives "5%"), and a value between -1 % and 0 keeps its
// sign although its whole part is 0 (-5 gives "-0.5%").
TEST(MenuTexts, CritInTenthsOfAPerCent) {
  // The number format is shared by the whole process, so the test sets a known one first and puts
  // it back at the end; otherwise the German comma would reach later tests.
  ac::set_number_format(ac::NumberFormat{});
  struct Case {
    int tenths;
    const char* text;
  };
  for (const Case& c : std::vector<Case>{{52, "5.2%"}, {50, "5%"}, {5, "0.5%"}, {150, "15%"}, {0, "0%"}, {-5, "-0.5%"}})
    EXPECT_EQ(menu::tenths_percent(c.tenths), c.text) << c.tenths;
  ac::set_number_format(ac::number_format_for("de_DE.UTF-8"));
  EXPECT_EQ(menu::tenths_percent(52), "5,2%");
  ac::set_number_format(ac::NumberFormat{});
}

TEST_F(MenuRules, OneUpgradeWithTenFragmentsOfHero0) {
  set(nv_key(1, TOTAL_MANH_HERO), 10);
  ASSERT_TRUE(menu::hero_screen_numbers(0, wallet).upgrade_enabled);
  // Takes 2250 of the 10000 gold and 2 of the 10 fragments, and changes the wallet and the store
  // in the same call.
  ASSERT_TRUE(menu::Upgrades_Status_level(0, wallet));
  EXPECT_EQ(wallet.gold, 7750);
  EXPECT_EQ(get(TOTAL_VANG), 7750);
  EXPECT_EQ(get(nv_key(1, UPGRADES_LEVEL)), 1);
  EXPECT_EQ(get(nv_key(1, TOTAL_MANH_HERO)), 8);
  EXPECT_EQ(get(nv_key(1, TOTAL_STATS_LEVEL)), 55);  // 5 upgrade points more
  // Nothing may wait for a later save: a purchase still pending could be lost after the player has
  // seen it happen.
  EXPECT_EQ(ac::store().pending_count(), 0u) << "bought and saved at once";
}

TEST_F(MenuRules, UpgradeCostsAndPoints) {
  struct Case {
    int level;
    int32_t gold, fragments;
  };
  // The rows fit 2250 + 225 gold per level and 2 + level / 20 fragments in whole numbers: at level
  // 19 that is 6525 and 2, at 20 it is 6750 and 3, at 199 it is 47025 and 11.
  for (const Case& c : std::vector<Case>{{0, 2250, 2}, {19, 6525, 2}, {20, 6750, 3}, {199, 47025, 11}}) {
    EXPECT_EQ(menu::upgrade_cost(c.level).gold, c.gold) << c.level;
    EXPECT_EQ(menu::upgrade_cost(c.level).fragments, c.fragments) << c.level;
  }
  // The arguments are the level before the upgrade and the points held so far; both of these
  // upgrades add 5.
  EXPECT_EQ(menu::points_after_upgrade(0, 0), 5);
  EXPECT_EQ(menu::points_after_upgrade(1, 5), 10);
}

TEST_F(MenuRules, TheUpgradeStopsAtWhatCanBePaidAndAtTheCap) {
  struct Case {
    const char* what;
    economy::Wallet w;
    int32_t fragments;
    int32_t upgrades;
    int shaiyan;
  };
  // Each row breaks one condition and leaves the others amply met, so a refusal can only come from
  // the condition named. In the first row 2249 gold faces a price of 2250, with 10 fragments where
  // 2 would do.
  const std::vector<Case> cases = {
      {"gold short by one", {2249, 0, 0, 0}, 10, 0, 1},
      {"fragments short by one", {100000, 0, 0, 0}, 1, 0, 1},
      {"at the first form's cap of 40", {1000000, 0, 0, 0}, 100, 40, 1},
      {"a locked hero", {100000, 0, 0, 0}, 100, 0, 0},
  };
  for (const Case& c : cases) {
    set_wallet(c.w);
    set(nv_key(1, TOTAL_MANH_HERO), c.fragments);
    set(nv_key(1, UPGRADES_LEVEL), c.upgrades);
    set(nv_key(1, SHAIYAN_LEVEL), c.shaiyan);
    // The button's state and the purchase itself are checked side by side: they must agree, and a
    // refusal must leave both the wallet and the saved level alone.
    EXPECT_FALSE(menu::hero_screen_numbers(0, wallet).upgrade_enabled) << c.what;
    EXPECT_FALSE(menu::Upgrades_Status_level(0, wallet)) << c.what;
    EXPECT_EQ(wallet, c.w) << c.what;
    EXPECT_EQ(get(nv_key(1, UPGRADES_LEVEL)), c.upgrades) << c.what;
  }
}

TEST_F(MenuRules, MilestonesAndTheirBonusesOnTheHeroScreen) {
  struct Case {
    int upgrades, lit;
    int attack_percent;
  };
  // The rows sit on and just below the thresholds: 19 lights nothing and 20 the first, 49 still
  // one and 50 the second. Attack goes by its own steps, so the milestone at 20 lights without
  // adding to it.
  for (const Case& c : std::vector<Case>{{19, 0, 0}, {20, 1, 0}, {49, 1, 0}, {50, 2, 15}, {150, 4, 15}, {200, 5, 65}}) {
    set(nv_key(1, UPGRADES_LEVEL), c.upgrades);
    const menu::HeroScreenNumbers n = menu::hero_screen_numbers(0, wallet);
    EXPECT_EQ(n.milestones_lit, c.lit) << c.upgrades;
    // Whole-number arithmetic on the base of 140: 15 % gives 21 and 65 % gives 91.
    EXPECT_EQ(n.bonus[0], n.base[0] * c.attack_percent / 100) << c.upgrades;
  }
  // At 150 and beyond the crit milestone adds 15 %; the hero screen's wish crit is half the fight's.
  set(Total_Wish_Level, 7);
  const menu::HeroScreenNumbers n = menu::hero_screen_numbers(0, wallet);
  // The loop left the upgrades at 200, so the crit milestone counts: its 150 tenths and the wish's
  // 5 make 155, which is 15.5 %.
  EXPECT_EQ(n.bonus[3], 5 + 150);
  // This figure gets the wish's 5 alone; no milestone adds to it at 200 upgrades.
  EXPECT_EQ(n.bonus[2], 5);
}

TEST_F(MenuRules, AwakeningAndUnlockingSaveAtOnceAndCountUnlocks) {
  // Black's unlock: the level-0 template's price.
  set_wallet({0, 5000, 1000, 0});
  set(nv_key(5, TOTAL_MANH_HERO), 100);
  // The price has to be noted before the unlock, because afterwards the same call would give the
  // price of the next form.
  const menu::HeroScreenNumbers before = menu::hero_screen_numbers(4, wallet);
  ASSERT_TRUE(before.awaken_enabled);
  EXPECT_EQ(menu::Awaken_player(4, wallet), menu::AwakenResult::Unlocked);
  EXPECT_EQ(get(nv_key(5, SHAIYAN_LEVEL)), 1);
  EXPECT_EQ(get(TOTAL_NGOC), 5000 - before.awaken_gems);
  EXPECT_EQ(get(TOTAL_BIRONG), 1000 - before.awaken_balls);
  EXPECT_EQ(get(nv_key(5, TOTAL_MANH_HERO)), 100 - before.awaken_fragments);
  EXPECT_EQ(get(FeatQuest_6_char_Unlock_Value), 1);
  EXPECT_EQ(ac::store().pending_count(), 0u);
  // Shown again, the unlocked hero becomes the fight hero.
  EXPECT_TRUE(menu::choose_fight_hero(4));
  EXPECT_EQ(get(SOLO_PLAYER_CHOOSE), 4);

  // A further awakening is no unlock.
  set_wallet({0, 5000, 1000, 0});
  // Gems and balls were refilled, but the fragments are what the unlock left of the 100. The hero
  // is already at 1, so the result is Awakened and the unlock count checked below stays at 1.
  EXPECT_EQ(menu::Awaken_player(4, wallet), menu::AwakenResult::Awakened);
  EXPECT_EQ(get(nv_key(5, SHAIYAN_LEVEL)), 2);
  EXPECT_EQ(get(FeatQuest_6_char_Unlock_Value), 1);

  // A locked fusion hero only leads to the fusion panel; a hero it cannot pay for stays.
  EXPECT_EQ(menu::Awaken_player(7, wallet), menu::AwakenResult::OpensFusion);
  set_wallet({0, 0, 0, 0});
  // Hero 0 is owned but the wallet is empty, so the answer is Refused and its form stays at 1.
  EXPECT_EQ(menu::Awaken_player(0, wallet), menu::AwakenResult::Refused);
  EXPECT_EQ(get(nv_key(1, SHAIYAN_LEVEL)), 1);
  // A locked hero can be looked at but never fights.
  EXPECT_FALSE(menu::choose_fight_hero(5));
  EXPECT_EQ(get(SOLO_PLAYER_CHOOSE), 4);
}

TEST_F(MenuRules, Fusion) {
  // Every call refills the same amounts, since a successful fusion spends them. It does not touch
  // the fused hero's own awakening, which is why the last part sets that separately.
  auto ready = [&] {  // everything the Veto fusion asks, and no more
    set_wallet({0, 0, 8000, 0});
    set(nv_key(1, TOTAL_MANH_HERO), 400);
    set(nv_key(9, TOTAL_MANH_HERO), 200);
    set(nv_key(2, TOTAL_MANH_HERO), 400);
    set(nv_key(1, CHARACTER_LEVEL), 25);
    set(nv_key(2, CHARACTER_LEVEL), 25);
  };
  EXPECT_TRUE(menu::is_fusion_hero(7));
  EXPECT_FALSE(menu::is_fusion_hero(4));

  // TruHan: Gonan at 25 and Trun at 24 keep it shut whatever is held.
  set_wallet({0, 0, 100000, 0});
  for (int n : {3, 4, 8}) set(nv_key(n, TOTAL_MANH_HERO), 10000);
  set(nv_key(3, CHARACTER_LEVEL), 25);
  set(nv_key(4, CHARACTER_LEVEL), 24);
  // The panel counts the fusions from 0: 0 is TruHan, 1 Veto and 2 Gota. That is a different
  // number from the hero index 7 given to is_fusion_hero.
  menu::FusionState s = menu::fusion_state(0, wallet);
  EXPECT_EQ(s.levels, (std::array<int, 2>{25, 24}));
  EXPECT_FALSE(s.possible);
  EXPECT_FALSE(menu::Active_Fusion(0, wallet));

  ready();
  set(nv_key(9, TOTAL_MANH_HERO), 199);
  // Everything else is exactly met, so 199 fragments where 200 are asked must be enough to refuse.
  EXPECT_FALSE(menu::fusion_state(1, wallet).possible) << "one Veto fragment short";

  ready();
  ASSERT_TRUE(menu::Active_Fusion(1, wallet));
  // The exact price was held, so all that was spent must end at 0; anything left over would mean a
  // wrong cost.
  EXPECT_EQ(get(TOTAL_BIRONG), 0);
  for (int n : {1, 2, 9}) EXPECT_EQ(get(nv_key(n, TOTAL_MANH_HERO)), 0) << n;
  EXPECT_EQ(get(nv_key(9, SHAIYAN_LEVEL)), 1);
  EXPECT_EQ(get(FeatQuest_6_char_Unlock_Value), 1);
  EXPECT_EQ(ac::store().pending_count(), 0u);
  // Gota shares Veto's base heroes: it asks for its own 400 and 400 again.
  EXPECT_FALSE(menu::fusion_state(2, wallet).possible);

  // A fused hero is not fused again (that would set its awakening back to 1).
  ready();
  set(nv_key(9, SHAIYAN_LEVEL), 3);
  EXPECT_TRUE(menu::fusion_state(1, wallet).fused_already);
  EXPECT_FALSE(menu::Active_Fusion(1, wallet));
  EXPECT_EQ(get(nv_key(9, SHAIYAN_LEVEL)), 3);
  EXPECT_EQ(get(TOTAL_BIRONG), 8000);
}

TEST_F(MenuRules, WishLevels) {
  struct Case {
    int level;
    std::array<int, 6> bonuses;
    int price;  // 0: "Max"
    int next_ball;
  };
  // Seven levels make a round. The next ball is level % 7, so 279 = 39 * 7 + 6 gives 6, and the
  // price fits 50 + 15 for each full round: 50 + 39 * 15 = 635.
  const std::vector<Case> cases = {
      {0, {0, 0, 0, 0, 0, 0}, 50, 0},
      {1, {20, 0, 0, 0, 0, 0}, 50, 1},
      {7, {31, 1560, 5, 5, 5, 5}, 65, 0},
      {279, {0, 0, 0, 0, 0, 0}, 635, 6},
      {280, {0, 0, 0, 0, 0, 0}, 0, 0},
  };
  for (const Case& c : cases) {
    set(Total_Wish_Level, c.level);
    const menu::WishState s = menu::wish_state(wallet);
    // Bonuses are compared for the low levels alone; the zeros in the rows for 279 and 280 are not
    // expected results.
    if (c.level <= 7) {
      EXPECT_EQ(s.bonuses, c.bonuses) << c.level;
    }
    // A missing price is read as 0 here, which cannot be mistaken for a real one as the lowest is
    // 50.
    EXPECT_EQ(s.price.value_or(0), c.price) << c.level;
    EXPECT_EQ(s.next_ball, c.next_ball) << c.level;
  }
  // One purchase from a fresh wish: w0 = 20, paid in balls, saved.
  set(Total_Wish_Level, 0);
  set_wallet({0, 0, 50, 0});
  // The 50 balls are exactly the price of level 0, so this purchase succeeds and the next one,
  // with none left, must fail.
  ASSERT_TRUE(menu::Upgrades_Wish_Level(wallet));
  EXPECT_EQ(get(Total_Wish_Level), 1);
  EXPECT_EQ(get(TOTAL_BIRONG), 0);
  EXPECT_EQ(menu::wish_state(wallet).bonuses[0], 20);
  EXPECT_FALSE(menu::Upgrades_Wish_Level(wallet)) << "no balls left";
  // The last purchase reaches "Max", which sells nothing more.
  set(Total_Wish_Level, 279);
  set_wallet({0, 0, 10000, 0});
  ASSERT_TRUE(menu::Upgrades_Wish_Level(wallet));
  // The last level costs 635, leaving 9365. That is plenty for another, so the refusal below comes
  // from the level and not from the balls.
  EXPECT_EQ(wallet.balls, 10000 - 635);
  EXPECT_FALSE(menu::wish_state(wallet).price.has_value());
  EXPECT_FALSE(menu::Upgrades_Wish_Level(wallet));
  EXPECT_EQ(get(Total_Wish_Level), 280);
}

TEST_F(MenuRules, SummonPricing) {
  struct Case {
    economy::Wallet w;
    menu::SummonPrice one, ten;
  };
  using menu::SummonPay;
  // Tickets come first, then gems, and the two are never mixed: with 9 tickets and 1800 gems the
  // ten-summon takes gems alone. A summon that cannot be paid still carries its ticket price, but
  // disabled.
  const std::vector<Case> cases = {
      {{0, 199, 0, 0}, {false, SummonPay::Tickets, 1}, {false, SummonPay::Tickets, 10}},
      {{0, 200, 0, 0}, {true, SummonPay::Gems, 200}, {false, SummonPay::Tickets, 10}},
      {{0, 1800, 0, 9}, {true, SummonPay::Tickets, 1}, {true, SummonPay::Gems, 1800}},
      {{0, 100000, 0, 10}, {true, SummonPay::Tickets, 1}, {true, SummonPay::Tickets, 10}},
  };
  for (const Case& c : cases) {
    for (auto [kind, want] : {std::pair{menu::SummonKind::One, c.one}, std::pair{menu::SummonKind::Ten, c.ten}}) {
      const menu::SummonPrice p = menu::summon_price(kind, c.w);
      EXPECT_EQ(p.enabled, want.enabled) << c.w.gems << " gems, " << c.w.summons << " tickets";
      EXPECT_EQ(p.pay, want.pay) << c.w.gems << " gems, " << c.w.summons << " tickets";
      EXPECT_EQ(p.price, want.price) << c.w.gems << " gems, " << c.w.summons << " tickets";
    }
  }
}

TEST_F(MenuRules, ATenSummonWithTenTicketsSavesEveryFragmentDrawn) {
  set_wallet({0, 5000, 0, 10});
  set(nv_key(1, TOTAL_MANH_HERO), 3);  // fragments held before are kept
  ac::Random random(42);
  const std::vector<menu::SummonDraw> drawn = menu::summon(menu::SummonKind::Ten, wallet, random);
  ASSERT_EQ(drawn.size(), 10u);
  std::array<int32_t, kHeroCount> want{};
  want[0] = 3;
  // Added up rather than assigned, because the same hero can come up more than once in ten draws.
  for (const menu::SummonDraw& d : drawn) want[size_t(d.hero)] += d.fragments;
  for (int i = 0; i < kHeroCount; ++i) EXPECT_EQ(get(nv_key(i + 1, TOTAL_MANH_HERO)), want[size_t(i)]) << i;
  EXPECT_EQ(get(TOTAL_TRIEUHOI), 0);
  EXPECT_EQ(get(TOTAL_NGOC), 5000) << "paid in tickets";
  EXPECT_EQ(ac::store().pending_count(), 0u);
  // Now it is paid in gems; with neither, nothing is drawn.
  EXPECT_EQ(menu::summon(menu::SummonKind::One, wallet, random).size(), 1u);
  EXPECT_EQ(get(TOTAL_NGOC), 4800);
  set_wallet({0, 199, 0, 0});
  // 199 gems are one short of a single summon: the result is empty and nothing is taken.
  EXPECT_TRUE(menu::summon(menu::SummonKind::One, wallet, random).empty());
  EXPECT_EQ(get(TOTAL_NGOC), 199);
}

TEST_F(MenuRules, EveryDrawIsAHeroOfTheTableWithFiveToFiftyFragments) {
  ac::Random random(7);
  std::array<int, kHeroCount> seen{};
  for (int i = 0; i < 20000; ++i) {
    const menu::SummonDraw d = menu::draw_summon(random);
    // The range is asserted before the hero is used as an index into seen; a draw outside it ends
    // the test instead of writing past the array.
    ASSERT_GE(d.hero, 0);
    ASSERT_LT(d.hero, kHeroCount);
    ASSERT_GE(d.fragments, 5);
    ASSERT_LE(d.fragments, 50);
    ++seen[size_t(d.hero)];
  }
  // Every hero can be drawn, the fusion heroes (9 % shared by three) included.
  for (int h = 0; h < kHeroCount; ++h) EXPECT_GT(seen[size_t(h)], 300) << "hero " << h;
}

TEST_F(MenuRules, TheGrantAddsSavesAndNeverWrapsNorLowers) {
  // Fragments another panel saved meanwhile are read again, not overwritten.
  set(nv_key(3, TOTAL_MANH_HERO), 17);
  economy::Grant g;
  g.gems = 600;
  g.fragments[2] = 5;
  // Fragments are added to the saved 17, giving 22, and gems to the wallet's 100, giving 700.
  economy::Earn_All_Gold_Gem(wallet, g);
  EXPECT_EQ(wallet.gems, 700);
  EXPECT_EQ(get(TOTAL_NGOC), 700);
  EXPECT_EQ(get(nv_key(3, TOTAL_MANH_HERO)), 22);
  EXPECT_EQ(ac::store().pending_count(), 0u);

  // Beyond 32 bits the total stays at its largest value.
  set_wallet({INT32_MAX - 10, 0, 0, 0});
  set(nv_key(1, TOTAL_MANH_HERO), INT32_MAX);
  // Emptied first, or the 600 gems and 5 fragments of the earlier grant would be paid out again.
  g = {};
  g.gold = 70000;
  g.fragments[0] = 1;
  economy::Earn_All_Gold_Gem(wallet, g);
  EXPECT_EQ(get(TOTAL_VANG), INT32_MAX);
  EXPECT_EQ(get(nv_key(1, TOTAL_MANH_HERO)), INT32_MAX);

  // A negative amount is refused, the rest granted.
  set_wallet({100, 100, 100, 100});
  g = {};
  g.gold = -50;
  g.balls = 800;
  g.fragments[4] = -3;
  {
    const ac::test::ExpectLog refused("refused a negative amount");
    economy::Earn_All_Gold_Gem(wallet, g);
    // Two refusals, one for the gold and one for the fragments, while the 800 balls in the same
    // grant still arrive: 100 + 800 = 900.
    EXPECT_EQ(refused.seen(), 2);
  }
  EXPECT_EQ(get(TOTAL_VANG), 100);
  EXPECT_EQ(get(TOTAL_BIRONG), 900);
  EXPECT_EQ(get(nv_key(5, TOTAL_MANH_HERO)), 0);
}

TEST_F(MenuRules, ThePopupShowsOneSlotPerAmountInRowsOfSeven) {
  economy::Grant g;
  g.gems = 600;
  EXPECT_EQ(economy::grant_slots(g), (std::vector<economy::GrantSlot>{{1, "+600"}}));
  g = {};
  g.gold = 70000;
  g.fragments[12] = 15;
  // The slot numbers 0 to 3 are the four currencies and the heroes follow from 4, so fragments[12]
  // gets 4 + 12 = 16. Amounts of zero get no slot.
  EXPECT_EQ(economy::grant_slots(g), (std::vector<economy::GrantSlot>{{0, "+70k"}, {16, "+15"}}));

  // Nine amounts: seven above, two at -50 and 50 below.
  g = {1, 2, 3, 4};
  for (int i = 0; i < 5; ++i) g.fragments[size_t(i)] = 10;
  // Four currencies and five heroes' fragments; the places below are worked out for this count.
  ASSERT_EQ(economy::grant_slots(g).size(), 9u);
  std::vector<economy::SlotPlace> places;
  for (int j = 0; j < 9; ++j) places.push_back(economy::grant_slot_place(j, 9));
  EXPECT_EQ(places, (std::vector<economy::SlotPlace>{{-300, 50}, {-200, 50}, {-100, 50}, {0, 50}, {100, 50},
                                                     {200, 50}, {300, 50}, {-50, -50}, {50, -50}}));
  struct Case {
    int j, s;
    economy::SlotPlace at;
  };
  // Slots stand 100 apart around 0, so two sit at -50 and 50. Counts of 0 and 16 lie outside the
  // two rows: the second row is then laid out as a full seven, which puts slot 8 at (8 - 7 - 3) *
  // 100 = -200.
  for (const Case& c : std::vector<Case>{{0, 1, {0, 0}}, {1, 2, {50, 0}}, {6, 7, {300, 0}}, {13, 14, {300, -50}},
                                         {8, 0, {-200, -50}}, {13, 16, {300, -50}}})
    EXPECT_EQ(economy::grant_slot_place(c.j, c.s), c.at) << c.j << " of " << c.s;
}

TEST_F(MenuRules, TheTwoAmountGrantAddsToTheSavedTotals) {
  // No wallet is passed, so the sums start from the saved first-run 10000 and 100.
  economy::grant_gold_gems(500, 20);
  EXPECT_EQ(get(TOTAL_VANG), 10500);
  EXPECT_EQ(get(TOTAL_NGOC), 120);
  const ac::test::ExpectLog refused("refused a negative amount of gems");
  // Each amount is judged by itself: the gold is granted and stops at the largest value instead of
  // wrapping, while the negative gems are refused.
  economy::grant_gold_gems(INT32_MAX, -5);
  EXPECT_EQ(get(TOTAL_VANG), INT32_MAX);
  EXPECT_EQ(get(TOTAL_NGOC), 120);
  EXPECT_EQ(ac::store().pending_count(), 0u);
}

}  // namespace
