// The 3Vs3 relay: the squad strip, the swap with its cool-down, the interlude after a death that
// does not end the fight, and the third death of either side ending it.
#include <string>

#include "core/fight_names.h"
#include "core/save_keys.h"
#include "fight_fixture.h"
#include "modes/mode_3vs3_controller.h"

namespace {

class Relay : public FightTest {
 protected:
  void SetUp() override {
    FightTest::SetUp();
    set_up_team_fight();
  }

  void start() {
    open_and_start("Play_Game", game_mode::k3Vs3);
    hold_opponent();
  }
  // The opponent waits, so that nothing it does decides what a test looks at.
  void hold_opponent() {
    bc->is_Begin_State_Boss_Ani = true;
    bc->time_Wait_Next_State = 1e6f;
    bc->time_Check_State = 0;
  }
  int hero_of(int member) const { return member - 1; }
  bool shown(const ac::Widget* w) const { return w && w->object().active(); }
  const PlayerWidgets::SquadSlot& slot(int i) const { return pc->widgets.squad[size_t(i)]; }
  bool grey(const ac::Widget* w) const { return w->color.r == 0.5f && w->color.g == 0.5f && w->color.b == 0.5f; }

  // A swap pressed and its animation played out.
  void swap_and_settle() {
    ASSERT_TRUE(press("Player_Swif_3Vs3"));
    frames(60);
  }
  // The cool-down run out.
  void cool_down() {
    frames(300);
    ASSERT_FALSE(pc->is_TimeColdown_Active);
  }
  // The player's member falls; frames run until the relay has begun (or the fight ended).
  void player_dies() {
    const int before = gc->relays_Started;
    pc->Add_Death_Player();
    for (int i = 0; i < 400 && gc->relays_Started == before && gc->outcome == GameController::Outcome::None; ++i)
      frames(1);
  }
  void opponent_dies() {
    const int before = gc->relays_Started;
    bc->Add_Death_Boss_Ani();
    for (int i = 0; i < 400 && gc->relays_Started == before && gc->outcome == GameController::Outcome::None; ++i)
      frames(1);
  }
  void interlude() {
    frames(272);  // 4.5 s and a little
    ASSERT_FALSE(gc->isLost_Win);
    hold_opponent();
  }
};

TEST_F(Relay, TheFightOpensWithMemberOneAndTheStripShowsTheOtherTwo) {
  start();
  EXPECT_EQ(pc->current_3Vs3_Player_Number, 1);
  EXPECT_EQ(pc->Next_3Vs3_Player_Number, 2);
  EXPECT_EQ(PlayerController::player_Choose, hero_of(1));
  EXPECT_EQ(pc->next_Player_Choose_3Vs3, hero_of(2));
  EXPECT_EQ(pc->Load_3Vs3_First_Round, 0);
  EXPECT_FALSE(pc->is_Swif_Player);
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(shown(slot(i).icon));
    EXPECT_FALSE(grey(slot(i).icon));
    EXPECT_FLOAT_EQ(slot(i).bar->fill_amount, 1.f);
    EXPECT_FALSE(shown(slot(i).death));
    EXPECT_FALSE(shown(slot(i).lock));
    EXPECT_FALSE(shown(slot(i).lock_text));
    EXPECT_TRUE(shown(bc->widgets.squad[size_t(i)].icon));
  }
  EXPECT_EQ(slot(0).icon->sprite, "portrait/hero/2/1");
  EXPECT_EQ(slot(1).icon->sprite, "portrait/hero/3/1");
  EXPECT_TRUE(shown(pc->widgets.swap_button));
}

TEST_F(Relay, OtherFightsHideTheStripAndTheSwapButton) {
  Static_SinTon::this_Level = 1;
  open_and_start("Play_Game", game_mode::kStory);
  for (int i = 0; i < 2; ++i) {
    EXPECT_FALSE(shown(slot(i).icon));
    EXPECT_FALSE(shown(bc->widgets.squad[size_t(i)].icon));
  }
  EXPECT_FALSE(shown(pc->widgets.swap_button));
  // The swap's operation does nothing outside 3Vs3.
  gc->object().call("Player_Swif_3Vs3");
  EXPECT_FALSE(pc->is_TimeColdown_Active);
}

