// The hero screen on the menu, pressed as a player presses it: what it shows for a save, the
// upgrade, the awaken button's four states, the awakening show (input held, the new form in its
// middle, the idle back at its end, the save made before it), and the model placed by the model
// state with its aura beside it.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/save_game.h"
#include "core/save_keys.h"
#include "economy/menu_hub.h"
#include "game/boot.h"
#include "menu/hero_panel.h"
#include "menu/hero_screen.h"
#include "menu/shaiya_ui_effect.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/locale.h"
#include "platform/render.h"
#include "platform/store.h"
#include "platform/widgets.h"

namespace {

using ac::Widget;
using namespace save_keys;

class HeroScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    ac::set_number_format(ac::NumberFormat{});
    ac::install_store(ac::Store::in_memory());
    game::boot();
    Save_Game::First_Save_Game();
  }
  ac::Store& st() { return ac::store(); }
  void open() {
    e.load_screen("Menu_Game");
    e.run_frames(3);
    ASSERT_TRUE(ac::press_button(e, "Open_Heroes_Upgrades_Awaken"));
    e.run_frames(2);
  }
  // The widget of that name, shown or not.
  Widget& w(const std::string& name) {
    for (ac::GameObject* o : e.objects())
      if (o->name == name && o->get<Widget>()) return *o->get<Widget>();
    throw std::runtime_error("no widget " + name);
  }
  const std::string& text(const std::string& name) { return w(name).text; }
  bool shown(const std::string& name) { return w(name).visible(); }
  // Presses the hero button k as a finger would: refused when it is not there to press.
  bool hero_button(int k) { return w("Hero_Button_" + std::to_string(k)).press(); }
  menu::Hero_Screen& screen() { return *e.find_with_tag("Menu_Controller")->get<menu::Hero_Screen>(); }
  ac::GameObject* model() { return e.find("Menu_Model"); }
  Shaiya_Ui_Effect_Controller& aura() { return *e.find("Shaiya_Ui_Effect")->get<Shaiya_Ui_Effect_Controller>(); }
  std::string model_state() { return model()->get<ac::Animator>()->current_state(); }
  // The awakening stars under the name: how many are lit, how many are shown.
  std::pair<int, int> lit_stars() {
    int lit = 0, forms = 0;
    for (int i = 1; i <= 7; ++i) {
      if (!shown("Awaken_Star_" + std::to_string(i))) continue;
      ++forms;
      lit += w("Awaken_Star_" + std::to_string(i)).sprite == "ui/star" ? 1 : 0;
    }
    return {lit, forms};
  }

  ac::Engine e{3};
};

bool is(const ac::Color& c, const ac::Color& want) {
  return c.r == want.r && c.g == want.g && c.b == want.b && c.a == want.a;
}
constexpr ac::Color kWhite{1, 1, 1, 1}, kRed{1, 0, 0, 1};

