#pragma once
// What the screens before a fight chose for it. The mode screens leave their choices in the
// carry-over fields; when the fight screen is built they are read into one FightSetup, which
// the match controller keeps, and every part of the fight reads its set-up from there.
#include <array>
#include <cstdint>
#include <string>

#include "core/fight_names.h"

namespace fight {

// The opponent's numbers as the mode screen worked them out (per member in 3Vs3, before the
// member's own factor).
struct OpponentNumbers {
  int32_t attack = 0;
  int32_t hp = 0;
  int32_t mp = 0;
  int32_t crit = 0;
  int64_t combat = 0;
};

// The base rewards of the chosen story level, challenge stage or 3Vs3 level.
struct BaseRewards {
  int32_t gold = 0;
  int32_t gems = 0;
  int32_t balls = 0;
  int32_t fragments = 0;
};

struct FightSetup {
  int32_t mode = game_mode::kTraining;  // a game_mode value
  int32_t level = 0;                    // story: the level chosen on the map, 1 to 150
  int32_t planet = 0;                   // 3Vs3: the planet, 1 to 4 (0: none)
  int32_t challenger = 0;               // challenge: the hero number (1 to 13) whose ladder is fought
  int32_t training_opponent = 0;        // index into the fight screen's opponent templates
  std::array<std::string, 3> squad_icons;     // 3Vs3: the squad's portraits, in fighting order
  std::array<std::string, 3> opponents;       // opponent template paths (story, challenge: the first)
  std::array<std::string, 3> opponent_icons;  // 3Vs3: the opponents' portraits
  OpponentNumbers opponent;
  BaseRewards rewards;

  bool training() const { return mode == game_mode::kTraining; }
  bool story() const { return mode == game_mode::kStory; }
  bool challenge() const { return mode == game_mode::kChallenge; }
  bool team() const { return mode == game_mode::k3Vs3; }
};

// Reads the carry-over fields into a FightSetup; the game hands one to the fight screens.
using SetupReader = FightSetup (*)();

}  // namespace fight
