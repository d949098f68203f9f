// Runs the real aura-clash-sim binary against saves in a temporary folder.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "sim_process.h"

namespace fs = std::filesystem;

namespace {

using sim_process::quote;
using sim_process::Result;
using sim_process::slurp;
using sim_process::TempDir;

// Drives the store command through whole processes, so a value written by one run has to survive
// on disk to be seen by the next. The fixture builds the command lines: in_save puts the save
// folder in front and hands over to run, which adds the command word and starts the tool. Tests
// usually seed a save with init or set, provoke something, then read back with get or dump.
// Helpers further down turn the printed key table into rows, expand numbered patterns into real
// keys and work out their expected values, so that table and save can be compared.
class SimStore : public ::testing::Test {
 protected:
  TempDir tmp{"aura-simstore"};
  // Has to be declared after tmp, since members are initialised in that order. It is only a path
  // at this point; tests that need the folder beforehand create it themselves.
  fs::path save = tmp.path / "save";

  // Runs `aura-clash-sim store ARGS`; `env` is put in front of the command.
  Result run(std::vector<std::string> args, const std::string& env = "") {
    args.insert(args.begin(), "store");
    return sim_process::run(args, tmp.path, env);
  }
  Result in_save(std::vector<std::string> args) {
    // The option lands before the sub-command: {"get", "A"} becomes `store --save-dir <save> get
    // A`. With no arguments the sub-command is absent, which the bad usage test relies on.
    args.insert(args.begin(), {"--save-dir", save.string()});
    return run(args);
  }
};

}  // namespace

TEST_F(SimStore, InitThenDumpShowsTheFirstRunSave) {
  Result init = in_save({"init"});
  ASSERT_EQ(init.code, 0) << init.err;
  Result dump = in_save({"dump"});
  ASSERT_EQ(dump.code, 0) << dump.err;
  ASSERT_EQ(std::count(dump.out.begin(), dump.out.end(), '\n'), 1) << "one line expected";
  // Not const on purpose of the lookups below: on a mutable object a key that is absent reads as
  // null, so its comparison fails cleanly.
  auto j = nlohmann::json::parse(dump.out);
  ASSERT_TRUE(j.is_object());
  EXPECT_EQ(j["TOTAL_VANG"], 10000);
  EXPECT_EQ(j["TOTAL_NGOC"], 100);
  EXPECT_EQ(j["TOTAL_BIRONG"], 0);
  EXPECT_EQ(j["TOTAL_TRIEUHOI"], 1);
  EXPECT_EQ(j["NV_5_SHAIYAN_LEVEL"], 0);
  EXPECT_EQ(j["NV_11_SHAIYAN_LEVEL"], 1);
  EXPECT_EQ(j["FIRST_SAVE_GAME"], 1);
  EXPECT_EQ(j["S2_SAVE_GAME"], 1);
  // Keys come sorted, in byte order.
  std::vector<std::string> keys;
  for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
  EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
  // nlohmann::json sorts object keys while parsing, so the raw text is consulted too: the first
  // quoted name printed must be the smallest key.
  const auto first_key = dump.out.find('"');
  EXPECT_EQ(dump.out.substr(first_key + 1, keys.front().size()), keys.front());

  // A second init finds both markers set and changes nothing.
  ASSERT_EQ(in_save({"set", "TOTAL_VANG", "5"}).code, 0);
  // Had this init written its defaults again, gold would be back at 10000 instead of the 5 just
  // set.
  ASSERT_EQ(in_save({"init"}).code, 0);
  EXPECT_EQ(in_save({"get", "TOTAL_VANG"}).out, "5\n");
}

