#pragma once
// The economy's panels on the menu: the quest panel and the market tab inside the shop. They
// join the menu with economy::register_menu_panels().
#include <vector>

#include "platform/screen_layout.h"

namespace economy {

// The widgets each panel binds by name, with their kinds.
std::vector<ac::BoundWidget> quest_panel_widgets();
std::vector<ac::BoundWidget> market_panel_widgets();
// Reads and checks both layouts (content/screens/menu_quests.json, menu_market.json): every
// widget the panels bind is there, of its kind. A ContentError names the file and the field.
void check_economy_layouts();

}  // namespace economy
