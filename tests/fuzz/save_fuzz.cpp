// Any bytes as save.db: the store opens them or moves them aside, reads every key, and saves
// again; it never crashes, and what it hands back is what the first-run set-up can work on.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/log.h"
#include "platform/store.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // What the store says of a damaged file is the point of other tests; here it only slows.
  static const bool quiet = (ac::log().set_level(spdlog::level::off), true);
  (void)quiet;
  // In memory where the machine has it: the store syncs every save to disk, which would
  // otherwise take most of the time.
  static const fs::path dir = (fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()) /
                              ("aura-save-fuzz-" + std::to_string(getpid()));
  static const bool cleaned = (std::atexit([] { std::error_code ec; fs::remove_all(dir, ec); }), true);
  (void)cleaned;
  fs::remove_all(dir);
  fs::create_directories(dir);
  {
    std::ofstream out(dir / "save.db", std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  try {
    std::string notice;
    auto store = ac::Store::open(dir, &notice);
    for (const auto& [key, value] : store->all()) {
      (void)store->GetInt(key);
      (void)store->GetString(key);
    }
    store->SetInt("TOTAL_VANG", 1);
    store->Save();
  } catch (const ac::StoreError&) {
    // A folder that cannot be written is the one refusal the store has; it is not the bytes.
  }
  return 0;
}