// `store init` over a played save whose first-run marker was set back keeps the progress.
TEST_F(SimStore, InitOverAPlayedSaveWithALostMarkerKeepsTheProgress) {
  ASSERT_EQ(in_save({"init"}).code, 0);
  ASSERT_EQ(in_save({"set", "TOTAL_VANG", "123456"}).code, 0);
  ASSERT_EQ(in_save({"set", "NV_1_CHARACTER_LEVEL", "33"}).code, 0);
  ASSERT_EQ(in_save({"set", "FIRST_SAVE_GAME", "0"}).code, 0);
  Result init = in_save({"init"});
  ASSERT_EQ(init.code, 0) << init.err;
  EXPECT_NE(init.err.find("First run: FIRST_SAVE_GAME said stage 1 had not run"), std::string::npos) << init.err;
  EXPECT_EQ(in_save({"get", "TOTAL_VANG"}).out, "123456\n");
  EXPECT_EQ(in_save({"get", "NV_1_CHARACTER_LEVEL"}).out, "33\n");
  EXPECT_EQ(in_save({"get", "FIRST_SAVE_GAME"}).out, "1\n");
}

TEST_F(SimStore, SetAndGetRoundTrip) {
  struct Case {
    std::vector<std::string> set;
    std::string key, shown;
  };
  // Integers print bare and text prints in quotes, which shows the stored type: 0042 comes back as
  // 42 when saved as a number but keeps its zeros with --string. The two long numbers are the ends
  // of the 32-bit range, and "--" lets a value begin with dashes.
  const Case cases[] = {
      {{"set", "A", "42"}, "A", "42\n"},
      {{"set", "NEG", "-2147483648"}, "NEG", "-2147483648\n"},
      {{"set", "MAX", "2147483647"}, "MAX", "2147483647\n"},
      {{"set", "WORD", "hello world", "--string"}, "WORD", "\"hello world\"\n"},
      {{"set", "DIGITS", "0042", "--string"}, "DIGITS", "\"0042\"\n"},
      {{"set", "--string", "BIG", "99999999999"}, "BIG", "\"99999999999\"\n"},
      {{"set", "HALF", "12abc", "--string"}, "HALF", "\"12abc\"\n"},
      {{"set", "--string", "EMPTY", ""}, "EMPTY", "\"\"\n"},
      {{"set", "LEADING_ZERO", "0042"}, "LEADING_ZERO", "42\n"},
      {{"set", "--string", "DASHED", "--", "--not-an-option"}, "DASHED", "\"--not-an-option\"\n"},
  };
  for (const auto& c : cases) {
    Result set = in_save(c.set);
    ASSERT_EQ(set.code, 0) << c.key << ": " << set.err;
    Result get = in_save({"get", c.key});
    EXPECT_EQ(get.code, 0);
    EXPECT_EQ(get.out, c.shown) << c.key;
  }
  // A key that was never set is not an error: get prints null and exits 0, so scripts must look at
  // the output and not at the code.
  Result missing = in_save({"get", "NEVER_WRITTEN"});
  EXPECT_EQ(missing.code, 0);
  EXPECT_EQ(missing.out, "null\n");

  // A key changes type when set again.
  ASSERT_EQ(in_save({"set", "WORD", "7"}).code, 0);
  // WORD held text until now. The dump must show it as a number, with its neighbour DIGITS still
  // text.
  auto j = nlohmann::json::parse(in_save({"dump"}).out);
  EXPECT_EQ(j["WORD"], 7);
  EXPECT_EQ(j["DIGITS"], "0042");
}

TEST_F(SimStore, BadUsageExitsTwoAndChangesNothing) {
  // This value is the witness: it is read again after all the refused commands to show that none
  // of them altered it.
  ASSERT_EQ(in_save({"set", "TOTAL_VANG", "10"}).code, 0);
  // Covers too few words, too many, an unknown sub-command or option, an option that belongs to
  // another sub-command, and an empty key.
  const std::vector<std::vector<std::string>> bad = {
      {},
      {"frobnicate"},
      {"get"},
      {"get", "A", "B"},
      {"set", "KEY"},
      {"set", "KEY", "1", "2"},
      {"dump", "extra"},
      {"init", "--string"},
      {"dump", "--bogus"},
      {"set", "", "1"},
  };
  for (const auto& args : bad) {
    Result r = in_save(args);
    std::string shown;
    for (const auto& a : args) shown += a + " ";
    EXPECT_EQ(r.code, 2) << shown;
    EXPECT_EQ(r.err.rfind("aura-clash-sim store: ", 0), 0u) << shown << r.err;
  }
  // Goes through run, because here --save-dir has to be the last word, with no folder after it.
  EXPECT_EQ(run({"dump", "--save-dir"}).code, 2);
  EXPECT_EQ(in_save({"get", "TOTAL_VANG"}).out, "10\n");
}

