#pragma once
// One way into the game for every program: the window, the simulator, the tests and the
// benchmarks all start through boot(), so a screen sees the same templates, operations,
// content and first-run values whichever program opened it.

namespace game {

// Readies the process for any screen, in this order: checks every content file (throws
// ac::ContentError naming the file and the field on the first bad one), writes the first-run
// values into the installed store, registers the hero and effect templates and the game's
// screens. The store must be installed first. Calling it again is harmless.
void boot();

// The game's own screens (menu and fights). The window adds its gallery and probes to these.
void register_game_screens();

// The menu's panels, each folder's in one call (menu, economy, services); before the menu
// screen is registered and before its layouts are checked. Calling it again is harmless.
void register_menu_panels();

// Puts every carry-over field (each registered where it is declared, core/carry_over.h) back to
// the value it held when the process started, as a fresh process would see them. Tests call it
// between cases; the game itself never resets them.
void reset_carry_over();

}  // namespace game
