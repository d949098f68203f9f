// The start menu shows the chosen hero in its saved form, held to the forms the hero's content
// has, whatever the save holds; "Quit" asks before it ends the program, and is not there where
// the program cannot end itself.
#include <gtest/gtest.h>

#include <string>

#include "game/boot.h"
#include "core/save_keys.h"
#include "platform/engine.h"
#include "platform/quit.h"
#include "platform/render.h"
#include "platform/store.h"
#include "platform/widgets.h"
#include "expect_log.h"

namespace {

struct Case {
  int chosen;         // SOLO_PLAYER_CHOOSE as saved
  int hero;           // the hero whose level is saved (1..13)
  int level;          // its NV_<n>_SHAIYAN_LEVEL
  const char* look;   // what the menu shows
  bool greyed;
};

TEST(MenuHub, ShowsTheChosenHeroInItsSavedFormWithinItsContent) {
  // The menu's first-run set-up puts the damaged values right before the menu reads them.
  const ac::test::ExpectLog repaired("The save's ");
  const Case cases[] = {
      {0, 1, 1, "hero/1/1", false},
      {0, 1, 7, "hero/1/7", false},
      {6, 7, 4, "hero/7/4", false},   // hero 7 has four forms
      {6, 7, 99, "hero/7/4", false},  // a damaged level: the top form, not a look that does not exist
      {12, 13, 7, "hero/13/6", false},
      {4, 5, 0, "hero/5/1", true},    // not owned yet: greyed
      {4, 5, -3, "hero/5/1", true},
      {99, 13, 2, "hero/13/2", false},  // a damaged choice: the last hero
      {-5, 1, 3, "hero/1/3", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.look) + " from choice " + std::to_string(c.chosen) + ", level " + std::to_string(c.level));
    ac::install_store(ac::Store::in_memory());
    game::boot();
    ac::store().SetInt(save_keys::SOLO_PLAYER_CHOOSE, c.chosen);
    ac::store().SetInt(save_keys::nv_key(c.hero, save_keys::SHAIYAN_LEVEL), c.level);
    ac::Engine e{1};
    e.load_screen("Menu_Game");
    ac::GameObject* hero = e.find("Menu_Hero");
    ASSERT_NE(hero, nullptr);
    auto* look = hero->get<ac::CharacterLook>();
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->look, c.look);
    EXPECT_EQ(look->greyed, c.greyed);
  }
}

TEST(MenuHub, QuitAsksFirstAndTheQuestionHoldsTheMenu) {
  ac::install_store(ac::Store::in_memory());
  game::boot();
  ac::Engine e{1};
  e.load_screen("Menu_Game");
  ASSERT_EQ(ac::find_button(e, "On_Quit"), nullptr) << "quitting is one press away";
  ASSERT_TRUE(ac::press_button(e, "Ask_Quit"));
  EXPECT_FALSE(ac::quit_requested());
  // The question holds every other press of the menu until it is answered.
  EXPECT_EQ(ac::find_button(e, "On_Go_Story_Mode"), nullptr);
  EXPECT_EQ(ac::find_button(e, "Ask_Quit"), nullptr);
  ASSERT_TRUE(ac::press_button(e, "Cancel_Quit"));
  EXPECT_FALSE(ac::quit_requested());
  EXPECT_NE(ac::find_button(e, "On_Go_Story_Mode"), nullptr);
  EXPECT_EQ(ac::find_button(e, "On_Quit"), nullptr);

  ASSERT_TRUE(ac::press_button(e, "Ask_Quit"));
  ASSERT_TRUE(ac::press_button(e, "On_Quit"));
  EXPECT_TRUE(ac::quit_requested());
  ac::quit_requested() = false;
}

TEST(MenuHub, NoQuitWhereTheProgramCannotEndItself) {
  ac::install_store(ac::Store::in_memory());
  game::boot();
  ac::quit_offered() = false;
  ac::Engine e{1};
  e.load_screen("Menu_Game");
  ac::quit_offered() = true;
  EXPECT_EQ(ac::find_button(e, "Ask_Quit"), nullptr);
  EXPECT_NE(ac::find_button(e, "Open_Play_Game"), nullptr);
}

}  // namespace
