#pragma once
// The next fight's set-up as the mode screens leave it in their carry-over fields.
#include "fight/fight_setup.h"

namespace modes {

// Reads the carry-over fields of Static_SinTon, the story opponent, the challenge screen and
// the 3Vs3 screen into one set-up: the fields of the mode chosen, the others left empty.
fight::FightSetup next_fight_setup();

}  // namespace modes
