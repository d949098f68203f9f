#include "platform/content.h"

#include <algorithm>
#include <fstream>
#include <optional>

#include "platform/log.h"

namespace ac {
namespace {
std::optional<std::filesystem::path>& override_dir() {
  static std::optional<std::filesystem::path> d;
  return d;
}

constexpr size_t kQuotedBytes = 80;

// The file's bytes, refused when it is no regular file or holds more than kMaxJsonBytes: a
// device or a folder given by mistake is never read without end.
std::string read_capped(const std::filesystem::path& file) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status st = fs::status(file, ec);
  if (!fs::exists(st)) throw ContentError(file.string() + ": cannot be read (no such file)");
  if (!fs::is_regular_file(st)) throw ContentError(file.string() + ": cannot be read (not a regular file)");
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ContentError(file.string() + ": cannot be read");
  std::string text;
  char chunk[65536];
  // Read to one byte past the cap, whatever the file's size says (files under /proc say 0).
  while (text.size() <= kMaxJsonBytes) {
    in.read(chunk, sizeof chunk);
    if (in.gcount() <= 0) break;
    text.append(chunk, size_t(in.gcount()));
  }
  if (in.bad()) throw ContentError(file.string() + ": cannot be read");
  if (text.size() > kMaxJsonBytes)
    throw ContentError(file.string() + ": is larger than " + std::to_string(kMaxJsonBytes >> 20) +
                       " MB; no settings or content file is");
  return text;
}

// Follows the parser to name the field it is in: the key of each object and the index in each
// list on the way down. It refuses nesting past kMaxJsonDepth as the parser reaches it.
class FieldTrail {
 public:
  explicit FieldTrail(std::string file) : file_(std::move(file)) {}

  bool operator()(int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
    using E = nlohmann::json::parse_event_t;
    switch (event) {
      case E::object_start:
      case E::array_start:
        if (depth >= kMaxJsonDepth)
          throw field_error(file_, where(), "nests deeper than " + std::to_string(kMaxJsonDepth) + " levels");
        levels_.push_back({event == E::array_start, {}, 0});
        break;
      case E::key:
        if (!levels_.empty()) levels_.back().key = parsed.get<std::string>();
        break;
      case E::object_end:
      case E::array_end:
        if (!levels_.empty()) levels_.pop_back();
        next();
        break;
      case E::value:
        next();
        break;
    }
    return true;
  }

  // The field being read: "keys.attack[0]"; "" at the top of the file.
  std::string where() const {
    std::string w;
    for (const Level& l : levels_) {
      if (l.list) w += "[" + std::to_string(l.index) + "]";
      else w += (w.empty() ? "" : ".") + l.key;
    }
    return w;
  }

 private:
  struct Level {
    bool list;
    std::string key;
    size_t index;
  };
  void next() {
    if (!levels_.empty() && levels_.back().list) ++levels_.back().index;
  }
  std::string file_;
  std::vector<Level> levels_;
};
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

nlohmann::json read_json_file(const std::filesystem::path& path) {
  const std::string file = path.string();
  const std::string text = read_capped(path);
  FieldTrail trail(file);
  try {
    return nlohmann::json::parse(
        text, [&](int d, nlohmann::json::parse_event_t e, nlohmann::json& v) { return trail(d, e, v); }, true,
        /*ignore_comments=*/true);
  } catch (const nlohmann::json::parse_error& e) {
    // The parser's own message quotes what it read, raw: a binary file would print its bytes.
    // Its reason is kept, and a short escaped excerpt from where it stopped shows the place.
    std::string reason = e.what();
    if (size_t cut = reason.find("; last read:"); cut != std::string::npos) reason.resize(cut);
    const size_t at = std::min(text.size(), e.byte > 0 ? size_t(e.byte - 1) : size_t(0));
    const size_t from = at > 8 ? at - 8 : 0;
    throw ContentError(file + ": not valid JSON (" + printable_excerpt(reason, 200) + ") near '" +
                       printable_excerpt(std::string_view(text).substr(from), 24) + "'");
  } catch (const nlohmann::json::exception& e) {
    // A number past what a double holds (1e400) stops the parser with an out-of-range error.
    // The library's own tag ("[json.exception.out_of_range.406] ") means nothing to a reader.
    std::string reason = e.what();
    if (size_t tag = reason.find("] "); reason.rfind("[json.exception.", 0) == 0 && tag != std::string::npos)
      reason.erase(0, tag + 2);
    const std::string where = trail.where();
    const std::string what = "holds a number out of range (" + printable_excerpt(reason, 200) + ")";
    throw where.empty() ? ContentError(file + ": " + what) : field_error(file, where, what);
  }
}

nlohmann::json load_json(const std::string& relative_path) { return read_json_file(content_dir() / relative_path); }

std::string quoted_text(std::string_view text) { return "'" + printable_excerpt(text, kQuotedBytes) + "'"; }

std::string quoted_value(const nlohmann::json& value) {
  if (value.is_string()) return quoted_text(value.get_ref<const std::string&>());
  // A list or an object is shown by its kind: written out it could be any size.
  if (value.is_array()) return value.empty() ? "[]" : "[...]";
  if (value.is_object()) return value.empty() ? "{}" : "{...}";
  return printable_excerpt(value.dump(), kQuotedBytes);
}

ContentError field_error(const std::string& file, const std::string& name, const std::string& what) {
  return ContentError(file + ": field " + quoted_text(name) + " " + what);
}

ContentError bad_value(const std::string& file, const std::string& name, const std::string& what,
                       const nlohmann::json& value) {
  return field_error(file, name, what + ", got " + quoted_value(value));
}

namespace detail {
std::string field_name(const std::string& where, const std::string& key) {
  return where.empty() ? key : where + "." + key;
}
}  // namespace detail

int int_field(const nlohmann::json& j, const std::string& key, int lo, int hi, const std::string& file,
              const std::string& where, const std::string& what) {
  const std::string name = detail::field_name(where, key);
  if (!j.is_object() || !j.contains(key)) throw ContentError(file + ": missing field " + quoted_text(name));
  const nlohmann::json& v = j.at(key);
  if (!detail::fits<int>(v)) throw bad_value(file, name, what, v);
  const int n = detail::value_as<int>(v, file, name);
  if (n < lo || n > hi) throw bad_value(file, name, what, v);
  return n;
}

}  // namespace ac
