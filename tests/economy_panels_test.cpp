// The quest panel and the market tab on the real menu screen: opened from the main menu, pressed
// by the operations their buttons run, read from their widgets and the save.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/save_keys.h"
#include "economy/maket_controller.h"
#include "economy/menu_hub.h"
#include "economy/quest_controller.h"
#include "economy/time_controller.h"
#include "game/boot.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/store.h"
#include "platform/widgets.h"

namespace {

namespace sk = save_keys;

// Drives the real menu screen against an in-memory store and a clock fixed at 10:00 on 5 January
// 2027, then compares widgets, wallet and saved keys. start_menu may be called again within a
// test: it replaces the engine but keeps the store and clock, which is how a later visit or the
// next day is staged. The raw pointers menu, quests and maket belong to the current engine and are
// fetched anew by start_menu, so nothing taken from the old engine may be used after it.
class MenuPanels : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clock and store go in before boot and the first menu start, so whatever those read of the
    // date or the save is the test's own.
    ac::install_clock(std::make_unique<ac::TestClock>(ac::DateTime(2027, 1, 5, 10, 0, 0)));
    ac::install_store(ac::Store::in_memory());
    game::boot();
    start_menu();
  }
  void TearDown() override {
    // The engine is destroyed while the test clock is still installed, so objects going down with
    // it can still ask for the time.
    e.reset();
    ac::install_clock(nullptr);
  }
  void start_menu() {
    e = std::make_unique<ac::Engine>(3);
    e->load_screen("Menu_Game");
    e->step();
    menu = e->find_with_tag("Menu_Controller");
    // A failed ASSERT returns from start_menu at this point, before the null menu is dereferenced
    // below.
    ASSERT_NE(menu, nullptr);
    quests = menu->get<economy::Quest_Controller>();
    maket = menu->get<economy::Maket_Controller>();
    ASSERT_NE(quests, nullptr);
    ASSERT_NE(maket, nullptr);
  }
  bool press(const std::string& op) { return ac::press_button(*e, op); }
  // Shown or not.
  ac::GameObject* object(const std::string& name) {
    for (ac::GameObject* o : e->objects())
      if (o->name == name) return o;
    // A missing name is recorded as a failure and gives null; widget and shown use the result
    // unchecked, so the name must exist on the menu.
    ADD_FAILURE() << "no " << name;
    return nullptr;
  }
  ac::Widget& widget(const std::string& name) { return *object(name)->get<ac::Widget>(); }
  bool shown(const std::string& name) { return object(name)->active(); }
  // Looked up through the current engine at each call, so it stays right after start_menu. Writing
  // through this reference changes the live wallet, not the store.
  economy::Wallet& wallet() { return economy::menu_hub(*e)->wallet(); }
  int get(const std::string& key) { return ac::store().GetInt(key); }

  std::unique_ptr<ac::Engine> e;
  ac::GameObject* menu = nullptr;
  economy::Quest_Controller* quests = nullptr;
  economy::Maket_Controller* maket = nullptr;
};

