#pragma once
#include "fight/fight_setup.h"

namespace fight {
// Reads the fight screens' layouts and their countdown animation and checks that every widget
// the fight code binds is there; a ContentError names the file and the widget.
void check_fight_layouts();
// Registers the fight screens "Play_Game" and "Play" (safe to call again). Each fight screen,
// as it is built, reads its set-up once with `read_setup`.
void register_fight_screens(SetupReader read_setup);
}  // namespace fight
