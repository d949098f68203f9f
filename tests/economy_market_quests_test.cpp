// The market and the quests, as rules on a save: the goods table and its tiers, the nine slots
// kept until a reset or a redraw and each bought once, the five redraws a day; the quests' rows
// (texts, sliders, "Claim", "Done", "Max"), the claims, daily quest 1 counting the other five,
// the daily reset, and the counters a real story fight raises.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/fight_names.h"
#include "core/save_keys.h"
#include "economy/currencies.h"
#include "economy/market.h"
#include "economy/quests.h"
#include "economy/time_controller.h"
#include "expect_log.h"
#include "fight_fixture.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "platform/store.h"

namespace {

namespace sk = save_keys;
using economy::MarketSlot;
using economy::QuestState;

// Drives the market and quest rules against an in-memory save: a test writes raw keys, calls a
// rule, then checks both the returned state and the keys left behind. Market draws take a random
// generator from the caller, and purchases change a wallet passed in and hand the good to a
// callback. Quest claims return their reward through an out parameter and advance the saved
// counters. The second fixture adds real story wins on the fight screen, and the daily check moves
// a save on to its next day.
class Economy : public ::testing::Test {
 protected:
  // The store is installed before boot so that boot works on the new save and no keys carry over
  // from another test.
  void SetUp() override {
    ac::install_store(ac::Store::in_memory());
    game::boot();
  }
  ac::Store& st() { return ac::store(); }
  int get(const std::string& key) { return st().GetInt(key); }
  void set(const std::string& key, int v) { st().SetInt(key, v); }
  // The fixed seed makes the draws repeat from run to run. Each draw within a test moves the
  // generator on.
  ac::Random rng{7};
};

// ---- market ----

TEST_F(Economy, ASlotsGoodComesFromItsKindAndItsRollsTier) {
  struct Case {
    int kind, roll;
    int32_t amount, price;
    const char* label;
  };
  // The neighbouring rolls pin the tier edges: kind 1 gives 38000 for 250 at roll 44 but 70000 for
  // 400 at roll 45, and kind 2 changes tier between 69 and 70. The cheapest tier of kind 1 carries
  // an empty label.
  const Case cases[] = {
      {3, 97, 5, 270, "70%"},  {1, 0, 38000, 250, ""},  {1, 44, 38000, 250, ""}, {1, 45, 70000, 400, "10%"},
      {2, 69, 200, 450, "10%"}, {2, 70, 500, 875, "30%"}, {8, 96, 40, 1200, "50%"}, {13, 89, 30, 2100, "30%"},
      {16, 99, 50, 750, "70%"}, {9, 90, 40, 1400, "50%"},
  };
  for (const Case& c : cases) {
    MarketSlot s;
    // The slot's fields are compared only after the call reports success.
    ASSERT_TRUE(economy::market_slot(c.kind, c.roll, false, s)) << c.kind << " " << c.roll;
    EXPECT_EQ(s.amount, c.amount) << c.kind << " " << c.roll;
    EXPECT_EQ(s.price, c.price) << c.kind << " " << c.roll;
    EXPECT_EQ(s.label, c.label) << c.kind << " " << c.roll;
  }
  MarketSlot s;
  // Valid kinds run from 1 to 16 and rolls from 0 to 99; these four pairs each step just outside
  // one end.
  for (auto [kind, roll] : {std::pair{0, 5}, {17, 5}, {4, -1}, {4, 100}})
    EXPECT_FALSE(economy::market_slot(kind, roll, false, s)) << kind << " " << roll;
  // Kinds 4 to 16 are the fragments of heroes 1 to 13; 1 to 3 the currencies.
  ASSERT_TRUE(economy::market_slot(12, 0, false, s));
  // Kind 12 is hero 12 - 3 = 9, held at zero-based index 8. Comparing the whole fragment list also
  // catches fragments given to a wrong hero.
  economy::Grant veto;
  veto.fragments[8] = 10;
  const economy::Grant g = economy::market_grant(s);
  EXPECT_EQ(g.fragments, veto.fragments);
  EXPECT_EQ(g.gold + g.gems + g.balls + g.summons, 0);
  ASSERT_TRUE(economy::market_slot(3, 0, false, s));
  EXPECT_EQ(economy::market_grant(s).summons, 1);
  EXPECT_EQ(economy::market_good_name(12), "fragments of hero 9");
}

TEST_F(Economy, TheFirstOpeningDrawsNineSlotsThatStayUntilTheDailyReset) {
  // Reading the saved market draws nothing; only opening it does.
  EXPECT_FALSE(economy::saved_market(st()).drawn) << "a new game has no goods yet";
  const economy::MarketState first = economy::open_market(st(), rng);
  EXPECT_TRUE(first.drawn);
  EXPECT_EQ(get(sk::Check_Reset_Maket_Per_Day), 1);
  std::set<int> kinds;
  // Slots are numbered from 1 in the save keys and from 0 in the array, hence k - 1.
  for (int k = 1; k <= economy::kMarketSlots; ++k) {
    const MarketSlot& s = first.slots[size_t(k - 1)];
    EXPECT_EQ(get(sk::market_item_key(k)), s.kind);
    // The key named for the price holds the roll. The price itself is worked out from kind and
    // roll, so it is not what is saved here.
    EXPECT_EQ(get(sk::market_price_key(k)), s.roll);
    EXPECT_FALSE(s.bought);
    EXPECT_GT(s.price, 0);
    kinds.insert(s.kind);
  }
  EXPECT_GT(kinds.size(), 1u) << "drawn, not one kind nine times";
  // Every later opening that day shows the same goods, whatever the dice would say.
  ac::Random other{99};
  // A generator with another seed makes an unwanted second draw show up as different goods.
  const economy::MarketState again = economy::open_market(st(), other);
  for (size_t i = 0; i < first.slots.size(); ++i) {
    EXPECT_EQ(again.slots[i].kind, first.slots[i].kind);
    EXPECT_EQ(again.slots[i].roll, first.slots[i].roll);
  }
  // The daily reset clears the day: the next opening draws again and the redraws start at 0.
  set(sk::Number_Reset_Maket_Per_Day, 3);
  // The first-run step goes before the daily check, the order a menu start uses.
  economy::first_run_dates(st());
  ASSERT_TRUE(economy::daily_check(st(), ac::DateTime(2027, 1, 5, 8, 0, 0)));
  EXPECT_FALSE(economy::saved_market(st()).drawn);
  EXPECT_EQ(economy::saved_market(st()).counter_text, "0/5");
}

TEST_F(Economy, EachSlotIsBoughtOnceAndOnlyWithTheGems) {
  // Opening first fills all nine slots with valid goods, so overwriting slot 4 leaves a market
  // that still counts as drawn.
  economy::open_market(st(), rng);
  // Slot 4 holds Veto's fragments at the plain tier: 10 for 1000 gems.
  set(sk::market_item_key(4), 12);
  set(sk::market_price_key(4), 10);
  // The wallet is a local value; setting its gems does not touch the save until a purchase
  // succeeds.
  economy::Wallet w = economy::saved_wallet();
  w.gems = 999;
  int paid = 0;
  // Counts its calls so the test can tell that a refused purchase hands over nothing.
  auto pay = [&](const economy::Grant& g) {
    ++paid;
    economy::Earn_All_Gold_Gem(w, g);
  };
  EXPECT_FALSE(economy::buy_market_slot(st(), 4, w, pay)) << "1 gem short";
  EXPECT_EQ(get(sk::market_bought_key(4)), 0);
  EXPECT_EQ(w.gems, 999);
  w.gems = 1500;
  // The count is read beforehand because the check is on the 10 added, not on a total.
  const int veto = get(sk::nv_key(9, sk::TOTAL_MANH_HERO));
  ASSERT_TRUE(economy::buy_market_slot(st(), 4, w, pay));
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(get(sk::market_bought_key(4)), 1);
  EXPECT_EQ(get(sk::nv_key(9, sk::TOTAL_MANH_HERO)), veto + 10);
  // 1500 gems less the price of 1000 leaves 500, and the saved total must agree with the wallet.
  EXPECT_EQ(get(sk::TOTAL_NGOC), 500);
  EXPECT_EQ(st().pending_count(), 0u) << "the price, the flag and the good in one save";
  // Reopened that day, slot 4 shows without its buy button; a second buy is refused.
  EXPECT_TRUE(economy::open_market(st(), rng).slots[3].bought);
  w.gems = 5000;
  // 5000 gems would cover the price, so the refusal comes from the bought flag alone.
  EXPECT_FALSE(economy::buy_market_slot(st(), 4, w, pay));
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(w.gems, 5000);
  // Slot numbers run from 1 to 9; both neighbours are refused.
  for (int k : {0, 10}) EXPECT_FALSE(economy::buy_market_slot(st(), k, w, pay)) << k;
}

TEST_F(Economy, FiveRedrawsADayFrom100To500GemsThenMax) {
  economy::open_market(st(), rng);
  set(sk::market_bought_key(2), 1);
  economy::Wallet w = economy::saved_wallet();
  w.gems = 100000;
  const char* counters[] = {"0/5", "1/5", "2/5", "3/5", "4/5"};
  // After n redraws the next costs 100 * (n + 1), so the five cost 100, 200, 300, 400 and 500, or
  // 1500 gems in all.
  for (int n = 0; n < 5; ++n) {
    const economy::MarketState before = economy::saved_market(st());
    EXPECT_EQ(before.counter_text, counters[n]);
    EXPECT_EQ(before.redraw_price, 100 * (n + 1));
    EXPECT_EQ(before.redraw_text, std::to_string(100 * (n + 1)));
    const int32_t gems = w.gems;
    ASSERT_TRUE(economy::redraw_market(st(), w, rng));
    EXPECT_EQ(w.gems, gems - 100 * (n + 1));
    // The saved gem total has to follow the wallet on every redraw.
    EXPECT_EQ(get(sk::TOTAL_NGOC), w.gems);
    EXPECT_EQ(get(sk::Check_Reset_Maket_Per_Day), 1) << "nine new slots, the day set again";
    EXPECT_EQ(get(sk::market_bought_key(2)), 0) << "a redrawn slot can be bought";
    EXPECT_EQ(st().pending_count(), 0u);
  }
  const economy::MarketState after = economy::saved_market(st());
  EXPECT_EQ(after.counter_text, "5/5");
  EXPECT_EQ(after.redraw_text, "Max");
  EXPECT_FALSE(after.redraws_left);
  const int32_t gems = w.gems;
  // The wallet still holds far more than any price, so only the daily limit can refuse this one.
  EXPECT_FALSE(economy::redraw_market(st(), w, rng)) << "a sixth is refused";
  EXPECT_EQ(w.gems, gems);
  EXPECT_EQ(get(sk::Number_Reset_Maket_Per_Day), 5);
  // A redraw that cannot be paid does nothing.
  set(sk::Number_Reset_Maket_Per_Day, 0);
  // With the counter back at 0 a redraw costs 100, leaving the wallet one gem short.
  w.gems = 99;
  EXPECT_FALSE(economy::redraw_market(st(), w, rng));
  EXPECT_EQ(get(sk::Number_Reset_Maket_Per_Day), 0);
}

TEST_F(Economy, ASlotTheSaveHoldsNoGoodForIsDrawnAgain) {
  economy::open_market(st(), rng);
  set(sk::market_item_key(3), 17);
  set(sk::market_price_key(5), 100);
  set(sk::market_item_key(7), -4);
  // Kind 17, roll 100 and kind -4 are all out of range. A bad slot makes the whole market read as
  // not drawn.
  EXPECT_FALSE(economy::saved_market(st()).drawn) << "what it cannot show, it does not offer";
  // The log expectations must exist before the market is opened, since that call writes the
  // messages.
  const ac::test::ExpectLog logged("market: slot 3 holds no good (Random_Mathang_3 17");
  const ac::test::ExpectLog others("it is drawn again");
  const economy::MarketState m = economy::open_market(st(), rng);
  for (int k : {3, 5, 7}) {
    EXPECT_GE(get(sk::market_item_key(k)), 1) << k;
    EXPECT_LE(get(sk::market_item_key(k)), 16) << k;
    EXPECT_LE(get(sk::market_price_key(k)), 99) << k;
    // The returned state must match what was written back, not the bad values it replaced.
    EXPECT_EQ(m.slots[size_t(k - 1)].kind, get(sk::market_item_key(k)));
  }
  EXPECT_TRUE(economy::saved_market(st()).drawn);
}

// ---- quests ----

TEST_F(Economy, AFreshSaveShowsEveryQuestWithItsTextAndTarget) {
  const economy::QuestBoard b = economy::quest_board(st());
  const char* daily[] = {"Complete all daily quests", "Story 2 times", "Win in Challenge mode once",
                         "Defeat 5 enemies", "Spin 2 times", "Watch video 3 times"};
  // Daily quest 1 has target 5 because it counts the other five quests. Index i in these lists is
  // quest i + 1.
  const int targets[] = {5, 2, 1, 5, 2, 3};
  const char* feat[] = {"Log in game for 1 days", "Pass lvl 10", "Wish level: 7",
                        "Spin 2 times", "Watch video 5 times", "Unlock 1 Heroes"};
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(b.daily[i].text, daily[i]);
    EXPECT_EQ(b.daily[i].target, targets[i]);
    EXPECT_EQ(b.daily[i].state, QuestState::InProgress);
    // The slash belongs to the target's text, as progress and target are separate strings shown
    // side by side.
    EXPECT_EQ(b.daily[i].target_text, "/" + std::to_string(targets[i]));
    EXPECT_FALSE(b.daily[i].button_shown);
    EXPECT_EQ(b.feat[i].text, feat[i]);
    EXPECT_EQ(b.feat[i].state, QuestState::InProgress);
  }
  EXPECT_FALSE(b.menu_mark());
}

