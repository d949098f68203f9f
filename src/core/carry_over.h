#pragma once
// The carry-over fields: class-wide values one screen leaves for the next (the mode chosen, the
// opponent's numbers, the hero's damage values), never saved. Each registers itself on the line
// after its declaration,
//
//   static inline int32_t this_Level = 0;
//   CARRY_OVER(this_Level);
//
// so that reset_all() puts every one back to its start value and a test can change each one,
// without a list elsewhere that a new field could be missing from.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace carry_over {

struct Field {
  std::string where;  // the header that declares it and its name, "src/core/static_sinton.h: this_Level"
  std::function<void()> reset;     // back to its start value
  std::function<void()> change;    // to a value other than its start value (for tests)
  std::function<bool()> at_start;  // it holds its start value
};

// Every registered field, in no fixed order.
const std::vector<Field>& fields();
// Puts every registered field back to its start value, as a fresh process would see it.
void reset_all();

// Registers one field; made by CARRY_OVER. A number keeps the value it holds when the
// registration runs (before main, while every field still holds its constant initial value);
// a text starts empty, since its construction among files is not ordered.
class Registered {
 public:
  Registered(const char* file, const char* name, int32_t& field);
  Registered(const char* file, const char* name, int64_t& field);
  Registered(const char* file, const char* name, float& field);
  Registered(const char* file, const char* name, bool& field);
  Registered(const char* file, const char* name, std::string& field);
};

}  // namespace carry_over

// Inside the class, after the field's declaration.
#define CARRY_OVER(field) \
  static inline const ::carry_over::Registered field##_carried_over { __FILE__, #field, field }
