#pragma once
// The services' panels of the menu (settings, the stand-in video), added by the game's boot
// before the menu screen is registered.
namespace services {
void register_menu_panels();
}  // namespace services
