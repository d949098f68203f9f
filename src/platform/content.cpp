/*
 * Finds the content folder and loads JSON files from it, turning read and parse failures into
 * ContentError. The folder is looked up again on each call, and one given to set_content_dir comes
 * before the other places.
 */
#include "platform/content.h"

#include <fstream>
#include <optional>

namespace ac {
namespace {
std::optional<std::filesystem::path>& override_dir() {
  static std::optional<std::filesystem::path> d;
  return d;
}
}  // namespace

void set_content_dir(const std::filesystem::path& dir) { override_dir() = dir; }

std::filesystem::path content_dir() {
  if (override_dir()) return *override_dir();
  // An empty variable counts as unset.
  if (const char* env = std::getenv("AURA_CLASH_CONTENT"); env && *env) return env;
  // With an error code, a failed lookup falls through to the built-in folder instead of throwing.
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    auto beside = exe.parent_path() / "content";
    if (std::filesystem::is_directory(beside, ec)) return beside;
  }
  return AURA_CONTENT_DIR;
}

nlohmann::json load_json(const std::string& relative_path) {
  auto path = content_dir() / relative_path;
  std::ifstream in(path);
  if (!in) throw ContentError(path.string() + ": cannot be read");
  try {
    return nlohmann::json::parse(in, nullptr, true, /*ignore_comments=*/true);
  } catch (const nlohmann::json::parse_error& e) {
    throw ContentError(path.string() + ": not valid JSON (" + e.what() + ")");
  }
}

}  // namespace ac
