#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace ac {

// A content file that cannot be used. The message names the file and the field.
class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The content folder: $AURA_CLASH_CONTENT, else the one beside the executable, else the
// source tree's (for builds run in place).
std::filesystem::path content_dir();
void set_content_dir(const std::filesystem::path& dir);

// Reads and parses a JSON file below the content folder; errors name the file.
nlohmann::json load_json(const std::string& relative_path);

// Field access that reports "file: field 'a.b' ..." on a missing or mistyped field.
template <class T>
T field(const nlohmann::json& j, const std::string& key, const std::string& file, const std::string& where = "") {
  std::string name = where.empty() ? key : where + "." + key;
  if (!j.is_object() || !j.contains(key)) throw ContentError(file + ": missing field '" + name + "'");
  try {
    return j.at(key).get<T>();
  } catch (const nlohmann::json::exception&) {
    throw ContentError(file + ": field '" + name + "' has the wrong type");
  }
}
template <class T>
T field_or(const nlohmann::json& j, const std::string& key, T fallback, const std::string& file,
           const std::string& where = "") {
  if (!j.is_object() || !j.contains(key)) return fallback;
  return field<T>(j, key, file, where);
}

}  // namespace ac