TEST_F(HeroScreen, AFreshSaveShowsTheFightHeroAsTheRulesCountIt) {
  open();
  const menu::HeroScreenNumbers n = menu::hero_screen_numbers(0, economy::saved_wallet());
  EXPECT_EQ(text("Hero_Name_Text"), "GOMU");
  EXPECT_EQ(text("Hero_Level_Text"), "Lv.1");
  EXPECT_EQ(text("Stat_Base_0"), "140");
  EXPECT_EQ(text("Stat_Base_1"), "4090");
  EXPECT_EQ(text("Stat_Base_2"), "302");
  EXPECT_EQ(text("Stat_Base_3"), "5.2%");
  EXPECT_EQ(text("Stat_Bonus_0"), "+0");
  EXPECT_EQ(text("Stat_Bonus_3"), "+0%");
  EXPECT_EQ(text("Combat_Power_Text"), "66,642");
  EXPECT_EQ(n.combat_power, 140 * 86 + 4090 * 9 + 302 * 46 + 52 * 75);
  EXPECT_EQ(menu::Hero_Screen::character_CombatPower_Value, n.combat_power);
  EXPECT_EQ(text("Upgrade_Level_Text"), "0");
  EXPECT_EQ(text("Upgrade_Cap_Text"), "/40");
  EXPECT_EQ(w("Upgrade_Slider").max_value, 200);
  EXPECT_EQ(w("Upgrade_Slider").value, 0);
  EXPECT_EQ(text("Upgrade_Gold_Text"), "2,250");
  EXPECT_EQ(text("Upgrade_Fragment_Text"), "2");
  // 10,000 gold pays it, no fragment does.
  EXPECT_TRUE(is(w("Upgrade_Gold_Text").color, kWhite));
  EXPECT_TRUE(is(w("Upgrade_Fragment_Text").color, kRed));
  EXPECT_FALSE(w("Button_Upgrade").interactable);
  EXPECT_TRUE(is(w("Button_Upgrade_Text").color, kRed));
  EXPECT_EQ(text("Awaken_Name_Text"), "Gomu");
  EXPECT_EQ(text("Awaken_Attack_Text"), "x1 Attack");
  EXPECT_EQ(text("Awaken_Hp_Text"), "x1 Hp");
  EXPECT_EQ(text("Awaken_Mp_Text"), "+0 Mp");
  EXPECT_EQ(text("Awaken_Speed_Text"), "+0% Speed");
  EXPECT_EQ(text("Awaken_Gem_Text"), "400");
  EXPECT_EQ(text("Button_Awaken_Text"), "Awaken");
  EXPECT_FALSE(w("Button_Awaken").interactable);
  for (int k = 1; k <= 5; ++k) EXPECT_TRUE(shown("Milestone_Need_" + std::to_string(k))) << k;
  EXPECT_EQ(lit_stars(), (std::pair{1, 7})) << "one of Gomu's seven forms";
  // The shown hero's button stands raised and takes no press; the chosen mark is on it.
  EXPECT_GT(w("Hero_Button_0").position.y, w("Hero_Button_1").position.y);
  EXPECT_FALSE(hero_button(0));
  EXPECT_TRUE(shown("Hero_Chosen_0"));
  EXPECT_FALSE(shown("Hero_Chosen_1"));
  EXPECT_TRUE(shown("Hero_Lock_4"));
  EXPECT_FALSE(shown("Hero_Lock_0"));
}

TEST_F(HeroScreen, MilestonesLightByTheUpgradesBought) {
  st().SetInt(nv_key(1, UPGRADES_LEVEL), 100);
  open();
  for (int k = 1; k <= 5; ++k) {
    const std::string i = std::to_string(k);
    EXPECT_EQ(shown("Milestone_Need_" + i), k > 3) << k;
    EXPECT_EQ(shown("Milestone_Notice_" + i), k <= 3) << k;
    EXPECT_TRUE(is(w("Milestone_Text_" + i).color, k <= 3 ? ac::Color{0, 1, 0, 1} : ac::Color{0, 0.3f, 0, 1})) << k;
  }
}

