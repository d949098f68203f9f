// The one boot and the one reset of the carry-over state.
#include "game/boot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "core/carry_over.h"
#include "fight_fixture.h"
#include "modes/chalenger_controller.h"
#include "modes/mode_3vs3_controller.h"
#include "modes/story_boss_controller.h"
#include "platform/engine.h"

namespace {

using BootTest = FightTest;

// The body boots nothing itself, so screens, templates and the installed store must all be in
// place by the time the fixture has set up.
TEST_F(BootTest, RegistersEveryGameScreenAndTheHeroTemplates) {
  for (const char* s : {"Menu_Game", "Play", "Play_Game"}) EXPECT_NE(ac::Screens::find(s), nullptr) << s;
  EXPECT_TRUE(ac::Templates::find("Player/gomu_1_1") != nullptr);
  EXPECT_EQ(ac::store().GetInt("TOTAL_NGOC"), 100);  // first-run values in the installed store
}

TEST_F(BootTest, ResetPutsBackWhatAFightAndTheModeScreensLeft) {
  // A fight writes the fighters' class-wide damage values; the mode screens write theirs.
  open_and_start();
  stick(0, 0);
  place({0, 0}, {2, 0});
  // 40 presses with 6 frames after each give the combo 240 frames in which to land a hit.
  for (int i = 0; i < 40; ++i) {
    press("player_Attack_Combo");
    frames(6);
  }
  // These two stop the test if the fight left nothing behind: with the damage still 0, the check
  // for 0 after the reset would pass without proving anything.
  ASSERT_GT(pc->hits_Landed, 0);
  ASSERT_NE(PlayerController::current_Dame_Player, 0);
  // Each value set by hand from here on differs from the one expected after the reset, such as 3
  // against a crit factor of 2, so a field the reset skips shows up.
  Static_SinTon::game_Mode_Choose = 3;
  Static_SinTon::earn_Story_Gold = 50;
  Static_SinTon::boss_Choose = 9;
  Static_SinTon::earn_3Vs3_Mode_Ball = 4;
  Chalenger_Controller::challenge_Boss_Mode_Choose = 5;
  Chalenger_Controller::choose_Challenger_Boss_Local = "Boss/3";
  Story_Boss_Controller::story_Boss_Combat = 1'000'000'000'000;
  Mode3Vs3_Controller::choose_3Vs3_Boss_Sprite_Icon_2 = "portrait/boss/2";
  Mode3Vs3_Controller::mode_3Vs3_Boss_Crit = 30;
  GameController::check_Level_Challenge_level_Story_2 = 12;
  PlayerController::player_Choose = 4;
  PlayerController::p_Skill_2_Dame = 6;
  PlayerController::total_Dmg_Crit_Value = 3;
  Boss_Controller::boss_Dame = 800;
  Boss_Controller::b_Skill_3_Dame = 10;
  Camera_ConTrol::is_Skill_Camera_Setup = true;

  game::reset_carry_over();

  EXPECT_EQ(Static_SinTon::game_Mode_Choose, 0);
  EXPECT_EQ(Static_SinTon::earn_Story_Gold, 0);
  EXPECT_EQ(Static_SinTon::boss_Choose, 0);
  EXPECT_EQ(Static_SinTon::this_Level, 0);  // the fixture's 1 goes too
  EXPECT_EQ(Static_SinTon::earn_3Vs3_Mode_Ball, 0);
  EXPECT_EQ(Chalenger_Controller::challenge_Boss_Mode_Choose, 0);
  EXPECT_EQ(Chalenger_Controller::choose_Challenger_Boss_Local, "");
  EXPECT_EQ(Story_Boss_Controller::story_Boss_Combat, 0);
  EXPECT_EQ(Mode3Vs3_Controller::choose_3Vs3_Boss_Sprite_Icon_2, "");
  EXPECT_EQ(Mode3Vs3_Controller::mode_3Vs3_Boss_Crit, 0);
  EXPECT_EQ(GameController::check_Level_Challenge_level_Story_2, 0);
  EXPECT_EQ(PlayerController::player_Choose, 0);
  EXPECT_EQ(PlayerController::current_Dame_Player, 0);
  EXPECT_EQ(PlayerController::total_Crit_Value, 0);
  // Not every field starts at 0: the crit factor starts at double damage, skill factors at 1.
  EXPECT_EQ(PlayerController::total_Dmg_Crit_Value, 2.f);
  EXPECT_EQ(PlayerController::p_Skill_2_Dame, 1.f);
  EXPECT_EQ(Boss_Controller::boss_Dame, 0);
  EXPECT_EQ(Boss_Controller::b_Skill_3_Dame, 1.f);
  EXPECT_FALSE(Camera_ConTrol::is_Skill_Camera_Setup);
}

// The first reset gives a known start, since class-wide fields keep what earlier tests in the same
// process wrote. Every field is then changed and seen to have left its start; without that step a
// change that did nothing would let the last loop pass for a field no reset touches.
TEST(CarryOver, EveryRegisteredFieldGoesBackToItsStart) {
  game::reset_carry_over();
  const auto& fields = carry_over::fields();
  for (const carry_over::Field& f : fields) {
    f.change();
    EXPECT_FALSE(f.at_start()) << f.where << ": the test's change left it at its start";
  }
  game::reset_carry_over();
  for (const carry_over::Field& f : fields) EXPECT_TRUE(f.at_start()) << f.where << " was not put back";
}

// The game folders' class-wide fields that are not constants, read from their headers: each
// must be registered, so that no reset can miss it.
std::set<std::string> declared_class_wide_fields() {
  namespace fs = std::filesystem;
  const fs::path src = fs::path(AURA_SOURCE_DIR) / "src";
  // Group 1 is all that stands between the type and the semicolon. A '(' before the semicolon
  // rules the line out, which keeps static functions out. The match works on one line at a time
  // and the type may hold no space, so a declaration split over lines is not seen.
  const std::regex field(R"(^\s*static (?:inline )?(?!constexpr |const )[\w:<>]+\s+([^;(]+);)");
  std::set<std::string> out;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    // The path is taken from the parent of src, so its first part is "src" and its second the
    // folder the filter below tests.
    const fs::path rel = fs::relative(entry.path(), src.parent_path());
    const std::string folder = *std::next(rel.begin());
    // The engine's own bookkeeping and the window are not state one screen leaves the next.
    if (entry.path().extension() != ".h" || folder == "platform" || folder == "present") continue;
    std::ifstream in(entry.path());
    std::string line;
    std::smatch m;
    while (std::getline(in, line)) {
      if (!std::regex_search(line, m, field)) continue;
      std::stringstream names(m[1].str());
      // One declaration may hold several names: "a = 1, b = 2" splits into "a = 1" and " b = 2",
      // and cutting at '=' and then trimming spaces leaves "a" and "b".
      for (std::string name; std::getline(names, name, ',');) {
        name = name.substr(0, name.find('='));
        name.erase(0, name.find_first_not_of(" "));
        name.erase(name.find_last_not_of(" ") + 1);
        // This text must equal the registered field's `where` letter for letter, as the two sets
        // are compared as strings.
        out.insert(rel.generic_string() + ": " + name);
      }
    }
  }
  return out;
}

TEST(CarryOver, EveryClassWideFieldOfTheGameIsRegistered) {
  std::set<std::string> registered;
  for (const carry_over::Field& f : carry_over::fields()) registered.insert(f.where);
  const std::set<std::string> declared = declared_class_wide_fields();
  // A floor, not an exact count: new fields pass it, but removing enough to fall below 61 means
  // lowering it. An empty scan would let the next loop pass unrun.
  ASSERT_GE(declared.size(), 61u) << "the header scan found too few fields to be reading the headers";
  for (const std::string& d : declared)
    EXPECT_TRUE(registered.count(d)) << d << " is class-wide but not registered: add CARRY_OVER(name) after it";
  // The other direction catches an entry whose field was renamed, moved to another header or made
  // constant.
  for (const std::string& r : registered) EXPECT_TRUE(declared.count(r)) << r << " is registered but not declared";
}

}  // namespace
