// The fight's set-up: what the mode screens leave in the carry-over fields, read once when the
// fight screen is built; the fight never looks at the carry-over fields again.
#include <string>

#include "core/fight_names.h"
#include "core/static_sinton.h"
#include "fight_fixture.h"
#include "modes/chalenger_controller.h"
#include "modes/mode_3vs3_controller.h"
#include "modes/next_fight.h"
#include "modes/story_boss_controller.h"

namespace {

class NextFight : public FightTest {
 protected:
  // Every mode's fields written at once, each with numbers of its own, so a set-up that took
  // another mode's field shows.
  void write_all_modes() {
    Static_SinTon::this_Level = 12;
    Static_SinTon::boss_Choose = 4;
    Static_SinTon::earn_Story_Gold = 101;
    Static_SinTon::earn_Story_Gem = 102;
    Static_SinTon::earn_Story_Ball = 103;
    Static_SinTon::earn_Story_Random_ManhHero = 104;
    Story_Boss_Controller::boss_Loca_Static = "Boss_Story/05_Warlord";
    Story_Boss_Controller::story_Boss_Attack = 11;
    Story_Boss_Controller::story_Boss_Hp = 12000;
    Story_Boss_Controller::story_Boss_Mp = 300;
    Story_Boss_Controller::story_Boss_Crit = 14;
    Story_Boss_Controller::story_Boss_Combat = 15;
    Static_SinTon::earn_Challenger_Gold = 201;
    Static_SinTon::earn_Challenger_Gem = 202;
    Static_SinTon::earn_Challenger_Ball = 203;
    Static_SinTon::earn_Challenger_Random_ManhHero = 204;
    Chalenger_Controller::challenge_Boss_Mode_Choose = 6;
    Chalenger_Controller::choose_Challenger_Boss_Local = "Boss_Story/03_Golem";
    Chalenger_Controller::challenger_Boss_Attack = 21;
    Chalenger_Controller::challenger_Boss_Hp = 22000;
    Chalenger_Controller::challenger_Boss_Mp = 400;
    Chalenger_Controller::challenger_Boss_Crit = 24;
    Chalenger_Controller::challenger_Boss_Combat = 25;
    Static_SinTon::earn_3Vs3_Mode_Gold = 301;
    Static_SinTon::earn_3Vs3_Mode_Gem = 302;
    Static_SinTon::earn_3Vs3_Mode_Ball = 303;
    set_up_team_fight();
    Mode3Vs3_Controller::boss_3Vs3_Mode_Choose_Planet = 2;
  }
};

TEST_F(NextFight, EachModeTakesItsOwnFieldsAndNoOtherModes) {
  write_all_modes();
  struct Row {
    int mode;
    std::string opponent;
    fight::OpponentNumbers numbers;
    fight::BaseRewards rewards;
    int challenger, planet;
  };
  const Row rows[] = {
      {game_mode::kTraining, "", {}, {}, 0, 0},
      {game_mode::kStory, "Boss_Story/05_Warlord", {11, 12000, 300, 14, 15}, {101, 102, 103, 104}, 0, 0},
      {game_mode::kChallenge, "Boss_Story/03_Golem", {21, 22000, 400, 24, 25}, {201, 202, 203, 204}, 6, 0},
      {game_mode::k3Vs3, "Boss_Story/01_Brute", {10, 50000, 300, 5, 1000}, {301, 302, 303, 0}, 0, 2},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.mode);
    Static_SinTon::game_Mode_Choose = r.mode;
    const fight::FightSetup s = modes::next_fight_setup();
    EXPECT_EQ(s.mode, r.mode);
    EXPECT_EQ(s.level, 12);
    EXPECT_EQ(s.training_opponent, 4);
    EXPECT_EQ(s.opponents[0], r.opponent);
    EXPECT_EQ(s.opponent.attack, r.numbers.attack);
    EXPECT_EQ(s.opponent.hp, r.numbers.hp);
    EXPECT_EQ(s.opponent.mp, r.numbers.mp);
    EXPECT_EQ(s.opponent.crit, r.numbers.crit);
    EXPECT_EQ(s.opponent.combat, r.numbers.combat);
    EXPECT_EQ(s.rewards.gold, r.rewards.gold);
    EXPECT_EQ(s.rewards.gems, r.rewards.gems);
    EXPECT_EQ(s.rewards.balls, r.rewards.balls);
    EXPECT_EQ(s.rewards.fragments, r.rewards.fragments);
    EXPECT_EQ(s.challenger, r.challenger);
    EXPECT_EQ(s.planet, r.planet);
    const bool team = r.mode == game_mode::k3Vs3;
    EXPECT_EQ(s.opponents[2], team ? "Boss_Story/13_Bulwark" : "");
    EXPECT_EQ(s.opponent_icons[1], team ? "portrait/boss/7" : "");
    EXPECT_EQ(s.squad_icons[2], team ? "portrait/hero/3/1" : "");
  }
}

// A screen that writes the carry-over fields while a fight runs (or a field left over) does not
// reach that fight: the opponent of the next member and the result keep the fight's own set-up.
TEST_F(NextFight, TheFightKeepsTheSetUpItWasBuiltWith) {
  write_all_modes();
  open("Play_Game", game_mode::k3Vs3);
  const fight::FightSetup built = gc->setup;
  ASSERT_TRUE(built.team());
  EXPECT_EQ(built.planet, 2);
  Static_SinTon::game_Mode_Choose = game_mode::kStory;
  Mode3Vs3_Controller::choose_3Vs3_Boss_Local_2 = "Boss_Story/05_Warlord";
  Mode3Vs3_Controller::mode_3Vs3_Boss_Hp = 7;
  bc->Load_Boss_Begin_Or_Next_Boss(2);
  EXPECT_TRUE(gc->setup.team());
  EXPECT_EQ(bc->character_Load_Name, "Boss_Story/07_Tusk");
  EXPECT_GT(bc->start_heath_Boss, 7);
  ASSERT_NE(bc->widgets.squad[0].root, nullptr);
  EXPECT_TRUE(bc->widgets.squad[0].root->active_self()) << "the relay's strip went with the mode field";
}

}  // namespace
