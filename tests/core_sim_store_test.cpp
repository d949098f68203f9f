// Runs the real aura-clash-sim binary against saves in a temporary folder.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "sim_process.h"

namespace fs = std::filesystem;

namespace {

using sim_process::quote;
using sim_process::Result;
using sim_process::slurp;
using sim_process::TempDir;

class SimStore : public ::testing::Test {
 protected:
  TempDir tmp{"aura-simstore"};
  fs::path save = tmp.path / "save";

  // Runs `aura-clash-sim store ARGS`; `env` is put in front of the command.
  Result run(std::vector<std::string> args, const std::string& env = "") {
    args.insert(args.begin(), "store");
    return sim_process::run(args, tmp.path, env);
  }
  Result in_save(std::vector<std::string> args) {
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
  const auto first_key = dump.out.find('"');
  EXPECT_EQ(dump.out.substr(first_key + 1, keys.front().size()), keys.front());

  // A second init finds both markers set and changes nothing.
  ASSERT_EQ(in_save({"set", "TOTAL_VANG", "5"}).code, 0);
  ASSERT_EQ(in_save({"init"}).code, 0);
  EXPECT_EQ(in_save({"get", "TOTAL_VANG"}).out, "5\n");
}

TEST_F(SimStore, SetAndGetRoundTrip) {
  struct Case {
    std::vector<std::string> set;
    std::string key, shown;
  };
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
  Result missing = in_save({"get", "NEVER_WRITTEN"});
  EXPECT_EQ(missing.code, 0);
  EXPECT_EQ(missing.out, "null\n");

  // A key changes type when set again.
  ASSERT_EQ(in_save({"set", "WORD", "7"}).code, 0);
  auto j = nlohmann::json::parse(in_save({"dump"}).out);
  EXPECT_EQ(j["WORD"], 7);
  EXPECT_EQ(j["DIGITS"], "0042");
}

TEST_F(SimStore, BadUsageExitsTwoAndChangesNothing) {
  ASSERT_EQ(in_save({"set", "TOTAL_VANG", "10"}).code, 0);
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
  EXPECT_EQ(run({"dump", "--save-dir"}).code, 2);
  EXPECT_EQ(in_save({"get", "TOTAL_VANG"}).out, "10\n");
}

// One rule for set: a VALUE that is not a 32-bit integer in decimal digits is refused unless
// --string says it is text; the save is left as it was.
TEST_F(SimStore, ValueThatIsNotA32BitIntegerNeedsString) {
  ASSERT_EQ(in_save({"set", "TOTAL_VANG", "10"}).code, 0);
  for (const char* value : {"abc", "12abc", "2147483648", "-2147483649", "100000000000", "-99999999999", "+5", " 5",
                            "1.5", "0x10", ""}) {
    Result r = in_save({"set", "TOTAL_VANG", value});
    EXPECT_EQ(r.code, 2) << "'" << value << "'";
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')), "aura-clash-sim store: VALUE '" + std::string(value) +
                                                      "' is not a 32-bit integer; add --string to save it as text");
  }
  EXPECT_EQ(in_save({"get", "TOTAL_VANG"}).out, "10\n");
}

TEST_F(SimStore, DamagedSaveIsMovedAsideAndNotOverwritten) {
  fs::create_directories(save);
  const std::string garbage = "this is not a save file at all, just some bytes written by hand\n";
  std::ofstream(save / "save.db", std::ios::binary) << garbage;

  Result r = in_save({"init"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.err.find("The save file was damaged and has been moved to "), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("; a new save was started."), std::string::npos);

  std::vector<fs::path> aside;
  for (const auto& e : fs::directory_iterator(save))
    if (e.path().filename().string().rfind("save.db.corrupt-", 0) == 0) aside.push_back(e.path());
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(slurp(aside[0]), garbage);
  EXPECT_NE(r.err.find(aside[0].string()), std::string::npos);
  EXPECT_EQ(in_save({"get", "TOTAL_VANG"}).out, "10000\n");
}

TEST_F(SimStore, FolderComesFromTheEnvironmentWithoutSaveDir) {
  Result set = run({"set", "WHERE", "1"}, "AURA_CLASH_SAVE_DIR=" + quote(save.string()));
  ASSERT_EQ(set.code, 0) << set.err;
  EXPECT_TRUE(fs::exists(save / "save.db"));
  EXPECT_EQ(in_save({"get", "WHERE"}).out, "1\n");
}

TEST_F(SimStore, UnusableFolderExitsOne) {
  std::ofstream(tmp.path / "plain") << "x";
  Result r = run({"--save-dir", (tmp.path / "plain" / "sub").string(), "init"});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("plain"), std::string::npos) << r.err;
}
