// aura-clash-sim fight --apply: the result paid into a real save folder, compared with what
// `store dump` shows before and after.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sim_process.h"

#include "fight/match_result.h"
#include "modes/story_level_controller.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

namespace mr = match_result;

class SimApply : public ::testing::Test {
 protected:
  sim_process::TempDir scratch{"aura-simapply"};
  fs::path dir = scratch.path / "save";

  sim_process::Result sim(const std::vector<std::string>& args) { return sim_process::run(args, scratch.path); }
  std::string dump() { return sim({"store", "--save-dir", dir.string(), "dump"}).out; }
  json dump_json() { return json::parse(dump()); }
  json fight(std::vector<std::string> args) {
    args.insert(args.begin(), "fight");
    sim_process::Result r = sim(args);
    EXPECT_EQ(r.code, 0) << r.err;
    const auto nl = r.out.find('\n');
    EXPECT_EQ(nl + 1, r.out.size()) << "not one line: " << r.out;
    return json::parse(r.out.substr(0, nl));
  }
  void init() { ASSERT_EQ(sim({"store", "--save-dir", dir.string(), "init"}).code, 0); }
};

// Key -> new value (null when gone) between two dumps.
json diff(const json& before, const json& after) {
  json out = json::object();
  for (auto it = after.begin(); it != after.end(); ++it)
    if (!before.contains(it.key()) || before[it.key()] != it.value()) out[it.key()] = it.value();
  for (auto it = before.begin(); it != before.end(); ++it)
    if (!after.contains(it.key())) out[it.key()] = nullptr;
  return out;
}

// A story level 1 fight the good bot wins with all three stars (seed 1, hero 0).
const std::vector<std::string> kStoryWin{"--mode", "story", "--level", "1", "--hero", "0", "--bot", "good"};
// A story level 150 fight an idle hero loses.
const std::vector<std::string> kStoryLoss{"--mode", "story", "--level", "150", "--hero", "0",
                                          "--bot",  "idle",  "--seed",  "2"};

std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

}  // namespace

TEST_F(SimApply, StoryWinPaysIntoTheSaveAndListsWhatChanged) {
  init();
  const json before = dump_json();
  const json first = fight(with(kStoryWin, {"--save-dir", dir.string(), "--apply"}));
  ASSERT_EQ(first["winner"], "player") << first.dump();
  const json after = dump_json();
  EXPECT_EQ(first["changed_keys"], diff(before, after));
  // The experience bar ran to its end after the result showed.
  EXPECT_EQ(first["experience_frames"], mr::kExpFrames);

  const modes::StoryLevelRewards r = modes::story_level_rewards(1);
  const json& c = first["changed_keys"];
  EXPECT_EQ(first["star_code"], mr::kAllStars);
  EXPECT_EQ(c["Stars_Classic_Mode_Level_1"], mr::kAllStars);
  EXPECT_EQ(c["Total_STARS_CLASSIC_MODE"], before["Total_STARS_CLASSIC_MODE"].get<int>() + 3);
  EXPECT_EQ(c["New_LEVELS_STORY_CLASSIC_MODE"], 2);
  // A first win doubles gold and gems.
  EXPECT_EQ(c["TOTAL_VANG"], before["TOTAL_VANG"].get<int>() + 2 * r.gold);
  EXPECT_EQ(c["TOTAL_NGOC"], before["TOTAL_NGOC"].get<int>() + 2 * r.gems);
  const mr::ExpOutcome exp = mr::run_to_end(before["NV_1_CHARACTER_LEVEL"].get<int>(), before["NV_1_EXP"].get<int>(),
                                            mr::story_experience(1));
  EXPECT_EQ(c.value("NV_1_EXP", before["NV_1_EXP"]), exp.exp);
  EXPECT_EQ(c.value("NV_1_CHARACTER_LEVEL", before["NV_1_CHARACTER_LEVEL"]), exp.level);
  EXPECT_EQ(c["Daily_2_Story_2_Times_Value"], before["Daily_2_Story_2_Times_Value"].get<int>() + 1);
  // Fragments of some hero drawn by the table: exactly one fragment key grew, by F to 2F doubled.
  int fragment_keys = 0;
  for (auto it = c.begin(); it != c.end(); ++it)
    if (it.key().find("TOTAL_MANH_HERO") != std::string::npos) {
      ++fragment_keys;
      const int gained = it.value().get<int>() - before[it.key()].get<int>();
      EXPECT_GE(gained, 2 * r.fragments) << it.key();
      EXPECT_LE(gained, 4 * r.fragments) << it.key();
    }
  EXPECT_EQ(fragment_keys, 1);

  // The same win again is a replay: no progress, gold not doubled, the stars kept.
  const json replay = fight(with(kStoryWin, {"--save-dir", dir.string(), "--apply"}));
  ASSERT_EQ(replay["winner"], "player");
  const json again = dump_json();
  EXPECT_EQ(replay["changed_keys"], diff(after, again));
  EXPECT_FALSE(replay["changed_keys"].contains("New_LEVELS_STORY_CLASSIC_MODE"));
  EXPECT_FALSE(replay["changed_keys"].contains("Total_STARS_CLASSIC_MODE"));
  EXPECT_EQ(again["Stars_Classic_Mode_Level_1"], mr::kAllStars);
  EXPECT_EQ(again["TOTAL_VANG"], after["TOTAL_VANG"].get<int>() + r.gold);
}

