// aura-clash-sim store: look into and change a save from the command line.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/save_game.h"
#include "core/save_keys.h"
#include "platform/store.h"
#include "sim/commands.h"

namespace sim {

// Checks the whole command line first, then runs one sub-command, so a usage error leaves the save
// untouched. `keys` prints the game's own key catalogue and opens no save. `dump` and `get` read
// through a read-only store and print JSON on stdout, while `init` and `set` open a writable
// store, make their change and finish with a single Save(). Notes and errors go to stderr, which
// keeps stdout clean for scripts.
const CommandUsage kStoreUsage{
    "store",
    "[--save-dir DIR] SUB-COMMAND",
    "look into and change a save; without --save-dir (or AURA_CLASH_SAVE_DIR), the player's own",
    {
        {"init", "write the first-run values the game starts with (keeps what is there), then save"},
        {"dump", "every key and value as one JSON object, keys sorted"},
        {"get KEY", "the value as JSON (a number or a string); null when the key is missing"},
        {"set KEY VALUE", "save VALUE under KEY: a 32-bit integer, or any text with --string"},
        {"keys", "every key the game saves: its kind, first-run value and meaning"},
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
  // from_chars stops at the first character it cannot use, so "12x" yields 12 with ptr short of
  // end and is refused here. Empty text and "+5" give invalid_argument, 2147483648 gives
  // result_out_of_range.
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// Integers become JSON numbers and text becomes JSON strings, so the output tells 5 from "5". A
// third alternative in Value would make std::get throw.
nlohmann::json to_json(const ac::Store::Value& v) {
  if (const auto* i = std::get_if<int32_t>(&v)) return *i;
  return std::get<std::string>(v);
}

// "n 5-10" for a run of numbers, "n 7" for one.
std::string numbers_text(char letter, int from, int to) {
  std::string s(1, letter);
  s += ' ';
  s += std::to_string(from);
  if (to > from) {
    s += '-';
    s += std::to_string(to);
  }
  return s;
}

// With letter n and first-run values 0, 0, 7, 7, 0, 9 for numbers 1 to 6, the result is "0; 7 for
// n 3-4, 9 for n 6".
std::string first_run_text(const save_keys::CatalogueEntry& e) {
  using save_keys::Kind;
  if (e.first_run == save_keys::FirstRun::Never)
    return e.kind == Kind::Text ? "not written (reads \"\")" : "not written (reads 0)";
  if (!e.value_of) return std::to_string(e.value);
  // The value most numbers start with, then the others by runs of numbers.
  std::map<int32_t, int> count;
  for (int n = e.first; n <= e.last; ++n) ++count[e.first_value(n)];
  // The map is sorted and max_element returns the first maximum, so on a tie the smallest value
  // counts as the common one. The entry must cover at least one number, or there is no element to
  // dereference.
  const int32_t common =
      std::max_element(count.begin(), count.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
  std::string out = std::to_string(common), sep = "; ";
  for (int n = e.first; n <= e.last;) {
    const int32_t v = e.first_value(n);
    int end = n;
    while (end + 1 <= e.last && e.first_value(end + 1) == v) ++end;
    if (v != common) {
      out += sep + std::to_string(v) + " for " + numbers_text(e.letter, n, end);
      sep = ", ";
    }
    // end is the last number of the run just handled, so each pass moves on by at least one, also
    // when the run held the common value and printed nothing.
    n = end + 1;
  }
  return out;
}

void print_catalogue() {
  struct Row {
    std::string key, kind, first_run, meaning;
  };
  // The headings are an ordinary first row, so they count towards the column widths too.
  std::vector<Row> rows{{"KEY", "KIND", "FIRST RUN", "MEANING"}};
  for (const save_keys::CatalogueEntry& e : save_keys::catalogue()) {
    std::string key = e.pattern();
    if (e.numbered()) key += " (" + numbers_text(e.letter, e.first, e.last) + ")";
    rows.push_back({key, e.kind == save_keys::Kind::Text ? "text" : "integer", first_run_text(e), e.meaning});
  }
  // Widths need every row, so the table is collected before anything is printed. The last column
  // is not padded and needs none.
  size_t w_key = 0, w_kind = 0, w_first = 0;
  for (const Row& r : rows) {
    w_key = std::max(w_key, r.key.size());
    w_kind = std::max(w_kind, r.kind.size());
    w_first = std::max(w_first, r.first_run.size());
  }
  for (const Row& r : rows)
    std::printf("%-*s  %-*s  %-*s  %s\n", static_cast<int>(w_key), r.key.c_str(), static_cast<int>(w_kind),
                r.kind.c_str(), static_cast<int>(w_first), r.first_run.c_str(), r.meaning.c_str());
  std::printf(
      "Keys are case-sensitive. A key missing from the save reads as 0 or \"\". "
      "Text keys are set with --string.\n");
}

// What the game will make of a value set by hand, when that is not what it looks for.
void note_unexpected(const std::string& key, bool as_text) {
  const save_keys::CatalogueEntry* e = save_keys::find_in_catalogue(key);
  std::string note;
  if (!e)
    note = key + " is not a key the game reads (see 'aura-clash-sim store keys'); saved all the same";
  else if (e->kind == save_keys::Kind::Integer && as_text)
    note = key + " holds an integer: the game reads this text as 0";
  else if (e->kind == save_keys::Kind::Text && !as_text)
    note = key + " holds text: the game reads this number as \"\" (set it with --string)";
  // Only advice: the caller goes on to store the value whatever is printed here.
  if (!note.empty()) std::fprintf(stderr, "aura-clash-sim store: note: %s\n", note.c_str());
}

std::string dump_line(const nlohmann::json& j) {
  // Saved text need not be valid UTF-8; show it rather than fail.
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

int store_command(const std::vector<std::string>& args) {
  Args a(kStoreUsage, args);
  if (a.help()) return print_usage(kStoreUsage);
  const std::vector<std::string>& words = a.words();
  const bool force_string = a.has("--string");
  const std::string sub = words.empty() ? "" : words[0];
  // Stays 0 for an unknown sub-command, so extra words also trip the count check below. fail()
  // keeps the first message, and the user still sees "unknown sub-command".
  size_t wanted = 0;
  if (sub.empty()) a.fail("missing sub-command (init, dump, get, set, keys)");
  else if (sub == "get") wanted = 1;
  else if (sub == "set") wanted = 2;
  else if (sub != "init" && sub != "dump" && sub != "keys") a.fail("unknown sub-command '" + sub + "'");
  // The empty case is split off because size() - 1 is unsigned and would wrap round to a huge
  // count.
  const size_t operands = words.empty() ? 0 : words.size() - 1;
  if (!sub.empty() && operands != wanted)
    a.fail("'" + sub + "' takes " + std::to_string(wanted) + " argument" + (wanted == 1 ? "" : "s") + ", got " +
           std::to_string(operands));
  if (force_string && sub != "set") a.fail("--string only goes with 'set'");
  // fail() does not stop the checks, so `get` without a key still reaches this line and words[1]
  // needs the size test.
  if (wanted > 0 && words.size() > 1 && words[1].empty()) a.fail("a key cannot be empty");

  // Decide the value before touching the save, so bad usage changes nothing.
  std::optional<int32_t> int_value;
  // a.ok() means the operand count has passed, which makes words[2] exist.
  if (a.ok() && sub == "set" && !force_string) {
    int_value = parse_int32(words[2]);
    if (!int_value)
      a.fail("VALUE '" + words[2] + "' is not a 32-bit integer; add --string to save it as text");
  }
  if (!a.ok()) return usage_error(kStoreUsage, a.error());
  const auto save_dir = a.value("--save-dir");
  if (sub == "keys") {
    // The catalogue is the game's, not the save's: no save is opened.
    if (save_dir) return usage_error(kStoreUsage, "'keys' reads no save; leave out --save-dir");
    print_catalogue();
    return kOk;
  }

  try {
    const auto dir = ac::resolve_save_dir(save_dir);
    // dump and get only look: the save is read where it is and nothing in its folder changes.
    if (sub == "dump" || sub == "get") {
      auto store = ac::Store::open_read_only(dir);
      if (sub == "dump") {
        nlohmann::json all = nlohmann::json::object();
        for (const auto& [key, value] : store->all()) all[key] = to_json(value);
        std::printf("%s\n", dump_line(all).c_str());
        return kOk;
      }
      auto it = store->all().find(words[1]);
      // A missing key prints null and still succeeds, so the exit code does not tell whether the
      // key was there.
      std::printf("%s\n", it == store->all().end() ? "null" : dump_line(to_json(it->second)).c_str());
      return kOk;
    }
    std::string notice;
    auto store = ac::Store::open(dir, &notice);
    if (!notice.empty()) std::fprintf(stderr, "aura-clash-sim: %s\n", notice.c_str());

    if (sub == "init") {
      Save_Game::First_Save_Game(*store);
    } else {
      // For `set`, int_value is empty exactly when --string was given, since any other unparsable
      // VALUE was refused above.
      note_unexpected(words[1], !int_value);
      if (int_value) store->SetInt(words[1], *int_value);
      else store->SetString(words[1], words[2]);
    }
    // Save() reports failure through its return value, so the catch below would not notice it.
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
