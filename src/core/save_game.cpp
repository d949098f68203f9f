#include "core/save_game.h"

#include <algorithm>
#include <string>

#include "core/save_keys.h"
#include "platform/log.h"

using namespace save_keys;

namespace save_game {

int repair_saved_values(ac::Store& store) {
  int repaired = 0;
  const auto& unreadable = store.unreadable_keys();
  for (const CatalogueEntry& e : catalogue()) {
    const int first = e.numbered() ? e.first : 0, last = e.numbered() ? e.last : 0;
    for (int n = first; n <= last; ++n) {
      const std::string key = e.key(n);
      const bool text = e.kind == Kind::Text;
      const ac::Store::Value fallback =
          text ? ac::Store::Value(std::string(e.text_default)) : ac::Store::Value(default_int(e, n));
      auto it = store.all().find(key);
      if (it == store.all().end()) {
        if (std::find(unreadable.begin(), unreadable.end(), key) != unreadable.end()) {
          store.Repair(key, fallback, "could not be read");
          ++repaired;
        }
        continue;
      }
      const auto* number = std::get_if<int32_t>(&it->second);
      if (text != !number) {
        store.Repair(key, fallback, text ? "is a number where the key holds text" : "is text where the key holds a number");
        ++repaired;
        continue;
      }
      if (text) {
        if (e.readable_text && !e.readable_text(std::get<std::string>(it->second))) {
          store.Repair(key, fallback, "is no date the game can read");
          ++repaired;
        }
        continue;
      }
      const Range r = range_of(e, n);
      if (const int32_t held = r.clamp(*number); held != *number) {
        store.Repair(key, held,
                     held > *number ? "is below the least the game reads, " + std::to_string(r.least)
                                    : "is above the most the game reads, " + std::to_string(r.most));
        ++repaired;
      }
    }
  }
  return repaired;
}

}  // namespace save_game

void Save_Game::First_Save_Game(ac::Store& store) {
  save_game::repair_saved_values(store);
  // Both markers are read before either stage runs, so stage 2 follows what the save held.
  const bool stage_1 = store.GetInt(FIRST_SAVE_GAME) <= 0;
  const bool stage_2 = store.GetInt(S2_SAVE_GAME) <= 0;
  // The catalogue says which stage writes each key, with which value; the markers are keys
  // of their own stage, so they are set along with the rest.
  int kept[3] = {0, 0, 0};
  for (const CatalogueEntry& e : catalogue()) {
    const int first = e.numbered() ? e.first : 0, last = e.numbered() ? e.last : 0;
    const bool marker = !e.numbered() && (e.key(0) == FIRST_SAVE_GAME || e.key(0) == S2_SAVE_GAME);
    for (int n = first; n <= last; ++n) {
      const int stage = e.stage(n);
      if (!((stage == 1 && stage_1) || (stage == 2 && stage_2))) continue;
      const std::string key = e.key(n);
      if (marker || !store.HasKey(key))
        store.SetInt(key, e.first_value(n));
      else
        ++kept[stage];
    }
  }
  // A marker at 0, below, or missing over a save with progress in it: the save was damaged
  // or edited, not new. Say so; what it holds stands.
  const char* markers[3] = {"", FIRST_SAVE_GAME, S2_SAVE_GAME};
  for (int stage = 1; stage <= 2; ++stage)
    if (kept[stage] > 0)
      ac::log().warn(
          "First run: {} said stage {} had not run, but the save already holds {} of its keys; they are kept and "
          "only the missing ones were written.",
          markers[stage], stage, kept[stage]);
}
