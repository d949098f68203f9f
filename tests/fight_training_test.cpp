// A whole training fight played headless the way a player plays it: the countdown, the stick,
// a five-attack chain into the standing opponent, a dash, a guard, a pause, and the way out.
#include "fight_fixture.h"

#include <set>

#include "fight/effects/hit_effects.h"

namespace {

// The menu screen lives with the menu; a bare stand-in is enough to see the fight leave.
void register_menu_stand_in() {
  if (!ac::Screens::find("Menu_Game"))
    ac::Screens::add("Menu_Game", [](ac::Engine& e) { e.create("Menu_Stand_In"); });
}

class TrainingTest : public FightTest {
 protected:
  void SetUp() override {
    FightTest::SetUp();
    register_menu_stand_in();
  }
  // Steers with the stick until within `reach` of the opponent; false if it never got there.
  bool walk_to_opponent(float reach, int max_frames = 600) {
    for (int i = 0; i < max_frames; ++i) {
      ac::Vec2 d = opp().xy() - me().xy();
      const float len = d.length();
      if (len <= reach) {
        stick(0, 0);
        return true;
      }
      stick(d.x / len, d.y / len);
      frames(1);
    }
    stick(0, 0);
    return false;
  }
};

}  // namespace

TEST_F(TrainingTest, ATrainingFightPlaysFromCountdownToLeaving) {
  open("Play", 0);
  auto* hits = gc->hit_Controller->get<Hit_Effects_Controller>();
  ASSERT_NE(hits, nullptr);

  // The countdown: nothing moves and no button works until 6.3 s have passed.
  stick(1, 0);
  frames(kCountdownFrames - 1);
  EXPECT_TRUE(gc->isLost_Win);
  EXPECT_EQ(me(), (ac::Vec3{-15, -2, 0}));
  press("player_Attack_Combo");
  EXPECT_FALSE(pc->isAttack_Combo);
  frames(1);
  ASSERT_FALSE(gc->isLost_Win);
  stick(0, 0);

  // The stick moves the hero up to the opponent, which stands still.
  const ac::Vec3 opponent_start = opp();
  ASSERT_TRUE(walk_to_opponent(pc->distan_Atk_Move_RunSkill_Dash[0] * 0.8f));
  EXPECT_GT(me().x, -15.f);
  EXPECT_EQ(opp(), opponent_start);

  // Five attacks in a chain: one press to start and one during each of attacks 1 to 4.
  const int taken = bc->hits_Taken;
  const int effects = gc->hit_Effects_Requested;
  const int heard = all_sounds();
  const int shaken = gc->camera->shake_Frames;
  std::vector<int> attacks;
  ASSERT_TRUE(press("player_Attack_Combo"));
  for (int i = 0; i < 240; ++i) {
    const int k = pc->what_Number_Nomar_Attack;
    if (k > 0 && (attacks.empty() || attacks.back() != k)) {
      attacks.push_back(k);
      if (k < 5) press("player_Attack_Combo");
    }
    frames(1);
  }
  EXPECT_EQ(attacks, (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(bc->hits_Taken - taken, 9);                // every authored blow landed
  EXPECT_EQ(gc->hit_Effects_Requested - effects, 9);   // each through the hit entry
  EXPECT_FALSE(hits->last_Trigger.empty());            // with its effect
  EXPECT_GT(all_sounds(), heard);                      // and its sound
  EXPECT_GT(gc->camera->shake_Frames, shaken);         // and the camera shook
  EXPECT_LT(bc->current_Heath_Boss, bc->start_heath_Boss);
  EXPECT_EQ(state(), "Idle");
  // The training opponent never attacked.
  EXPECT_EQ(pc->current_Player_Health, pc->start_Health);

  // Back off, then dash in.
  frames(60);  // the knocked-back opponent settles
  stick(-1, 0);
  frames(30);
  stick(0, 0);
  ASSERT_GT(gap(), pc->distan_Atk_Move_RunSkill_Dash[3] + 5);
  const int energy = pc->p_Current_Power_Enegi;
  ASSERT_GE(energy, 10);
  ASSERT_TRUE(press("player_Dash"));
  EXPECT_EQ(pc->p_Current_Power_Enegi, energy - 10);
  frames(60);
  EXPECT_FALSE(pc->isDash_Active);
  EXPECT_LE(gap(), pc->distan_Atk_Move_RunSkill_Dash[3] + 1e-3f);

  // Guard while the button is held.
  ASSERT_TRUE(press("Player_Start_Defe"));
  frames(30);
  EXPECT_TRUE(pc->is_Player_Defe);
  EXPECT_EQ(state(), "Defe");
  EXPECT_TRUE(release("Player_Start_Defe"));
  EXPECT_FALSE(pc->is_Player_Defe);
  frames(2);
  EXPECT_EQ(state(), "Idle");

  // Pause and resume.
  const float clock = gc->time_Play_Game;
  ASSERT_TRUE(press("PauseGame"));
  frames(60);
  EXPECT_FLOAT_EQ(gc->time_Play_Game, clock);
  ASSERT_TRUE(press("ResumeGame"));
  frames(60);
  EXPECT_GT(gc->time_Play_Game, clock);

  // Leave through the pause panel.
  ASSERT_TRUE(press("PauseGame"));
  ASSERT_TRUE(press("ReturnHome"));
  EXPECT_EQ(e->screen_name(), "Menu_Game");
  EXPECT_EQ(e->find_with_tag("GameController"), nullptr);
  EXPECT_FLOAT_EQ(e->time_scale, 1.f);
}

TEST_F(TrainingTest, AfterTheHeroDiesTheTrainingScreensOwnControlLeadsBack) {
  open_and_start();
  Boss_Controller::boss_Dame = 1000000;
  gc->Add_Hit(&pc->object(), 1, 1.5f, 4, 1, 1);
  ASSERT_TRUE(pc->is_Player_Death);
  frames(300);
  EXPECT_FALSE(press("PauseGame"));  // the pause button went with the button canvas
  ASSERT_TRUE(press("ReturnHome"));  // the training back control
  EXPECT_EQ(e->screen_name(), "Menu_Game");
  EXPECT_FLOAT_EQ(e->time_scale, 1.f);
  Boss_Controller::boss_Dame = 500;
}

TEST_F(TrainingTest, ThePauseMenuCanPlayTheTrainingAgain) {
  open_and_start();
  const int loads = e->screen_loads();
  ASSERT_TRUE(press("PauseGame"));
  ASSERT_TRUE(press("PlayAgain"));
  EXPECT_EQ(e->screen_name(), "Play");
  EXPECT_EQ(e->screen_loads(), loads + 1);
  gc = e->find_with_tag("GameController")->get<GameController>();
  EXPECT_TRUE(gc->isLost_Win);  // a new countdown
  EXPECT_FLOAT_EQ(e->time_scale, 1.f);
}

TEST_F(TrainingTest, TheTrainingOpponentNeverBlocksNeverMovesAndNeverDies) {
  open_and_start();
  place({0, 0}, {10, 0});
  PlayerController::current_Dame_Player = 1000;
  PlayerController::total_Crit_Value = 0;
  pc->number_Attack_Per_Ani = 1;
  const int start = bc->start_heath_Boss;
  EXPECT_EQ(start, 98134516);
  std::set<int> rolls;
  for (int i = 0; i < 1000; ++i) {
    gc->Add_Hit(&bc->object(), 2, 1.5f, 4, 1, 1);
    rolls.insert(bc->defe_Random_Score);
    ASSERT_FALSE(bc->is_Boss_Defe) << "hit " << i;
  }
  EXPECT_TRUE(rolls.count(2));  // the block roll came up, and training ignored it
  // Health is worked out in single precision, which holds whole numbers this large only to
  // a few units.
  EXPECT_NEAR(bc->current_Heath_Boss, start - 1000 * 1000, 64);
  EXPECT_EQ(bc->hits_Taken, 1000);
  // A blow that would take it to 0 or below refills it.
  bc->current_Heath_Boss = 500;
  gc->Add_Hit(&bc->object(), 2, 1.5f, 4, 1, 1);
  EXPECT_EQ(bc->current_Heath_Boss, start);
  EXPECT_FALSE(bc->is_Boss_Death);
  EXPECT_FALSE(gc->isLost_Win);
  // Left alone it stands where it is and never attacks.
  opp() = {10, 0, 0};
  frames(600);
  EXPECT_EQ(opp(), (ac::Vec3{10, 0, 0}));
  EXPECT_EQ(pc->current_Player_Health, pc->start_Health);
}

TEST_F(TrainingTest, EveryHitTheOpponentTakesEndsALongCameraShake) {
  // Its common reaction ends power-up visuals and any long shake; a kind-0 call returns at once.
  open_and_start();
  for (auto [kind, ends] : {std::pair{0, false}, std::pair{1, true}, std::pair{2, true}, std::pair{3, true},
                            std::pair{4, true}, std::pair{5, true}, std::pair{6, true}, std::pair{9, true}}) {
    gc->Add_SY_Shaker_Laght();
    bc->Add_Dame_Player_Hit_Boss(kind);
    EXPECT_FLOAT_EQ(gc->camera->slowDow_Amorn_Shaker, ends ? 1000.f : 20.f) << "kind " << kind;
    bc->Check_Idle_Animation();
  }
}