TEST_F(SimApply, ALossOrAnUnappliedFightWritesNothing) {
  struct Case {
    std::vector<std::string> args;
    const char* winner;
  };
  for (const Case& c : {Case{with(kStoryLoss, {"--apply"}), "opponent"},
                        Case{kStoryWin, "player"},  // a win without --apply
                        Case{{"--mode", "training", "--hero", "3", "--frames", "600", "--apply"}, "none"}}) {
    SCOPED_TRACE(c.args[1] + " " + c.args.back());
    for (bool fresh : {false, true}) {
      std::error_code ec;
      fs::remove_all(dir, ec);
      if (!fresh) init();
      // The hero chosen differs from the saved one: the fight's set-up writes it in memory.
      ASSERT_EQ(sim({"store", "--save-dir", dir.string(), "set", "SOLO_PLAYER_CHOOSE", "5"}).code, 0);
      const std::string before = dump();
      const json line = fight(with(c.args, {"--save-dir", dir.string()}));
      EXPECT_EQ(line["winner"], c.winner);
      EXPECT_EQ(dump(), before) << (fresh ? "fresh" : "initialised");
      if (line.contains("changed_keys")) {
        EXPECT_EQ(line["changed_keys"], json::object());
      }
    }
  }
}

TEST_F(SimApply, AWinOnAFreshSaveKeepsTheFirstRunValuesWithThePayout) {
  const json line = fight(with(kStoryWin, {"--save-dir", dir.string(), "--apply"}));
  ASSERT_EQ(line["winner"], "player");
  const json after = dump_json();
  EXPECT_EQ(line["changed_keys"], diff(json::object(), after));
  // The first-run values go with the payout, so the next start does not write them over it.
  EXPECT_GT(after["FIRST_SAVE_GAME"].get<int>(), 0);
  EXPECT_EQ(after["New_LEVELS_STORY_CLASSIC_MODE"], 2);
  ASSERT_EQ(sim({"store", "--save-dir", dir.string(), "init"}).code, 0);
  EXPECT_EQ(dump_json(), after);
}

