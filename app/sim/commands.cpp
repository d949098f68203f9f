#include "sim/commands.h"

#include <cstdio>

namespace sim {

namespace {
void usage() {
  std::fprintf(stderr,
               "usage: aura-clash-sim <command> [options]\n"
               "commands:\n"
               "  store --save-dir DIR init|dump|get KEY|set KEY VALUE [--string]\n");
}
}  // namespace

int dispatch(const std::vector<std::string>& args) {
  if (args.empty()) {
    usage();
    return kUsage;
  }
  const std::string& cmd = args[0];
  std::vector<std::string> rest(args.begin() + 1, args.end());
  if (cmd == "store") return store_command(rest);
  std::fprintf(stderr, "aura-clash-sim: unknown command '%s'\n", cmd.c_str());
  usage();
  return kUsage;
}

}  // namespace sim
