// Any bytes as a replay file: refused with a ReplayError naming the file, or read; a short one
// that is read is played (its save, streams and set-up, whatever they hold, build a fight), and
// nothing crashes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fight/replay.h"
#include "game/boot.h"
#include "fuzz_file.h"
#include "platform/log.h"
#include "platform/store.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    ac::log().set_level(spdlog::level::off);
    ac::install_store(ac::Store::in_memory());
    game::boot();
    return true;
  }();
  (void)ready;
  const fs::path& file = fuzz::input_file("replay", data, size);
  try {
    const fight::Replay r = fight::read_replay(file);
    // The countdown's frames at most: enough to build the fight from what the file holds.
    if (r.frames <= 120) fight::play_replay(r, file.string());
  } catch (const fight::ReplayError&) {
  }
  return 0;
}
