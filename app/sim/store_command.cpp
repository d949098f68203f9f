// aura-clash-sim store: look into and change a save from the command line.
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/save_game.h"
#include "platform/store.h"
#include "sim/commands.h"

namespace sim {

const CommandSpec kStoreSpec{
    "store",
    "[--save-dir DIR] SUB-COMMAND",
    "look into and change a save; without --save-dir (or AURA_CLASH_SAVE_DIR), the player's own",
    {
        {"init", "write the first-run values the game starts with (keeps what is there), then save"},
        {"dump", "every key and value as one JSON object, keys sorted"},
        {"get KEY", "the value as JSON (a number or a string); null when the key is missing"},
        {"set KEY VALUE", "save VALUE under KEY: a 32-bit integer, or any text with --string"},
    },
    {
        {"--save-dir", "DIR", "the folder of save.db"},
        {"--string", "", "with set: save VALUE as text (a VALUE that is not a 32-bit integer needs it)"},
    },
};

namespace {

// A whole number in decimal digits with an optional minus sign, within 32 bits.
std::optional<int32_t> parse_int32(const std::string& text) {
  int32_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

nlohmann::json to_json(const ac::Store::Value& v) {
  if (const auto* i = std::get_if<int32_t>(&v)) return *i;
  return std::get<std::string>(v);
}

std::string dump_line(const nlohmann::json& j) {
  // Saved text need not be valid UTF-8; show it rather than fail.
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

int store_command(const std::vector<std::string>& args) {
  Args a(kStoreSpec, args);
  if (a.help()) return print_usage(kStoreSpec);
  const std::vector<std::string>& words = a.words();
  const bool force_string = a.has("--string");
  const std::string sub = words.empty() ? "" : words[0];
  size_t wanted = 0;
  if (sub.empty()) a.fail("missing sub-command (init, dump, get, set)");
  else if (sub == "get") wanted = 1;
  else if (sub == "set") wanted = 2;
  else if (sub != "init" && sub != "dump") a.fail("unknown sub-command '" + sub + "'");
  const size_t operands = words.empty() ? 0 : words.size() - 1;
  if (!sub.empty() && operands != wanted)
    a.fail("'" + sub + "' takes " + std::to_string(wanted) + " argument" + (wanted == 1 ? "" : "s") + ", got " +
           std::to_string(operands));
  if (force_string && sub != "set") a.fail("--string only goes with 'set'");
  if (wanted > 0 && words.size() > 1 && words[1].empty()) a.fail("a key cannot be empty");

  // Decide the value before touching the save, so bad usage changes nothing.
  std::optional<int32_t> int_value;
  if (a.ok() && sub == "set" && !force_string) {
    int_value = parse_int32(words[2]);
    if (!int_value)
      a.fail("VALUE '" + words[2] + "' is not a 32-bit integer; add --string to save it as text");
  }
  if (!a.ok()) return usage_error(kStoreSpec, a.error());
  const auto save_dir = a.value("--save-dir");

  try {
    std::string notice;
    auto store = ac::Store::open(ac::resolve_save_dir(save_dir), &notice);
    if (!notice.empty()) std::fprintf(stderr, "aura-clash-sim: %s\n", notice.c_str());

    if (sub == "dump") {
      nlohmann::json all = nlohmann::json::object();
      for (const auto& [key, value] : store->all()) all[key] = to_json(value);
      std::printf("%s\n", dump_line(all).c_str());
      return kOk;
    }
    if (sub == "get") {
      auto it = store->all().find(words[1]);
      std::printf("%s\n", it == store->all().end() ? "null" : dump_line(to_json(it->second)).c_str());
      return kOk;
    }
    if (sub == "init") {
      Save_Game::First_Save_Game(*store);
    } else if (int_value) {
      store->SetInt(words[1], *int_value);
    } else {
      store->SetString(words[1], words[2]);
    }
    if (!store->Save()) {
      std::fprintf(stderr, "aura-clash-sim store: saving %s failed: %s\n", store->path().c_str(),
                   store->last_error().c_str());
      return kFailed;
    }
    return kOk;
  } catch (const ac::StoreError& e) {
    std::fprintf(stderr, "aura-clash-sim store: %s\n", e.what());
    return kFailed;
  }
}

}  // namespace sim
