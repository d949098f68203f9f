/*
 * Loads both menu layouts and requires each widget that the two panels later bind.
 */
#include "economy/economy_panels.h"

#include "platform/screen_layout.h"

namespace economy {

void check_economy_layouts() {
  ac::load_screen_layout("menu_quests").require_all(quest_panel_widgets());
  ac::load_screen_layout("menu_market").require_all(market_panel_widgets());
}

}  // namespace economy
