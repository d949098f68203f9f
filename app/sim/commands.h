#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sim/sim_args.h"

#include "platform/store.h"

namespace sim {

// Exit codes: 0 success, 2 bad usage (with a message on stderr), 1 a failure while running.
inline constexpr int kOk = 0;
inline constexpr int kFailed = 1;
inline constexpr int kUsage = 2;

int dispatch(const std::vector<std::string>& args);

// "the hero index, 0 to <last>", from the hero count, for the commands that take --hero.
std::string_view hero_index_help();

// The progress of the save in `dir` (none: nothing saved, the first run), as a store in
// memory: a command may change what it likes in it, and nothing of that reaches the folder.
// The folder is only read: a missing one is an empty save and stays missing, a read-only one
// is fine. Throws ac::StoreError when the save cannot be read (damaged, not a folder).
std::unique_ptr<ac::Store> read_only_save(const std::optional<std::string>& dir);

// Every value of a store, by key.
using Values = std::map<std::string, ac::Store::Value>;
// Makes the store hold exactly `values` again (in memory; saving is the caller's): keys written
// since are set back, keys added since are deleted, keys deleted since come back.
void put_back(ac::Store& st, const Values& values);

// Each command lives in its own file under app/sim/, with the declaration of its options.
extern const CommandUsage kStoreUsage;
extern const CommandUsage kFightUsage;
extern const CommandUsage kInspectUsage;
extern const CommandUsage kCheckContentUsage;
extern const CommandUsage kBalanceUsage;
extern const CommandUsage kReplayUsage;
int store_command(const std::vector<std::string>& args);
int fight_command(const std::vector<std::string>& args);
int inspect_command(const std::vector<std::string>& args);
int check_content_command(const std::vector<std::string>& args);
int balance_command(const std::vector<std::string>& args);
int replay_command(const std::vector<std::string>& args);

}  // namespace sim
