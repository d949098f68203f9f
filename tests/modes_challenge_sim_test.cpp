// aura-clash-sim inspect challenge, run as the tool it is: the challenger a ladder step sets up
// and what beating it pays, from the rules the challenge screen calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sim_process.h"

#include "modes/challenge_rules.h"

using nlohmann::json;

namespace {

// Each test runs the tool in its own scratch directory and judges it by exit code, stdout and
// stderr alone. gtest builds a new fixture per test, so no run finds files left by another.
class InspectChallenge : public ::testing::Test {
 protected:
  sim_process::TempDir scratch{"aura-challenge-sim"};
  sim_process::Result sim(const std::vector<std::string>& args) { return sim_process::run(args, scratch.path); }
  json inspect(int hero, int progress) {
    sim_process::Result r =
        sim({"inspect", "challenge", "--hero", std::to_string(hero), "--progress", std::to_string(progress)});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // The first newline must also be the last character. Without one, find returns npos and npos +
    // 1 wraps to 0, which matches the size of no non-empty output.
    const auto nl = r.out.find('\n');
    EXPECT_EQ(nl + 1, r.out.size()) << "not one line: " << r.out;
    return json::parse(r.out.substr(0, nl));
  }
};

TEST_F(InspectChallenge, PrintsTheChallengerAndItsRewardsAsOneLine) {
  // Hero index 0 (hero 1), nothing beaten yet: its first challenger.
  json j = inspect(0, 0);
  EXPECT_EQ(j["template"], "Boss_Challenge/01_Brawler");
  EXPECT_EQ(j["attack"], 1560);
  EXPECT_EQ(j["energy"], 300);
  EXPECT_EQ(j["crit"], 5);
  EXPECT_EQ(j["health_min"], 39000);
  EXPECT_EQ(j["health_max"], 42900);
  // Combat power weighs health by 9, attack by 95, energy by 48 and crit by 106: 351000 + 148200 +
  // 14400 + 530 = 514130. Between minimum and maximum only the health term changes.
  EXPECT_EQ(j["combat_power_min"], 39000 * 9 + 1560 * 95 + 300 * 48 + 5 * 106);
  EXPECT_EQ(j["combat_power_max"], 42900 * 9 + 1560 * 95 + 300 * 48 + 5 * 106);
  EXPECT_EQ(j["gold"], 40000);
  EXPECT_EQ(j["gems"], 150);
  EXPECT_TRUE(j["balls"].is_null()) << j;  // an ordinary challenger pays no balls
  EXPECT_EQ(j["fragments"], 10);
  EXPECT_EQ(j["special"], false);

  // Hero index 7 (hero 8), four beaten: the first special challenger pays balls, no gold.
  j = inspect(7, 4);
  // The ladder for hero index 7 begins at entry 10 of the list, so four beaten leads to entry 14.
  EXPECT_EQ(j["template"], modes::challenge_ladders().challengers[10 + 4]);
  EXPECT_EQ(j["attack"], 14400);
  EXPECT_EQ(j["energy"], 450);
  EXPECT_EQ(j["crit"], 7);
  EXPECT_TRUE(j["gold"].is_null()) << j;
  EXPECT_EQ(j["gems"], 225);
  EXPECT_EQ(j["balls"], 150);
  EXPECT_EQ(j["fragments"], 30);
  EXPECT_EQ(j["special"], true);

  // The last step of the strongest tier stays a 32-bit combat power.
  j = inspect(9, 24);
  EXPECT_EQ(j["attack"], 2700000);
  EXPECT_EQ(j["health_max"], 74250000);
  // The sum is 668250000 + 256500000 + 43200 + 3922 = 924797122. Reading it as long long keeps a
  // larger value from being narrowed before the comparison.
  EXPECT_LT(j["combat_power_max"].get<long long>(), 1LL << 31);
  // contains() is needed here because operator[] on a non-const json adds a missing key as null,
  // which would hide its absence. With these 13 present, the size check then rules out extra keys.
  for (const char* key : {"template", "attack", "energy", "crit", "health_min", "health_max", "combat_power_min",
                          "combat_power_max", "gold", "gems", "balls", "fragments", "special"})
    EXPECT_TRUE(j.contains(key)) << key;
  EXPECT_EQ(j.size(), 13u) << j;
}

TEST_F(InspectChallenge, BadArgumentsExitTwoWithAMessage) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // Hero 13 and progress 25 are the first values past the end, since both count from 0. An option
  // of another inspect command is refused, not ignored.
  const Case cases[] = {
      {{"inspect", "challenge", "--hero", "0"}, "missing --progress"},
      {{"inspect", "challenge", "--progress", "3"}, "missing --hero"},
      {{"inspect", "challenge", "--hero", "13", "--progress", "0"}, "--hero must be a hero index from 0 to 12"},
      {{"inspect", "challenge", "--hero", "0", "--progress", "25"}, "--progress must be"},
      {{"inspect", "challenge", "--hero", "0", "--progress", "-1"}, "--progress must be"},
      {{"inspect", "challenge", "--hero", "0", "--progress", "x"}, "--progress must be"},
      {{"inspect", "challenge", "--hero", "0", "--progress", "1", "--form", "2"}, "--form is not an option of inspect challenge"},
      {{"inspect", "hero", "--hero", "0", "--progress", "1"}, "--progress is not an option of inspect hero"},
      {{"inspect", "challenge", "extra", "--hero", "0", "--progress", "1"}, "unexpected word 'extra'"},
  };
  for (const Case& c : cases) {
    sim_process::Result r = sim(c.args);
    std::string shown;
    for (const auto& a : c.args) shown += a + " ";
    EXPECT_EQ(r.code, 2) << shown << r.err;
    EXPECT_EQ(r.out, "") << shown;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << shown << "\n" << r.err;
  }
}

}  // namespace
