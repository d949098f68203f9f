#pragma once
// The bytes of one fuzz input as a file, for the readers that take a path: written into a file of
// this process's own in /dev/shm (else the temporary folder), removed at exit. The log is off
// from the first input on: a run reads millions of bad files, each of which says so.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/log.h"

namespace fuzz {

inline const std::filesystem::path& input_file(const char* name, const uint8_t* data, size_t size) {
  namespace fs = std::filesystem;
  static const fs::path file = [name] {
    ac::log().set_level(spdlog::level::off);
    const fs::path shm = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::atexit([] {
      std::error_code ec;
      fs::remove(file, ec);
    });
    return shm / (std::string("aura-") + name + "-fuzz-" + std::to_string(getpid()) + ".json");
  }();
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return file;
}

}  // namespace fuzz
