// Any bytes as a screen layout file: read and checked as the game reads its layouts, and when
// accepted built onto an engine; a bad file is a ContentError naming it, never a crash.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/content.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/screen_layout.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fs::path file = [] {
    ac::log().set_level(spdlog::level::off);
    const fs::path shm = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::atexit([] { std::error_code ec; fs::remove(file, ec); });
    return shm / ("aura-layout-fuzz-" + std::to_string(getpid()) + ".json");
  }();
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  try {
    const ac::ScreenLayout layout = ac::ScreenLayout::parse(ac::read_json_file(file), file.string());
    ac::Engine e;
    ac::build_screen_layout(e, layout, nullptr);
  } catch (const ac::ContentError&) {
  }
  return 0;
}
