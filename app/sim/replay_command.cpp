// aura-clash-sim replay: a recorded fight played again headless from its file, checked against
// the state hashes the recording kept; the result line as `fight` prints it.
#include <cstdio>
#include <exception>
#include <string>

#include "fight/replay.h"
#include "game/boot.h"
#include "platform/store.h"
#include "sim/commands.h"
#include "sim/sim_args.h"

namespace sim {

const CommandUsage kReplayUsage{
    "replay",
    "FILE",
    "a recorded fight played again headless; the result line, or the first frame that differs",
    {{"FILE", "a replay the game wrote (replays/fight-NNNNNN.json beside the save)"}},
    {},
};

int replay_command(const std::vector<std::string>& args) {
  Args a(kReplayUsage, args);
  if (a.help()) return print_usage(kReplayUsage);
  if (a.words().size() != 1) a.fail(a.words().empty() ? "missing FILE" : "one FILE only, got " + std::to_string(a.words().size()));
  if (!a.ok()) return usage_error(kReplayUsage, a.error());
  const std::string file = a.words()[0];
  try {
    // The fight reads the save the recording kept, never one on disk.
    ac::install_store(ac::Store::in_memory());
    game::boot();
    const fight::Replay r = fight::read_replay(file);
    std::printf("%s\n", fight::play_replay(r, file).dump().c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "aura-clash-sim replay: %s\n", e.what());
    return kFailed;
  }
  return kOk;
}

}  // namespace sim
