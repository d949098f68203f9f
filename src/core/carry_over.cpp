/*
 * Keeps one process-wide list of fields, each with closures that reset it, change it and test it.
 * The Registered constructors append to the list during static initialisation, and reset_all()
 * walks it later. The closures refer to the fields themselves, so a registered field must live as
 * long as the list is used.
 */
#include "core/carry_over.h"

#include <string_view>

namespace carry_over {
namespace {

std::vector<Field>& registry() {
  // Built on first use, so a registration finds the list ready whatever order the files initialise
  // in.
  static std::vector<Field> r;
  return r;
}

// "src/..." whatever folder the compiler was given the file from.
std::string where(const char* file, const char* name) {
  std::string_view f(file);
  // The last "src/" counts: /src/app/src/core/a.h becomes src/core/a.h.
  if (const size_t at = f.rfind("src/"); at != std::string_view::npos) f.remove_prefix(at);
  return std::string(f) + ": " + name;
}

template <class T>
void add_number(const char* file, const char* name, T& field, T other) {
  const T start = field;
  // The change adds to the start value, not the current one, so repeating it has no further
  // effect: 0 becomes 7 both times.
  registry().push_back({where(file, name), [&field, start] { field = start; },
                        [&field, start, other] { field = static_cast<T>(start + other); },
                        [&field, start] { return field == start; }});
}

}  // namespace

const std::vector<Field>& fields() { return registry(); }

void reset_all() {
  for (const Field& f : registry()) f.reset();
}

Registered::Registered(const char* file, const char* name, int32_t& field) { add_number<int32_t>(file, name, field, 7); }
Registered::Registered(const char* file, const char* name, int64_t& field) { add_number<int64_t>(file, name, field, 7); }
Registered::Registered(const char* file, const char* name, float& field) { add_number<float>(file, name, field, 0.5f); }

Registered::Registered(const char* file, const char* name, bool& field) {
  const bool start = field;
  registry().push_back({where(file, name), [&field, start] { field = start; }, [&field, start] { field = !start; },
                        [&field, start] { return field == start; }});
}

Registered::Registered(const char* file, const char* name, std::string& field) {
  registry().push_back({where(file, name), [&field] { field.clear(); }, [&field] { field = "changed"; },
                        [&field] { return field.empty(); }});
}

}  // namespace carry_over
