#include "core/save_game.h"

#include "core/save_keys.h"

using namespace save_keys;

void Save_Game::First_Save_Game(ac::Store& store) {
  // Both markers are read before either stage runs, so stage 2 follows what the save held.
  const bool stage_1 = store.GetInt(FIRST_SAVE_GAME) <= 0;
  const bool stage_2 = store.GetInt(S2_SAVE_GAME) <= 0;
  // The catalogue says which stage writes each key, with which value; the markers are keys
  // of their own stage, so they are set along with the rest.
  for (const CatalogueEntry& e : catalogue()) {
    const int first = e.numbered() ? e.first : 0, last = e.numbered() ? e.last : 0;
    for (int n = first; n <= last; ++n) {
      const int stage = e.stage(n);
      if ((stage == 1 && stage_1) || (stage == 2 && stage_2)) store.SetInt(e.key(n), e.first_value(n));
    }
  }
}
