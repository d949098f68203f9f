// The menu's fusion, wish and summon panels as a player meets them: opened from the main
// screen, pressed where their buttons show, read back from what they draw, and the save they
// leave behind.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/save_keys.h"
#include "economy/menu_hub.h"
#include "menu/fusion_panel.h"
#include "menu/summon_controller.h"
#include "menu_window.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/store.h"
#include "sim_process.h"
#include "window_report.h"

using namespace save_keys;
using menu_window::Menu;

namespace {

// The two price colours these tests look for: white where the panel lets the purchase go ahead,
// red where it does not.
const ac::Color kWhite{1, 1, 1, 1}, kRed{1, 0, 0, 1};

// Reads the installed store directly, so a check on it covers what a press wrote to the save,
// apart from what the panel draws. The two can disagree when a panel forgets to redraw.
int saved(const std::string& key) { return ac::store().GetInt(key); }
// Hero indices in these tests count from zero while the save's hero keys count from one, so index
// 7 reads the key of hero 8. Passing a key number here would land on the next hero.
std::string fragments_key(int hero_index) { return nv_key(hero_index + 1, TOTAL_MANH_HERO); }

// The menu cues played since the history was last cleared.
std::vector<std::string> clips(Menu& m) {
  std::vector<std::string> out;
  for (const ac::PlayRequest& r : m.engine.audio().history()) out.push_back(r.clip);
  return out;
}

// Names the animator state a stage is in. The fallback text is static because the function returns
// a reference, which must stay valid after the call; a stage without an animator then fails the
// comparison with a readable message instead of a null dereference.
const std::string& stage_state(const Menu& m, const std::string& stage) {
  const ac::Animator* an = m.widget(stage).object().get<ac::Animator>();
  static const std::string none = "(no animator)";
  return an ? an->current_state() : none;
}

// ---- wish ----

TEST(WishPanel, AFreshSaveShowsFiftyBallsAndOneWishGivesTwentyAttack) {
  // 120 balls are chosen to cover exactly two wishes at 50 (120, 70, 20), so the same menu also
  // reaches the state where a third cannot be paid.
  Menu m([](ac::Store& s) { s.SetInt(TOTAL_BIRONG, 120); });
  ASSERT_TRUE(m.press("Open_Wish"));
  ASSERT_TRUE(m.shown("Wish_Canvas"));
  EXPECT_EQ(m.text("Wish_Need_Ball_Text"), "50");
  EXPECT_EQ(m.widget("Wish_Need_Ball_Text").color, kWhite);
  EXPECT_EQ(m.text("Wish_Main_Level_Text"), "WISH Lv.0");
  EXPECT_EQ(m.text("Wish_Main_Level_Text_2"), "Lv.0");
  for (int k = 0; k < 7; ++k) {
    EXPECT_EQ(m.text("Wish_Ball_Level_" + std::to_string(k)), "Lv.0");
    // The selection marks the ball that the next wish will raise, so with no wishes made it stands
    // on ball 0.
    EXPECT_EQ(m.shown("Wish_Ball_Select_" + std::to_string(k)), k == 0) << k;
    EXPECT_FALSE(m.shown("Wish_Ball_Lightning_" + std::to_string(k))) << k;
  }
  EXPECT_EQ(m.text("Wish_Ability_Text_3"), "0%");
  EXPECT_TRUE(m.shown("Wish_Button_Notice"));

  // Opening the panel plays a cue of its own; clearing the history here leaves just the sound of
  // the wish to compare.
  m.engine.audio().clear_history();
  ASSERT_TRUE(m.press("Upgrades_Wish_Level"));
  EXPECT_EQ(clips(m), (std::vector<std::string>{"menu_3"})) << "a wish bought";
  EXPECT_EQ(saved(Total_Wish_Level), 1);
  EXPECT_EQ(saved(TOTAL_BIRONG), 70);
  EXPECT_EQ(m.text("Wish_Ability_Text_0"), "20") << "w0 after the first wish";
  // Abilities 0 to 2 are drawn as plain numbers and 3 to 5 as percentages, so an ability still at
  // zero reads "0" or "0%" depending on its index.
  for (int i = 1; i < 6; ++i) EXPECT_EQ(m.text("Wish_Ability_Text_" + std::to_string(i)), i >= 3 ? "0%" : "0");
  EXPECT_EQ(m.text("Wish_Ball_Level_0"), "Lv.1");
  EXPECT_TRUE(m.shown("Wish_Ball_Lightning_0")) << "ball 0 is raised in this round";
  EXPECT_EQ(m.widget("Wish_Ball_0").color, kWhite);
  EXPECT_TRUE(m.shown("Wish_Ball_Select_1")) << "the next wish raises ball 1";
  EXPECT_FALSE(m.shown("Wish_Ball_Select_0"));
  EXPECT_EQ(m.text("Wish_Need_Ball_Text"), "50");
  EXPECT_EQ(stage_state(m, "Wish_Ball_Effect_0"), "Active") << "ball 0's level-up plays";
  EXPECT_EQ(m.text("Resource_Text_2"), "70") << "the ball total is redrawn";

  // 70 balls pay one more wish at 50; then 20 do not reach the price: the button goes grey.
  ASSERT_TRUE(m.press("Upgrades_Wish_Level"));
  // A refused press must change nothing: the saved level stays at 2, while the price, the button
  // image and the notice all turn to their unaffordable look.
  EXPECT_FALSE(m.press("Upgrades_Wish_Level")) << "20 balls do not buy a wish of 50";
  EXPECT_EQ(saved(Total_Wish_Level), 2);
  EXPECT_EQ(m.widget("Wish_Need_Ball_Text").color, kRed);
  EXPECT_EQ(m.widget("Wish_Button_Image").color, (ac::Color{0.4f, 0.4f, 0.4f, 1}));
  EXPECT_FALSE(m.shown("Wish_Button_Notice"));
}

// Wishes go round the seven balls one at a time, and a main level is one full round. Seven wishes
// give every ball level 1 and main level 1; 280 wishes are 40 rounds, the top. The prices here fit
// 50 plus 15 for each finished round: 65 after one round and 635 after 39.
TEST(WishPanel, SevenWishesMakeTheFirstMainLevelAndTheLastShowsMax) {
  Menu seven([](ac::Store& s) { s.SetInt(Total_Wish_Level, 7); });
  ASSERT_TRUE(seven.press("Open_Wish"));
  EXPECT_EQ(seven.text("Wish_Main_Level_Text"), "WISH Lv.1");
  EXPECT_EQ(seven.text("Wish_Ability_Text_0"), "31");
  EXPECT_EQ(seven.text("Wish_Ability_Text_1"), "1560");
  EXPECT_EQ(seven.text("Wish_Ability_Text_3"), "0.5%");
  EXPECT_EQ(seven.text("Wish_Ability_Text_4"), "5%");
  EXPECT_EQ(seven.text("Wish_Need_Ball_Text"), "65");
  // Lightning marks the balls already raised in the current round, so finishing a round puts all
  // seven out again.
  for (int k = 0; k < 7; ++k) EXPECT_FALSE(seven.shown("Wish_Ball_Lightning_" + std::to_string(k))) << "a new round";

  // 279 wishes are 39 full rounds and six more, so one wish on the last ball is left. The balls
  // held equal its price of 635, which also checks that an exact balance is enough and ends at 0.
  Menu last([](ac::Store& s) {
    s.SetInt(Total_Wish_Level, 279);
    s.SetInt(TOTAL_BIRONG, 635);
  });
  ASSERT_TRUE(last.press("Open_Wish"));
  EXPECT_EQ(last.text("Wish_Need_Ball_Text"), "635");
  ASSERT_TRUE(last.press("Upgrades_Wish_Level"));
  EXPECT_EQ(saved(Total_Wish_Level), 280);
  EXPECT_EQ(saved(TOTAL_BIRONG), 0);
  EXPECT_EQ(last.text("Wish_Need_Ball_Text"), "Max");
  EXPECT_EQ(last.widget("Wish_Need_Ball_Text").color, kRed);
  EXPECT_FALSE(last.widget("Wish_Button").interactable);
  // The last round has no round after it, so its lightning stays lit on all seven balls, unlike
  // after the seventh wish.
  for (int k = 0; k < 7; ++k) {
    EXPECT_TRUE(last.shown("Wish_Ball_Lightning_" + std::to_string(k))) << k;
    EXPECT_EQ(last.text("Wish_Ball_Level_" + std::to_string(k)), "Lv.40");
  }
}

// ---- summon ----

TEST(SummonPanel, ATenSummonWithTenTicketsDrawsTenResultsAndSavesTheirFragments) {
  // Exactly ten tickets: enough for one ten-summon and none after it, so the redrawn price must
  // switch away from tickets.
  Menu m([](ac::Store& s) { s.SetInt(TOTAL_TRIEUHOI, 10); });
  // The counts are taken once the menu is up, so whatever the save holds by then is the baseline
  // and only the summon's own gains are measured.
  std::array<int, kHeroCount> before{};
  for (int i = 0; i < kHeroCount; ++i) before[size_t(i)] = saved(fragments_key(i));
  const int gems = saved(TOTAL_NGOC);
  ASSERT_TRUE(m.press("Open_Summon"));
  EXPECT_EQ(m.text("Summon_Cost_Text_10"), "10");
  EXPECT_EQ(m.widget("Summon_Cost_Icon_10").sprite, "icon/ticket");
  EXPECT_EQ(m.text("Summon_Cost_Text_1"), "1");

  ASSERT_TRUE(m.press("Active_10_Summon"));
  // The draws are read from the controller rather than expected in advance, so the test holds
  // whichever heroes come up and checks that cards and save agree with those draws.
  const menu::Summon_Controller* sc = m.engine.find_with_tag("Menu_Controller")->get<menu::Summon_Controller>();
  ASSERT_NE(sc, nullptr);
  ASSERT_EQ(sc->results().size(), 10u);
  EXPECT_EQ(saved(TOTAL_TRIEUHOI), 0);
  EXPECT_EQ(saved(TOTAL_NGOC), gems) << "paid in tickets";
  std::array<int, kHeroCount> gained{};
  for (size_t i = 0; i < 10; ++i) {
    const menu::SummonDraw& d = sc->results()[i];
    // One hero can come up on several cards, so the fragments are added up per hero. Two cards of
    // 5 and 3 for the same hero must raise its saved count by 8.
    gained[size_t(d.hero)] += d.fragments;
    const std::string k = std::to_string(i);
    EXPECT_TRUE(m.shown("Summon_Stage_Card_" + k)) << i;
    EXPECT_EQ(m.text("Summon_Result_Text_" + k), "x" + std::to_string(d.fragments));
    // The draw holds a zero-based hero index, while the icon names count from one.
    EXPECT_EQ(m.widget("Summon_Result_Image_" + k).sprite, "icon/fragment/" + std::to_string(d.hero + 1));
  }
  // Goes over all heroes, not just those drawn, so fragments credited to a hero that was not drawn
  // also fail the test.
  for (int i = 0; i < kHeroCount; ++i)
    EXPECT_EQ(saved(fragments_key(i)), before[size_t(i)] + gained[size_t(i)]) << "hero " << i;
  EXPECT_FALSE(m.shown("Summon_Result_One"));
  EXPECT_EQ(stage_state(m, "Summon_Stage"), "Summon_10_Active");
  EXPECT_EQ(m.text("Resource_Text_3"), "0") << "the ticket slot is redrawn";
  // No ticket left: the ten-summon now asks for gems it cannot pay.
  EXPECT_FALSE(m.widget("Summon_Button_10").interactable);
  EXPECT_EQ(m.widget("Summon_Cost_Text_10").color, kRed);

  // Closing the results hides the cards at once, which is checked before any frame runs; the
  // stage's return to idle is read one frame later.
  ASSERT_TRUE(m.press("End_Summon"));
  EXPECT_FALSE(m.shown("Summon_Result_Ten"));
  m.engine.step();
  EXPECT_EQ(stage_state(m, "Summon_Stage"), "Summon_Idle");
}

TEST(SummonPanel, PricesInTicketsThenGemsAndLeavingPutsTheResultsAway) {
  struct Case {
    int tickets, gems;
    bool one_enabled;
    const char* one_icon;
    const char* one_text;
    bool ten_enabled;
    const char* ten_icon;
    const char* ten_text;
  };
  // Each button is priced on its own. It asks for tickets if there are enough, otherwise for gems
  // if those suffice, and otherwise shows the ticket price, shut. The currencies are never mixed:
  // 9 tickets and 5000 gems pay a single summon with 1 ticket, but a ten-summon costs the full
  // 1800 gems. The first two rows stand on either side of the 200-gem price.
  const Case cases[] = {
      {0, 199, false, "icon/ticket", "1", false, "icon/ticket", "10"},
      {0, 200, true, "icon/gem", "200", false, "icon/ticket", "10"},
      {9, 5000, true, "icon/ticket", "1", true, "icon/gem", "1800"},
      {10, 5000, true, "icon/ticket", "1", true, "icon/ticket", "10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.tickets) + " tickets, " + std::to_string(c.gems) + " gems");
    Menu m([&](ac::Store& s) {
      s.SetInt(TOTAL_TRIEUHOI, c.tickets);
      s.SetInt(TOTAL_NGOC, c.gems);
    });
    ASSERT_TRUE(m.press("Open_Summon"));
    EXPECT_EQ(m.widget("Summon_Button_1").interactable, c.one_enabled);
    EXPECT_EQ(m.widget("Summon_Cost_Icon_1").sprite, c.one_icon);
    EXPECT_EQ(m.text("Summon_Cost_Text_1"), c.one_text);
    EXPECT_EQ(m.widget("Summon_Cost_Text_1").color, c.one_enabled ? kWhite : kRed);
    EXPECT_EQ(m.widget("Summon_Button_Image_1").color, c.one_enabled ? kWhite : (ac::Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(m.widget("Summon_Button_10").interactable, c.ten_enabled);
    EXPECT_EQ(m.widget("Summon_Cost_Icon_10").sprite, c.ten_icon);
    EXPECT_EQ(m.text("Summon_Cost_Text_10"), c.ten_text);
  }

  // A one-summon shows its one card; leaving the panel puts it away for the next visit.
  Menu m([](ac::Store& s) { s.SetInt(TOTAL_TRIEUHOI, 1); });
  ASSERT_TRUE(m.press("Open_Summon"));
  ASSERT_TRUE(m.press("Active_1_Summon"));
  EXPECT_TRUE(m.shown("Summon_Result_One"));
  EXPECT_FALSE(m.shown("Summon_Result_Ten"));
  // Leaves by the back control without pressing the results' own close button, so the results must
  // be put away by the panel itself; otherwise the next visit would open on the old card and its
  // OK button.
  ASSERT_TRUE(m.press("End_All_Canvas"));
  m.engine.step();
  ASSERT_TRUE(m.press("Open_Summon"));
  EXPECT_FALSE(m.shown("Summon_Result_One")) << "old results on a new visit";
  EXPECT_FALSE(m.shown("Summon_Button_OK"));
}

// ---- fusion ----

// Everything a fusion asks for, held; the levels of Gonan and Trun (TruHan's base heroes) and
// of Gomu and Veta (Veto's and Gota's) as given.
std::function<void(ac::Store&)> fusion_save(int gonan, int trun, int gomu = 1, int veta = 1) {
  // Captures by value, because the returned function runs after this call has ended and its
  // parameters are gone.
  return [=](ac::Store& s) {
    s.SetInt(TOTAL_BIRONG, 8000);
    // These are zero-based hero indices, turned into keys by fragments_key, whereas the level keys
    // below are written with the heroes' one-based numbers. Index 2 here and key 3 there are the
    // same hero.
    for (int hero : {0, 1, 2, 3}) s.SetInt(fragments_key(hero), 400);
    for (int hero : {7, 8, 9}) s.SetInt(fragments_key(hero), 200);
    s.SetInt(nv_key(3, CHARACTER_LEVEL), gonan);
    s.SetInt(nv_key(4, CHARACTER_LEVEL), trun);
    s.SetInt(nv_key(1, CHARACTER_LEVEL), gomu);
    s.SetInt(nv_key(2, CHARACTER_LEVEL), veta);
  };
}

// Both base heroes must be at level 25. Balls and fragments are all there, so the single missing
// level of the second hero is the only thing that can shut the button.
TEST(FusionPanel, ALevelShortOfTwentyFiveKeepsTheFusionShut) {
  Menu m(fusion_save(25, 24));
  ASSERT_TRUE(m.press("Open_Fusion_Heroes"));
  ASSERT_TRUE(m.shown("Fusion_Stage_0"));
  EXPECT_FALSE(m.shown("Fusion_Stage_1"));
  EXPECT_EQ(m.text("Fusion_Level_Text_0"), "25/25");
  EXPECT_EQ(m.text("Fusion_Level_Text_1"), "24/25");
  EXPECT_FALSE(m.widget("Fusion_Button").interactable);
  EXPECT_FALSE(m.shown("Fusion_Button_Notice"));
  // The save holds the full 8000 balls and the price is still red: its colour follows whether the
  // whole fusion can go ahead, not the ball balance alone. The fragment requirements below are
  // each coloured by their own count.
  EXPECT_EQ(m.widget("Fusion_Need_Ball_Text").color, kRed) << "the fusion is not possible";
  EXPECT_EQ(m.text("Fusion_Need_Ball_Text"), "8000");
  // Every fragment is there: each requirement is white against what is held.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(m.widget("Fusion_ManhHero_Need_" + std::to_string(i)).color, kWhite) << i;
  // The middle requirement is the made hero's own fragments, 200 of them; the ones on either side
  // are the base heroes', 400 each.
  EXPECT_EQ(m.text("Fusion_ManhHero_Need_1"), "/200");
  EXPECT_EQ(m.text("Fusion_ManhHero_Held_0"), "400");
  EXPECT_EQ(m.widget("Fusion_ManhHero_Icon_0").sprite, "icon/fragment/3");
  EXPECT_FALSE(m.press("Active_Fusion"));
  EXPECT_EQ(saved(nv_key(8, SHAIYAN_LEVEL)), 0);
  // The tabs: the chosen one stands out, the others wait dimmed.
  EXPECT_TRUE(m.shown("Fusion_Tab_Selected_0"));
  EXPECT_FALSE(m.widget("Fusion_Tab_0").interactable);
  EXPECT_EQ(m.widget("Fusion_Tab_Icon_1").color, (ac::Color{0.5f, 0.5f, 0.5f, 1}));
  // The chosen tab also stands further to the right than the waiting ones.
  EXPECT_GT(m.widget("Fusion_Tab_0").position.x, m.widget("Fusion_Tab_1").position.x);
}

TEST(FusionPanel, FusingVetoSpendsAllOfItPlaysThreePointTwoSecondsAndEndsFused) {
  Menu m(fusion_save(1, 1, 25, 25));
  ASSERT_TRUE(m.press("Open_Fusion_Heroes"));
  m.engine.audio().clear_history();
  // The argument is the tab: 0 is TruHan, 1 Veto and 2 Gota. Tab 0 is the one open on arrival, so
  // choosing 1 is a real change and plays its cue.
  ASSERT_TRUE(m.press("choose_Fusion", 1));
  EXPECT_EQ(clips(m), (std::vector<std::string>{"menu_1"})) << "a tab changed";
  ASSERT_TRUE(m.shown("Fusion_Stage_1"));
  ASSERT_TRUE(m.widget("Fusion_Button").interactable);
  EXPECT_EQ(m.widget("Fusion_Need_Ball_Text").color, kWhite);
  EXPECT_EQ(stage_state(m, "Fusion_Stage_1"), "Fusion_Idle");

  // Everything is paid and the hero saved during the press itself, before the animation has run a
  // single frame, so the checks on the save come ahead of any waiting.
  ASSERT_TRUE(m.press("Active_Fusion"));
  EXPECT_EQ(saved(TOTAL_BIRONG), 0);
  // In the order of the requirement slots: base hero Gomu, Veto itself, base hero Veta. The save
  // held exactly 400, 200 and 400, so each count falls to 0.
  for (int hero : {0, 8, 1}) EXPECT_EQ(saved(fragments_key(hero)), 0) << hero;
  EXPECT_EQ(saved(nv_key(9, SHAIYAN_LEVEL)), 1);
  EXPECT_EQ(m.text("Fusion_ManhHero_Held_1"), "0");
  EXPECT_EQ(m.text("Resource_Text_2"), "0");
  EXPECT_FALSE(m.shown("Fusion_Main")) << "the fusion plays alone";
  EXPECT_TRUE(m.shown("Fusion_Stage_1"));
  EXPECT_EQ(stage_state(m, "Fusion_Stage_1"), "Fusion_Active");
  EXPECT_FLOAT_EQ(menu::Fusion_Panel::fusion_seconds(), 3.2f);

  // The two waits stand on either side of the 3.2 seconds: 3.0 is still inside the fusion and 3.3
  // is past its end.
  m.seconds(3.0f);
  EXPECT_FALSE(m.shown("Fusion_Main")) << "still fusing at 3 s";
  m.seconds(0.3f);
  EXPECT_TRUE(m.shown("Fusion_Main"));
  // State 0 is the fused state; the other four must be hidden, so that no leftover requirement or
  // button text shows beside it.
  EXPECT_TRUE(m.shown("Fusion_State_0"));
  for (int i = 1; i < 5; ++i) EXPECT_FALSE(m.shown("Fusion_State_" + std::to_string(i))) << i;
  EXPECT_EQ(stage_state(m, "Fusion_Stage_1"), "Fusion_End");

  // Gota shares Veto's base heroes: its fusion now asks for another 400 of each.
  ASSERT_TRUE(m.press("choose_Fusion", 2));
  EXPECT_EQ(m.text("Fusion_ManhHero_Held_0"), "0");
  EXPECT_EQ(m.widget("Fusion_ManhHero_Need_0").color, kRed);
  EXPECT_FALSE(m.widget("Fusion_Button").interactable);
}

// Leaving after 1 second cuts the fusion off, and the 3 seconds on the main menu carry the total
// past 3.2. The reopened panel must therefore show the fused state from the save, without
// depending on the animation having finished on screen.
TEST(FusionPanel, LeavingWhileItPlaysKeepsTheFusionAndOpensFusedLater) {
  Menu m(fusion_save(25, 25));
  ASSERT_TRUE(m.press("Open_Fusion_Heroes"));
  ASSERT_TRUE(m.press("Active_Fusion"));
  EXPECT_EQ(saved(nv_key(8, SHAIYAN_LEVEL)), 1) << "saved as the fusion starts";
  m.seconds(1);
  ASSERT_TRUE(m.press("End_All_Canvas"));
  m.seconds(3);
  ASSERT_TRUE(m.press("Open_Fusion_Heroes"));
  m.engine.step();
  EXPECT_TRUE(m.shown("Fusion_Main"));
  EXPECT_TRUE(m.shown("Fusion_State_0"));
  EXPECT_FALSE(m.shown("Fusion_Button"));
  EXPECT_EQ(stage_state(m, "Fusion_Stage_0"), "Fusion_End");
  EXPECT_EQ(saved(TOTAL_BIRONG), 0) << "paid once";
}

// Only the made hero's own level is set, with no base levels, fragments or balls given, so the end
// pose has to come from that one value.
TEST(FusionPanel, AHeroFusedAlreadyOpensInItsEndPose) {
  Menu m([](ac::Store& s) { s.SetInt(nv_key(8, SHAIYAN_LEVEL), 1); });
  ASSERT_TRUE(m.press("Open_Fusion_Heroes"));
  m.engine.step();
  EXPECT_EQ(stage_state(m, "Fusion_Stage_0"), "Fusion_End");
  EXPECT_TRUE(m.shown("Fusion_State_0"));
  for (int i = 1; i < 5; ++i) EXPECT_FALSE(m.shown("Fusion_State_" + std::to_string(i))) << i;
  EXPECT_EQ(m.text("Fusion_Done_Name"), "TruHan");
  // The portrait path ends in the hero's number and its form: form 1 once made, form 0 for the
  // locked picture, as with hero 9 below.
  EXPECT_EQ(m.widget("Fusion_Stage_0_Fused").sprite, "portrait/hero/8/1") << "the made hero's own picture";
  // The locked one shows its dark picture until it is made.
  ASSERT_TRUE(m.press("choose_Fusion", 1));
  m.engine.step();
  EXPECT_EQ(stage_state(m, "Fusion_Stage_1"), "Fusion_Idle");
  EXPECT_EQ(m.widget("Fusion_Stage_1_Fused").sprite, "portrait/hero/9/0");
}

// ---- the tool and the window ----

// The window program, run headless on a save, shows on its wish and summon panels what
// aura-clash-sim inspect wish and inspect summon print for that save.
TEST(MenuPanelsAndTheTool, InspectWishAndSummonAgreeWithTheWindow) {
  struct Save {
    int wish, balls, tickets, gems;
  };
  // The rows sit on the edges of the rules: no wish yet, one wish, one short of the second round
  // (13), a last wish one ball short of its price (634 of 635), and the maximum with balls left
  // over. Tickets and gems likewise cover 9 and 10 tickets, exactly 200 and 1800 gems, and 199.
  const Save saves[] = {{0, 0, 1, 100}, {1, 60, 0, 200}, {13, 5000, 9, 1800}, {279, 634, 10, 0}, {280, 9000, 0, 199}};
  for (const Save& v : saves) {
    SCOPED_TRACE("wish " + std::to_string(v.wish) + ", " + std::to_string(v.balls) + " balls, " +
                 std::to_string(v.tickets) + " tickets, " + std::to_string(v.gems) + " gems");
    // Both programs work on this one save directory, new for each row so that no row inherits
    // another's values.
    sim_process::TempDir save{"aura-panels-save"};
    sim_process::TempDir scratch{"aura-panels-sim"};
    // Takes its arguments by value because it appends the save directory to them. A failing exit
    // code is recorded with the tool's error text but does not stop the test; the output is
    // returned either way.
    auto sim = [&](std::vector<std::string> args) {
      args.push_back("--save-dir");
      args.push_back(save.path.string());
      sim_process::Result r = sim_process::run(args, scratch.path);
      EXPECT_EQ(r.code, 0) << r.err;
      return r.out;
    };
    sim({"store", "init"});
    const std::pair<const char*, int> keys[] = {
        {"Total_Wish_Level", v.wish}, {"TOTAL_BIRONG", v.balls}, {"TOTAL_TRIEUHOI", v.tickets}, {"TOTAL_NGOC", v.gems}};
    for (auto [key, value] : keys) sim({"store", "set", key, std::to_string(value)});

    const nlohmann::json shown = window_report::run(save.path, scratch.path, "--press Open_Wish@30", 40)["texts"];
    const nlohmann::json wish = nlohmann::json::parse(sim({"inspect", "wish"}));
    EXPECT_EQ(shown["Wish_Main_Level_Text"], "WISH Lv." + std::to_string(wish["main_level"].get<int>()));
    for (int k = 0; k < 7; ++k)
      EXPECT_EQ(shown["Wish_Ball_Level_" + std::to_string(k)], "Lv." + std::to_string(wish["balls"][k].get<int>()));
    const auto& b = wish["bonuses"];
    for (int i : {0, 1, 2}) EXPECT_EQ(shown["Wish_Ability_Text_" + std::to_string(i)], std::to_string(b[i].get<int>()));
    // Ability 3 is left out of both loops: the panel can show it with a fraction, such as 0.5%
    // after seven wishes, which the whole-number conversion used here could not match.
    for (int i : {4, 5})
      EXPECT_EQ(shown["Wish_Ability_Text_" + std::to_string(i)], std::to_string(b[i].get<int>()) + "%");
    // The price can come as text instead of a number, so it is compared as it stands in that case;
    // at 280 wishes the panel shows "Max".
    const std::string price =
        wish["price"].is_string() ? wish["price"].get<std::string>() : std::to_string(wish["price"].get<int>());
    EXPECT_EQ(shown["Wish_Need_Ball_Text"], price);

    const nlohmann::json report = window_report::run(save.path, scratch.path, "--press Open_Summon@30", 40);
    const nlohmann::json summon = nlohmann::json::parse(sim({"inspect", "summon"}));
    for (const char* kind : {"one", "ten"}) {
      const std::string n = std::string(kind) == "one" ? "1" : "10";
      const nlohmann::json& s = summon[kind];
      // The enabled flag is compared for every row, but the price only where the button is open.
      EXPECT_EQ(report["buttons"]["Summon_Button_" + n], s["enabled"]) << kind;
      // The price shown is the one inspect names, of the currency it names (a ticket price is
      // 1 or 10, a gem price 200 or 1800).
      if (s["enabled"].get<bool>()) {
        EXPECT_EQ(report["texts"]["Summon_Cost_Text_" + n], std::to_string(s["price"].get<int>())) << kind;
      }
    }
  }
}

}  // namespace
