// aura-clash-sim fight and inspect hero, run as the tool they are.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include "sim_process.h"

#include "core/save_game.h"
#include "fight/player_load_character.h"
#include "platform/store.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

using SimRun = sim_process::Result;

// Frames from the fight screen's creation until the fight clock starts.
constexpr int kCountdown = 378;

// The one JSON line the tool prints.
json line_of(const SimRun& r) {
  // The newline search checks the framing before the JSON is read. The first newline has to be the
  // last character, so an output of 200 bytes needs it at index 199. Both checks are non-fatal:
  // with no newline, substr takes the whole output and parse still runs, and text that isn't JSON
  // then ends the test with an exception.
  auto nl = r.out.find('\n');
  EXPECT_NE(nl, std::string::npos) << r.out;
  EXPECT_EQ(nl + 1, r.out.size()) << "more than one line: " << r.out;
  return json::parse(r.out.substr(0, nl));
}

// Googletest builds a new fixture for each TEST_F, so no test sees another's save folder. scratch
// must stay declared before dir, because members are initialised in declaration order and dir is
// built from scratch.path. The fixture only names the save folder and writes nothing to it.
class SimTest : public ::testing::Test {
 protected:
  sim_process::TempDir scratch{"aura-fightsim"};
  fs::path dir = scratch.path / "save";
  SimRun sim(const std::vector<std::string>& args) { return sim_process::run(args, scratch.path); }
};

}  // namespace

TEST_F(SimTest, SameSeedSameLine) {
  // Of the 3000 frames, 378 go to the countdown. That leaves 2622 frames, about 44 seconds at 60 a
  // second, for the bot to land the hits that the checks below require.
  for (const char* bot : {"mixed", "chain"}) {
    const std::vector<std::string> args{"fight", "--mode", "training", "--hero", "1", "--frames", "3000",
                                        "--seed", "3",    "--bot",  bot};
    SimRun a = sim(args), b = sim(args);
    ASSERT_EQ(a.code, 0) << bot;
    EXPECT_EQ(a.out, b.out) << bot;
    json j = line_of(a);
    EXPECT_EQ(j["frames"], 3000);
    EXPECT_TRUE(j["fight_started"].get<bool>());
    EXPECT_GT(j["hits_landed"].get<int>(), 0) << bot;
    // The same hits are counted on both sides, by the attacker and by the opponent, and the two
    // totals must agree.
    EXPECT_EQ(j["hits_landed"], j["opponent_hits_taken"]);
    EXPECT_EQ(j["player_health"], 4090);  // the training opponent never hits back
    // This limit is the training opponent's full health, the figure the idle run below ends with,
    // so any damage at all passes.
    EXPECT_LT(j["opponent_health"].get<long long>(), 98134516);
  }
}

TEST_F(SimTest, FightWithAnIdlePlayerLandsNothing) {
  // 600 frames outlast the countdown by 222. The untouched health and position therefore come from
  // a running fight with an idle player, not from a fight that had yet to start.
  SimRun r = sim({"fight", "--mode", "training", "--hero", "4", "--frames", "600", "--bot", "idle"});
  ASSERT_EQ(r.code, 0);
  json j = line_of(r);
  EXPECT_EQ(j["hits_landed"], 0);
  EXPECT_EQ(j["opponent_health"], 98134516);
  EXPECT_EQ(j["player_x"], -15.0);
}

