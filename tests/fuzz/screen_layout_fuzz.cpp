// Any bytes as a screen layout file: read and checked as the game reads its layouts, and when
// accepted built onto an engine; a bad file is a ContentError naming it, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/content.h"
#include "platform/engine.h"
#include "fuzz_file.h"
#include "platform/screen_layout.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path& file = fuzz::input_file("layout", data, size);
  try {
    const ac::ScreenLayout layout = ac::ScreenLayout::parse(ac::read_json_file(file), file.string());
    ac::Engine e;
    ac::build_screen_layout(e, layout, nullptr);
  } catch (const ac::ContentError&) {
  }
  return 0;
}