TEST_F(Relay, ASwapBringsTheNextMemberAfterAThirdOfASecondAndCoolsDownFiveSeconds) {
  start();
  ASSERT_TRUE(press("Player_Swif_3Vs3"));
  EXPECT_TRUE(pc->is_Swif_Player);
  EXPECT_TRUE(pc->is_TimeColdown_Active);
  EXPECT_FLOAT_EQ(pc->time_Coldown_Float, 5.f);
  EXPECT_FALSE(shown(pc->widgets.swap_button));
  EXPECT_TRUE(pc->isSkill);
  EXPECT_TRUE(gc->is_Player_Skill_Activing);
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(shown(slot(i).lock));
    EXPECT_EQ(slot(i).lock_text->text, "5s");
  }
  frames(19);  // 0.317 s: still member 1, leaping out
  EXPECT_EQ(pc->current_3Vs3_Player_Number, 1);
  EXPECT_EQ(state(), "Swif_Attack");
  frames(1);  // 0.333 s
  EXPECT_EQ(pc->current_3Vs3_Player_Number, 2);
  EXPECT_EQ(PlayerController::player_Choose, hero_of(2));
  EXPECT_EQ(pc->Load_3Vs3_First_Round, 1);
  EXPECT_EQ(pc->Next_3Vs3_Player_Number, 3);
  EXPECT_EQ(slot(0).icon->sprite, "portrait/hero/3/1");
  EXPECT_EQ(slot(1).icon->sprite, "portrait/hero/1/1");
  // The swap's end events free the fighter and the fight.
  frames(40);
  EXPECT_FALSE(pc->isSkill);
  EXPECT_FALSE(gc->is_Player_Skill_Activing);
  EXPECT_EQ(state(), "Idle");
  // 2 s left after 3 s.
  frames(120);
  EXPECT_EQ(slot(0).lock_text->text, "2s");
  // Within the cool-down a press is refused.
  gc->object().call("Player_Swif_3Vs3");
  EXPECT_EQ(pc->current_3Vs3_Player_Number, 2);
  EXPECT_EQ(pc->Load_3Vs3_First_Round, 1);
  // The button comes back with 1 s left, not at 0.
  frames(54);  // 3.9 s in
  EXPECT_FALSE(shown(pc->widgets.swap_button));
  EXPECT_TRUE(pc->is_TimeColdown_Active);
  frames(8);  // 4.03 s in
  EXPECT_TRUE(shown(pc->widgets.swap_button));
  EXPECT_FALSE(pc->is_TimeColdown_Active);
  for (int i = 0; i < 2; ++i) {
    EXPECT_FALSE(shown(slot(i).lock));
    EXPECT_FALSE(shown(slot(i).lock_text));
  }
}