TEST_F(Economy, FeatStepsClimbTheTableOneClaimAtATime) {
  // Ten levels passed: feat quest 2 at step 0 is claimable, its slider from 0 to 10.
  set(sk::New_LEVELS_STORY_CLASSIC_MODE, 11);
  // The key holds 11 when ten levels are passed, which just meets the first target of 10.
  economy::QuestBoard b = economy::quest_board(st());
  EXPECT_EQ(b.feat[1].state, QuestState::Claim);
  EXPECT_EQ(b.feat[1].slider_min, 0);
  EXPECT_EQ(b.feat[1].slider_max, 10);
  EXPECT_EQ(b.feat[1].button_text, "Claim");
  EXPECT_TRUE(b.feat[1].button_enabled);
  EXPECT_TRUE(b.feat_mark);
  EXPECT_FALSE(b.daily_mark);
  EXPECT_TRUE(b.menu_mark()) << "a claimable quest of either list marks the main menu";
  // 60 spins: feat quest 4 is claimed ten times, a step a claim.
  set(sk::New_LEVELS_STORY_CLASSIC_MODE, 1);
  set(sk::SPIN_VALUE, 60);
  const int32_t step_targets[] = {2, 5, 10, 15, 20, 25, 30, 35, 40, 50};
  economy::Grant reward;
  // 60 spins exceed the last target of 50, so each step is claimable at once and only the claim
  // moves the step on.
  for (int s = 0; s < 10; ++s) {
    b = economy::quest_board(st());
    ASSERT_EQ(b.feat[3].state, QuestState::Claim) << s;
    EXPECT_EQ(b.feat[3].target, step_targets[s]);
    // Each step's slider starts at the previous target: step 3 runs from 10 to 15, step 0 from 0.
    EXPECT_EQ(b.feat[3].lower, s ? step_targets[s - 1] : 0);
    EXPECT_EQ(b.feat[3].text, "Spin " + std::to_string(step_targets[s]) + " times");
    ASSERT_TRUE(economy::take_feat_claim(st(), 4, reward));
    EXPECT_EQ(reward.gold, 80000);
    EXPECT_EQ(reward.gems, 500);
    EXPECT_EQ(get(sk::FeatQuest_4_SPIN_LEVEL), s + 1);
  }
  // Step 10: done for good.
  b = economy::quest_board(st());
  // This refers into b, so it must be read before b is assigned again further down.
  const economy::QuestRow& done = b.feat[3];
  EXPECT_EQ(done.state, QuestState::Done);
  EXPECT_EQ(done.button_text, "Done");
  EXPECT_TRUE(done.button_shown);
  EXPECT_FALSE(done.button_enabled);
  // A finished quest shows a full 100 of 100 slider rather than its real count of 60.
  EXPECT_EQ(done.slider_max, 100);
  EXPECT_EQ(done.slider_value, 100);
  EXPECT_EQ(done.progress_text, "Max");
  EXPECT_EQ(done.target_text, "/Max");
  EXPECT_FALSE(b.menu_mark());
  // A refused claim leaves the step at 10, so it cannot run past the end of the table.
  EXPECT_FALSE(economy::take_feat_claim(st(), 4, reward));
  EXPECT_EQ(get(sk::FeatQuest_4_SPIN_LEVEL), 10);
  // Not claimable: nothing is written.
  EXPECT_FALSE(economy::take_feat_claim(st(), 5, reward));
  EXPECT_EQ(get(sk::FeatQuest_5_WATCH_VIDEO_LEVEL), 0);
  // A damaged step reads as the nearest one there is.
  set(sk::FeatQuest_6_CHARACTER_UNLOCK, -3);
  set(sk::FeatQuest_3_UPGRADES_WISH_LEVEL, 40);
  b = economy::quest_board(st());
  // Step -3 reads as step 0, whose target is 1 hero, and step 40 reads as past the last step,
  // which is Done.
  EXPECT_EQ(b.feat[5].target, 1);
  EXPECT_EQ(b.feat[2].state, QuestState::Done);
}

