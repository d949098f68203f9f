// Any bytes in place of one content file (named on the input's first line; a name that is no
// file picks one by its bytes, so that a mutated name still tests something): the check of that file
// either passes or refuses it with a message that names the file; it never crashes and never
// lets a bare parser or library error through.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "game/content_checks.h"
#include "platform/content.h"
#include "platform/log.h"

namespace fs = std::filesystem;

namespace {

struct Folder {
  fs::path root;
  std::vector<std::string> files;  // below root, as the checks name them
};

// A copy of the shipped content, so that the file under test can be overwritten.
const Folder& folder() {
  static const Folder f = [] {
    Folder out;
    const fs::path shm = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    out.root = shm / ("aura-content-fuzz-" + std::to_string(getpid()));
    fs::remove_all(out.root);
    fs::copy(ac::content_dir(), out.root, fs::copy_options::recursive);
    for (const auto& e : fs::recursive_directory_iterator(out.root))
      if (e.is_regular_file() && e.path().extension() == ".json")
        out.files.push_back(e.path().lexically_relative(out.root).generic_string());
    std::sort(out.files.begin(), out.files.end());
    ac::set_content_dir(out.root);
    std::atexit([] { std::error_code ec; fs::remove_all(folder().root, ec); });
    ac::log().set_level(spdlog::level::off);
    return out;
  }();
  return f;
}

std::string read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write(const fs::path& p, const char* data, size_t size) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(data, static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Folder& f = folder();
  if (f.files.empty()) return 0;
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t eol = input.find('\n');
  const std::string name = input.substr(0, eol);
  const std::string body = eol == std::string::npos ? std::string() : input.substr(eol + 1);
  auto known = std::find(f.files.begin(), f.files.end(), name);
  const std::string& file =
      known != f.files.end() ? *known : f.files[std::hash<std::string>{}(name) % f.files.size()];
  const fs::path path = f.root / file;
  const std::string original = read(path);
  write(path, body.data(), body.size());
  const game::ContentCheckLine line = game::check_content_file(file);
  write(path, original.data(), original.size());
  if (!line.error.empty() && line.error.find(file) == std::string::npos) {
    std::fprintf(stderr, "content fuzz: the refusal of %s does not name it: %.300s\n", file.c_str(),
                 line.error.c_str());
    std::abort();
  }
  return 0;
}
