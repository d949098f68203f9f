// Any bytes as the controls file: the window reads them as controls or falls back to the
// default ones with a message; it never crashes and never throws.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/log.h"
#include "platform/controls.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fs::path file = [] {
    ac::log().set_level(spdlog::level::off);
    const fs::path shm = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::atexit([] { std::error_code ec; fs::remove(file, ec); });
    return shm / ("aura-controls-fuzz-" + std::to_string(getpid()) + ".json");
  }();
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  std::string error;
  const ac::Controls controls = ac::load_controls(file, &error);
  (void)controls;
  return 0;
}
