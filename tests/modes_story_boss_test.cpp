/*
 * Checks how a story level turns into an opponent: a level and a health factor go into
 * story_opponent(), which gives the template index and the fight numbers. Story_Boss_Controller
 * draws the factor itself and leaves the result in static fields. The names and looks behind the
 * indices come from a content list, which is tested whole and with single entries spoiled. The
 * inspect command and an edited tuning table are then held against the same rules. The broken-list
 * test moves the process-wide content folder and has to put it back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "sim_process.h"

#include "modes/story_boss_controller.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "expect_log.h"

using modes::story_opponent;

namespace {

// What a level must give whatever the health factor is. Health and combat power depend on the
// factor and have tests of their own.
struct LevelCase {
  int level;
  int template_index;
  int32_t attack;
  int32_t mp;
  int32_t crit;
};

// Final attacks after the band multiplier, worked out in single precision.
const LevelCase kLevels[] = {
    {1, 0, 80, 300, 10},
    {2, 0, 120, 300, 10},
    {5, 4, 350, 300, 10},
    {10, 4, 900, 300, 10},
    {19, 8, 2600, 300, 10},
    {20, 9, 3570, 370, 15},        // the second band starts inside the second row
    {39, 18, 19380, 370, 15},      // 19000 x 1.02
    {40, 19, 26000, 450, 20},      // 25000 x 1.04
    {43, 21, 27039, 450, 20},      // one below 26000 x 1.04 = 27040
    {69, 33, 107119, 450, 20},     // one below 103000 x 1.04 = 107120
    {70, 34, 144450, 550, 25},     // 135000 x 1.07
    {101, 50, 363000, 675, 30},    // 330000 x 1.1
    {145, 74, 1604600, 800, 35},   // 1420000 x 1.13
    {150, 74, 1808000, 800, 35},   // 1600000 x 1.13
};

}  // namespace

TEST(StoryOpponentTable, EachLevelMeetsItsOpponentWithItsBandNumbers) {
  for (const LevelCase& c : kLevels) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    const modes::StoryOpponent o = story_opponent(c.level, 1.0f);
    EXPECT_EQ(o.template_index, c.template_index);
    // The product is cut to a whole number, not rounded. As a float 1.04 is slightly low, so 26000
    // times it lands just under 27040 and is cut to 27039, while 25000 times it rounds to 26000
    // exactly. Working in double would change these results.
    EXPECT_EQ(o.attack, c.attack);
    EXPECT_EQ(o.mp, c.mp);
    EXPECT_EQ(o.crit, c.crit);
  }
}

TEST(StoryOpponentTable, HealthSpansTheRandomFactorAndCombatPowerFollowsIt) {
  const modes::StoryOpponent low = story_opponent(1, 1.0f), high = story_opponent(1, 1.1f);
  // Health is 25 times the final attack, times the factor: 80 * 25 = 2000, and 2200 at 1.1.
  EXPECT_EQ(low.hp, 2000);
  EXPECT_EQ(high.hp, 2200);
  // Combat power weighs health by 9, attack by 95, mp by 48 and crit by 106. Here that is 18000 +
  // 7600 + 14400 + 1060 = 41060.
  EXPECT_EQ(low.combat, 2000 * 9 + 80 * 95 + 300 * 48 + 10 * 106);
  EXPECT_EQ(high.combat, 2200 * 9 + 80 * 95 + 300 * 48 + 10 * 106);

  const modes::StoryOpponent l20 = story_opponent(20, 1.1f);
  // Health builds on the attack after its band multiplier, 3570 and not the base 3500. The float
  // steps repeat the calculation so that both sides are cut alike.
  EXPECT_EQ(l20.hp, static_cast<int32_t>(static_cast<float>(3570 * 25) * 1.1f));

  // The strongest opponent's combat power is still a 32-bit figure.
  const modes::StoryOpponent top = story_opponent(150, 1.1f);
  EXPECT_EQ(top.hp, static_cast<int32_t>(static_cast<float>(1808000 * 25) * 1.1f));
  EXPECT_GT(top.combat, 0);
  // About 619 million at the top level, against a limit of 2147483648. The limit is written in 64
  // bits because it does not fit an int itself.
  EXPECT_LT(top.combat, int64_t{1} << 31);
}

TEST(StoryOpponentTable, EveryTenHasFiveOpponentsOfItsOwnAndEveryIndexIsMet) {
  std::set<int> met;
  for (int level = 1; level <= modes::kStoryLevels; ++level) {
    const int index = story_opponent(level, 1.0f).template_index;
    // Levels 41 to 50 give (level - 1) / 10 = 4, so their indices must lie in 20..24.
    EXPECT_GE(index, 5 * ((level - 1) / 10));
    EXPECT_LT(index, 5 * ((level - 1) / 10) + 5);
    met.insert(index);
  }
  // Fifteen tens with five opponents each make 75. A smaller set would mean that an entry of the
  // list is met on no level.
  EXPECT_EQ(met.size(), size_t(fight::kStoryOpponents));
}

TEST(StoryOpponentTable, LevelsOutsideTheMapAreClampedNotReadPastTheTable) {
  const ac::test::ExpectLog warned("is outside 1..150");
  // 0 and -7 are treated as level 1, and 99999 as level 150.
  EXPECT_EQ(story_opponent(0, 1.0f).attack, 80);
  EXPECT_EQ(story_opponent(-7, 1.0f).template_index, 0);
  EXPECT_EQ(story_opponent(99999, 1.0f).attack, 1808000);
}

TEST(StoryBossController, TwoPressesOfOneLevelKeepTheOpponentAndDrawNewHealth) {
  ac::Engine e(11);
  auto& o = e.create("Story_Boss");
  auto& sb = o.add<Story_Boss_Controller>();
  // Checked with ASSERT because the loop below indexes the list at 21.
  ASSERT_EQ(sb.boss_Loca_Name.size(), size_t(fight::kStoryOpponents));

  std::set<int32_t> healths;
  for (int press = 0; press < 8; ++press) {
    // The result goes into static fields, which the next press overwrites, so they are checked
    // inside the loop.
    sb.Add_Boss_Status(43);
    EXPECT_EQ(Story_Boss_Controller::boss_Loca_Static, sb.boss_Loca_Name[21]);
    EXPECT_EQ(Story_Boss_Controller::story_Boss_Attack, 27039);
    EXPECT_EQ(Story_Boss_Controller::story_Boss_Mp, 450);
    EXPECT_EQ(Story_Boss_Controller::story_Boss_Crit, 20);
    EXPECT_GE(Story_Boss_Controller::story_Boss_Hp, 27039 * 25);
    // The factor runs from 1.0 to 1.1, so health lies between 675975 and 743572.
    EXPECT_LE(Story_Boss_Controller::story_Boss_Hp, static_cast<int32_t>(static_cast<float>(27039 * 25) * 1.1f));
    EXPECT_EQ(Story_Boss_Controller::story_Boss_Combat,
              int64_t{Story_Boss_Controller::story_Boss_Hp} * 9 + 27039 * 95 + 450 * 48 + 20 * 106);
    healths.insert(Story_Boss_Controller::story_Boss_Hp);
  }
  // Eight presses have to give at least two different healths. One value would mean that the
  // factor is not drawn again on each press.
  EXPECT_GT(healths.size(), 1u);
}

TEST(StoryOpponentNames, EachOpponentHasItsNameAndItsOwnLookInOneOrder) {
  const auto& names = fight::story_opponent_names();
  const auto& looks = fight::story_opponent_looks();
  ASSERT_EQ(names.size(), size_t(fight::kStoryOpponents));
  ASSERT_EQ(looks.size(), names.size());
  EXPECT_EQ(names[0], "Boss_Story/01_Brute");
  EXPECT_EQ(names[74], "Boss_Story/75_Zenith");
  // A look is found by name, while the two lists match by position. This ties both together, so
  // reordering one list alone fails here.
  for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(fight::story_opponent_look(names[i]), looks[i]) << names[i];
  EXPECT_EQ(std::set<std::string>(looks.begin(), looks.end()).size(), looks.size()) << "two opponents share a look";
  // A name outside the story list gives an empty look, not an error.
  EXPECT_EQ(fight::story_opponent_look("Boss_Menu/2_Cool_Boss"), "");
  EXPECT_EQ(fight::story_opponent_look(""), "");
}

TEST(StoryOpponentNames, ABrokenListNamesTheFileAndTheField) {
  namespace fs = std::filesystem;
  const fs::path real = ac::content_dir();
  // The process id in the name keeps test runs at the same time out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("story-names-" + std::to_string(::getpid()));
  fs::create_directories(dir / "opponents");
  // The looks the entries name.
  fs::copy_file(real / "opponents" / "looks.json", dir / "opponents" / "looks.json", fs::copy_options::overwrite_existing);
  // A whole list of good entries with one spoiled.
  auto list = [](int spoil, const std::string& entry) {
    // Entry i is named Boss_Story/i and looks like boss/(36 + i). The entry at `spoil` is replaced
    // by the given text; -1 matches no index and leaves the list whole.
    std::string s = R"({"boss_Loca_Name": [)";
    for (int i = 0; i < fight::kStoryOpponents; ++i) {
      if (i) s += ",";
      s += i == spoil ? entry
                      : R"({"name": "Boss_Story/)" + std::to_string(i) + R"(", "look": "boss/)" + std::to_string(36 + i) + R"("})";
    }
    return s + "]}";
  };
  struct Case {
    std::string text;
    const char* expect;
  };
  // The first four break the file as a whole, the others one entry in a full list. Spoiled entries
  // use looks below boss/36, so they do not clash with the good ones. In the last row just the
  // name repeats, that of entry 3.
  const Case cases[] = {
      {R"({"names": []})", "boss_Loca_Name"},
      {R"({"boss_Loca_Name": [{"name": "a", "look": "boss/1"}]})", "75"},
      {R"({"boss_Loca_Name": 3})", "boss_Loca_Name"},
      {"{ not json", "story.json"},
      {list(4, R"("Boss_Story/old_form")"), "boss_Loca_Name[4]"},
      {list(7, R"({"look": "boss/3"})"), "boss_Loca_Name[7].name"},
      {list(8, R"({"name": "", "look": "boss/3"})"), "boss_Loca_Name[8].name"},
      {list(9, R"({"name": "Boss_Story/x"})"), "boss_Loca_Name[9].look"},
      {list(10, R"({"name": "Boss_Story/x", "look": 3})"), "boss_Loca_Name[10].look"},
      {list(11, R"({"name": "Boss_Story/x", "look": "hero/1/1"})"), "boss_Loca_Name[11].look"},
      {list(12, R"({"name": "Boss_Story/x", "look": "boss/0"})"), "boss_Loca_Name[12].look"},
      {list(13, R"({"name": "Boss_Story/x", "look": "boss/"})"), "boss_Loca_Name[13].look"},
      {list(14, R"({"name": "Boss_Story/x", "look": "boss/7a"})"), "boss_Loca_Name[14].look"},
      {list(15, R"({"name": "Boss_Story/3", "look": "boss/1"})"), "boss_Loca_Name[15].name' repeats"},
  };
  for (const Case& c : cases) {
    std::ofstream(dir / "opponents" / "story.json") << c.text;
    ac::set_content_dir(dir);
    try {
      fight::load_story_opponent_names();
      // Reached when the load did not throw. An exception of another type is not caught below and
      // fails the test as well.
      ADD_FAILURE() << "accepted " << c.text;
    } catch (const ac::ContentError& err) {
      EXPECT_NE(std::string(err.what()).find("opponents/story.json"), std::string::npos) << err.what();
      EXPECT_NE(std::string(err.what()).find(c.expect), std::string::npos) << err.what();
    }
  }
  // The same list unspoiled is accepted, names and looks in order.
  std::ofstream(dir / "opponents" / "story.json") << list(-1, "");
  ac::set_content_dir(dir);
  const std::vector<fight::StoryOpponentEntry> ok = fight::load_story_opponents();
  ASSERT_EQ(ok.size(), size_t(fight::kStoryOpponents));
  EXPECT_EQ(ok[2].name, "Boss_Story/2");
  EXPECT_EQ(ok[2].look, "boss/38");
  // The real folder is set again before the temporary one is removed; otherwise later loads in
  // this process would look in a folder that is gone.
  ac::set_content_dir(real);
  fs::remove_all(dir);
  EXPECT_EQ(fight::load_story_opponent_names().size(), size_t(fight::kStoryOpponents));
}

// The tool prints what the story map prepares: the opponent at both ends of its health factor and
// the base pay of a win (gold on an ordinary level, balls on a boss level, the other null).
TEST(StoryInspect, PrintsTheLevelsOpponentAndPayFromTheSameRules) {
  using nlohmann::json;
  sim_process::TempDir scratch{"aura-storyinspect"};
  struct Case {
    int level;
    const char* name;
    int32_t attack, health_min, health_max;
    bool boss;
  };
  const Case cases[] = {
      {1, "Boss_Story/01_Brute", 80, 2000, 2200, false},
      {5, "Boss_Story/05_Warlord", 350, 8750, 9625, true},
      {43, "Boss_Story/22_Ember", 27039, 675975, 743572, false},
      {150, "Boss_Story/75_Zenith", 1808000, 45200000, 49720000, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    // Runs as a process of its own, so the numbers are read from the printed JSON and not from
    // this test's state.
    const auto r = sim_process::run({"inspect", "story", "--level", std::to_string(c.level)}, scratch.path);
    ASSERT_EQ(r.code, 0) << r.err;
    const json j = json::parse(r.out);
    EXPECT_EQ(j["template"], c.name);
    EXPECT_EQ(j["template_index"], story_opponent(c.level, 1.0f).template_index);
    EXPECT_EQ(j["attack"], c.attack);
    EXPECT_EQ(j["health_min"], c.health_min);
    // Cut, not rounded: level 43 gives 675975 * 1.1 = 743572.5, printed as 743572.
    EXPECT_EQ(j["health_max"], c.health_max);
    EXPECT_EQ(j["combat_power_min"], story_opponent(c.level, 1.0f).combat);
    EXPECT_EQ(j["combat_power_max"], story_opponent(c.level, 1.1f).combat);
    EXPECT_EQ(j["boss"], c.boss);
    EXPECT_EQ(j["gold"].is_null(), c.boss);
    EXPECT_EQ(j["balls"].is_null(), !c.boss);
    EXPECT_TRUE(j["gems"].is_number());
    EXPECT_TRUE(j["fragments"].is_number());
  }
  // Level 1's panel reads 6,450 gold, 80 gems and fragments 8-16 on a first clear: twice these.
  const json one = json::parse(sim_process::run({"inspect", "story", "--level", "1"}, scratch.path).out);
  EXPECT_EQ(one["gold"], 3225);
  EXPECT_EQ(one["gems"], 40);
  EXPECT_EQ(one["fragments"], 4);
  // Just below the range, just above it, and not a number. These end with code 2, as does the call
  // below that names no level.
  for (const char* bad : {"0", "151", "x"})
    EXPECT_EQ(sim_process::run({"inspect", "story", "--level", bad}, scratch.path).code, 2) << bad;
  EXPECT_EQ(sim_process::run({"inspect", "story"}, scratch.path).code, 2);
}

// The numbers come from content/tuning/story_opponents.json: an edit there moves the level.
TEST(StoryOpponentTable, TheContentTableDecides) {
  nlohmann::json j = ac::load_json("tuning/story_opponents.json");
  // Rows hold ten levels, so row 4, column 2 is level 4 * 10 + 3 = 43.
  j["base_attack"][4][2] = 30000;                 // level 43
  j["bands"][2]["attack_multiplier"] = 2;        // levels 40 to 69
  j["opponent_in_ten"][2] = 0;                    // the third level of a ten meets its first
  const modes::StoryTable t = modes::parse_story_table(j, "edited");
  const modes::StoryOpponent o = modes::story_opponent(t, 43, 1.0f);
  // 30000 * 2 = 60000, and health follows the edited attack. The index is 5 * 4 + 0 = 20, where
  // the unedited table gives 21.
  EXPECT_EQ(o.attack, 60000);
  EXPECT_EQ(o.template_index, 20);
  EXPECT_EQ(o.hp, 60000 * 25);
  // Level 44 keeps its base of 28500 but shares the band, so the multiplier edit reaches it and
  // the attack edit does not.
  EXPECT_EQ(modes::story_opponent(t, 44, 1.0f).attack, 28500 * 2);
}
