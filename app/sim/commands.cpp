/*
 * Routes the first argument to the command that runs it, and holds helpers the commands share for
 * reading a save and restoring a store. dispatch() answers help itself, looks other words up in
 * one table and passes the remaining arguments on. The general usage text is built from the same
 * table, so a command added there shows up in both. Help that was asked for goes to stdout with
 * code 0, bad usage to stderr with code 2.
 */
#include "sim/commands.h"

#include <cstdio>
#include <string>
#include <variant>

#include "core/save_keys.h"
#include "platform/store.h"

namespace sim {

namespace {

struct Command {
  const CommandUsage* command;
  int (*run)(const std::vector<std::string>&);
};

const Command kCommands[] = {
    {&kStoreUsage, store_command},
    {&kFightUsage, fight_command},
    {&kInspectUsage, inspect_command},
    {&kCheckContentUsage, check_content_command},
    {&kBalanceUsage, balance_command},
    {&kReplayUsage, replay_command},
};

const Command* find_command(const std::string& name) {
  for (const Command& c : kCommands)
    if (c.command->name == name) return &c;
  return nullptr;
}

std::string usage() {
  std::string out =
      "usage: aura-clash-sim <command> [options]\n"
      "The game's rules without a window, for support, tests and balance runs.\n"
      "commands:\n";
  for (const Command& c : kCommands) {
    std::string name(c.command->name);
    // Pads the name to 10 columns, or adds one space after a longer one: "fight" gets 5 spaces,
    // "check-content" gets 1.
    out += "  " + name + std::string(name.size() < 10 ? 10 - name.size() : 1, ' ') + std::string(c.command->summary) + "\n";
  }
  out +=
      "  help CMD  the options of one command (also: aura-clash-sim CMD --help)\n"
      "Exit codes: 0 success, 2 bad usage, 1 a failure while running (a content file, the save).\n";
  return out;
}

int usage_error(const std::string& message) {
  std::fprintf(stderr, "aura-clash-sim: %s\n%s", message.c_str(), usage().c_str());
  return kUsage;
}

}  // namespace

std::string_view hero_index_help() {
  // Static because the returned view points into it and has to stay valid after the call.
  static const std::string text = "the hero index, 0 to " + std::to_string(save_keys::kHeroCount - 1);
  return text;
}

std::unique_ptr<ac::Store> read_only_save(const std::optional<std::string>& dir) {
  return dir ? ac::Store::open_read_only(*dir) : ac::Store::in_memory();
}

void put_back(ac::Store& st, const Values& values) {
  auto set_value = [&](const std::string& key, const ac::Store::Value& value) {
    if (const auto* i = std::get_if<int32_t>(&value))
      st.SetInt(key, *i);
    else
      st.SetString(key, std::get<std::string>(value));
  };
  // A copy, so that deleting and setting keys below cannot disturb the loop over it. Values that
  // already match are not written again.
  const Values now = st.all();
  for (const auto& [key, value] : now) {
    auto it = values.find(key);
    if (it == values.end())
      st.DeleteKey(key);
    else if (it->second != value)
      set_value(key, it->second);
  }
  for (const auto& [key, value] : values)
    if (!now.count(key)) set_value(key, value);
}

int dispatch(const std::vector<std::string>& args) {
  if (args.empty()) return usage_error("missing command");
  const std::string& cmd = args[0];
  if (cmd == "--help" || cmd == "-h" || (cmd == "help" && args.size() == 1)) {
    std::fputs(usage().c_str(), stdout);
    return kOk;
  }
  if (cmd == "help") {
    if (args.size() > 2) return usage_error("help takes one command, got " + std::to_string(args.size() - 1));
    const Command* c = find_command(args[1]);
    if (!c) return usage_error("unknown command '" + args[1] + "'");
    return print_usage(*c->command);
  }
  const Command* c = find_command(cmd);
  if (!c) return usage_error("unknown command '" + cmd + "'");
  // The command gets its arguments without its own name, and its return value is passed back as
  // the result.
  return c->run(std::vector<std::string>(args.begin() + 1, args.end()));
}

}  // namespace sim