// Whole fights: the clock, the frames and the result end them, and the line says which.
TEST_F(SimTest, AWholeFightEndsByItsLimitOrItsResult) {
  struct Case {
    std::vector<std::string> args;
    std::string end, winner;
  };
  const Case cases[] = {
      // Training never ends by itself: the clock stops it.
      {{"--mode", "training", "--hero", "2", "--bot", "good", "--max-seconds", "5"}, "time_limit", "none"},
      // --frames stops a story fight too, here before the countdown is out.
      {{"--mode", "story", "--level", "20", "--hero", "0", "--frames", "100"}, "frame_limit", "none"},
      // The last opponent fells a first-run hero that stands still.
      {{"--mode", "story", "--level", "150", "--hero", "0", "--bot", "idle", "--seed", "2"}, "result", "opponent"},
  };
  for (const Case& c : cases) {
    // The subcommand goes in front of the case's own arguments, which puts the mode's name at
    // args[2] for the failure message. A new case should keep --mode first.
    std::vector<std::string> args{"fight"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    SimRun r = sim(args);
    ASSERT_EQ(r.code, 0) << args[2] << " " << r.err;
    json j = line_of(r);
    SCOPED_TRACE(r.out);
    EXPECT_EQ(j["end"], c.end);
    EXPECT_EQ(j["winner"], c.winner);
    for (const char* key : {"fight_time", "frames", "player_health", "opponent_health", "seed", "skills_used"})
      EXPECT_TRUE(j.contains(key)) << key;
  }
  // The exact figures of the three.
  json timed = line_of(sim({"fight", "--mode", "training", "--hero", "2", "--bot", "good", "--max-seconds", "5"}));
  // The clock moves in steps of 1/60 s, so the fight stops at the first step that reaches the
  // limit. The upper bound of 5.025 s leaves room for one step and some rounding, but not for two
  // extra steps.
  EXPECT_GE(timed["fight_time"].get<double>(), 5.0);
  EXPECT_LT(timed["fight_time"].get<double>(), 5.0 + 1.5 / 60);
  // The clock starts in the countdown's last frame.
  EXPECT_EQ(timed["frames"], kCountdown - 1 + 300);
  // No --seed was passed, so this pins the default seed.
  EXPECT_EQ(timed["seed"], 1);
  json cut = line_of(sim({"fight", "--mode", "story", "--level", "20", "--hero", "0", "--frames", "100"}));
  EXPECT_EQ(cut["frames"], 100);
  // Frame 100 lies well inside the 378 of the countdown.
  EXPECT_FALSE(cut["fight_started"].get<bool>());
  EXPECT_EQ(cut["level"], 20);
  json lost = line_of(sim({"fight", "--mode", "story", "--level", "150", "--hero", "0", "--bot", "idle", "--seed", "2"}));
  EXPECT_EQ(lost["player_health"], 0);
  EXPECT_GT(lost["opponent_health"].get<long long>(), 40'000'000) << "the level-150 opponent";
  EXPECT_LT(lost["fight_time"].get<double>(), 600);
}

TEST_F(SimTest, SameSeedSameStoryFight) {
  for (const char* bot : {"beginner", "good"}) {
    const std::vector<std::string> args{"fight", "--mode", "story", "--level", "3", "--hero", "3",
                                        "--seed", "9",     "--bot",  bot,     "--max-seconds", "40"};
    // Two separate processes get identical arguments. Anything in the line that depended on wall
    // time, a process id or unseeded randomness would make the outputs differ.
    SimRun a = sim(args), b = sim(args);
    ASSERT_EQ(a.code, 0) << bot << a.err;
    EXPECT_EQ(a.out, b.out) << bot;
    json j = line_of(a);
    EXPECT_EQ(j["seed"], 9);
    EXPECT_EQ(j["bot"], bot);
    EXPECT_TRUE(j["fight_started"].get<bool>());
    EXPECT_GT(j["hits_landed"].get<int>(), 0) << bot;
    SimRun other = sim({"fight", "--mode", "story", "--level", "3", "--hero", "3", "--seed", "10", "--bot", bot,
                        "--max-seconds", "40"});
    EXPECT_NE(other.out, a.out) << bot << ": another seed, another fight";
  }
}

// A fight and an inspection read the save and leave it as it was, though the fight changes the
// chosen hero and its story progress in memory.
TEST_F(SimTest, TheSaveIsReadNeverWritten) {
  ASSERT_EQ(sim({"store", "--save-dir", dir.string(), "init"}).code, 0);
  // The saved choice is set apart from the heroes used below, 0 and 2, so a choice written back by
  // a run would show up in the dump.
  ASSERT_EQ(sim({"store", "--save-dir", dir.string(), "set", "SOLO_PLAYER_CHOOSE", "4"}).code, 0);
  const std::string before = sim({"store", "--save-dir", dir.string(), "dump"}).out;
  // Without this guard, two empty dumps would compare equal and the test would pass without having
  // compared anything.
  ASSERT_FALSE(before.empty());
  // The element type is spelled out because a range-for cannot deduce it from bare nested braces.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"fight", "--mode", "story", "--level", "1", "--hero", "0", "--bot", "good",
                                 "--save-dir", dir.string()},
        std::vector<std::string>{"inspect", "hero", "--hero", "2", "--save-dir", dir.string()}}) {
    SimRun r = sim(args);
    ASSERT_EQ(r.code, 0) << args[0] << r.err;
    EXPECT_EQ(sim({"store", "--save-dir", dir.string(), "dump"}).out, before) << args[0];
  }
  // An empty folder gets no progress either: the next run still sees a first run.
  const fs::path fresh = scratch.path / "fresh";
  ASSERT_EQ(sim({"fight", "--mode", "training", "--hero", "1", "--frames", "30", "--save-dir", fresh.string()}).code, 0);
  EXPECT_EQ(sim({"store", "--save-dir", fresh.string(), "dump"}).out, "{}\n");
}

