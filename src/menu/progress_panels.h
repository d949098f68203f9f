#pragma once
// The fusion, wish and summon panels of the menu.
namespace menu {
// Adds the three panels to the menu (economy::add_menu_panel).
void register_progress_panels();
}  // namespace menu
