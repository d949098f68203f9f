// Any bytes as the controls file: the window reads them as controls or falls back to the
// default ones with a message; it never crashes and never throws.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz_file.h"
#include "platform/controls.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path& file = fuzz::input_file("controls", data, size);
  std::string error;
  const ac::Controls controls = ac::load_controls(file, &error);
  (void)controls;
  return 0;
}