// One rule for set: a VALUE that is not a 32-bit integer in decimal digits is refused unless
// --string says it is text; the save is left as it was.
TEST_F(SimStore, ValueThatIsNotA32BitIntegerNeedsString) {
  ASSERT_EQ(in_save({"set", "TOTAL_VANG", "10"}).code, 0);
  // 2147483648 and -2147483649 lie one step outside the range. 100000000000 cut down to 32 bits
  // would pass as 1215752192, so the range must be checked before narrowing. "12abc", "+5" and "
  // 5" are forms that strtol would accept at least in part.
  for (const char* value : {"abc", "12abc", "2147483648", "-2147483649", "100000000000", "-99999999999", "+5", " 5",
                            "1.5", "0x10", ""}) {
    Result r = in_save({"set", "TOTAL_VANG", value});
    EXPECT_EQ(r.code, 2) << "'" << value << "'";
    // Only the first line of stderr is compared, so text after it does not matter.
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')), "aura-clash-sim store: VALUE '" + std::string(value) +
                                                      "' is not a 32-bit integer; add --string to save it as text");
  }
  EXPECT_EQ(in_save({"get", "TOTAL_VANG"}).out, "10\n");
}

TEST_F(SimStore, DamagedSaveIsMovedAsideAndNotOverwritten) {
  fs::create_directories(save);
  const std::string garbage = "this is not a save file at all, just some bytes written by hand\n";
  // Binary mode keeps the bytes exactly as given, since the file moved aside is compared with them
  // later.
  std::ofstream(save / "save.db", std::ios::binary) << garbage;

  Result r = in_save({"init"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.err.find("The save file was damaged and has been moved to "), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("; a new save was started."), std::string::npos);

  std::vector<fs::path> aside;
  for (const auto& e : fs::directory_iterator(save))
    if (e.path().filename().string().rfind("save.db.corrupt-", 0) == 0) aside.push_back(e.path());
  // An ASSERT, because aside[0] is read next and an empty list would make that undefined.
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(slurp(aside[0]), garbage);
  EXPECT_NE(r.err.find(aside[0].string()), std::string::npos);
  // Gold at its first-run amount shows that init went on to fill the replacement save.
  EXPECT_EQ(in_save({"get", "TOTAL_VANG"}).out, "10000\n");
}

// A save.db of no bytes is a new, empty save, not a damaged one: nothing is moved aside and
// the log says so once, on the run that finds it.
TEST_F(SimStore, EmptySaveFileStartsANewSaveAndSaysSoOnce) {
  fs::create_directories(save);
  // Opening for output creates the file and closing it at once leaves it at zero bytes.
  std::ofstream(save / "save.db", std::ios::binary).close();
  const std::string said = "The save file " + (save / "save.db").string() + " was empty; a new, empty save was started in it.";

  Result init = in_save({"init"});
  ASSERT_EQ(init.code, 0) << init.err;
  size_t times = 0;
  // Counts the occurrences by searching again one character past each hit; a plain find could not
  // tell one message from two.
  for (size_t at = init.err.find(said); at != std::string::npos; at = init.err.find(said, at + 1)) ++times;
  EXPECT_EQ(times, 1u) << init.err;
  EXPECT_EQ(init.err.find("damaged"), std::string::npos) << init.err;

  // By now the file has content, so the message must not return, while the values from init must
  // be there.
  Result get = in_save({"get", "TOTAL_VANG"});
  EXPECT_EQ(get.out, "10000\n");
  EXPECT_EQ(get.err.find(said), std::string::npos) << get.err;
  for (const auto& e : fs::directory_iterator(save))
    EXPECT_EQ(e.path().filename().string().find("corrupt"), std::string::npos) << e.path();
}

namespace {
// Every file of a folder with its bytes; nothing when the folder is missing.
std::map<std::string, std::string> folder_bytes(const fs::path& dir) {
  std::map<std::string, std::string> out;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) out[e.path().filename().string()] = slurp(e.path());
  return out;
}
}  // namespace

