#pragma once
// The menu folder's panels (hero screen, fusion, wish, summon, play-mode choice), added by the
// game's boot before the menu screen is registered.
namespace menu {
void register_menu_panels();
}  // namespace menu