TEST_F(Relay, ASwapIsRefusedInTheChainWhileHurtAndDuringACinematicSkill) {
  struct Case {
    const char* what;
    void (*set)(PlayerController&, GameController&);
  };
  const Case cases[] = {
      {"attack chain", [](PlayerController& p, GameController&) { p.isAttack_Combo = true; }},
      {"hurt", [](PlayerController& p, GameController&) { p.is_Player_Hurt = true; }},
      {"in an action", [](PlayerController& p, GameController&) { p.isSkill = true; }},
      {"opponent's cinematic skill", [](PlayerController&, GameController& g) { g.is_Boss_Skill_Activing = true; }},
      {"fight stopped", [](PlayerController&, GameController& g) { g.isLost_Win = true; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start();
    c.set(*pc, *gc);
    pc->Swif_Player();
    EXPECT_FALSE(pc->is_TimeColdown_Active);
    frames(30);
    EXPECT_EQ(pc->current_3Vs3_Player_Number, 1);
    EXPECT_EQ(pc->Load_3Vs3_First_Round, 0);
  }
}

TEST_F(Relay, ABenchedMemberComesBackAsItLeftAndAFreshOneEntersFull) {
  start();
  const int full_1 = pc->start_Health;
  pc->current_Player_Health = full_1 / 2;
  pc->p_Current_Power_Enegi = 57;
  swap_and_settle();  // member 2, fresh
  ASSERT_EQ(pc->current_3Vs3_Player_Number, 2);
  EXPECT_EQ(pc->current_Player_Health, pc->start_Health);
  EXPECT_EQ(pc->p_Current_Power_Enegi, 100);
  EXPECT_EQ(pc->start_3Vs3_Player_Hp[0], full_1);
  EXPECT_EQ(pc->current_3Vs3_Player_Hp[0], full_1 / 2);
  EXPECT_EQ(pc->choose_3Vs3_Player_Mp[0], 57);
  // Member 1's bar in the strip shows the half it left with.
  EXPECT_EQ(slot(1).icon->sprite, "portrait/hero/1/1");
  EXPECT_NEAR(slot(1).bar->fill_amount, 0.5f, 0.001f);
  pc->current_Player_Health = pc->start_Health / 4;
  cool_down();
  swap_and_settle();  // member 3, fresh
  ASSERT_EQ(pc->current_3Vs3_Player_Number, 3);
  EXPECT_EQ(pc->current_Player_Health, pc->start_Health);
  EXPECT_EQ(pc->p_Current_Power_Enegi, 100);
  cool_down();
  swap_and_settle();  // member 1 again, as it left
  ASSERT_EQ(pc->current_3Vs3_Player_Number, 1);
  EXPECT_EQ(pc->Load_3Vs3_First_Round, 3);
  EXPECT_EQ(pc->current_Player_Health, full_1 / 2);
  EXPECT_EQ(pc->p_Current_Power_Enegi, 57);
  EXPECT_EQ(pc->widgets.health_text->text, ac::n0(full_1 / 2));
}

TEST_F(Relay, APlayerDeathStopsTheFightForTheInterludeAndBringsTheNextMember) {
  start();
  frames(30);
  const float clock = gc->time_Play_Game;
  const std::string seconds = gc->seconds_Text->text;
  player_dies();
  ASSERT_EQ(gc->relays_Started, 1);
  EXPECT_TRUE(gc->isLost_Win);
  EXPECT_EQ(gc->is_Boss_Player_Death, 1);
  EXPECT_EQ(e->time_scale, 1.f);
  EXPECT_EQ(pc->number_3Vs3_Player_Death, 1);
  // No button works during the interlude.
  for (const char* op : {"player_Attack_Combo", "player_Dash", "Player_Swif_3Vs3", "PauseGame", "Player_Skill_1"})
    gc->object().call(op);
  EXPECT_FALSE(pc->isAttack_Combo);
  EXPECT_FALSE(pc->is_TimeColdown_Active);
  EXPECT_FALSE(gc->is_Pause_Game);
  ac::Widget* banner = gc->ui_Status_Canvas_Animator->object().get<ac::Widget>();
  EXPECT_EQ(banner->text, "");
  frames(14);  // 0.23 s: the banner between the rounds
  EXPECT_EQ(banner->text, "Next Round");
  frames(32);  // 0.77 s: the dead member is still there
  EXPECT_EQ(pc->current_3Vs3_Player_Number, 1);
  EXPECT_TRUE(pc->is_Player_Death);
  frames(4);  // 0.83 s
  EXPECT_EQ(pc->current_3Vs3_Player_Number, 2);
  EXPECT_EQ(PlayerController::player_Choose, hero_of(2));
  EXPECT_FALSE(pc->is_Player_Death);
  EXPECT_EQ(pc->check_Player_Death_3Vs3[0], 1);
  EXPECT_EQ(pc->current_Player_Health, pc->start_Health);
  EXPECT_EQ(state(), "Swif_Death_Player");
  EXPECT_FLOAT_EQ(me().x, -15.f);
  EXPECT_FLOAT_EQ(me().y, -2.f);
  // The strip: member 3 next, member 1 grey with its death mark.
  EXPECT_EQ(pc->Next_3Vs3_Player_Number, 3);
  EXPECT_EQ(slot(0).icon->sprite, "portrait/hero/3/1");
  EXPECT_FALSE(grey(slot(0).icon));
  EXPECT_EQ(slot(1).icon->sprite, "portrait/hero/1/1");
  EXPECT_TRUE(grey(slot(1).icon));
  EXPECT_FLOAT_EQ(slot(1).bar->fill_amount, 0.f);
  EXPECT_TRUE(shown(slot(1).death));
  frames(12);  // 1.03 s: the countdown
  EXPECT_EQ(banner->text, "");
  EXPECT_EQ(gc->demNguoc_Begin_Play_Game->object().get<ac::Widget>()->text, "3");
  EXPECT_FALSE(gc->ui_Button_Canvas->active_self());
  frames(118);  // 3.0 s
  EXPECT_TRUE(gc->ui_Button_Canvas->active_self());
  frames(86);  // 4.43 s: the clock has not moved through all of it
  EXPECT_TRUE(gc->isLost_Win);
  EXPECT_FLOAT_EQ(gc->time_Play_Game, clock);
  EXPECT_EQ(gc->seconds_Text->text, seconds);
  frames(6);  // 4.53 s: fighting again
  EXPECT_FALSE(gc->isLost_Win);
  EXPECT_FALSE(gc->is_Pause_Game);
  frames(10);
  EXPECT_GT(gc->time_Play_Game, clock);
  // The opponent stays the same member.
  EXPECT_EQ(bc->score_Spawn_Boss_Challenger_3Vs3, 1);
}

TEST_F(Relay, AfterMemberTwoDiedASwapFromThreeBringsOneAndTheStripShowsTwoDead) {
  start();
  swap_and_settle();  // member 2
  player_dies();      // member 2 falls, member 3 comes in
  interlude();
  ASSERT_EQ(pc->current_3Vs3_Player_Number, 3);
  EXPECT_EQ(pc->Next_3Vs3_Player_Number, 1);
  cool_down();
  swap_and_settle();
  EXPECT_EQ(pc->current_3Vs3_Player_Number, 1);
  EXPECT_EQ(PlayerController::player_Choose, hero_of(1));
  // Member 3 waits next, member 2 grey with its mark.
  EXPECT_EQ(slot(0).icon->sprite, "portrait/hero/3/1");
  EXPECT_FALSE(shown(slot(0).death));
  EXPECT_EQ(slot(1).icon->sprite, "portrait/hero/2/1");
  EXPECT_TRUE(grey(slot(1).icon));
  EXPECT_TRUE(shown(slot(1).death));
  // With one member dead the second slot's lock stays hidden during the cool-down.
  EXPECT_TRUE(shown(slot(0).lock));
  EXPECT_FALSE(shown(slot(1).lock));
}

// A death between the swaps leaves fewer swaps counted; the benched member still keeps its wounds.
TEST_F(Relay, AMemberBenchedBeforeADeathComesBackAsItLeft) {
  start();
  const int full_1 = pc->start_Health;
  pc->current_Player_Health = full_1 / 4;
  pc->p_Current_Power_Enegi = 57;
  swap_and_settle();  // member 1 out, member 2 in
  player_dies();      // member 2 falls, member 3 comes in fresh
  interlude();
  ASSERT_EQ(pc->current_3Vs3_Player_Number, 3);
  EXPECT_EQ(pc->current_Player_Health, pc->start_Health);
  EXPECT_EQ(pc->p_Current_Power_Enegi, 100);
  cool_down();
  swap_and_settle();  // member 1 back, after one completed swap
  ASSERT_EQ(pc->current_3Vs3_Player_Number, 1);
  ASSERT_EQ(pc->Load_3Vs3_First_Round, 2);
  EXPECT_EQ(pc->start_Health, full_1);
  EXPECT_EQ(pc->current_Player_Health, full_1 / 4);
  EXPECT_EQ(pc->p_Current_Power_Enegi, 57);
  EXPECT_EQ(pc->widgets.health_text->text, ac::n0(full_1 / 4));
}

// Whatever a round leaves behind, the next member and the next opponent start from a whole
// fresh round; the opponent's relay after a player death keeps its spawn's own state.
TEST_F(Relay, TheNextRoundStartsEachSideFromAFreshRound) {
  start();
  auto leave_a_round_behind = [&] {
    pc->isAttack_Move = pc->is_Player_Saiyan_Power = pc->is_Skill_1_Boom_Active = pc->is_Player_Defe = true;
    pc->score_Attack = 3;
    pc->score_S_Ball = 4;
    pc->p_Hurt_Ani_Score = 2;
    bc->isAttack_Move = bc->is_Saiyan_Power = bc->isHurt_Boss = bc->is_Boss_Dash = true;
    bc->is_Boss_Run = false;
    bc->what_Number_Nomar_Attack = 4;
    bc->score_Skill_1 = 1;
    bc->time_Wait_Next_State = 5;
  };
  leave_a_round_behind();
  pc->set_Next_3Vs3_Mode_Spawn_PlayerDeath();  // member 1 fell: member 2 comes in
  bc->set_Next_3Vs3_Mode_Spawn_PLayerDeath();
  ASSERT_EQ(pc->current_3Vs3_Player_Number, 2);
  EXPECT_TRUE(pc->player_round == PlayerRound{});
  EXPECT_TRUE(pc->fighter_round == fight::FighterRound{});
  EXPECT_TRUE(bc->boss_spawn.round == BossRound{});
  EXPECT_TRUE(bc->fighter_round == fight::FighterRound{});
  EXPECT_EQ(bc->score_Skill_1, 1);
  EXPECT_EQ(bc->time_Wait_Next_State, 5.f);

  leave_a_round_behind();
  ++bc->score_Spawn_Boss_Challenger_3Vs3;  // the opponent's first member fell
  bc->set_Next_3Vs3_Mode_Spawn_BossDeath();
  pc->set_Next_3Vs3_Mode_Spawn_BossDeath();
  EXPECT_EQ(bc->score_Spawn_Boss_Challenger_3Vs3, 2);
  EXPECT_TRUE(bc->boss_spawn == BossSpawn{});
  EXPECT_TRUE(bc->fighter_round == fight::FighterRound{});
  EXPECT_TRUE(pc->player_round == PlayerRound{});
  EXPECT_TRUE(pc->fighter_round == fight::FighterRound{});
}

TEST_F(Relay, WithTwoDeadTheSwapIsGoneAndTheThirdDeathLosesTheFight) {
  start();
  player_dies();
  interlude();
  player_dies();
  interlude();
  ASSERT_EQ(pc->number_3Vs3_Player_Death, 2);
  EXPECT_EQ(pc->current_3Vs3_Player_Number, 3);
  EXPECT_EQ(pc->Next_3Vs3_Player_Number, 4);
  EXPECT_FALSE(shown(pc->widgets.swap_button));
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(grey(slot(i).icon));
    EXPECT_TRUE(shown(slot(i).death));
  }
  pc->Swif_Player();
  EXPECT_FALSE(pc->is_TimeColdown_Active);
  player_dies();
  EXPECT_EQ(gc->relays_Started, 2);
  EXPECT_EQ(gc->outcome, GameController::Outcome::Lost);
}

TEST_F(Relay, OpponentDeathsBringItsNextMembersAndItsThirdDeathWins) {
  start();
  pc->current_Player_Health = pc->start_Health / 3;
  pc->p_Current_Power_Enegi = 42;
  const int health = pc->current_Player_Health;
  opponent_dies();
  ASSERT_EQ(gc->relays_Started, 1);
  EXPECT_EQ(gc->is_Boss_Player_Death, 2);
  frames(50);
  EXPECT_EQ(bc->score_Spawn_Boss_Challenger_3Vs3, 2);
  EXPECT_EQ(bc->character_Load_Name, "Boss_Story/07_Tusk");
  EXPECT_FALSE(bc->is_Boss_Death);
  EXPECT_EQ(bc->widgets.squad[0].icon->sprite, "portrait/boss/13");
  EXPECT_EQ(bc->widgets.squad[1].icon->sprite, "portrait/boss/1");
  EXPECT_TRUE(shown(bc->widgets.squad[1].defeated));
  // The player's member stays, with its health and energy, back at its start point.
  EXPECT_EQ(pc->current_3Vs3_Player_Number, 1);
  EXPECT_EQ(pc->current_Player_Health, health);
  EXPECT_EQ(pc->p_Current_Power_Enegi, 42);
  EXPECT_FLOAT_EQ(me().x, -15.f);
  EXPECT_EQ(state(), "Swif_Death_Player");
  frames(230);
  ASSERT_FALSE(gc->isLost_Win);
  hold_opponent();
  opponent_dies();
  interlude();
  EXPECT_EQ(bc->score_Spawn_Boss_Challenger_3Vs3, 3);
  EXPECT_EQ(gc->relays_Started, 2);
  opponent_dies();
  EXPECT_EQ(gc->relays_Started, 2);
  EXPECT_EQ(gc->outcome, GameController::Outcome::Won);
}

TEST_F(Relay, AnAwakenedMemberWearsItsFormWhenItComesBackAndTheOthersDoNot) {
  save("NV_1_SHAIYAN_LEVEL", 4);
  save("NV_2_SHAIYAN_LEVEL", 3);
  start();
  EXPECT_EQ(pc->character_Load_Name, "Player/gomu_1_1");
  pc->Shaiyan_Up_level();  // the transformation's step
  EXPECT_EQ(pc->choose_3Vs3_Player_Current_Level_Shaiyan[0], 4);
  EXPECT_EQ(pc->character_Load_Name, "Player/gomu_1_4");
  frames(120);
  hold_opponent();
  swap_and_settle();  // member 2 comes in its first form, below its owned one
  EXPECT_EQ(pc->choose_3Vs3_Player_Current_Level_Shaiyan[1], 1);
  EXPECT_TRUE(pc->awaken_Button_Shown);
  cool_down();
  swap_and_settle();
  cool_down();
  swap_and_settle();  // member 1 again
  ASSERT_EQ(pc->current_3Vs3_Player_Number, 1);
  EXPECT_EQ(pc->character_Load_Name, "Player/gomu_1_4");
  EXPECT_FALSE(pc->awaken_Button_Shown);
}

}  // namespace