// The commands that only read (store dump and get, fight and inspect without --apply) create
// no folder and no save, change no byte of a save that is there, and read a save in a folder
// they may not write. Permission bits do not bind root: as root they run as "nobody" from a
// copy of the tool that user can reach.
TEST_F(SimStore, ReadOnlyCommandsWriteNothing) {
  const std::vector<std::vector<std::string>> readers = {
      {"store", "dump"},
      {"store", "get", "TOTAL_VANG"},
      {"fight", "--mode", "training", "--hero", "0", "--frames", "30"},
      {"inspect", "hero", "--hero", "0"},
  };
  auto read = [&](std::vector<std::string> args, const fs::path& dir, const std::string& as_user = "",
                  const fs::path& program = {}) {
    args.insert(args.begin() + 1, {"--save-dir", dir.string()});
    return sim_process::run(args, tmp.path, as_user, program);
  };
  for (const auto& args : readers) {
    Result r = read(args, tmp.path / "missing" / "save");
    EXPECT_EQ(r.code, 0) << args[0] << " " << args[1] << ": " << r.err;
    EXPECT_FALSE(fs::exists(tmp.path / "missing")) << args[0] << " " << args[1];
  }
  ASSERT_EQ(in_save({"init"}).code, 0);
  ASSERT_EQ(in_save({"set", "TOTAL_VANG", "4321"}).code, 0);
  const auto saved = folder_bytes(save);
  ASSERT_EQ(saved.size(), 1u);
  for (const auto& args : readers) {
    Result r = read(args, save);
    EXPECT_EQ(r.code, 0) << args[0] << " " << args[1] << ": " << r.err;
    EXPECT_EQ(folder_bytes(save), saved) << args[0] << " " << args[1];
  }
  EXPECT_EQ(read({"store", "get", "TOTAL_VANG"}, save).out, "4321\n");

  const sim_process::AsPlayer player = sim_process::as_player(tmp.path);
  if (!player.possible) GTEST_SKIP() << "no setpriv to drop root";
  fs::permissions(save, sim_process::kReadOnlyFolder);
  for (const auto& args : readers) {
    Result r = read(args, save, player.prefix, player.program);
    EXPECT_EQ(r.code, 0) << args[0] << " " << args[1] << " in a read-only folder: " << r.err;
    EXPECT_EQ(r.err.find("cannot be written"), std::string::npos) << r.err;
  }
  EXPECT_EQ(read({"store", "get", "TOTAL_VANG"}, save, player.prefix, player.program).out, "4321\n");
  fs::permissions(save, fs::perms::owner_all);
  EXPECT_EQ(folder_bytes(save), saved);
}

// A damaged save is only reported by a command that reads: it stays where it is, for the game
// (or a command that writes) to move aside.
TEST_F(SimStore, ReadingADamagedSaveSaysSoAndMovesNothing) {
  fs::create_directories(save);
  const std::string garbage = "this is not a save file at all, just some bytes written by hand\n";
  std::ofstream(save / "save.db", std::ios::binary) << garbage;
  Result r = in_save({"dump"});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("aura-clash-sim store: The save file " + (save / "save.db").string() + " is damaged"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(folder_bytes(save), (std::map<std::string, std::string>{{"save.db", garbage}}));
}

TEST_F(SimStore, FolderComesFromTheEnvironmentWithoutSaveDir) {
  Result set = run({"set", "WHERE", "1"}, "AURA_CLASH_SAVE_DIR=" + quote(save.string()));
  ASSERT_EQ(set.code, 0) << set.err;
  EXPECT_TRUE(fs::exists(save / "save.db"));
  // Reading with --save-dir shows that the variable and the option lead to the same folder.
  EXPECT_EQ(in_save({"get", "WHERE"}).out, "1\n");
}

TEST_F(SimStore, UnusableFolderExitsOne) {
  std::ofstream(tmp.path / "plain") << "x";
  Result r = run({"--save-dir", (tmp.path / "plain" / "sub").string(), "init"});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("plain"), std::string::npos) << r.err;
}