TEST_F(MenuPanels, AClaimableQuestIsMarkedClaimedThroughTheGrantAndThenDone) {
  // The menu is already running when these counts are written, so the panel has to read them from
  // the store when it opens. Quest 2 stands past its target (3 of 2) and can be claimed; quest 4
  // stands at 1 of 5 and cannot.
  ac::store().SetInt(sk::Daily_2_Story_2_Times_Value, 3);
  ac::store().SetInt(sk::Daily_4_Defeat_5_Enemis_Value, 1);
  ASSERT_TRUE(press("Open_Quest_Canvas"));
  EXPECT_TRUE(shown("Quest_Canvas"));
  EXPECT_TRUE(shown("Daily_Quest_List"));
  EXPECT_FALSE(shown("Feat_Quest_List"));
  EXPECT_EQ(widget("Daily_Quest_2_Text").text, "Story 2 times");
  EXPECT_EQ(widget("Daily_Quest_2_Progress").text, "3");
  EXPECT_EQ(widget("Daily_Quest_2_Target").text, "/2");
  EXPECT_EQ(widget("Daily_Quest_4_Text").text, "Defeat 5 enemies");
  EXPECT_FLOAT_EQ(widget("Daily_Quest_4_Slider").value, 1);
  EXPECT_FLOAT_EQ(widget("Daily_Quest_4_Slider").max_value, 5);
  EXPECT_FALSE(shown("Daily_Quest_4_Claim")) << "not claimable yet";
  EXPECT_TRUE(shown("Daily_Tab_Notice"));
  EXPECT_TRUE(shown("Feat_Tab_Notice")) << "the first login day";
  EXPECT_TRUE(object("Quest_Notice")->active_self()) << "the main menu's mark";

  const int32_t gems = wallet().gems;
  ASSERT_TRUE(press("Get_Daily_Quest_2_Reward"));
  EXPECT_TRUE(shown("Reward_Canvas")) << "paid through the grant, with its popup";
  ASSERT_TRUE(press("Set_Earn_Gif"));
  EXPECT_EQ(wallet().gems, gems + 200);
  EXPECT_EQ(get(sk::TOTAL_NGOC), gems + 200);
  EXPECT_EQ(get(sk::Daily_2_STORY_2_TIMES_LEVEL), 1);
  // Nothing is left pending, so the payment and the claim have both reached the save.
  EXPECT_EQ(ac::store().pending_count(), 0u);
  EXPECT_EQ(widget("Daily_Quest_2_Claim").label, "Done");
  EXPECT_FALSE(widget("Daily_Quest_2_Claim").interactable);
  EXPECT_TRUE(shown("Daily_Quest_2_Done"));
  EXPECT_EQ(widget("Daily_Quest_2_Progress").text, "Max");
  EXPECT_EQ(widget("Daily_Quest_1_Progress").text, "1") << "quest 1 counts the claim";
  // Quest 2 was the one daily ready to claim; quest 1 at 1 and quest 4 at 1 of 5 are still short,
  // so the tab's mark goes out.
  EXPECT_FALSE(shown("Daily_Tab_Notice"));
  EXPECT_FALSE(press("Get_Daily_Quest_2_Reward")) << "claimed once";

  // The feat tab: its list, its button chosen; the login day claimed.
  ASSERT_TRUE(press("On_Feat_Choose_Button"));
  EXPECT_TRUE(shown("Feat_Quest_List"));
  EXPECT_FALSE(shown("Daily_Quest_List"));
  // The chosen tab's button is disabled, while the other stays open as the way back.
  EXPECT_FALSE(widget("Feat_Tab_Button").interactable);
  EXPECT_TRUE(widget("Daily_Tab_Button").interactable);
  EXPECT_EQ(widget("Feat_Tab_Image").color, (ac::Color{1, 1, 1, 1}));
  EXPECT_EQ(widget("Daily_Tab_Image").color, (ac::Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_EQ(widget("Feat_Quest_1_Text").text, "Log in game for 1 days");
  const int32_t balls = wallet().balls;
  ASSERT_TRUE(press("Get_Feat_Quest_1_Reward"));
  ASSERT_TRUE(press("Set_Earn_Gif"));
  EXPECT_EQ(wallet().balls, balls + 100);
  // A feat moves on to its next target in the same row, where the claimed daily ended in "Max".
  // One login day is short of the new 3, so the claim button hides; with neither tab holding a
  // claim, the main menu's mark goes too.
  EXPECT_EQ(get(sk::FeatQuest_1_TOTAL_LOGIN_GAME_LEVEL), 1);
  EXPECT_EQ(widget("Feat_Quest_1_Text").text, "Log in game for 3 days");
  EXPECT_FALSE(shown("Feat_Quest_1_Claim"));
  EXPECT_FALSE(object("Quest_Notice")->active_self());
}

// A menu left for another screen and started again on the next day finds its dailies cleared.
TEST_F(MenuPanels, TheNextDaysMenuStartShowsTheDailiesAgain) {
  ac::store().SetInt(sk::Daily_2_Story_2_Times_Value, 2);
  ASSERT_TRUE(press("Open_Quest_Canvas"));
  ASSERT_TRUE(press("Get_Daily_Quest_2_Reward"));
  // Only 14 hours and 1 minute pass, from 10:00 to 00:01, so it is the change of date that resets
  // the dailies, not a full day gone by.
  static_cast<ac::TestClock&>(ac::clock()).set_now(ac::DateTime(2027, 1, 6, 0, 1, 0));
  start_menu();
  EXPECT_EQ(widget("Daily_Quest_2_Claim").label, "Claim");
  EXPECT_EQ(widget("Daily_Quest_2_Progress").text, "0");
  // Quest 1 had counted yesterday's claim, so it too must fall back to 0.
  EXPECT_EQ(widget("Daily_Quest_1_Progress").text, "0");
}

// The daily reset refreshes the quest panel at once: the cleared dailies and the new login day
// are what it shows, without waiting for the panel to be opened again.
TEST_F(MenuPanels, TheDailyResetRefreshesTheQuestPanel) {
  ac::store().SetInt(sk::Daily_2_Story_2_Times_Value, 2);
  // The refresh is called directly and the panel stays closed: its widgets are filled while
  // hidden.
  quests->Check_All_Quest();
  ASSERT_EQ(widget("Daily_Quest_2_Progress").text, "2");
  static_cast<ac::TestClock&>(ac::clock()).set_now(ac::DateTime(2027, 1, 6, 8, 0, 0));
  auto* timers = menu->get<economy::Time_Controller>();
  ASSERT_NE(timers, nullptr);
  timers->Check_Login_Game_Per_Day();
  EXPECT_EQ(widget("Daily_Quest_2_Progress").text, "0");
  // The login feat carries over the reset that clears the dailies: 1 on the first day, 2 now.
  EXPECT_EQ(widget("Feat_Quest_1_Progress").text, "2");
}

TEST_F(MenuPanels, TheMarketShowsNineGoodsAndSellsEachOnce) {
  ASSERT_TRUE(press("Open_Maket_Canvas"));
  EXPECT_TRUE(shown("maket_Canvas"));
  // The loop below compares widgets with these arrays, so it must not run before the goods are
  // drawn.
  ASSERT_TRUE(maket->shown.drawn);
  for (int k = 1; k <= 9; ++k) {
    // Widgets are numbered from 1 and the arrays from 0: slot 9 reads index 8.
    const std::string n = "Maket_Slot_" + std::to_string(k);
    EXPECT_TRUE(shown(n)) << k;
    EXPECT_EQ(widget(n + "_Amount").text, "+" + std::to_string(maket->value_Mathang_Store[size_t(k - 1)]));
    EXPECT_EQ(widget(n + "_Price").text, "+" + std::to_string(maket->need_Game_Mathang_Store[size_t(k - 1)]));
    EXPECT_TRUE(shown(n + "_Buy")) << k;
    EXPECT_EQ(shown(n + "_Sale"), !maket->shown.slots[size_t(k - 1)].label.empty()) << k;
  }
  // 100 gems buy nothing here: every good costs more.
  EXPECT_FALSE(widget("Maket_Slot_1_Buy").interactable);
  EXPECT_FALSE(press("Buy_Maket"));
  wallet().gems = 20000;
  // Setting the wallet by hand redraws no widget, so the buttons are checked again before slot 1
  // can be bought.
  maket->Check_Button_Maket();
  const int32_t price = maket->need_Game_Mathang_Store[0];
  ASSERT_TRUE(widget("Maket_Slot_1_Buy").interactable);
  ASSERT_TRUE(ac::find_button(*e, "Buy_Maket")->press());
  ASSERT_TRUE(press("Set_Earn_Gif"));
  EXPECT_EQ(wallet().gems, 20000 - price);
  // The save held 100 gems until now; the purchase writes the live wallet's new total, not a
  // difference.
  EXPECT_EQ(get(sk::TOTAL_NGOC), 20000 - price);
  EXPECT_EQ(get(sk::market_bought_key(1)), 1);
  EXPECT_FALSE(shown("Maket_Slot_1_Buy"));
  EXPECT_TRUE(shown("Maket_Slot_1_Sold"));
  // The goods stay for the day: a new start of the menu shows the same, slot 1 sold.
  const economy::MarketState before = maket->shown;
  // The market state was copied into before because this call replaces the engine, and maket with
  // it.
  start_menu();
  ASSERT_TRUE(press("Open_Maket_Canvas"));
  for (size_t i = 0; i < 9; ++i) EXPECT_EQ(maket->shown.slots[i].kind, before.slots[i].kind);
  EXPECT_FALSE(shown("Maket_Slot_1_Buy"));
}

TEST_F(MenuPanels, FiveRedrawsThenFiveOfFiveAndMax) {
  wallet().gems = 2000;
  ASSERT_TRUE(press("Open_Maket_Canvas"));
  for (int n = 1; n <= 5; ++n) {
    // The price rises by 100 a redraw: 100 + 200 + 300 + 400 + 500 = 1500, which leaves 500 of the
    // 2000 gems.
    EXPECT_EQ(widget("Maket_Reset_Price").text, std::to_string(100 * n));
    EXPECT_EQ(widget("Maket_Reset_Price").color, (ac::Color{1, 1, 1, 1})) << "the gems reach it";
    ASSERT_TRUE(press("Reset_Maket")) << n;
    EXPECT_EQ(widget("Maket_Reset_Counter").text, std::to_string(n) + "/5");
  }
  EXPECT_EQ(wallet().gems, 2000 - 1500);
  EXPECT_EQ(widget("Maket_Reset_Price").text, "Max");
  EXPECT_EQ(widget("Maket_Reset_Counter").text, "5/5");
  const ac::Color red{1, 0, 0, 1};
  EXPECT_EQ(widget("Maket_Reset_Price").color, red);
  EXPECT_EQ(widget("Maket_Reset_Counter").color, red);
  EXPECT_FALSE(widget("Maket_Reset_Button").interactable);
  EXPECT_FALSE(press("Reset_Maket"));
  // The refused sixth press took nothing.
  EXPECT_EQ(wallet().gems, 500);
}

}  // namespace
