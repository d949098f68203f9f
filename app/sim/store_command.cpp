// aura-clash-sim store: look into and change a save from the command line.
//
//   store [--save-dir DIR] init              first-run values, then save
//   store [--save-dir DIR] dump              every key and value as one JSON object, keys sorted
//   store [--save-dir DIR] get KEY           the value as JSON (number or string), null if missing
//   store [--save-dir DIR] set KEY VALUE [--string]
//                                            an integer when VALUE is a whole 32-bit number,
//                                            otherwise (or with --string) text; then save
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

namespace {

int usage_error(const std::string& message) {
  std::fprintf(stderr,
               "aura-clash-sim store: %s\n"
               "usage: aura-clash-sim store [--save-dir DIR] init | dump | get KEY | "
               "set KEY VALUE [--string]\n",
               message.c_str());
  return kUsage;
}

bool looks_like_integer(const std::string& text) {
  size_t i = (!text.empty() && text[0] == '-') ? 1 : 0;
  if (i == text.size()) return false;
  for (; i < text.size(); ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  return true;
}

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
  std::optional<std::string> save_dir;
  bool force_string = false;
  std::vector<std::string> words;
  bool options_done = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (options_done || a.rfind("--", 0) != 0) {
      words.push_back(a);
    } else if (a == "--") {
      options_done = true;
    } else if (a == "--save-dir") {
      if (i + 1 >= args.size() || args[i + 1].empty()) return usage_error("--save-dir needs a folder");
      save_dir = args[++i];
    } else if (a.rfind("--save-dir=", 0) == 0) {
      save_dir = a.substr(11);
      if (save_dir->empty()) return usage_error("--save-dir needs a folder");
    } else if (a == "--string") {
      force_string = true;
    } else {
      return usage_error("unknown option '" + a + "'");
    }
  }
  if (words.empty()) return usage_error("missing sub-command");
  const std::string sub = words[0];
  const size_t operands = words.size() - 1;
  size_t wanted = 0;
  if (sub == "init" || sub == "dump") wanted = 0;
  else if (sub == "get") wanted = 1;
  else if (sub == "set") wanted = 2;
  else return usage_error("unknown sub-command '" + sub + "'");
  if (operands != wanted)
    return usage_error("'" + sub + "' takes " + std::to_string(wanted) + " argument" +
                       (wanted == 1 ? "" : "s") + ", got " + std::to_string(operands));
  if (force_string && sub != "set") return usage_error("--string only goes with 'set'");
  if (wanted > 0 && words[1].empty()) return usage_error("a key cannot be empty");

  // Decide the value before touching the save, so bad usage changes nothing.
  std::optional<int32_t> int_value;
  if (sub == "set" && !force_string) {
    const std::string& text = words[2];
    int_value = parse_int32(text);
    if (!int_value && looks_like_integer(text))
      return usage_error("VALUE " + text + " does not fit a 32-bit integer; use --string to save it as text");
  }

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