// A fresh save's day: a menu start (login 1), three story wins on the real fight screen, the
// other dailies' counters, the five claims, then daily quest 1, and the next day.
class QuestDay : public FightTest {
 protected:
  int get(const std::string& key) { return ac::store().GetInt(key); }
  // The level and its rewards are set before the screen opens. Calling the win check directly
  // records a victory without playing the fight out.
  void story_win() {
    Static_SinTon::this_Level = 1;
    Static_SinTon::earn_Story_Gold = 100;
    Static_SinTon::earn_Story_Gem = 1;
    open_and_start("Play_Game", game_mode::kStory);
    gc->time_Play_Game = 30;
    gc->CheckWin();
  }
};

TEST_F(QuestDay, StoryWinsRaiseTheDailiesAndClaimingTheFiveOthersOpensQuestOne) {
  economy::first_run_dates(ac::store());
  ASSERT_TRUE(economy::daily_check(ac::store(), ac::DateTime(2027, 1, 5, 9, 0, 0)));
  story_win();
  // The board is a snapshot of the save, so the test takes a new one after each change.
  economy::QuestBoard b = economy::quest_board(ac::store());
  EXPECT_EQ(b.daily[1].progress, 1);
  EXPECT_EQ(b.daily[1].state, QuestState::InProgress);
  EXPECT_EQ(b.daily[3].progress, 1) << "Defeat 5 enemies";
  EXPECT_EQ(b.daily[3].slider_value, 1);
  story_win();
  story_win();
  b = economy::quest_board(ac::store());
  EXPECT_EQ(b.daily[1].state, QuestState::Claim);
  // The text shows the real count of 3, while the slider stops at the target of 2.
  EXPECT_EQ(b.daily[1].progress_text, "3");
  EXPECT_EQ(b.daily[1].target_text, "/2");
  EXPECT_EQ(b.daily[1].slider_value, 2);
  EXPECT_TRUE(b.daily_mark);

  ac::Store& st = ac::store();
  // The remaining counters are written straight to the save, each exactly at its target.
  st.SetInt(sk::Daily_3_Win_Challenge_Value, 1);
  st.SetInt(sk::Daily_4_Defeat_5_Enemis_Value, 5);
  st.SetInt(sk::Daily_5_Spin_2_Times_Value, 2);
  st.SetInt(sk::Daily_6_Watch_3_Video_Value, 3);
  economy::Grant reward;
  EXPECT_FALSE(economy::take_daily_claim(st, 1, reward)) << "quest 1 waits for the other five";
  // Quest 1 is checked before every claim, so it must not open early. Its counter is i - 1 after
  // claiming quest i: 1 after quest 2, 5 after quest 6.
  for (int i = 2; i <= 6; ++i) {
    EXPECT_NE(economy::quest_board(st).daily[0].state, QuestState::Claim) << i;
    ASSERT_TRUE(economy::take_daily_claim(st, i, reward)) << i;
    EXPECT_EQ(get(sk::Daily_1_Complete_All_Daily_Value), i - 1);
    const economy::QuestRow done = economy::quest_board(st).daily[size_t(i - 1)];
    EXPECT_EQ(done.state, QuestState::Done);
    EXPECT_EQ(done.progress_text, "Max");
    EXPECT_EQ(done.target_text, "/Max");
    EXPECT_EQ(done.slider_value, done.slider_max);
    // A second claim must fail here, or one quest could be counted twice towards quest 1.
    EXPECT_FALSE(economy::take_daily_claim(st, i, reward)) << "claimed once";
  }
  EXPECT_EQ(economy::quest_board(st).daily[0].state, QuestState::Claim);
  ASSERT_TRUE(economy::take_daily_claim(st, 1, reward));
  EXPECT_EQ(reward.gems, 600);
  EXPECT_EQ(reward.balls, 350);
  EXPECT_EQ(get(sk::Daily_1_Complete_All_Daily_Value), 5) << "quest 1 counts only the other five";
  b = economy::quest_board(st);
  for (const economy::QuestRow& r : b.daily) EXPECT_EQ(r.state, QuestState::Done);
  EXPECT_FALSE(b.daily_mark);

  // The next day: the dailies start again from nothing, and the ladder at its first rung.
  ASSERT_TRUE(economy::daily_check(st, ac::DateTime(2027, 1, 6, 0, 1, 0)));
  b = economy::quest_board(st);
  for (const economy::QuestRow& r : b.daily) {
    EXPECT_EQ(r.state, QuestState::InProgress) << r.text;
    EXPECT_EQ(r.progress, 0) << r.text;
  }
  EXPECT_EQ(get(sk::Daily_VIDEOADS_MENU), 0);
  // Feat progress survives the reset: the two daily checks that returned true counted one login
  // each.
  EXPECT_EQ(b.feat[0].progress, 2) << "two login days";
}

}  // namespace
