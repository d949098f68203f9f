#pragma once
// First-run initialisation of the saved state, in two stages so that a save made before
// heroes 11 to 13 existed gains them without losing progress:
//   stage 1 (while FIRST_SAVE_GAME <= 0): quests, market, currencies, heroes 1 to 10 with the
//           chosen hero and the wish level, story, challenge and 3Vs3 progress;
//   stage 2 (while S2_SAVE_GAME <= 0): the six keys of heroes 11 to 13, nothing else.
// A stage writes its marker and each of its keys the save does not hold yet; a key the save
// holds is progress and is kept (a marker lost or damaged must not start the game over).
// It writes without saving: the values reach disk with the next Save() anyone asks for.
// Which key each stage writes, and its value, is the save catalogue's (core/save_keys.h).
#include <cstdint>

#include "platform/store.h"

class Save_Game {
 public:
  // The menu calls this when it is created, before it reads any key. It puts the saved
  // values right first (repair_saved_values), so no stage reads a damaged marker.
  static void First_Save_Game() { First_Save_Game(ac::store()); }
  static void First_Save_Game(ac::Store& store);
};

namespace save_game {

// Brings every saved value of the catalogue's keys to what the game can use, through
// Store::Repair (logged, written by the next save after a copy of the file as it was): a
// value of the wrong kind, or one the store could not read, becomes the key's default
// (save_keys::default_int, or ""); an integer outside its range the nearest end of it.
// Returns how many values it put right.
int repair_saved_values(ac::Store& store);

}  // namespace save_game