TEST_F(HeroScreen, TheAwakenButtonByTheHeroShown) {
  st().SetInt(nv_key(7, SHAIYAN_LEVEL), 4);
  open();
  struct Case {
    int hero;
    const char* text;
    bool enabled, costs_shown, locked;
    std::pair<int, int> stars;  // lit, forms
  };
  const Case cases[] = {
      {4, "Unlock", false, true, true, {0, 7}},   // Black, not owned, nothing to pay with
      {7, "Fusion", true, false, true, {0, 6}},   // TruHan is made by a fusion: always pressable
      {6, "Max", false, false, false, {4, 4}},    // Jron at its fourth and last form
      {1, "Awaken", false, true, false, {1, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ASSERT_TRUE(hero_button(c.hero));
    EXPECT_EQ(text("Button_Awaken_Text"), c.text);
    EXPECT_EQ(w("Button_Awaken").interactable, c.enabled);
    EXPECT_TRUE(is(w("Button_Awaken_Text").color, c.enabled ? kWhite : kRed));
    EXPECT_EQ(shown("Awaken_Cost_Gem"), c.costs_shown);
    EXPECT_EQ(shown("Lock_Panel"), c.locked);
    EXPECT_EQ(shown("Upgrade_Panel"), !c.locked);
    EXPECT_EQ(lit_stars(), c.stars);
  }
  // Jron was owned: it became the fight hero; the locked ones never did.
  EXPECT_EQ(st().GetInt(SOLO_PLAYER_CHOOSE), 1);
  EXPECT_TRUE(shown("Hero_Chosen_1"));
  EXPECT_FALSE(shown("Hero_Chosen_4"));
}

TEST_F(HeroScreen, FusionLeadsToTheFusionPanelAndSpendsNothing) {
  st().SetInt(TOTAL_BIRONG, 9000);
  open();
  ASSERT_TRUE(hero_button(7));
  ASSERT_TRUE(ac::press_button(e, "Awaken_player"));
  e.run_frames(2);
  EXPECT_EQ(st().GetInt(TOTAL_BIRONG), 9000);
  EXPECT_EQ(st().GetInt(nv_key(8, SHAIYAN_LEVEL)), 0);
  EXPECT_FALSE(shown("Heroes_Canvas"));
  // The fusion panel, once the menu has one.
  for (const economy::MenuPanel& p : economy::menu_panels())
    if (p.canvas == "Fusion_Canvas") {
      EXPECT_TRUE(shown("Fusion_Canvas"));
    }
  EXPECT_EQ(economy::menu_hub(e)->model_state(), economy::model_state::kParked);
}

TEST_F(HeroScreen, AnUpgradeIsPaidSavedAndShown) {
  st().SetInt(nv_key(1, TOTAL_MANH_HERO), 10);
  open();
  ASSERT_TRUE(w("Button_Upgrade").interactable);
  e.audio().clear_history();
  ASSERT_TRUE(ac::press_button(e, "Upgrades_Status_level"));
  ASSERT_EQ(e.audio().history().size(), 1u);
  EXPECT_EQ(e.audio().history().front().clip, "menu_3");
  EXPECT_EQ(st().GetInt(TOTAL_VANG), 7750);
  EXPECT_EQ(st().GetInt(nv_key(1, UPGRADES_LEVEL)), 1);
  EXPECT_EQ(st().GetInt(nv_key(1, TOTAL_STATS_LEVEL)), 55);
  EXPECT_EQ(st().GetInt(nv_key(1, TOTAL_MANH_HERO)), 8);
  EXPECT_EQ(economy::menu_hub(e)->wallet().gold, 7750);
  EXPECT_EQ(text("Fragment_Counter_Text"), "8");
  EXPECT_EQ(text("Upgrade_Level_Text"), "1");
  EXPECT_EQ(w("Upgrade_Slider").value, 1);
  EXPECT_EQ(text("Upgrade_Gold_Text"), "2,475");
  EXPECT_EQ(text("Stat_Base_0"), "150");  // 40 + 55 × 2
}

TEST_F(HeroScreen, TheAwakeningShowHoldsTheScreenAndSavesFirst) {
  st().SetInt(TOTAL_NGOC, 500);
  st().SetInt(TOTAL_BIRONG, 200);
  st().SetInt(nv_key(1, TOTAL_MANH_HERO), 12);
  open();
  ASSERT_TRUE(w("Button_Awaken").interactable);
  const int feat = st().GetInt(FeatQuest_6_char_Unlock_Value);
  e.audio().clear_history();
  ASSERT_TRUE(ac::press_button(e, "Awaken_player"));
  // Saved before the show: a player who leaves now keeps the new form.
  EXPECT_EQ(st().GetInt(nv_key(1, SHAIYAN_LEVEL)), 2);
  EXPECT_EQ(st().GetInt(TOTAL_NGOC), 100);
  EXPECT_EQ(st().GetInt(TOTAL_BIRONG), 50);
  EXPECT_EQ(st().GetInt(nv_key(1, TOTAL_MANH_HERO)), 2);
  EXPECT_EQ(st().GetInt(FeatQuest_6_char_Unlock_Value), feat) << "an owned hero was not unlocked";
  EXPECT_TRUE(screen().check_Awaken_Shaiyan);
  e.run_frames(2);
  EXPECT_EQ(model_state(), "Shaiya_Up_Begin");
  EXPECT_TRUE(shown("Awaken_Lock_Canvas"));
  // Nothing answers while it plays: the back control, the hero strip, the upgrade.
  for (const char* op : {"End_All_Canvas", "Sellect_Heroes", "Upgrades_Status_level", "Training_Heroes"})
    EXPECT_EQ(ac::find_button(e, op), nullptr) << op;
  EXPECT_FALSE(hero_button(3));

  e.run_frames(90);  // the middle: the new form stands in the old one's place
  EXPECT_EQ(model()->get<ac::CharacterLook>()->look, "hero/1/2");
  EXPECT_EQ(model_state(), "Shaiya_Up_End");
  EXPECT_EQ(text("Awaken_Name_Text"), "Gomu Golden");
  EXPECT_EQ(text("Upgrade_Cap_Text"), "/70");
  EXPECT_TRUE(shown("Awaken_Lock_Canvas"));

  e.run_frames(100);  // the end
  // Cue 4 as the show starts; cue 5 as the new form appears (the reload's cue 1 just before it).
  std::vector<std::string> cues;
  for (const ac::PlayRequest& r : e.audio().history()) cues.push_back(r.clip);
  EXPECT_EQ(cues, (std::vector<std::string>{"menu_4", "menu_1", "menu_5"}));
  EXPECT_FALSE(shown("Awaken_Lock_Canvas"));
  EXPECT_FALSE(screen().check_Awaken_Shaiyan);
  EXPECT_EQ(model_state(), menu::Hero_Screen::idle_trigger(7));  // Gomu Golden idles in yellow
  EXPECT_NE(ac::find_button(e, "End_All_Canvas"), nullptr);
  EXPECT_TRUE(hero_button(3));
}

TEST_F(HeroScreen, UnlockingAHeroMakesItTheFightHeroAndCountsIt) {
  st().SetInt(TOTAL_NGOC, 5000);
  st().SetInt(TOTAL_BIRONG, 5000);
  st().SetInt(nv_key(5, TOTAL_MANH_HERO), 500);
  open();
  ASSERT_TRUE(hero_button(4));
  ASSERT_EQ(text("Button_Awaken_Text"), "Unlock");
  ASSERT_TRUE(ac::press_button(e, "Awaken_player"));
  EXPECT_EQ(st().GetInt(nv_key(5, SHAIYAN_LEVEL)), 1);
  EXPECT_EQ(st().GetInt(FeatQuest_6_char_Unlock_Value), 1);
  EXPECT_EQ(st().GetInt(SOLO_PLAYER_CHOOSE), 0) << "the show has not reached its middle";
  e.run_frames(100);
  EXPECT_EQ(st().GetInt(SOLO_PLAYER_CHOOSE), 4);
  e.run_frames(100);
  EXPECT_TRUE(shown("Hero_Chosen_4"));
  EXPECT_FALSE(shown("Hero_Chosen_0"));
  EXPECT_FALSE(model()->get<ac::CharacterLook>()->greyed);
}

TEST_F(HeroScreen, AHeroMadeByAFusionCountsAsUnlockedAndBecomesTheFightHero) {
  // TruHan is fused from Gonan and Trun (the fusion panel's first choice).
  st().SetInt(TOTAL_BIRONG, 8000);
  for (auto [hero, fragments] : {std::pair{3, 400}, std::pair{8, 200}, std::pair{4, 400}})
    st().SetInt(nv_key(hero, TOTAL_MANH_HERO), fragments);
  for (int hero : {3, 4}) st().SetInt(nv_key(hero, CHARACTER_LEVEL), 25);
  e.load_screen("Menu_Game");
  e.run_frames(3);
  ASSERT_TRUE(ac::press_button(e, "Open_Fusion_Heroes"));
  ASSERT_TRUE(ac::press_button(e, "Active_Fusion"));
  EXPECT_EQ(st().GetInt(FeatQuest_6_char_Unlock_Value), 1);
  e.run_frames(240);
  ASSERT_TRUE(ac::press_button(e, "End_All_Canvas"));
  ASSERT_TRUE(ac::press_button(e, "Open_Heroes_Upgrades_Awaken"));
  ASSERT_TRUE(hero_button(7));
  EXPECT_EQ(text("Button_Awaken_Text"), "Awaken");
  EXPECT_TRUE(shown("Upgrade_Panel"));
  EXPECT_FALSE(shown("Hero_Lock_7"));
  EXPECT_EQ(st().GetInt(SOLO_PLAYER_CHOOSE), 7);
  EXPECT_EQ(st().GetInt(FeatQuest_6_char_Unlock_Value), 1) << "looking at it unlocks nothing more";
}

TEST_F(HeroScreen, AShowOfAColourWithoutALookStillEndsAndGivesTheScreenBack) {
  open();
  for (int colour : {8, -1, 40}) {
    SCOPED_TRACE(colour);
    aura().Set_Shaiyan_Up_Level(colour);
    e.run_frames(2);
    EXPECT_TRUE(shown("Awaken_Lock_Canvas"));
    EXPECT_EQ(aura().ani->current_state(), "Show_Plain");
    e.run_frames(190);
    EXPECT_FALSE(shown("Awaken_Lock_Canvas"));
    EXPECT_FALSE(aura().showing());
    EXPECT_NE(ac::find_button(e, "Upgrades_Status_level"), nullptr);
  }
}

TEST_F(HeroScreen, LeavingTheMenuMidShowKeepsTheNewForm) {
  st().SetInt(TOTAL_NGOC, 500);
  st().SetInt(TOTAL_BIRONG, 200);
  st().SetInt(nv_key(1, TOTAL_MANH_HERO), 10);
  open();
  ASSERT_TRUE(ac::press_button(e, "Awaken_player"));
  e.run_frames(30);
  e.load_screen("Level_Story_Mode");
  e.run_frames(2);
  EXPECT_EQ(st().GetInt(nv_key(1, SHAIYAN_LEVEL)), 2);
  open();
  EXPECT_EQ(text("Awaken_Name_Text"), "Gomu Golden");
  EXPECT_FALSE(shown("Awaken_Lock_Canvas"));
  EXPECT_NE(ac::find_button(e, "Upgrades_Status_level"), nullptr);
}

TEST_F(HeroScreen, TheModelStandsWhereTheModelStatePutsItAndTheAuraFollows) {
  e.load_screen("Menu_Game");
  e.run_frames(3);
  struct Case {
    const char* how;
    ac::Vec3 at, scale;
  };
  auto check = [&](const Case& c) {
    SCOPED_TRACE(c.how);
    ASSERT_NE(model(), nullptr);
    EXPECT_FLOAT_EQ(model()->position.x, c.at.x);
    EXPECT_FLOAT_EQ(model()->position.y, c.at.y);
    EXPECT_FLOAT_EQ(model()->position.z, c.at.z);
    EXPECT_FLOAT_EQ(model()->scale.x, c.scale.x);
    EXPECT_FLOAT_EQ(aura().object().position.x, c.at.x);
    EXPECT_FLOAT_EQ(aura().object().position.y, c.at.y);
    EXPECT_FLOAT_EQ(aura().object().scale.x, c.scale.x);
  };
  check({"main menu", {0, -1.6f, 0}, {1.3f, 1.3f, 1}});
  ASSERT_TRUE(ac::press_button(e, "Open_Heroes_Upgrades_Awaken"));
  e.run_frames(2);
  check({"hero screen", {-9.24f, 2.6f, 0}, {0.9f, 0.9f, 0}});
  // Another panel parks the model out of sight.
  economy::menu_hub(e)->set_model_state(economy::model_state::kParked);
  screen().Place_Menu_Model();
  check({"parked", {200, 200, 200}, {1, 1, 1}});
  ASSERT_TRUE(ac::press_button(e, "End_All_Canvas"));
  e.run_frames(2);
  check({"back on the main menu", {0, -1.6f, 0}, {1.3f, 1.3f, 1}});
}

TEST_F(HeroScreen, ALevelWithoutAModelKeepsTheModelInUse) {
  // Gomu has no model below its first form; a damaged save asks for one.
  st().SetInt(nv_key(1, SHAIYAN_LEVEL), 0);
  st().SetInt(SOLO_PLAYER_CHOOSE, 1);
  open();
  ASSERT_EQ(model()->get<ac::CharacterLook>()->look, "hero/2/1");
  ASSERT_TRUE(hero_button(0));
  e.run_frames(2);
  EXPECT_EQ(model()->get<ac::CharacterLook>()->look, "hero/2/1");
  EXPECT_EQ(text("Hero_Name_Text"), "GOMU");
}

}  // namespace
