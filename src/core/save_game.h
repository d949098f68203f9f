#pragma once
// First-run initialisation of the saved state, in two stages so that a save made before
// heroes 11 to 13 existed gains them without losing progress:
//   stage 1 (while FIRST_SAVE_GAME <= 0): quests, market, currencies, heroes 1 to 10 with the
//           chosen hero and the wish level, story, challenge and 3Vs3 progress;
//   stage 2 (while S2_SAVE_GAME <= 0): the six keys of heroes 11 to 13, nothing else.
// It writes without saving: the values reach disk with the next Save() anyone asks for.
// Which key each stage writes, and its value, is the save catalogue's (core/save_keys.h).
#include <cstdint>

#include "platform/store.h"

class Save_Game {
 public:
  // The menu calls this when it is created, before it reads any key.
  static void First_Save_Game() { First_Save_Game(ac::store()); }
  static void First_Save_Game(ac::Store& store);
};
