// A player's road through the game from a fresh save, headless, by the buttons a finger would
// press: the menu, the story map, a fight won, its result, back to the menu, the hero screen,
// an upgrade bought. The totals are checked at every step against the store and the menu's bar.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/fight_names.h"
#include "core/save_keys.h"
#include "economy/currencies.h"
#include "fight/game_controller.h"
#include "fight/opponent/boss_controller.h"
#include "fight/player_controller.h"
#include "game/boot.h"
#include "menu/upgrades_shop.h"
#include "platform/engine.h"
#include "platform/locale.h"
#include "platform/store.h"
#include "platform/widgets.h"

namespace {

namespace sk = save_keys;

class MenuWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    ac::install_store(ac::Store::in_memory());
    game::boot();
    e = std::make_unique<ac::Engine>(11);
  }
  void TearDown() override { game::reset_carry_over(); }

  int32_t saved(const std::string& key) const { return ac::store().GetInt(key); }
  bool press(const std::string& op, int arg = -1) {
    for (ac::GameObject* o : e->objects())
      if (ac::Widget* w = o->get<ac::Widget>(); w && w->kind == ac::Widget::Kind::Button && w->op == op &&
                                               w->visible() && (arg < 0 || w->arg.i == arg))
        return w->press();
    return false;
  }
  void until_screen(const std::string& name) {
    for (int i = 0; i < 600 && e->screen_name() != name; ++i) e->step();
    ASSERT_EQ(e->screen_name(), name);
  }
  menu::Upgrades_Shop& hub() const {
    return *e->find_with_tag("Menu_Controller")->get<menu::Upgrades_Shop>();
  }
  // The menu's working totals are the saved ones, and the bar shows them.
  void expect_menu_shows(const economy::Wallet& want) {
    EXPECT_EQ(hub().wallet(), want);
    EXPECT_EQ(economy::saved_wallet(), want);
    const int32_t amounts[] = {want.gold, want.gems, want.balls, want.summons};
    for (int slot = 0; slot < 4; ++slot)
      EXPECT_EQ(hub().ui.widget("Resource_Text_" + std::to_string(slot)).text, *ac::short_amount(amounts[slot]))
          << "slot " << slot;
  }

  std::unique_ptr<ac::Engine> e;
};

TEST_F(MenuWalk, MenuStoryFightResultMenuHeroScreenUpgrade) {
  // A fresh save, and 10 fragments of hero 0 for the upgrade at the end (a win pays fragments
  // of a drawn hero, not always this one).
  const std::string hero_fragments = sk::nv_key(1, sk::TOTAL_MANH_HERO);
  ac::store().SetInt(hero_fragments, 10);
  ASSERT_TRUE(ac::store().Save());
  // It opens on the main menu with its first-run totals.
  e->load_screen("Menu_Game");
  ASSERT_TRUE(hub().ui.widget("menu_Canvas").object().active_self());
  const economy::Wallet start{10000, 100, 0, 1};
  expect_menu_shows(start);
  EXPECT_EQ(hub().ui.widget("Resource_Text_0").text, "10k");

  // The story map, level 1, and its fight.
  ASSERT_TRUE(press("Open_Play_Game"));
  ASSERT_TRUE(press("On_Go_Story_Mode"));
  ASSERT_EQ(e->screen_name(), "Level_Story_Mode");
  EXPECT_EQ(economy::saved_wallet(), start) << "looking at the map costs nothing";
  ASSERT_TRUE(press("On_Sellect_Button", 1));
  ASSERT_TRUE(press("On_Play_Game"));
  until_screen("Play_Game");
  e->run_frames(420);  // the countdown and the entrances
  GameController* gc = e->find_with_tag("GameController")->get<GameController>();
  ASSERT_NE(gc, nullptr);
  EXPECT_EQ(economy::saved_wallet(), start);

  // The hero lands blows until the opponent falls; its death animation ends the fight in a win.
  PlayerController::current_Dame_Player = 100000000;
  gc->boss->is_Boss_Defe = false;
  for (int i = 0; i < 40 && !gc->boss->is_Boss_Death; ++i) {
    gc->Add_Hit(&gc->boss->object(), hit_victim::kOpponent, 1.5f, 4, 1, hit_kind::kNormal);
    e->run_frames(5);
  }
  ASSERT_TRUE(gc->boss->is_Boss_Death);
  for (int i = 0; i < 1200 && gc->outcome == GameController::Outcome::None; ++i) e->step();
  ASSERT_EQ(gc->outcome, GameController::Outcome::Won);
  const economy::Wallet paid{start.gold + gc->earn_Gold, start.gems + gc->earn_Gem, start.balls + gc->earn_Ball,
                             start.summons};
  EXPECT_GT(gc->earn_Gold, 0);
  EXPECT_EQ(economy::saved_wallet(), paid) << "the win is paid and saved at once";
  EXPECT_EQ(saved(sk::New_LEVELS_STORY_CLASSIC_MODE), 2);
  const std::string fragments_key = gc->load_Total_manh_hero;
  const int32_t fragments_paid = gc->earn_ManhHero;
  EXPECT_EQ(saved(fragments_key), fragments_paid + (fragments_key == hero_fragments ? 10 : 0));

  // The result panel: the video offer turned down (nothing more is paid), then the way home.
  for (int i = 0; i < 600 && !press("No_Thanks"); ++i) e->step();
  EXPECT_EQ(economy::saved_wallet(), paid);
  ASSERT_TRUE(press("ReturnHome"));
  e->step();
  ASSERT_EQ(e->screen_name(), "Menu_Game");
  expect_menu_shows(paid);

  // The hero screen shows the fight hero, hero 0.
  ASSERT_TRUE(press("Open_Heroes_Upgrades_Awaken"));
  EXPECT_EQ(hub().model_state(), economy::model_state::kHeroScreen);
  EXPECT_TRUE(hub().ui.widget("end_All_Canvas_Object").object().active_self());
  expect_menu_shows(paid);
  ASSERT_TRUE(hub().ui.widget("Heroes_Canvas").object().active_self());
  EXPECT_EQ(hub().ui.widget("Hero_Name_Text").text, "GOMU");
  EXPECT_EQ(hub().ui.widget("Upgrade_Gold_Text").text, "2,250");
  const int32_t fragments = saved(hero_fragments);
  ASSERT_GE(fragments, 10);
  ASSERT_TRUE(press("Upgrades_Status_level"));
  const economy::Wallet upgraded{paid.gold - 2250, paid.gems, paid.balls, paid.summons};
  expect_menu_shows(upgraded);
  EXPECT_EQ(saved(hero_fragments), fragments - 2);
  EXPECT_EQ(saved(sk::nv_key(1, sk::UPGRADES_LEVEL)), 1);
  EXPECT_EQ(saved(sk::nv_key(1, sk::TOTAL_STATS_LEVEL)), 55);
  EXPECT_EQ(ac::store().pending_count(), 0u) << "the upgrade is on disk";
}

}  // namespace