TEST_F(SimTest, InspectHeroGivesTheFirstRunNumbers) {
  struct Case {
    std::vector<std::string> extra;
    int attack, health, energy, crit;
    double speed;
    long long raw, combat;
  };
  // Heroes 1 and 2 at level 1, stats level 50; hero 8 (index 7) is stronger; form 2 of
  // Gomu doubles attack, gives four times the health and combat power, and adds 20 energy
  // and 5 % speed.
  const int hero8_attack = static_cast<int>(1.8f * (40.f + 300.f));
  // This has to stay in float. 1.8f lies slightly below 1.8, and float rounding brings the product
  // back to 17802 before the cast cuts it. The attack above likewise gives 612, where double
  // arithmetic would leave 611.99998 and cut to 611.
  const int hero8_health = static_cast<int>(1.8f * (150 * 58.f + 1190.f));
  // Raw power weighs attack by 86, health by 9, energy by 46 and crit by 75. Hero 1 checks out by
  // hand: 140 x 86 + 4090 x 9 + 302 x 46 + 52 x 75 = 66642. Hero 8 comes to 238992.
  const long long hero8_raw = hero8_attack * 86LL + hero8_health * 9LL + 402 * 46 + 102 * 75;
  // In the form 2 case, speed is 30 x 1.05 = 31.5, reported as 31. Raw power stays at the base
  // form's 66642, and the factor of four appears in combat_power alone.
  for (const Case& c : {Case{{"--hero", "0"}, 140, 4090, 302, 52, 30, 66642, 66642},
                        Case{{"--hero", "1", "--save-dir", ""}, 140, 4090, 302, 52, 30, 66642, 66642},
                        Case{{"--hero", "0", "--form", "2"}, 280, 16360, 322, 52, 31, 66642, 4 * 66642},
                        Case{{"--hero", "7"}, hero8_attack, hero8_health, 402, 102, 30, hero8_raw, hero8_raw}}) {
    std::vector<std::string> args{"inspect", "hero"};
    // An empty argument is replaced by the fixture's save path. The second case thus reads a
    // folder nothing has written to and must give the same numbers as a run without --save-dir.
    for (const auto& a : c.extra) args.push_back(a.empty() ? dir.string() : a);
    SimRun r = sim(args);
    ASSERT_EQ(r.code, 0) << args[3];
    json j = line_of(r);
    EXPECT_EQ(j["attack"], c.attack) << r.out;
    EXPECT_EQ(j["health"], c.health) << r.out;
    EXPECT_EQ(j["energy"], c.energy) << r.out;
    EXPECT_EQ(j["crit"], c.crit) << r.out;
    EXPECT_DOUBLE_EQ(j["speed"].get<double>(), c.speed) << r.out;
    EXPECT_EQ(j["raw_combat_power"], c.raw) << r.out;
    EXPECT_EQ(j["combat_power"], c.combat) << r.out;
    EXPECT_FALSE(j["skill_3_unlocked"].get<bool>()) << r.out;
  }
}

