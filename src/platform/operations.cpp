#include "platform/operations.h"

namespace ac {
namespace {
std::set<std::string>& names() {
  static std::set<std::string> s;
  return s;
}
}  // namespace

void OperationNames::declare(const std::string& name) { names().insert(name); }
bool OperationNames::known(const std::string& name) { return names().count(name) != 0; }
const std::set<std::string>& OperationNames::all() { return names(); }

}  // namespace ac
