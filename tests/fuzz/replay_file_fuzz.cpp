// Any bytes as a replay file: refused with a ReplayError naming the file, or read; a short one
// that is read is played (its save, streams and set-up, whatever they hold, build a fight), and
// nothing crashes.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fight/replay.h"
#include "game/boot.h"
#include "platform/log.h"
#include "platform/store.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fs::path file = [] {
    ac::log().set_level(spdlog::level::off);
    ac::install_store(ac::Store::in_memory());
    game::boot();
    const fs::path shm = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::atexit([] { std::error_code ec; fs::remove(file, ec); });
    return shm / ("aura-replay-fuzz-" + std::to_string(getpid()) + ".json");
  }();
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  try {
    const fight::Replay r = fight::read_replay(file);
    // The countdown's frames at most: enough to build the fight from what the file holds.
    if (r.frames <= 120) fight::play_replay(r, file.string());
  } catch (const fight::ReplayError&) {
  }
  return 0;
}
