#pragma once
namespace fight {
// Reads the fight screens' layouts and their countdown animation and checks that every widget
// the fight code binds is there; a ContentError names the file and the widget.
void check_fight_layouts();
// Registers the fight screens "Play_Game" and "Play" (safe to call again).
void register_fight_screens();
}  // namespace fight