namespace {

// One row of `store keys`, its columns split at runs of two or more spaces.
struct KeyRow {
  // first_run keeps the column as printed, for example "1; 0 for n 5-10" or a text starting with
  // "not written"; it is interpreted later.
  std::string pattern, kind, first_run, meaning;
  // Zero means the pattern is a plain key with no number in it; otherwise this is the
  // placeholder's letter, and first to last is its range, both ends included.
  char letter = 0;
  int first = 0, last = 0;
};

// Walks each line from gap to gap until one does not have four columns, which ends the table. A
// malformed row would therefore cut the list short, and the caller guards against that with a
// minimum row count.
std::vector<KeyRow> parse_key_rows(const std::string& text) {
  std::vector<KeyRow> rows;
  std::istringstream in(text);
  std::string line;
  std::getline(in, line);  // the header
  while (std::getline(in, line)) {
    std::vector<std::string> cols;
    size_t pos = 0;
    while (pos < line.size()) {
      // A single space does not end a column, so "1; 0 for n 5-10" stays in one piece.
      size_t gap = line.find("  ", pos);
      cols.push_back(line.substr(pos, gap == std::string::npos ? std::string::npos : gap - pos));
      if (gap == std::string::npos) break;
      pos = line.find_first_not_of(' ', gap);
    }
    if (cols.size() != 4) break;  // the closing note
    KeyRow r{cols[0], cols[1], cols[2], cols[3]};
    // "K_<n> (n 2-4)" is split into letter 'n', first 2 and last 4, and the pattern is cut back to
    // "K_<n>" so that the range never ends up in a key.
    if (auto open = r.pattern.find(" ("); open != std::string::npos) {
      char letter = 0;
      int first = 0, last = 0;
      EXPECT_EQ(std::sscanf(r.pattern.c_str() + open, " (%c %d-%d)", &letter, &first, &last), 3) << line;
      r.letter = letter, r.first = first, r.last = last;
      r.pattern = r.pattern.substr(0, open);
    }
    rows.push_back(r);
  }
  return rows;
}

// Puts n in place of the marker: "K_<n>" with 3 gives "K_3". A plain key ignores n. The pattern of
// a numbered row must contain its marker, otherwise replace throws.
std::string key_of(const KeyRow& r, int n) {
  if (!r.letter) return r.pattern;
  std::string k = r.pattern;
  const std::string mark = std::string("<") + r.letter + ">";
  return k.replace(k.find(mark), mark.size(), std::to_string(n));
}

// The value the FIRST RUN column gives number n: "50; 70 for n 5, 150 for n 8-10".
int first_run_value(const KeyRow& r, int n) {
  // The number before "; " is the default and the parts after it override it. In the example
  // above, 5 gives 70, 9 gives 150, and 6 matches neither part and stays at 50. The column must
  // start with a number, as stoi throws otherwise, so rows marked "not written" must not come
  // here.
  const auto semi = r.first_run.find("; ");
  int value = std::stoi(r.first_run.substr(0, semi));
  if (semi == std::string::npos) return value;
  std::istringstream rest(r.first_run.substr(semi + 2));
  std::string part;
  while (std::getline(rest, part, ',')) {
    int v = 0, from = 0, to = 0;
    char letter = 0;
    // "70 for n 5" fills three fields and "150 for n 8-10" fills four; with three, the range is
    // that single number. The leading space in the format skips the one left after the comma.
    const int got = std::sscanf(part.c_str(), " %d for %c %d-%d", &v, &letter, &from, &to);
    EXPECT_GE(got, 3) << part;
    if (got == 3) to = from;
    if (n >= from && n <= to) value = v;
  }
  return value;
}

}  // namespace