TEST_F(SimTest, InspectReadsTheSavedProgress) {
  {
    // The progress is written from this process, while the tool reads it from another, so it has
    // to reach the disk first. The three values are set after First_Save_Game so that they are the
    // last ones written.
    ac::install_store(ac::Store::open(dir));
    Save_Game::First_Save_Game();
    ac::store().SetInt("NV_1_UPGRADES_LEVEL", 20);
    ac::store().SetInt("NV_1_CHARACTER_LEVEL", 10);
    ac::store().SetInt("Total_Wish_Level", 7);
    ac::store().Save();
    // Swapping in a memory store keeps later store calls in this process away from the folder the
    // tool is about to read.
    ac::install_store(ac::Store::in_memory());
  }
  SimRun r = sim({"inspect", "hero", "--hero", "0", "--save-dir", dir.string()});
  ASSERT_EQ(r.code, 0);
  json j = line_of(r);
  // Attack: (10 × 40 + 50 × 2) = 500, + whole part of (0.05 × (500 + 31) + 31) = 57.
  EXPECT_EQ(j["attack"], 557);
  EXPECT_TRUE(j["skill_3_unlocked"].get<bool>());
  // Energy: 20 + 300 + 20 + wish 5; crit: 20 + 50 + 20 + wish 10.
  EXPECT_EQ(j["energy"], 345);
  EXPECT_EQ(j["crit"], 100);
}

TEST_F(SimTest, BadArgumentsExitTwo) {
  // The rows cover missing, out-of-range, non-numeric and unknown arguments, and ones that don't
  // fit together. Heroes are indexed 0 to 12, so 13 and -1 fall just outside. Story needs a level
  // of at least 1, while training refuses one. The highest form depends on the hero.
  const std::vector<std::vector<std::string>> cases{
      {"fight", "--mode", "training", "--frames", "10"},
      {"fight", "--mode", "training", "--hero", "13", "--frames", "10"},
      {"fight", "--mode", "training", "--hero", "-1", "--frames", "10"},
      {"fight", "--mode", "training", "--hero", "0", "--frames", "-5"},
      {"fight", "--mode", "story", "--hero", "0", "--frames", "10"},
      {"fight", "--mode", "story", "--level", "0", "--hero", "0"},
      {"fight", "--mode", "story", "--level", "-4", "--hero", "0"},
      {"fight", "--mode", "training", "--level", "5", "--hero", "0"},
      {"fight", "--mode", "versus", "--hero", "0"},
      {"fight", "--mode", "training", "--hero", "0", "--max-seconds", "3601"},
      {"fight", "--mode", "training", "--hero", "0", "--max-seconds", "soon"},
      {"fight", "--mode", "training", "--hero", "0", "--frames", "10", "--bot", "nobody"},
      {"fight", "--mode", "training", "--hero", "0", "--frames", "10", "--seed", "x"},
      {"fight", "--mode", "training", "--hero", "0", "--frames", "10", "--colour", "red"},
      {"inspect", "hero"},
      {"inspect", "boss", "--hero", "0"},
      {"inspect", "hero", "--hero", "99"},
      {"inspect", "hero", "--hero", "0", "--form", "0"},
      {"inspect", "hero", "--hero", "0", "--form", "8"},
      {"inspect", "hero", "--hero", "6", "--form", "5"},  // Jron has four forms
      {"inspect", "hero", "--hero", "0", "--form"},
  };
  for (const auto& args : cases) {
    std::string shown;
    for (const auto& a : args) shown += a + " ";
    SimRun r = sim(args);
    EXPECT_EQ(r.code, 2) << shown;
    // Standard output must stay empty on a refusal, so a caller that parses the result line never
    // receives a partial one.
    EXPECT_TRUE(r.out.empty()) << shown << r.out;
  }
}
