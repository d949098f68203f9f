#pragma once
// The next fight's set-up as the mode screens leave it in their carry-over fields: read into
// the fight's FightSetup, and written as the screens would for a fight played by a tool.
#include <array>

#include "core/fight_names.h"
#include "fight/fight_setup.h"

namespace ac {
class Engine;
}

namespace modes {

// Reads the carry-over fields of Static_SinTon, the story opponent, the challenge screen and
// the 3Vs3 screen into one set-up: the fields of the mode chosen, the others left empty.
fight::FightSetup next_fight_setup();

// A fight a tool plays (the simulator, the window's --mode, tests and benchmarks): what the
// screens before it would have chosen.
struct SoloFight {
  int mode = game_mode::kTraining;  // kTraining, kStory, kChallenge or k3Vs3
  int level = 1;                    // story level 1 to 150; 3Vs3: the planet's level, 1 to 40
  int hero = 0;                     // hero index, 0 to 12 (challenge: whose ladder)
  int stage = 1;                    // challenge: the challenger on the ladder, 1 to 25
  int planet = 1;                   // 3Vs3: the planet, 1 to 4
  std::array<int, 3> team{0, 1, 2};  // 3Vs3: the squad's hero indices, in fighting order
};

// Leaves the carry-over state for the next fight screen as the screens before it would: the
// hero chosen (SOLO_PLAYER_CHOOSE in the installed store, which the hero screen writes), the
// mode, and for story the level, its rewards as the map leaves them and its opponent from the
// story table, whose health factor is drawn from `e`'s rules stream as the story map draws it.
// A challenge fight stands the hero's ladder at challenger f.stage and sets the challenger and
// its rewards as the challenge screen does; a 3Vs3 fight saves the squad in its slots, stands
// the planet at level f.level and sets the three opponents and the rewards as the 3Vs3 screen
// does. The ladder's and the planet's progress go into the installed store (in memory until
// someone saves). It opens nothing; the caller loads fight::fight_screen_of(f.mode) next.
void prepare_solo_fight(ac::Engine& e, const SoloFight& f);

}  // namespace modes
