#include "sim/commands.h"

#include <cstdio>

namespace sim {

namespace {
void usage() {
  std::fprintf(stderr,
               "usage: aura-clash-sim <command> [options]\n"
               "commands:\n"
               "  store --save-dir DIR init|dump|get KEY|set KEY VALUE [--string]\n"
               "  fight --mode training --hero H --frames N [--seed S] [--bot idle|chain|mixed] [--save-dir D]\n"
               "  inspect hero --hero H [--form F] [--save-dir D]\n");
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
  if (cmd == "fight") return fight_command(rest);
  if (cmd == "inspect") return inspect_command(rest);
  std::fprintf(stderr, "aura-clash-sim: unknown command '%s'\n", cmd.c_str());
  usage();
  return kUsage;
}

}  // namespace sim
