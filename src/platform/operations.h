#pragma once
#include <functional>
#include <set>
#include <string>

namespace ac {

// The argument an animation event or a button hands to an operation. Animation events carry
// an int, a float and a string at once; an operation reads the one it needs.
struct OpArg {
  int i = 0;
  float f = 0;
  std::string s;
};

using Operation = std::function<void(const OpArg&)>;

// Every operation name that game code can answer, gathered at start-up. Content (animation
// events, button bindings, scheduled calls) is checked against it when it loads, so that a
// misspelt name is an error naming the file rather than a call that silently does nothing.
class OperationNames {
 public:
  static void declare(const std::string& name);
  static bool known(const std::string& name);
  static const std::set<std::string>& all();
};

// Declares names at static-initialisation time: `static ac::DeclareOps ops{"Attack", "Hurt"};`
struct DeclareOps {
  DeclareOps(std::initializer_list<const char*> names) {
    for (const char* n : names) OperationNames::declare(n);
  }
};

}  // namespace ac
