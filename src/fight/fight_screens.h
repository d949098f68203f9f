#pragma once
#include "fight/fight_setup.h"

namespace ac {
class GameObject;
class ScreenVideo;
}  // namespace ac

namespace fight {
// Reads the fight screens' layouts and their countdown animation and checks that every widget
// the fight code binds is there; a ContentError names the file and the widget.
void check_fight_layouts();
// Adds what the layers above the fight put on the match controller's object (the result's
// navigation buttons and its rewarded video) and returns the video, or null for none.
using FightServices = ac::ScreenVideo* (*)(ac::GameObject& controller);

// Registers the fight screens "Play_Game" and "Play" (safe to call again). Each fight screen,
// as it is built, reads its set-up once with `read_setup` and gets its services from
// `add_services`.
void register_fight_screens(SetupReader read_setup, FightServices add_services);
}  // namespace fight
