// The hero screen in the window program, run headless on a save of its own: what its texts and
// buttons show at the end (the --report) is what `aura-clash-sim inspect hero-screen` prints for
// the same save, and a pressed upgrade is in the save the run leaves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sim_process.h"
#include "window_report.h"

using nlohmann::json;

namespace {

class HeroScreenWindow : public ::testing::Test {
 protected:
  sim_process::TempDir scratch{"aura-hero-window"};
  sim_process::TempDir save{"aura-hero-save"};

  sim_process::Result sim(const std::vector<std::string>& args) { return sim_process::run(args, scratch.path); }
  void store(const std::vector<std::string>& words) {
    std::vector<std::string> args = {"store", "--save-dir", save.path.string()};
    args.insert(args.end(), words.begin(), words.end());
    ASSERT_EQ(sim(args).code, 0);
  }
  int stored(const std::string& key) {
    const sim_process::Result r = sim({"store", "--save-dir", save.path.string(), "get", key});
    EXPECT_EQ(r.code, 0) << r.err;
    return std::stoi(r.out);
  }
  json inspect(int hero) {
    const sim_process::Result r =
        sim({"inspect", "hero-screen", "--hero", std::to_string(hero), "--save-dir", save.path.string()});
    EXPECT_EQ(r.code, 0) << r.err;
    return json::parse(r.out);
  }
  // Runs the game headless on the save with these presses and returns its report.
  json run(const std::string& presses, int frames) { return window_report::run(save.path, scratch.path, presses, frames); }
};

// A figure as the screen writes it: "4,090" 4090, "+12" 12, "5.2%" (tenths) 52, "/40" 40.
int figure(std::string s, bool tenths = false) {
  std::string digits;
  for (char c : s)
    if ((c >= '0' && c <= '9') || c == '-') digits += c;
  int v = std::stoi(digits);
  if (tenths && s.find('.') == std::string::npos) v *= 10;
  return v;
}

// What the window's hero screen shows, in the words inspect uses.
json read_screen(const json& report) {
  const json& t = report["texts"];
  const json& b = report["buttons"];
  json j;
  json base = json::array(), bonus = json::array();
  for (int i = 0; i < 4; ++i) {
    base.push_back(figure(t["Stat_Base_" + std::to_string(i)], i == 3));
    bonus.push_back(figure(t["Stat_Bonus_" + std::to_string(i)], i == 3));
  }
  j["base"] = base;
  j["bonus"] = bonus;
  j["combat_power"] = figure(t["Combat_Power_Text"]);
  int dark = 0;  // a milestone not reached still shows the upgrade level it needs
  for (int k = 1; k <= 5; ++k) dark += t.contains("Milestone_Need_Text_" + std::to_string(k)) ? 1 : 0;
  j["milestones_lit"] = 5 - dark;
  // A hero not yet owned shows its lock instead of the upgrade, which then cannot be bought.
  if (t.contains("Upgrade_Gold_Text")) {
    j["upgrade_gold"] = figure(t["Upgrade_Gold_Text"]);
    j["upgrade_fragments"] = figure(t["Upgrade_Fragment_Text"]);
    j["upgrade_cap"] = figure(t["Upgrade_Cap_Text"]);
  }
  j["upgrade_enabled"] = b.contains("Button_Upgrade") && b["Button_Upgrade"].get<bool>();
  j["awaken_text"] = t["Button_Awaken_Text"];
  j["awaken_enabled"] = b["Button_Awaken"];
  if (t.contains("Awaken_Gem_Text")) {  // "Max" and "Fusion" show no costs
    j["awaken_gems"] = figure(t["Awaken_Gem_Text"]);
    j["awaken_balls"] = figure(t["Awaken_Ball_Text"]);
    j["awaken_fragments"] = figure(t["Awaken_Fragment_Text"]);
  }
  return j;
}

TEST_F(HeroScreenWindow, ShowsWhatInspectPrintsForTheSameSave) {
  struct Save {
    const char* what;
    std::vector<std::vector<std::string>> keys;
    int hero;
  };
  const Save saves[] = {
      {"a fresh save, the fight hero", {}, 0},
      {"a grown hero with wishes",
       {{"NV_3_CHARACTER_LEVEL", "30"}, {"NV_3_UPGRADES_LEVEL", "60"}, {"NV_3_TOTAL_STATS_LEVEL", "800"},
        {"NV_3_SHAIYAN_LEVEL", "3"}, {"Total_Wish_Level", "23"}, {"NV_3_TOTAL_MANH_HERO", "40"}, {"TOTAL_VANG", "99000"}},
       2},
      {"Black, not owned", {{"NV_5_TOTAL_MANH_HERO", "500"}, {"TOTAL_NGOC", "9000"}}, 4},
      {"Jron at its last form", {{"NV_7_SHAIYAN_LEVEL", "4"}, {"NV_7_UPGRADES_LEVEL", "160"}}, 6},
  };
  for (const Save& s : saves) {
    SCOPED_TRACE(s.what);
    store({"init"});
    for (const auto& kv : s.keys) store({"set", kv[0], kv[1]});
    const json want = inspect(s.hero);
    const json report = run("--press Open_Heroes_Upgrades_Awaken@30 --press Sellect_Heroes:" + std::to_string(s.hero) + "@40",
                            50);
    const json got = read_screen(report);
    for (auto& [key, value] : got.items()) EXPECT_EQ(value, want[key]) << key;
    EXPECT_GE(got.size(), s.hero == 0 ? 13u : 8u) << got.dump();
  }
}

TEST_F(HeroScreenWindow, APressedUpgradeIsInTheSaveTheRunLeaves) {
  store({"init"});
  store({"set", "NV_1_TOTAL_MANH_HERO", "10"});
  run("--press Open_Heroes_Upgrades_Awaken@90 --press Upgrades_Status_level@150", 240);
  EXPECT_EQ(stored("TOTAL_VANG"), 7750);
  EXPECT_EQ(stored("NV_1_UPGRADES_LEVEL"), 1);
  EXPECT_EQ(stored("NV_1_TOTAL_MANH_HERO"), 8);
}

}  // namespace
