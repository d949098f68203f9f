// aura-clash-sim's command line: every usage error names what was wrong on its first line,
// prefixed with the command, then shows that command's usage; asking for help succeeds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim_process.h"

namespace {

using sim_process::Result;
using sim_process::TempDir;

// Runs the simulator as a separate process with tables of argument lists and compares its exit
// code, stdout and stderr. A usage mistake must give exit code 2, an empty stdout and a two-part
// stderr; help must give exit code 0 and an empty stderr. The fixture supplies the working
// directory for each run, while the small text helpers cut out the lines to compare and label a
// failing row with its arguments. When AURA_GAME_PATH is defined, the last test applies the same
// checks to the window program.
std::string first_line(const std::string& text) { return text.substr(0, text.find('\n')); }
// Text without a newline has no second line and gives an empty string. The npos test is needed
// because npos + 1 wraps to 0, which would return the first line again as if it were the second.
std::string second_line(const std::string& text) {
  const auto nl = text.find('\n');
  return nl == std::string::npos ? "" : first_line(text.substr(nl + 1));
}
// Joins the arguments for failure messages only. An empty list gives an empty label, as in the row
// that passes no command.
std::string shown(const std::vector<std::string>& args) {
  std::string s;
  for (const auto& a : args) s += a + " ";
  return s;
}

// GoogleTest builds a new fixture for each test, so the temporary directory is shared by the runs
// of one test but not between tests.
class SimUsage : public ::testing::Test {
 protected:
  TempDir tmp{"aura-simusage"};
  // The call is qualified because this member hides the free function of the same name.
  Result run(const std::vector<std::string>& args) { return sim_process::run(args, tmp.path); }
};

TEST_F(SimUsage, EachMistakeIsNamedOnOneLineThenTheUsage) {
  // The store rows name a save directory so that the only mistake left in them is the one under
  // test.
  const std::string save = (tmp.path / "save").string();
  struct Case {
    std::vector<std::string> args;
    std::string line;   // the first line of stderr, exactly
    std::string usage;  // how the usage that follows starts
  };
  // Each prefix runs past the command's name, so a usage for some other command cannot match. The
  // general one is expected whenever no known command was given, including after "help nonsense".
  const std::string fight = "usage: aura-clash-sim fight ", inspect = "usage: aura-clash-sim inspect ",
                    store = "usage: aura-clash-sim store ", balance = "usage: aura-clash-sim balance ", general = "usage: aura-clash-sim <command>";
  // Numeric rows sit just outside the accepted range: hero 13 of 0 to 12, level 151 of 1 to 150,
  // progress 40 of 0 to 39. In "--hero --frames 10" the next option is not taken as a value, so
  // --hero is the one reported. A bot name can be right for one command and wrong for another:
  // fight lists idle, balance does not. The --form message shows its number without quotes, unlike
  // the other range messages.
  const Case cases[] = {
      {{}, "aura-clash-sim: missing command", general},
      {{"nonsense"}, "aura-clash-sim: unknown command 'nonsense'", general},
      {{"help", "nonsense"}, "aura-clash-sim: unknown command 'nonsense'", general},
      {{"fight", "--hero", "0", "--frames", "10", "--colour", "red"}, "aura-clash-sim fight: unknown option '--colour'",
       fight},
      {{"fight", "--frames", "10"}, "aura-clash-sim fight: missing --hero", fight},
      {{"fight", "--mode", "training", "--hero", "0", "--frames", "10", "--mode", "training"},
       "aura-clash-sim fight: --mode is given twice", fight},
      {{"fight", "--hero", "0", "--frames"}, "aura-clash-sim fight: --frames needs a value (N)", fight},
      {{"fight", "--hero", "--frames", "10"}, "aura-clash-sim fight: --hero needs a value (H)", fight},
      {{"fight", "--hero", "0", "--frames", "many"},
       "aura-clash-sim fight: --frames must be a frame count from 0 to 216000, got 'many'", fight},
      {{"fight", "--hero", "13", "--frames", "10"},
       "aura-clash-sim fight: --hero must be a hero index from 0 to 12, got '13'", fight},
      {{"fight", "--hero", "0", "--frames", "10", "extra"}, "aura-clash-sim fight: unexpected word 'extra'", fight},
      {{"fight", "--hero", "0", "--mode", "arcade"}, "aura-clash-sim fight: --mode must be training, story, challenge or team, got 'arcade'",
       fight},
      {{"fight", "--hero", "0", "--mode", "story"}, "aura-clash-sim fight: --mode story needs --level L (1 to 150)", fight},
      {{"fight", "--hero", "0", "--mode", "story", "--level", "151"},
       "aura-clash-sim fight: --level must be a story level from 1 to 150, got '151'", fight},
      {{"fight", "--hero", "0", "--level", "3"}, "aura-clash-sim fight: --level goes with --mode story or team", fight},
      {{"fight", "--hero", "0", "--max-seconds", "0"},
       "aura-clash-sim fight: --max-seconds must be a number of seconds from 1 to 3600, got '0'", fight},
      {{"fight", "--hero", "0", "--frames", "10", "--bot", "nobody"},
       "aura-clash-sim fight: --bot must be idle, chain, mixed, beginner, good or relay, got 'nobody'", fight},
      {{"inspect"}, "aura-clash-sim inspect: missing what to inspect (hero, hero-screen, wish, summon, spin, market, quests, story, challenge or team)", inspect},
      {{"inspect", "villain", "--hero", "0"}, "aura-clash-sim inspect: cannot inspect 'villain'; only hero, hero-screen, wish, summon, spin, market, quests, story, challenge or team",
       inspect},
      {{"inspect", "team", "--planet", "1"}, "aura-clash-sim inspect: missing --progress", inspect},
      {{"inspect", "team", "--planet", "5", "--progress", "0"},
       "aura-clash-sim inspect: --planet must be a planet from 1 to 4, got '5'", inspect},
      {{"inspect", "team", "--planet", "1", "--progress", "40"},
       "aura-clash-sim inspect: --progress must be a count of levels won from 0 to 39, got '40'", inspect},
      {{"inspect", "team", "--planet", "1", "--progress", "0", "--hero", "0"},
       "aura-clash-sim inspect: --hero is not an option of inspect team", inspect},
      {{"inspect", "hero"}, "aura-clash-sim inspect: missing --hero", inspect},
      {{"inspect", "hero", "--hero", "0", "--form", "8"},
       "aura-clash-sim inspect: --form must be an awakening level from 1 to 7 for hero 0, got 8", inspect},
      {{"balance", "--levels", "1-2", "--fights", "1"}, "aura-clash-sim balance: missing --bot", balance},
      {{"balance", "--bot", "good", "--levels", "3-2", "--fights", "1"},
       "aura-clash-sim balance: --levels must be A-B with 1 <= A <= B <= 150, got '3-2'", balance},
      {{"balance", "--bot", "good", "--levels", "1-151", "--fights", "1"},
       "aura-clash-sim balance: --levels must be A-B with 1 <= A <= B <= 150, got '1-151'", balance},
      {{"balance", "--bot", "idle", "--levels", "1", "--fights", "1"},
       "aura-clash-sim balance: --bot must be beginner, good, chain, mixed or relay, got 'idle'", balance},
      {{"balance", "--bot", "good", "--levels", "1", "--fights", "1", "--policy", "hoard"},
       "aura-clash-sim balance: --policy must be upgrades-first or none, got 'hoard'", balance},
      {{"balance", "--bot", "good", "--levels", "1", "--fights", "0"},
       "aura-clash-sim balance: --fights must be a number of fights from 1 to 1000, got '0'", balance},
      {{"store", "--save-dir", save}, "aura-clash-sim store: missing sub-command (init, dump, get, set, keys)", store},
      {{"store", "--save-dir", save, "dump", "--bogus"}, "aura-clash-sim store: unknown option '--bogus'", store},
      {{"store", "--save-dir"}, "aura-clash-sim store: --save-dir needs a value (DIR)", store},
      {{"store", "--save-dir", save, "--string", "--string", "set", "K", "v"},
       "aura-clash-sim store: --string is given twice", store},
  };
  for (const Case& c : cases) {
    Result r = run(c.args);
    // A run that did not exit stops the whole test here; the EXPECT checks below let the remaining
    // rows run after a mismatch.
    ASSERT_TRUE(r.exited) << shown(c.args);
    EXPECT_EQ(r.code, 2) << shown(c.args);
    // The message belongs on stderr alone, so a caller reading stdout gets nothing from a mistaken
    // command.
    EXPECT_EQ(r.out, "") << shown(c.args);
    EXPECT_EQ(first_line(r.err), c.line) << shown(c.args);
    // Searching backwards from position 0 can match only at the start, so this is a starts-with
    // test; the rest of the usage line is left free.
    EXPECT_EQ(second_line(r.err).rfind(c.usage, 0), 0u) << shown(c.args) << "\n" << r.err;
  }
}

TEST_F(SimUsage, HelpPrintsTheUsageAndSucceeds) {
  struct Case {
    std::vector<std::string> args;
    std::string starts;
  };
  // "help fight" and "fight --help" must open with the same text. The "store set --help" row
  // leaves out the key and value, so help has to win over the complaint about missing words.
  const Case cases[] = {
      {{"--help"}, "usage: aura-clash-sim <command>"},
      {{"-h"}, "usage: aura-clash-sim <command>"},
      {{"help"}, "usage: aura-clash-sim <command>"},
      {{"help", "fight"}, "usage: aura-clash-sim fight --hero H [--mode training|story|challenge] [--level L | --stage P]"},
      {{"fight", "--help"}, "usage: aura-clash-sim fight --hero H [--mode training|story|challenge] [--level L | --stage P]"},
      {{"help", "store"}, "usage: aura-clash-sim store "},
      {{"store", "set", "--help"}, "usage: aura-clash-sim store "},
      {{"help", "inspect"}, "usage: aura-clash-sim inspect hero"},
  };
  for (const Case& c : cases) {
    Result r = run(c.args);
    // The captured stderr joins the label, so a failure shows what the program complained about.
    EXPECT_EQ(r.code, 0) << shown(c.args) << r.err;
    EXPECT_EQ(r.err, "") << shown(c.args);
    EXPECT_EQ(r.out.rfind(c.starts, 0), 0u) << shown(c.args) << "\n" << r.out;
  }
  // The general usage names every command; a command's usage names each of its options.
  const std::string general = run({"--help"}).out;
  // The search text includes the line break, the two-space indent and a trailing space, so a
  // command counts only when it starts its own usage line, not when a sentence mentions it.
  for (const char* cmd : {"store", "fight", "inspect", "help"})
    EXPECT_NE(general.find("\n  " + std::string(cmd) + " "), std::string::npos) << cmd << "\n" << general;
  const std::string fight = run({"help", "fight"}).out;
  // Each option is looked up together with its value's placeholder, anywhere in the text.
  for (const char* opt : {"--mode MODE", "--hero H", "--frames N", "--seed S", "--bot NAME", "--save-dir DIR"})
    EXPECT_NE(fight.find(opt), std::string::npos) << opt << "\n" << fight;
}

// A fight is bounded by one hour of fight time, so a typo cannot start a run without end.
TEST_F(SimUsage, FightFramesAreBoundedByOneHour) {
  // 216000 frames in 3600 seconds is 60 a second. The values are one past the limit, one too big
  // for 32 bits and one too big for 64 bits; a parser that wrapped round could bring the last two
  // back into range. The message must repeat the digits as typed.
  for (const char* frames : {"216001", "99999999999", "99999999999999999999999"}) {
    Result r = run({"fight", "--hero", "0", "--frames", frames});
    EXPECT_EQ(r.code, 2) << frames;
    EXPECT_EQ(first_line(r.err),
              "aura-clash-sim fight: --frames must be a frame count from 0 to 216000, got '" + std::string(frames) + "'");
  }
  // The limit itself is accepted, and the output must report the full count rather than a
  // shortened run.
  Result hour = run({"fight", "--hero", "0", "--frames", "216000", "--bot", "idle"});
  ASSERT_EQ(hour.code, 0) << hour.err;
  EXPECT_NE(hour.out.find("\"frames\":216000"), std::string::npos) << hour.out;
}

#ifdef AURA_GAME_PATH
// The window program keeps the same habits: --help succeeds, a mistake is named first.
TEST_F(SimUsage, GameHelpSucceedsAndAMistakeIsNamedFirst) {
  // The fixture's own run cannot choose a program, so the free function is called with the path as
  // its last argument.
  Result help = sim_process::run({"--help"}, tmp.path, "", AURA_GAME_PATH);
  EXPECT_EQ(help.code, 0) << help.err;
  EXPECT_EQ(help.out.rfind("usage: aura-clash [options]\n", 0), 0u) << help.out;
  EXPECT_NE(help.out.find("--screen NAME"), std::string::npos);
  Result bad = sim_process::run({"--bogus"}, tmp.path, "", AURA_GAME_PATH);
  EXPECT_EQ(bad.code, 2);
  EXPECT_EQ(first_line(bad.err), "aura-clash: unknown option '--bogus'");
  // The whole second line is compared here, not just its start as for the simulator.
  EXPECT_EQ(second_line(bad.err), "usage: aura-clash [options]");
}
#endif

}  // namespace
