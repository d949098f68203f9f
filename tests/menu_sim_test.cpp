// aura-clash-sim inspect hero-screen, wish and summon, run as the tool it is: what the menu's
// panels show for a save, read without writing a byte of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/clock.h"
#include "sim_process.h"

using nlohmann::json;

namespace {

// Fixture that runs the tool as a separate process. A test builds a save with the tool's own store
// command, asks inspect about it and reads the JSON it prints; comparing the folder's contents
// before and after proves that looking changed nothing. Scratch and save are separate folders, and
// only save is compared.
class InspectMenu : public ::testing::Test {
 protected:
  sim_process::TempDir scratch{"aura-menu-sim"};
  sim_process::TempDir save{"aura-menu-save"};
  sim_process::Result sim(const std::vector<std::string>& args) { return sim_process::run(args, scratch.path); }
  void store(const std::vector<std::string>& words) {
    std::vector<std::string> args = {"store", "--save-dir", save.path.string()};
    args.insert(args.end(), words.begin(), words.end());
    // A failed assertion leaves this helper but not the test that called it, so the test goes on
    // with the save as it is.
    ASSERT_EQ(sim(args).code, 0);
  }
  // With from_save false no save folder is named and the tool answers for a fresh save. The checks
  // are EXPECTs because an ASSERT cannot be used in a function that returns a value.
  json inspect(std::vector<std::string> args, bool from_save = true) {
    args.insert(args.begin(), "inspect");
    if (from_save) {
      args.push_back("--save-dir");
      args.push_back(save.path.string());
    }
    sim_process::Result r = sim(args);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const auto nl = r.out.find('\n');
    // The first newline must also be the last character: for "{}" and a newline, nl is 2 and the
    // size is 3.
    EXPECT_EQ(nl + 1, r.out.size()) << "not one line: " << r.out;
    return json::parse(r.out.substr(0, nl));
  }
  // Every file of the save folder with what it holds.
  std::map<std::string, std::string> save_files() const {
    // A map sorts by file name, so two snapshots compare equal whatever order the directory is
    // listed in.
    std::map<std::string, std::string> out;
    for (const auto& f : std::filesystem::directory_iterator(save.path))
      out[f.path().filename().string()] = sim_process::slurp(f.path());
    return out;
  }
  // The JSON library keeps an object's keys sorted, so the expected lists are alphabetical and say
  // nothing about the order in which the tool fills them.
  static std::vector<std::string> keys(const json& j) {
    std::vector<std::string> out;
    for (auto& [k, v] : j.items()) out.push_back(k);
    return out;
  }
};

TEST_F(InspectMenu, HeroScreenOfAFreshSave) {
  const json j = inspect({"hero-screen", "--hero", "0"}, false);
  // The whole list is compared, so a field added to or dropped from the output must be changed
  // here too.
  EXPECT_EQ(keys(j), (std::vector<std::string>{"awaken_balls", "awaken_enabled", "awaken_fragments", "awaken_gems",
                                               "awaken_text", "base", "bonus", "combat_power", "milestones_lit",
                                               "upgrade_cap", "upgrade_enabled", "upgrade_fragments", "upgrade_gold"}));
  EXPECT_EQ(j["base"], json({140, 4090, 302, 52}));
  EXPECT_EQ(j["bonus"], json({0, 0, 0, 0}));
  EXPECT_EQ(j["combat_power"], 140 * 86 + 4090 * 9 + 302 * 46 + 52 * 75);
  EXPECT_EQ(j["milestones_lit"], 0);
  EXPECT_EQ(j["upgrade_gold"], 2250);
  EXPECT_EQ(j["upgrade_fragments"], 2);
  EXPECT_EQ(j["upgrade_cap"], 40);
  EXPECT_EQ(j["upgrade_enabled"], false);
  EXPECT_EQ(j["awaken_text"], "Awaken");
  EXPECT_EQ(j["awaken_gems"], 400);
  EXPECT_EQ(j["awaken_balls"], 150);
  EXPECT_EQ(j["awaken_fragments"], 10);
  // A fresh save has 100 gems and no balls, against a price of 400 and 150.
  EXPECT_EQ(j["awaken_enabled"], false);
  EXPECT_EQ(inspect({"hero-screen", "--hero", "4"}, false)["awaken_text"], "Unlock");
  EXPECT_EQ(inspect({"hero-screen", "--hero", "7"}, false)["awaken_text"], "Fusion");
}

TEST_F(InspectMenu, ReadsTheSaveAndWritesNothing) {
  store({"init"});
  store({"set", "NV_1_TOTAL_MANH_HERO", "10"});
  store({"set", "NV_7_SHAIYAN_LEVEL", "4"});
  store({"set", "Total_Wish_Level", "280"});
  store({"set", "TOTAL_TRIEUHOI", "10"});
  // Taken after the last store call, so any difference later can only come from inspect.
  const auto before = save_files();

  json hero = inspect({"hero-screen", "--hero", "0"});
  // The 10 fragments saved above and the first-run 10000 gold cover the 2 and 2250 that the first
  // upgrade costs.
  EXPECT_EQ(hero["upgrade_enabled"], true);
  EXPECT_EQ(inspect({"hero-screen", "--hero", "6"})["awaken_text"], "Max");
  const json wish = inspect({"wish"});
  EXPECT_EQ(wish["level"], 280);
  // 280 levels over seven balls make 40 full rounds, so the main level and every ball stand at 40.
  // At this top the price is the text "Max" in place of a number.
  EXPECT_EQ(wish["main_level"], 40);
  EXPECT_EQ(wish["balls"], json({40, 40, 40, 40, 40, 40, 40}));
  EXPECT_EQ(wish["price"], "Max");
  const json summon = inspect({"summon"});
  EXPECT_EQ(summon["one"], json({{"enabled", true}, {"pay", "tickets"}, {"price", 1}}));
  EXPECT_EQ(summon["ten"], json({{"enabled", true}, {"pay", "tickets"}, {"price", 10}}));

  EXPECT_TRUE(save_files() == before) << "the save folder changed";
  // The tool and the store agree on what it read.
  sim_process::Result got = sim({"store", "--save-dir", save.path.string(), "get", "NV_1_UPGRADES_LEVEL"});
  EXPECT_EQ(got.out, "0\n");
}

TEST_F(InspectMenu, WishAndSummonOfAFreshSave) {
  const json wish = inspect({"wish"}, false);
  EXPECT_EQ(keys(wish), (std::vector<std::string>{"balls", "bonuses", "level", "main_level", "next_ball", "price"}));
  EXPECT_EQ(wish["level"], 0);
  EXPECT_EQ(wish["bonuses"], json({0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(wish["price"], 50);
  EXPECT_EQ(wish["next_ball"], 0);
  // One ticket and 100 gems: the one-summon by ticket; the ten-summon cannot be paid.
  const json summon = inspect({"summon"}, false);
  EXPECT_EQ(summon["one"], json({{"enabled", true}, {"pay", "tickets"}, {"price", 1}}));
  // An unpayable summon is printed with null for both pay and price, so a reader of the output has
  // to allow for null there.
  EXPECT_EQ(summon["ten"], json({{"enabled", false}, {"pay", nullptr}, {"price", nullptr}}));
}

// The spin timer at chosen moments, in a zone of its own (TZ), from a spin saved at 10:00.
TEST_F(InspectMenu, SpinShowsTheFreeSpinAndTheTimeLeft) {
  EXPECT_EQ(inspect({"spin", "--now", "2027-01-04T09:00:00"}, false)["free_spin"], true) << "a fresh save spins at once";
  // The offset of 9 * 3600 = 32400 seconds is that of Asia/Tokyo, the zone the tool is given
  // below. The two must agree for the saved local time to read back as 10:00, so change them
  // together.
  ac::install_clock(std::make_unique<ac::TestClock>(ac::DateTime(2027, 1, 4), 9 * 3600));
  const std::string spun = ac::date_to_text(ac::DateTime(2027, 1, 4, 10, 0, 0, ac::DateTime::Kind::local));
  ac::install_clock(nullptr);
  store({"init"});
  store({"set", "SET_FIRST_SAVE_TIMES_MENU", "1"});
  store({"set", "--string", "DATE_SPIN_PER_DAY", spun});
  // The free spin returns two hours after the last one, at 12:00. One second before that it is
  // still shut, and the parts of the time left are not padded: "0:0:1".
  const std::pair<const char*, const char*> moments[] = {
      {"2027-01-04T11:30:05", "0:29:55"}, {"2027-01-04T11:59:59", "0:0:1"}, {"2027-01-04T12:00:00", "0:0:0"}};
  for (auto& [now, left] : moments) {
    sim_process::Result r = sim_process::run(
        {"inspect", "spin", "--now", now, "--save-dir", save.path.string()}, scratch.path, "TZ=Asia/Tokyo");
    ASSERT_EQ(r.code, 0) << r.err;
    const json spin = json::parse(r.out);
    EXPECT_EQ(spin["time_left"], std::string(left)) << now;
    // Wrapped in a string so that the text is compared; two plain character pointers would compare
    // their addresses.
    EXPECT_EQ(spin["free_spin"], std::string(left) == "0:0:0") << now;
    EXPECT_EQ(spin["last_spin"], std::string("2027-01-04 10:00:00"));
  }
  // The time lacks its seconds, which makes it a usage error with exit code 2 rather than a guess
  // at the missing part.
  sim_process::Result bad = sim({"inspect", "spin", "--now", "2027-01-04T12:00"});
  EXPECT_EQ(bad.code, 2);
  EXPECT_NE(bad.err.find("--now needs a local time YYYY-MM-DDTHH:MM:SS"), std::string::npos) << bad.err;
  // The time is well formed here, but wish does not depend on the clock and refuses the option.
  EXPECT_EQ(sim({"inspect", "wish", "--now", "2027-01-04T12:00:00"}).code, 2);
}

// The market and the quests as a menu start at --now would show them, from a save of the day
// (its goods drawn, slot 4 bought, three story wins), and on the next day, when the daily
// check would clear them: without writing a byte of the save.
TEST_F(InspectMenu, MarketAndQuestsShowTheDayAndTheResetANewDayBrings) {
  const json fresh = inspect({"market", "--now", "2027-01-05T10:00:00"}, false);
  EXPECT_EQ(fresh["new_draw"], true) << "a new game's first opening draws the goods";
  // Only the coming draw is announced. Inspect does not draw goods itself, so there are no slots
  // to show.
  EXPECT_EQ(fresh["slots"], json::array());
  store({"init"});
  store({"set", "SET_FIRST_SAVE_TIMES_MENU", "1"});
  store({"set", "--string", "LOGIN_GAME_TIME", ac::date_to_text(ac::DateTime(2027, 1, 5))});
  store({"set", "Check_Reset_Maket_Per_Day", "1"});
  store({"set", "Number_Reset_Maket_Per_Day", "2"});
  // Slot k gets kind k + 3, so slot 1 holds kind 4, the fragments of hero 1. Slot 4 would get 7
  // and is overwritten with 3 below.
  for (int k = 1; k <= 9; ++k) {
    store({"set", "Random_Mathang_" + std::to_string(k), std::to_string(k + 3)});
    store({"set", "Random_Price_Value_" + std::to_string(k), "97"});
  }
  store({"set", "Random_Mathang_4", "3"});
  store({"set", "Check_Buy_Maket_Yet_4", "1"});
  store({"set", "Daily_2_Story_2_Times_Value", "3"});
  store({"set", "FeatQuest_1_Total_Login_Game_Value", "1"});
  const auto before = save_files();

  const json market = inspect({"market", "--now", "2027-01-05T18:00:00"});
  EXPECT_EQ(market["new_day"], false);
  EXPECT_EQ(market["new_draw"], false);
  ASSERT_EQ(market["slots"].size(), 9u);
  // The array counts from 0 and the slots from 1, so index 3 is slot 4, the one marked as bought.
  EXPECT_EQ(market["slots"][3], json({{"slot", 4}, {"kind", 3}, {"good", "summon tickets"}, {"amount", 5},
                                      {"price", 270}, {"label", "70%"}, {"bought", true}}));
  EXPECT_EQ(market["slots"][0]["good"], "fragments of hero 1");
  EXPECT_EQ(market["slots"][0]["bought"], false);
  EXPECT_EQ(market["redraws"], "2/5");
  EXPECT_EQ(market["redraw_price"], "300");
  const json quests = inspect({"quests", "--now", "2027-01-05T18:00:00"});
  // Progress is shown as counted, 3 of 2, and is not cut at the target; reaching the target is
  // what turns the state to "claim".
  EXPECT_EQ(quests["daily"][1], json({{"quest", 2}, {"text", "Story 2 times"}, {"progress", 3}, {"target", 2},
                                      {"state", "claim"}}));
  EXPECT_EQ(quests["feat"][0]["state"], "claim");
  EXPECT_EQ(quests["menu_mark"], true);

  // The next day's first start clears the dailies and the market's day, and counts a login.
  const json next_market = inspect({"market", "--now", "2027-01-06T00:00:30"});
  EXPECT_EQ(next_market["new_day"], true);
  EXPECT_EQ(next_market["new_draw"], true);
  EXPECT_EQ(next_market["redraws"], "0/5");
  // The save still holds three wins and one login. The reset and the extra login are worked out
  // for the answer alone, so progress reads 0 here and the login count 1 + 1 = 2.
  const json next = inspect({"quests", "--now", "2027-01-06T00:00:30"});
  EXPECT_EQ(next["daily"][1]["progress"], 0);
  EXPECT_EQ(next["daily"][1]["state"], "in progress");
  EXPECT_EQ(next["feat"][0]["progress"], 2);
  EXPECT_EQ(save_files(), before) << "inspect only looks";
}

// Three ways to misuse --hero: given to a subject that takes none, left out where it is needed,
// and 13, one past the last hero because they count from 0.
TEST_F(InspectMenu, OptionsOfOtherSubjectsAreRefused) {
  EXPECT_EQ(sim({"inspect", "wish", "--hero", "0"}).code, 2);
  EXPECT_EQ(sim({"inspect", "hero-screen"}).code, 2);
  EXPECT_EQ(sim({"inspect", "hero-screen", "--hero", "13"}).code, 2);
}

}  // namespace
