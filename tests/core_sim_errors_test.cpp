// aura-clash-sim on bad input: bad usage exits 2 with a message, a failure while running
// (content, save, anything else) exits 1 with one clear line on stderr, never a crash.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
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
using sim_process::TempDir;

// Starts the simulator as a child process on input it has to refuse, then checks the exit code and
// what reached stderr. The fixture holds a temporary folder that every run is given, and it can
// duplicate the game's content there so that files can be spoiled without touching the real ones.
// Rejected command lines must end with 2, while failures met during the work must end with 1 and
// name the path at fault in the closing line of stderr. Tests put the bad folder or file in place
// before the run that should trip over it.
std::string last_line(const std::string& text) {
  // Trailing newlines go first, otherwise the search below would stop at the final one and give an
  // empty result: "a\nb\n" becomes "a\nb", then "b".
  std::string t = text;
  while (!t.empty() && t.back() == '\n') t.pop_back();
  auto nl = t.rfind('\n');
  return nl == std::string::npos ? t : t.substr(nl + 1);
}

class SimErrors : public ::testing::Test {
 protected:
  TempDir tmp{"aura-simerr"};

  Result run(const std::vector<std::string>& args, const std::string& env = "") {
    return sim_process::run(args, tmp.path, env);
  }

  // A copy of the game's content to break on purpose.
  fs::path content_copy() {
    // An unset variable yields null, which must not reach fs::path, and an empty one counts as
    // unset; both fall back to the folder compiled in.
    const char* src = std::getenv("AURA_CLASH_CONTENT");
    fs::path from = src && *src ? fs::path(src) : fs::path(AURA_CONTENT_DIR);
    fs::path to = tmp.path / "content";
    // Without the recursive option the sub-folders, "animations" among them, would be left behind.
    fs::copy(from, to, fs::copy_options::recursive);
    return to;
  }
};

TEST_F(SimErrors, BadUsageExitsTwoWithAMessage) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"nonsense"},
      {"store"},
      {"store", "--save-dir", (tmp.path / "s").string(), "frobnicate"},
      {"fight"},
      {"fight", "--mode", "training", "--hero", "0", "--frames", "many"},
      {"inspect"},
  };
  for (const auto& args : cases) {
    std::string shown;
    for (const auto& a : args) shown += a + " ";
    Result r = run(args);
    EXPECT_TRUE(r.exited) << shown;
    EXPECT_EQ(r.code, 2) << shown;
    EXPECT_FALSE(r.err.empty()) << shown;
  }
}

TEST_F(SimErrors, BrokenContentFileExitsOneNamingTheFile) {
  // Every animation controller broken: the fight screen meets them only once it is built,
  // past the command's own checks.
  fs::path content = content_copy();
  // The text written has no closing brace, so it cannot parse as JSON. With all the controllers
  // spoiled, the test does not depend on which one is loaded first.
  for (const auto& e : fs::directory_iterator(content / "animations"))
    if (e.path().extension() == ".json") std::ofstream(e.path(), std::ios::trunc) << "{\"states\": 5";
  Result r = run({"fight", "--mode", "training", "--hero", "0", "--frames", "10"},
                 "AURA_CLASH_CONTENT=" + quote(content.string()));
  ASSERT_TRUE(r.exited) << "the tool crashed: " << r.err;
  EXPECT_EQ(r.code, 1) << r.err;
  const std::string line = last_line(r.err);
  // rfind with position 0 is a prefix test: it gives 0 only if the line starts with the tool's
  // name.
  EXPECT_EQ(line.rfind("aura-clash-sim", 0), 0u) << line;
  EXPECT_NE(line.find("animations/"), std::string::npos) << line;
  EXPECT_NE(line.find(".json"), std::string::npos) << line;
}

