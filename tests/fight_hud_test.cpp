// The fight screens' HUD and pause panel, and the start menu, come from content/screens/: the
// shipped layouts pass their checks, and what a player sees follows from the widget tree.
#include "fight_fixture.h"

#include "menu/menu_hub.h"
#include "platform/screen_layout.h"

TEST_F(FightTest, TheShippedLayoutsPassTheirChecksAndHoldEveryWidgetTheCodeBinds) {
  std::vector<std::string> names;
  ASSERT_NO_THROW(names = ac::check_screen_layouts());
  for (const char* n : {"fight_hud", "pause_panel", "menu"})
    EXPECT_NE(std::find(names.begin(), names.end(), n), names.end()) << n;
  EXPECT_NO_THROW(fight::check_fight_layouts());
  EXPECT_NO_THROW(menu::check_menu_layout());
}
