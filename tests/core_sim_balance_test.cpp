// aura-clash-sim balance: story levels played in a row from a fresh save, each with what the
// rewards before it bought, and the modes that open on the way; as a table, JSON and a plot.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "sim_process.h"

namespace {

using sim_process::Result;
using sim_process::TempDir;

nlohmann::json report(const TempDir& tmp, const std::string& policy, const std::string& levels) {
  Result r = sim_process::run({"balance", "--bot", "good", "--levels", levels, "--fights", "2", "--policy", policy, "--json", "-"},
                              tmp.path);
  EXPECT_EQ(r.code, 0) << r.err;
  return nlohmann::json::parse(r.out);
}

std::vector<nlohmann::json> rows_of(const nlohmann::json& j, const std::string& mode) {
  std::vector<nlohmann::json> out;
  for (const auto& row : j.at("rows"))
    if (row.at("mode") == mode) out.push_back(row);
  return out;
}

TEST(SimBalance, SpendingBetweenLevelsRaisesTheHeroAndSpendingNothingKeepsIt) {
  TempDir tmp{"aura-balance"};
  const nlohmann::json spent = report(tmp, "upgrades-first", "1-10"), kept = report(tmp, "none", "1-10");
  const auto story = rows_of(spent, "story"), plain = rows_of(kept, "story");
  ASSERT_EQ(story.size(), 10u);
  ASSERT_EQ(plain.size(), 10u);
  for (size_t k = 0; k < story.size(); ++k) {
    EXPECT_EQ(story[k].at("level"), int(k) + 1);
    EXPECT_EQ(story[k].at("fights"), 2);
    EXPECT_GE(story[k].at("win_rate").get<double>(), 0.0);
    EXPECT_LE(story[k].at("win_rate").get<double>(), 1.0);
    EXPECT_GT(story[k].at("median_fight_time").get<double>(), 0.0);
    // The hero only grows: its levels from the fights' experience, and what the policy buys.
    if (k > 0) {
      EXPECT_GE(story[k].at("combat_power"), story[k - 1].at("combat_power")) << k;
      EXPECT_GE(plain[k].at("combat_power"), plain[k - 1].at("combat_power")) << k;
    }
    EXPECT_GE(story[k].at("combat_power"), plain[k].at("combat_power")) << k;
  }
  // Level 1 is played with the first-run hero either way; by level 6 the upgrades show.
  EXPECT_EQ(story[0].at("combat_power"), plain[0].at("combat_power"));
  EXPECT_GT(story[5].at("combat_power").get<int>(), plain[5].at("combat_power").get<int>());
  // A level asked for later is played with the same progression as in a run that reports it.
  const auto late = rows_of(report(tmp, "upgrades-first", "6-6"), "story");
  ASSERT_EQ(late.size(), 1u);
  EXPECT_EQ(late[0], story[5]);
  // The ladder opens once story level 10 is won and planet 1 from the start; each is reported at its opening.
  ASSERT_FALSE(rows_of(spent, "challenge").empty());
  EXPECT_EQ(rows_of(spent, "challenge")[0].at("level"), 1);
  EXPECT_EQ(rows_of(spent, "challenge")[0].at("story_progress"), 11);
  ASSERT_FALSE(rows_of(spent, "team").empty());
  EXPECT_EQ(rows_of(spent, "team")[0].at("planet"), 1);
}

TEST(SimBalance, TheTableJsonFileAndPlotAreWritten) {
  TempDir tmp{"aura-balance"};
  const auto json = tmp.path / "report.json", png = tmp.path / "report.png";
  Result r = sim_process::run({"balance", "--bot", "beginner", "--levels", "1-2", "--fights", "1", "--json", json.string(),
                               "--plot", png.string()},
                              tmp.path);
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("story   1"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("story   2"), std::string::npos) << r.out;
  EXPECT_EQ(rows_of(nlohmann::json::parse(sim_process::slurp(json)), "story").size(), 2u);
  EXPECT_EQ(sim_process::slurp(png).substr(0, 8), std::string("\x89PNG\r\n\x1a\n"));
  // A plot that cannot be written fails the run with its path.
  r = sim_process::run({"balance", "--bot", "good", "--levels", "1", "--fights", "1", "--plot", (tmp.path / "no/such/x.png").string()},
                       tmp.path);
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("no/such/x.png"), std::string::npos) << r.err;
}

}  // namespace
