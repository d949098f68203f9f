#pragma once
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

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

// What a JSON file of the game may be: the settings and content files are a few kilobytes,
// so a file past this is a mistake (a device, a log), and nesting past this depth would only
// ever run the stack out when the parsed value is copied (the browser's stack is small).
constexpr size_t kMaxJsonBytes = size_t(4) << 20;
constexpr int kMaxJsonDepth = 64;

// The one way a JSON file is read, content and settings alike (comments allowed). Throws
// ContentError naming `file` when it is missing, not a regular file, larger than
// kMaxJsonBytes, not valid JSON, holds a number out of range or nests deeper than
// kMaxJsonDepth (with the field where it did).
nlohmann::json read_json_file(const std::filesystem::path& file);
// read_json_file of a file below the content folder.
nlohmann::json load_json(const std::string& relative_path);

// Text out of a file as a message shows it: in single quotes, cut to 80 bytes, escaped.
std::string quoted_text(std::string_view text);
// A value out of a file as a message shows it: a text as quoted_text() does, anything else as its
// JSON, cut the same way (a list or an object by its kind).
std::string quoted_value(const nlohmann::json& value);
// The error of one field of a file: "file: field 'name' <what>", the name cut as a value is.
ContentError field_error(const std::string& file, const std::string& name, const std::string& what);
// The error of a field whose value is not one the game takes: "file: field 'name' <what>, got
// <value>", where `what` says what it must be ("must be a hit kind from 0 to 6").
ContentError bad_value(const std::string& file, const std::string& name, const std::string& what,
                       const nlohmann::json& value);

namespace detail {
std::string field_name(const std::string& where, const std::string& key);

// A number of type T, or why not: a whole number for an integer type (a fraction or a number
// past the type's range is refused, never wrapped), a finite one in range for a float type.
template <class T>
bool fits(const nlohmann::json& v) {
  if constexpr (std::is_same_v<T, bool>) {
    return v.is_boolean();
  } else if constexpr (std::is_integral_v<T>) {
    using L = std::numeric_limits<T>;
    if (v.is_number_unsigned()) return v.get<unsigned long long>() <= static_cast<unsigned long long>(L::max());
    if (v.is_number_integer()) {
      const long long n = v.get<long long>();
      return n >= static_cast<long long>(L::min()) &&
             (n < 0 || static_cast<unsigned long long>(n) <= static_cast<unsigned long long>(L::max()));
    }
    if (!v.is_number_float()) return false;
    const double d = v.get<double>();
    return std::isfinite(d) && d == std::floor(d) && d >= static_cast<double>(L::min()) &&
           d <= static_cast<double>(L::max());
  } else {
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    return std::isfinite(d) && std::fabs(d) <= static_cast<double>(std::numeric_limits<T>::max());
  }
}

template <class T>
std::string kind_of_number() {
  if constexpr (std::is_same_v<T, bool>) return "must be true or false";
  else if constexpr (std::is_integral_v<T>)
    return "must be a whole number from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
           std::to_string(std::numeric_limits<T>::max());
  else return "must be a finite number";
}

template <class T>
struct is_vector : std::false_type {};
template <class T>
struct is_vector<std::vector<T>> : std::true_type {};

template <class T>
T value_as(const nlohmann::json& v, const std::string& file, const std::string& name) {
  if constexpr (std::is_arithmetic_v<T>) {
    if (!fits<T>(v)) throw bad_value(file, name, kind_of_number<T>(), v);
    if constexpr (std::is_same_v<T, bool>) return v.get<bool>();
    else if constexpr (std::is_integral_v<T>) return v.is_number_float() ? static_cast<T>(v.get<double>()) : v.get<T>();
    else return static_cast<T>(v.get<double>());
  } else if constexpr (is_vector<T>::value && std::is_arithmetic_v<typename T::value_type>) {
    if (!v.is_array()) throw field_error(file, name, "must be a list of numbers");
    T out;
    for (size_t i = 0; i < v.size(); ++i)
      out.push_back(value_as<typename T::value_type>(v[i], file, name + "[" + std::to_string(i) + "]"));
    return out;
  } else {
    try {
      return v.get<T>();
    } catch (const nlohmann::json::exception&) {
      throw field_error(file, name, "has the wrong type");
    }
  }
}
}  // namespace detail

// Field access that reports "file: field 'a.b' ..." on a missing or mistyped field; a number
// that does not fit the type asked for (3e9 for an int, 1.5 for a count) is mistyped.
template <class T>
T field(const nlohmann::json& j, const std::string& key, const std::string& file, const std::string& where = "") {
  const std::string name = detail::field_name(where, key);
  if (!j.is_object() || !j.contains(key)) throw ContentError(file + ": missing field " + quoted_text(name));
  return detail::value_as<T>(j.at(key), file, name);
}
template <class T>
T field_or(const nlohmann::json& j, const std::string& key, T fallback, const std::string& file,
           const std::string& where = "") {
  if (!j.is_object() || !j.contains(key)) return fallback;
  return field<T>(j, key, file, where);
}
// A whole number from lo to hi; anything else (a fraction, a number past the range, another
// type) is bad_value(file, name, what, value), so `what` names the range ("must be a hit kind
// from 0 to 6").
int int_field(const nlohmann::json& j, const std::string& key, int lo, int hi, const std::string& file,
              const std::string& where, const std::string& what);

}  // namespace ac
