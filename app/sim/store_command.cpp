#include <cstdio>

#include "sim/commands.h"

namespace sim {
int store_command(const std::vector<std::string>&) {
  std::fprintf(stderr, "aura-clash-sim store: not built yet\n");
  return kFailed;
}
}  // namespace sim
