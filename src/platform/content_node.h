#pragma once
// One value of a content file, with where it sits ("file: field 'bands[2].crit'"), for readers
// that check every field as they take it: a missing field, a wrong type, a number out of its
// range or a field nobody reads each stop with the file and the field named.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace ac {

class ContentNode {
 public:
  ContentNode(const nlohmann::json& j, std::string file, std::string where = "");

  const std::string& file() const { return file_; }
  const std::string& where() const { return where_; }
  const nlohmann::json& json() const { return *j_; }

  // The field `key` of this object (missing, or this no object: an error).
  ContentNode at(const std::string& key) const;
  bool has(const std::string& key) const;
  // This object holds no field outside `known`.
  void only(std::initializer_list<const char*> known) const;
  // The entries of this list; with `count` >= 0 it must have exactly that many.
  std::vector<ContentNode> items(int count = -1) const;

  // A whole number from lo to hi.
  int64_t whole(int64_t lo, int64_t hi) const;
  int32_t whole32(int32_t lo, int32_t hi) const { return static_cast<int32_t>(whole(lo, hi)); }
  // A number from lo to hi (both included), taken in single precision as the rules use it.
  float number(double lo, double hi) const;
  // Text, not empty.
  std::string text() const;

  [[noreturn]] void fail(const std::string& what) const;

 private:
  const nlohmann::json* j_;
  std::string file_, where_;
};

// A content file read whole as a node; errors name the file.
struct ContentFile {
  explicit ContentFile(const std::string& relative_path);
  ContentFile(nlohmann::json j, std::string file) : json(std::move(j)), root(json, std::move(file)) {}
  ContentFile(const ContentFile&) = delete;
  ContentFile& operator=(const ContentFile&) = delete;
  nlohmann::json json;
  ContentNode root;
};

}  // namespace ac
