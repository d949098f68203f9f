// The menu folder's panels: each adds itself here with economy::add_menu_panel.
#include "menu/menu_panels.h"

#include "economy/menu_hub.h"
#include "menu/hero_panel.h"
#include "menu/progress_panels.h"

namespace menu {

void register_menu_panels() {
  add_hero_screen_panel();
  // The play-mode choice: its buttons run the hub's own ways out of the menu.
  economy::add_menu_panel({.canvas = "play_Game_Canvas", .layout = "menu_play"});
  register_progress_panels();
}

}  // namespace menu