TEST_F(SimErrors, MissingContentFolderExitsOne) {
  for (const char* cmd : {"fight", "inspect"}) {
    // Both command lines are complete, so the content folder is the only thing wrong and the exit
    // code must be 1, not 2.
    std::vector<std::string> args = std::string(cmd) == "fight"
                                        ? std::vector<std::string>{"fight", "--mode", "training", "--hero", "0",
                                                                   "--frames", "10"}
                                        : std::vector<std::string>{"inspect", "hero", "--hero", "0"};
    Result r = run(args, "AURA_CLASH_CONTENT=" + quote((tmp.path / "no-content").string()));
    ASSERT_TRUE(r.exited) << cmd;
    EXPECT_EQ(r.code, 1) << cmd << ": " << r.err;
    EXPECT_NE(last_line(r.err).find("no-content"), std::string::npos) << r.err;
  }
}

TEST_F(SimErrors, UnusableSaveFolderExitsOneForEveryCommand) {
  // "plain" is a regular file, so no folder can be created beneath it, not even by root.
  std::ofstream(tmp.path / "plain") << "x";
  const std::string bad = (tmp.path / "plain" / "sub").string();
  const std::vector<std::vector<std::string>> cases = {
      {"store", "--save-dir", bad, "dump"},
      {"fight", "--mode", "training", "--hero", "0", "--frames", "10", "--save-dir", bad},
      {"inspect", "hero", "--hero", "0", "--save-dir", bad},
  };
  for (const auto& args : cases) {
    Result r = run(args);
    ASSERT_TRUE(r.exited) << args[0];
    EXPECT_EQ(r.code, 1) << args[0] << ": " << r.err;
    EXPECT_NE(last_line(r.err).find("plain"), std::string::npos) << r.err;
  }
}

// A folder the user may not write names itself and the reason, whichever part refuses: the
// folder, a sub-folder to create, or the save file. Permission bits do not bind root, so as
// root the tool runs as "nobody" from a copy that user can reach.
TEST_F(SimErrors, SaveFolderWithoutPermissionNamesTheFolderAndTheReason) {
  const sim_process::AsPlayer player = sim_process::as_player(tmp.path);
  if (!player.possible) GTEST_SKIP() << "no setpriv to drop root";
  const std::string& as_user = player.prefix;
  const fs::path& program = player.program;
  const auto read_only = sim_process::kReadOnlyFolder;
  const fs::path locked = tmp.path / "locked";
  fs::create_directories(locked);
  // A save that exists but may not be written, in a folder that may.
  const fs::path shared = tmp.path / "shared";
  ASSERT_EQ(run({"store", "--save-dir", shared.string(), "init"}).code, 0);
  const std::string saved = sim_process::slurp(shared / "save.db");
  fs::permissions(shared, fs::perms::all);
  fs::permissions(shared / "save.db", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::permissions(locked, read_only);

  struct Case {
    fs::path dir;
    std::string line;
  };
  const std::string hint = " Choose another folder with --save-dir or AURA_CLASH_SAVE_DIR.";
  const Case cases[] = {
      {locked, "The save folder " + locked.string() + " cannot be written (Permission denied)." + hint},
      {locked / "sub", "The save folder " + (locked / "sub").string() + " cannot be created (Permission denied)." + hint},
      {shared, "The save file " + (shared / "save.db").string() + " cannot be written (Permission denied)." + hint},
  };
  for (const Case& c : cases) {
    Result r = sim_process::run({"store", "--save-dir", c.dir.string(), "set", "TOTAL_VANG", "1"}, tmp.path, as_user,
                                program);
    ASSERT_TRUE(r.exited) << c.dir;
    EXPECT_EQ(r.code, 1) << c.dir << ": " << r.err;
    EXPECT_EQ(last_line(r.err), "aura-clash-sim store: " + c.line);
  }
  fs::permissions(locked, fs::perms::owner_all);
  EXPECT_TRUE(fs::is_empty(locked));
  EXPECT_EQ(sim_process::slurp(shared / "save.db"), saved);
}

}  // namespace