// `store keys` lists the whole catalogue; checked against what a first run really writes, so
// the listing cannot drift from the save.
TEST_F(SimStore, KeysListEveryKeyWithItsKindFirstRunValueAndMeaning) {
  Result keys = run({"keys"});
  ASSERT_EQ(keys.code, 0) << keys.err;
  EXPECT_EQ(keys.out.rfind("KEY ", 0), 0u) << keys.out;
  const std::vector<KeyRow> rows = parse_key_rows(keys.out);
  // Catches a table that stopped parsing early, which would otherwise leave little to compare.
  ASSERT_GT(rows.size(), 50u);

  ASSERT_EQ(in_save({"init"}).code, 0);
  const auto saved = nlohmann::json::parse(in_save({"dump"}).out);
  std::map<std::string, int> listed;  // key -> how many rows name it
  for (const KeyRow& r : rows) {
    EXPECT_TRUE(r.kind == "integer" || r.kind == "text") << r.pattern << ": " << r.kind;
    EXPECT_GT(r.meaning.size(), 3u) << r.pattern;
    const bool written = r.first_run.rfind("not written", 0) != 0;
    // A plain key goes round once with n at 0; a numbered one goes through its whole range.
    for (int n = r.letter ? r.first : 0; n <= (r.letter ? r.last : 0); ++n) {
      const std::string key = key_of(r, n);
      ++listed[key];
      if (!written) {
        EXPECT_FALSE(saved.contains(key)) << key << " is said to be left alone by the first run";
        continue;
      }
      // Must stop the test here: saved is const, and reading an absent key from a const object is
      // undefined.
      ASSERT_TRUE(saved.contains(key)) << key << " is said to be written by the first run";
      EXPECT_EQ(saved[key], first_run_value(r, n)) << key;
    }
  }
  // The opposite direction: a saved key that no row names is inserted into the map with 0 and
  // fails. The loop after it also catches unsaved keys that two rows name.
  for (const auto& [key, value] : saved.items()) EXPECT_EQ(listed[key], 1) << key << " listed once";
  for (const auto& [key, times] : listed) EXPECT_EQ(times, 1) << key;

  // Spot checks of rows support asks about most.
  const auto row = [&](const std::string& pattern) {
    for (const KeyRow& r : rows)
      if (r.pattern == pattern) return r;
    // Records the failure and returns an empty row, so the checks that follow fail by comparison
    // and the test goes on.
    ADD_FAILURE() << "no row " << pattern;
    return KeyRow{};
  };
  EXPECT_EQ(row("TOTAL_VANG").meaning, "gold");
  EXPECT_EQ(row("NV_<n>_SHAIYAN_LEVEL").first_run, "1; 0 for n 5-10");
  EXPECT_EQ(row("LOGIN_GAME_TIME").kind, "text");
  EXPECT_EQ(row("SAVE_TIME_<i>").last, 4);

  // It reads no save: a folder given to it is refused rather than ignored.
  EXPECT_EQ(in_save({"keys"}).code, 2);
}

// set says when the game will not read what was written: an unknown key, or a value of the
// other kind; the value is saved all the same.
TEST_F(SimStore, SetNotesWhatTheGameWillNotRead) {
  struct Case {
    std::vector<std::string> set;
    std::string note;  // empty: nothing to say
  };
  // NV_13_EXP and NV_14_EXP sit on either side of the end of the numbered range, so the note
  // depends on the number as well as the name.
  const Case cases[] = {
      {{"set", "TOTAL_VANG", "5"}, ""},
      {{"set", "LOGIN_GAME_TIME", "638700000000000000", "--string"}, ""},
      {{"set", "NV_13_EXP", "7"}, ""},
      {{"set", "TOTAL_GOLD", "5"}, "TOTAL_GOLD is not a key the game reads"},
      {{"set", "NV_14_EXP", "5"}, "NV_14_EXP is not a key the game reads"},
      {{"set", "TOTAL_VANG", "lots", "--string"}, "TOTAL_VANG holds an integer: the game reads this text as 0"},
      {{"set", "LOGIN_GAME_TIME", "5"}, "LOGIN_GAME_TIME holds text"},
  };
  for (const Case& c : cases) {
    Result r = in_save(c.set);
    EXPECT_EQ(r.code, 0) << c.set[1] << r.err;
    // With nothing to say, stderr has to be completely empty, so a stray note on a good key fails
    // as well.
    if (c.note.empty())
      EXPECT_EQ(r.err, "") << c.set[1];
    else
      EXPECT_NE(r.err.find("aura-clash-sim store: note: " + c.note), std::string::npos) << r.err;
  }
  EXPECT_EQ(in_save({"get", "TOTAL_GOLD"}).out, "5\n");
}