// A hero level of -1 is fought as level 1, and the win saves what follows from 1, not from -1;
// negative gold starts again from 0: the value read is the value the next save writes.
TEST_F(SimApply, OutOfRangeValuesAreFoughtAndSavedAsTheGameReadsThem) {
  init();
  ASSERT_EQ(sim({"store", "--save-dir", dir.string(), "set", "NV_1_CHARACTER_LEVEL", "-1"}).code, 0);
  ASSERT_EQ(sim({"store", "--save-dir", dir.string(), "set", "TOTAL_VANG", "-500"}).code, 0);
  const json line = fight(with(kStoryWin, {"--save-dir", dir.string(), "--apply"}));
  ASSERT_EQ(line["winner"], "player") << line.dump();
  const json after = dump_json();
  const mr::ExpOutcome exp = mr::run_to_end(1, 0, mr::story_experience(1));
  EXPECT_EQ(after["NV_1_CHARACTER_LEVEL"], exp.level);
  EXPECT_EQ(after["NV_1_EXP"], exp.exp);
  EXPECT_EQ(after["TOTAL_VANG"], 2 * modes::story_level_rewards(1).gold);
}

// The disk refuses the result's commit (every fsync fails): the fight says so and exits 1,
// and the save holds what it held.
TEST_F(SimApply, AResultTheDiskRefusesExitsOneWithTheReason) {
  init();
  const std::string before = dump();
  const sim_process::Result r =
      sim_process::run(with(with({"fight"}, kStoryWin), {"--save-dir", dir.string(), "--apply"}), scratch.path,
                       std::string("ASAN_OPTIONS=verify_asan_link_order=0 LD_PRELOAD=") + AURA_FAIL_SYNC_PATH);
  ASSERT_TRUE(r.exited);
  EXPECT_EQ(r.code, 1) << r.out << r.err;
  EXPECT_NE(r.err.find("aura-clash-sim fight: the result could not be saved to " + (dir / "save.db").string() +
                       " (committing: disk I/O error)"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(r.out, "") << "no result line for a result not saved";
  EXPECT_EQ(dump(), before);
}

TEST_F(SimApply, ChallengeAndTeamWinsPayTheirModesRewards) {
  init();
  // Heroes 1 to 3 grown strong enough to beat the first challenger and the first 3Vs3 level.
  for (const char* key : {"NV_1_CHARACTER_LEVEL", "NV_2_CHARACTER_LEVEL", "NV_3_CHARACTER_LEVEL"})
    ASSERT_EQ(sim({"store", "--save-dir", dir.string(), "set", key, "100"}).code, 0);
  for (const char* key : {"NV_1_UPGRADES_LEVEL", "NV_2_UPGRADES_LEVEL", "NV_3_UPGRADES_LEVEL"})
    ASSERT_EQ(sim({"store", "--save-dir", dir.string(), "set", key, "150"}).code, 0);
  // Story level 11 reached: the first five challengers of each ladder are open.
  ASSERT_EQ(sim({"store", "--save-dir", dir.string(), "set", "New_LEVELS_STORY_CLASSIC_MODE", "11"}).code, 0);

  const json before = dump_json();
  const json ch = fight({"--mode", "challenge", "--stage", "1", "--hero", "0", "--bot", "good", "--save-dir",
                         dir.string(), "--apply"});
  ASSERT_EQ(ch["winner"], "player") << ch.dump();
  const json mid = dump_json();
  EXPECT_EQ(ch["changed_keys"], diff(before, mid));
  EXPECT_EQ(mid["New_SOLO_CHANLLENGER_1"], 1);  // the ladder's stage count
  EXPECT_EQ(mid["NV_1_EXP"], before["NV_1_EXP"].get<int>() + mr::challenge_experience(1));
  EXPECT_EQ(mid["Daily_3_Win_Challenge_Value"], before["Daily_3_Win_Challenge_Value"].get<int>() + 1);
  EXPECT_GT(mid["TOTAL_VANG"].get<int>(), before["TOTAL_VANG"].get<int>());  // stage 1 pays gold

  const json tm = fight({"--mode", "team", "--planet", "1", "--level", "1", "--team", "2,1,0", "--bot", "good",
                         "--save-dir", dir.string(), "--apply"});
  ASSERT_EQ(tm["winner"], "player") << tm.dump();
  const json after = dump_json();
  EXPECT_EQ(tm["changed_keys"], diff(mid, after));
  EXPECT_EQ(after["New_3VS3_Mode_Level_1"], 1);
  // The squad is saved in its slots as the 3Vs3 screen saves it (hero numbers, 1-based).
  EXPECT_EQ(after["New_3VS3_Mode_Choose_Player_1"], 3);
  EXPECT_EQ(after["New_3VS3_Mode_Choose_Player_3"], 1);
  for (const char* key : {"TOTAL_VANG", "TOTAL_NGOC", "TOTAL_BIRONG"})
    EXPECT_GT(after[key].get<int>(), mid[key].get<int>()) << key;
}

TEST_F(SimApply, BadCombinationsExitTwoWithOneLineReason) {
  init();
  const std::string before = dump();
  const std::vector<std::string> team{"--mode", "team", "--planet", "1", "--level", "1"};
  const std::vector<std::string> challenge{"--mode", "challenge", "--hero", "0"};
  struct Case {
    std::vector<std::string> args;
    const char* reason;
  };
  for (const Case& c : {
           Case{with(kStoryWin, {"--apply"}), "--apply needs --save-dir"},
           Case{with(kStoryWin, {"--apply=yes", "--save-dir", dir.string()}), "--apply takes no value"},
           Case{with(team, {"--team", "0,1"}), "--team must be three different hero indices"},
           Case{with(team, {"--team", "0,1,1"}), "--team must be three different hero indices"},
           Case{with(team, {"--team", "0,1,13"}), "--team must be three different hero indices"},
           Case{with(team, {"--team", "0,1,2", "--hero", "0"}), "--hero does not go with --mode team"},
           Case{{"--mode", "team", "--planet", "5", "--level", "1", "--team", "0,1,2"}, "--planet must be a planet from 1 to 4"},
           Case{{"--mode", "team", "--planet", "1", "--level", "41", "--team", "0,1,2"}, "--level must be a 3Vs3 level from 1 to 40"},
           Case{{"--mode", "team", "--level", "1", "--team", "0,1,2"}, "--mode team needs --planet"},
           Case{with(challenge, {"--stage", "26"}), "--stage must be a challenger of the ladder from 1 to 25"},
           Case{with(challenge, {"--stage", "0"}), "--stage must be a challenger of the ladder from 1 to 25"},
           Case{challenge, "--mode challenge needs --stage"},
           Case{with(kStoryWin, {"--stage", "2"}), "--stage goes with --mode challenge"},
           Case{with(kStoryWin, {"--team", "0,1,2"}), "--planet and --team go with --mode team"},
           // The save's ladder stands at challenger 1 and its planet at level 1: paying another
           // would write progress over what the save holds.
           Case{with(challenge, {"--stage", "3", "--save-dir", dir.string(), "--apply"}),
                "--stage 3: hero 0's ladder in the save stands at challenger 1"},
           Case{{"--mode", "team", "--planet", "2", "--level", "7", "--team", "0,1,2", "--save-dir", dir.string(), "--apply"},
                "--level 7: planet 2 in the save stands at level 1"},
           // What the mode screens would not let the save play: a ladder the story has not
           // opened yet, a planet not open, a hero the save does not own (first-run: 5 to 10).
           Case{with(challenge, {"--stage", "1", "--save-dir", dir.string(), "--apply"}),
                "does not open this challenger (\"Pass Lv 10\")"},
           Case{{"--mode", "team", "--planet", "2", "--level", "1", "--team", "0,1,2", "--save-dir", dir.string(), "--apply"},
                "--planet 2: the save's story progress 1 does not open this planet"},
           Case{with(team, {"--team", "0,1,5", "--save-dir", dir.string(), "--apply"}),
                "--team: the save does not own hero 5"},
           Case{{"--mode", "challenge", "--hero", "4", "--stage", "1", "--save-dir", dir.string(), "--apply"},
                "--hero 4: the save does not own this hero"},
       }) {
    sim_process::Result r = sim(with({"fight"}, c.args));
    EXPECT_EQ(r.code, 2) << r.err;
    const std::string first_line = r.err.substr(0, r.err.find('\n'));
    EXPECT_NE(first_line.find(c.reason), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
  }
  EXPECT_EQ(dump(), before);
}
