// The match controller on the real fight screens: set-up, countdown, clock, pause, the button
// operations and their refusals, shake presets, backgrounds and the end states.
#include "fight_fixture.h"

#include <set>

#include "platform/render.h"
#include "expect_log.h"

namespace {

// Every fight operation that a button runs while pressed.
const char* const kFightOps[] = {"player_Dash",           "player_Attack_Combo", "Player_Start_Defe",
                                 "Player_Power_Up_Start", "Player_Shaiyan_Up_Level", "Player_Skill_1",
                                 "Player_Skill_2",        "Player_Skill_3",      "Player_Swif_3Vs3"};

// The energy test catches what the flags would miss: an operation that spent or charged energy and
// left each flag false still fails here, because the count has to be exactly 100.
bool fighter_idle(const PlayerController& p) {
  return !p.isAttack_Combo && !p.isDash_Active && !p.is_Player_Defe && !p.is_Player_Saiyan_Power && !p.isSkill &&
         p.p_Current_Power_Enegi == 100;
}

}  // namespace

TEST_F(FightTest, SetUpMakesBothFightersAtTheirStartsAndHandsThemTheirWidgets) {
  // The choice is a static, so it has to be in place before open(), which builds the opponent from
  // it.
  Static_SinTon::boss_Choose = 7;
  open();
  EXPECT_EQ(pc->object().position, (ac::Vec3{-15, -2, 0}));
  EXPECT_EQ(bc->object().position, (ac::Vec3{15, -2, 0}));
  EXPECT_EQ(bc->boss_Choose_Index, 7);
  EXPECT_EQ(gc->stage_Begin_Play_Game, 0);
  // isLost_Win means more than a finished match: it is true whenever fighting is refused, so it
  // starts out true. The end of the countdown clears it together with is_Pause_Game.
  EXPECT_TRUE(gc->isLost_Win);
  EXPECT_TRUE(gc->is_Pause_Game);
  EXPECT_FLOAT_EQ(e->time_scale, 1.f);
  EXPECT_EQ(e->target_frame_rate, 60);
  EXPECT_TRUE(e->is_invoking(gc->object(), "Load_Video_Ads_2_PlayerGame"));
  // Widgets reached the fighters before they loaded their numbers.
  ASSERT_NE(pc->widgets.health_text, nullptr);
  EXPECT_EQ(pc->widgets.health_text->text, "4,090");
  EXPECT_EQ(pc->widgets.energy_text->text, "100%");
  EXPECT_EQ(pc->widgets.combat_power_text->text, "66,642");
  EXPECT_FALSE(pc->widgets.name_text->text.empty());
  ASSERT_NE(bc->widgets.health_text, nullptr);
  EXPECT_EQ(bc->widgets.health_text->text, "98,134,516");
  EXPECT_EQ(bc->widgets.combat_power_text->text, "456,453,784,512");
  // Both fighters know the camera and the hit entry.
  EXPECT_EQ(gc->camera->player.get(), &pc->object());
  EXPECT_EQ(gc->camera->boss.get(), &bc->object());
  auto* hits = gc->hit_Controller->get<Hit_Effects_Controller>();
  EXPECT_EQ(hits->player_Con.get(), &pc->object());
  EXPECT_EQ(hits->boss_Con.get(), &bc->object());
}

// The valid choices end at 9, so 12 falls back to 9 and set-up goes on with a warning in the log.
// The expectation object is created before open() so that it is there when the warning comes.
TEST_F(FightTest, AnOpponentChoiceOutsideTheListUsesTheLastTemplate) {
  const ac::test::ExpectLog warned("opponent choice 12 is out of range");
  Static_SinTon::boss_Choose = 12;
  open();
  EXPECT_EQ(bc->boss_Choose_Index, 9);
}

TEST_F(FightTest, CountdownStagesEndAtTheirTimesAndTheFightStartsAfterSixPointThreeSeconds) {
  open();
  auto* status = gc->ui_Status_Canvas;
  auto* buttons = gc->ui_Button_Canvas;
  EXPECT_FALSE(status->active_self());
  EXPECT_FALSE(buttons->active_self());
  // Stage ends, in frames from creation: 1 s, +2.3 s, +1.65 s, +0.9 s, +0.45 s.
  struct Stage {
    int frame;
    int stage_after;
  };
  int done = 0;
  // At 60 frames a second the stage lengths are 60, 138, 99, 54 and 27 frames, which add up to the
  // listed ends 60, 198, 297, 351 and 378.
  for (Stage s : {Stage{60, 1}, Stage{198, 2}, Stage{297, 3}, Stage{351, 4}, Stage{378, 20}}) {
    // Stops one frame short of the stage's end, so that a stage ending early is caught as well as
    // one ending late. For the second stage that is 198 - 1 - 60 = 137 frames, then the single
    // frame below.
    frames(s.frame - 1 - done);
    // The last stage jumps from 4 to 20, so the stage before it can't be had by subtracting one.
    EXPECT_EQ(gc->stage_Begin_Play_Game, s.stage_after == 20 ? 4 : s.stage_after - 1) << "frame " << s.frame - 1;
    frames(1);
    done = s.frame;
    EXPECT_EQ(gc->stage_Begin_Play_Game, s.stage_after) << "frame " << s.frame;
    if (s.frame == 198) {
      EXPECT_TRUE(status->active_self());
      EXPECT_FALSE(buttons->active_self());
    }
    if (s.frame == 297) {
      EXPECT_TRUE(buttons->active_self());
      EXPECT_EQ(sounds("Audio_Ui_PlayGame"), 1);
    }
  }
  EXPECT_FALSE(gc->isLost_Win);
  EXPECT_FALSE(gc->is_Pause_Game);
  EXPECT_TRUE(gc->is_Player_Begin_Play_Game);
  // The clock runs from the frame the countdown ends in.
  EXPECT_FLOAT_EQ(gc->time_Play_Game, e->delta_time());
}

TEST_F(FightTest, CountdownAnimationCountsDownToTheStart) {
  open();
  ac::GameObject* t = e->find("Countdown_Text");
  ASSERT_NE(t, nullptr);
  auto* text = t->get<ac::Widget>();
  // 197 frames and the next one make 198, the frame in which stage 2 begins. Three steps of 60
  // then reach 378, so "Fight!" has to appear in the very frame that opens the fight.
  frames(197);
  EXPECT_EQ(text->text, "");
  frames(1);  // 3.3 s: "Start_Game_Active"
  EXPECT_EQ(text->text, "3");
  frames(60);
  EXPECT_EQ(text->text, "2");
  frames(60);
  EXPECT_EQ(text->text, "1");
  frames(60);
  EXPECT_EQ(text->text, "Fight!");
  EXPECT_FALSE(gc->isLost_Win);
  frames(60);
  EXPECT_EQ(text->text, "");
}

TEST_F(FightTest, EveryFightButtonAndPauseDoNothingDuringTheCountdown) {
  open();
  frames(300);  // the buttons are on screen from 4.95 s, fighting starts at 6.3 s
  ASSERT_TRUE(gc->ui_Button_Canvas->active_self());
  for (const char* op : kFightOps) {
    press(op);
    // The direct call goes round the button, so the refusal has to come from the controller itself
    // and not just from a widget that ignores the press.
    gc->object().call(op);  // also straight at the controller
    EXPECT_TRUE(fighter_idle(*pc)) << op;
  }
  // is_Pause_Game is already true during the countdown and proves nothing here. A refused pause
  // shows in the time scale staying at 1 and the panel staying hidden.
  press("PauseGame");
  EXPECT_FLOAT_EQ(e->time_scale, 1.f);
  EXPECT_FALSE(gc->pauseConvas->active_self());
  frames(kCountdownFrames - 300);
  EXPECT_FALSE(gc->isLost_Win);
  EXPECT_TRUE(press("player_Dash"));
  EXPECT_TRUE(pc->isDash_Active);
}

TEST_F(FightTest, ReleasingDefenceOrChargeIsHonouredInEveryState) {
  open();  // fighting not allowed yet
  // The flag is set by hand because starting a defence is refused at this stage. Ending one must
  // still work, or a fighter could stay stuck in it.
  pc->is_Player_Defe = true;
  gc->object().call("Player_End_Defe");
  EXPECT_FALSE(pc->is_Player_Defe);
  pc->is_Player_Saiyan_Power = true;
  gc->object().call("Player_Power_Up_End");
  EXPECT_FALSE(pc->is_Player_Saiyan_Power);
}

TEST_F(FightTest, ALiftedFingerEndsTheHeldButtonAlsoOnceItsCanvasIsHidden) {
  // Held on screen, then the canvas goes (pause, or the hero dies) before the finger lifts.
  struct Case {
    const char* hold;
    const char* hides;
  };
  for (Case c : {Case{"Player_Start_Defe", "PauseGame"}, Case{"Player_Power_Up_Start", "PauseGame"},
                 Case{"Player_Start_Defe", "death"}}) {
    open_and_start();
    // Half-full energy leaves room to charge, so a charge that ran on after the release would
    // change the number compared at the end.
    pc->p_Current_Power_Enegi = 50;
    // The widget is kept from before its canvas is hidden, because the release has to reach the
    // same button that took the press.
    ac::Widget* held = ac::find_button(*e, c.hold);
    ASSERT_NE(held, nullptr);
    ASSERT_TRUE(held->press());
    frames(1);
    ASSERT_TRUE(pc->is_Player_Defe || pc->is_Player_Saiyan_Power) << c.hold;
    const int energy = pc->p_Current_Power_Enegi;
    if (std::string(c.hides) == "death") {
      // Far more than the 4,090 health the player starts with, so a single hit kills.
      Boss_Controller::boss_Dame = 100000;
      gc->Add_Hit(&pc->object(), 1, 1.5f, 4, 1, 1);
      ASSERT_TRUE(pc->is_Player_Death);
    } else {
      ASSERT_TRUE(press(c.hides));
    }
    ASSERT_FALSE(gc->ui_Button_Canvas->active_self());
    EXPECT_TRUE(held->release()) << c.hold << " / " << c.hides;
    EXPECT_FALSE(pc->is_Player_Defe) << c.hold << " / " << c.hides;
    EXPECT_FALSE(pc->is_Player_Saiyan_Power) << c.hold << " / " << c.hides;
    // Death has no way back into the fight, so the return to Idle is checked for the pause cases
    // alone.
    if (std::string(c.hides) == "PauseGame") {
      press("ResumeGame");
      frames(30);
      EXPECT_EQ(state(), "Idle") << c.hold;
      EXPECT_EQ(pc->p_Current_Power_Enegi, energy) << c.hold;  // no charging after the release
    }
  }
}

TEST_F(FightTest, PauseFreezesTheFightAndResumeRestoresIt) {
  open_and_start();
  frames(120);
  const float clock = gc->time_Play_Game;
  EXPECT_TRUE(press("PauseGame"));
  EXPECT_FLOAT_EQ(e->time_scale, 0.f);
  EXPECT_TRUE(gc->is_Pause_Game);
  // A pause leaves isLost_Win false. That tells it apart from the countdown, where both flags are
  // true, and from dying, where isLost_Win alone is true.
  EXPECT_FALSE(gc->isLost_Win);
  EXPECT_TRUE(gc->pauseConvas->active_self());
  EXPECT_FALSE(gc->ui_Button_Canvas->active_self());
  // The stick stays pushed through the pause and after it: the fighter must not move while time
  // stands still, and the same push has to move him to the right once the game resumes.
  stick(1, 0);
  const ac::Vec3 at = me();
  frames(120);
  EXPECT_FLOAT_EQ(gc->time_Play_Game, clock);
  EXPECT_EQ(me(), at);
  EXPECT_FALSE(press("player_Attack_Combo"));  // the buttons are hidden with their canvas
  EXPECT_TRUE(press("ResumeGame"));
  EXPECT_FLOAT_EQ(e->time_scale, 1.f);
  EXPECT_FALSE(gc->is_Pause_Game);
  EXPECT_FALSE(gc->pauseConvas->active_self());
  EXPECT_TRUE(gc->ui_Button_Canvas->active_self());
  frames(60);
  EXPECT_GT(gc->time_Play_Game, clock);
  EXPECT_GT(me().x, at.x);
}

TEST_F(FightTest, ClockAfterSixtyOneSecondsShowsOneMinuteAndOneSecond) {
  open_and_start();  // one frame of fighting so far
  // With the one frame already fought this makes 1800 frames, exactly 30 s.
  frames(30 * 60 - 1);
  EXPECT_EQ(gc->minutes_Text->text, "0.");
  EXPECT_EQ(gc->seconds_Text->text, "30");
  // The moment the seconds reach 60 they restart at 0 (the rest is dropped) and a minute is
  // added: within a frame of 60 s of fighting.
  int fought = 30 * 60;
  // The bound of 3700 frames keeps a clock that never reaches a minute from looping forever; the
  // check after the loop then fails instead.
  while (gc->time_Min_Play_Game_Value < 1 && fought < 3700) {
    frames(1);
    ++fought;
  }
  EXPECT_NEAR(fought, 3600, 1);
  EXPECT_FLOAT_EQ(gc->time_Sec_Play_Game_Value, 0.f);
  EXPECT_EQ(gc->minutes_Text->text, "1.");
  EXPECT_EQ(gc->seconds_Text->text, "00");
  frames(61 * 60 - fought);
  // time_Play_Game is the whole fight's time and doesn't restart with the minute, unlike
  // time_Sec_Play_Game_Value.
  EXPECT_NEAR(gc->time_Play_Game, 61.f, 1e-2f);
  // The seconds restarted a frame late (the minute's last frame was dropped), so the whole
  // second shows a frame later too.
  frames(1);
  EXPECT_EQ(gc->minutes_Text->text, "1.");
  EXPECT_EQ(gc->seconds_Text->text, "01");
}

TEST_F(FightTest, TheClockRunsFiftyEightFiftyNineThenOneMinute) {
  open_and_start();
  // One frame from open_and_start(), 3420 here and 240 in the loop make 3661, the frame by which
  // the test above expects "01". A shorter loop could miss the last entry.
  frames(57 * 60);
  std::vector<std::string> shown;
  for (int i = 0; i < 4 * 60; ++i) {
    frames(1);
    const std::string now = gc->minutes_Text->text + gc->seconds_Text->text;
    // Keeps a text only when it differs from the one before, so 240 frames shrink to the sequence
    // a player sees, and a stray "0.60" would show up as an extra entry.
    if (shown.empty() || shown.back() != now) shown.push_back(now);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"0.57", "0.58", "0.59", "1.00", "1.01"}));
}

TEST(ClockTexts, MinutesAndSeconds) {
  struct Case {
    float value;
    const char* minutes;
    const char* seconds;
  };
  // Whole seconds passed: 9.6 s still reads "09", and 59.9 s "59", never "60".
  for (Case c : {Case{0, "0.", "00"}, Case{0.4f, "0.", "00"}, Case{1, "1.", "01"}, Case{9.4f, "9.", "09"},
                 Case{9.6f, "9.", "09"}, Case{9.9995f, "9.", "10"}, Case{10, "10.", "10"}, Case{59.4f, "59.", "59"},
                 Case{59.9f, "59.", "59"}, Case{59.9995f, "59.", "59"}}) {
    EXPECT_EQ(GameController::minutes_text(c.value), c.minutes) << c.value;
    EXPECT_EQ(GameController::seconds_text(c.value), c.seconds) << c.value;
  }
}

TEST(Backgrounds, SetByModeAndLevelBand) {
  struct Case {
    int mode, level, draw, set;
  };
  // In mode 1 the level picks the set in bands of 30 and the draw is ignored: level 31 gives (31 -
  // 1) / 30 + 1 = 2. Mode 0 stays at set 1 even for level 121 and draw 4, and modes 2 and 3 return
  // the draw.
  for (Case c : {Case{1, 1, 1, 1}, Case{1, 30, 1, 1}, Case{1, 31, 1, 2}, Case{1, 60, 1, 2}, Case{1, 61, 1, 3},
                 Case{1, 90, 1, 3}, Case{1, 91, 1, 4}, Case{1, 120, 1, 4}, Case{1, 121, 1, 5}, Case{1, 150, 1, 5},
                 Case{0, 121, 4, 1}, Case{2, 1, 4, 4}, Case{3, 150, 2, 2}})
    EXPECT_EQ(GameController::background_set_for(c.mode, c.level, c.draw), c.set)
        << "mode " << c.mode << " level " << c.level;
}

TEST_F(FightTest, AllSevenBackgroundSlotsShowTheFirstPictureOfTheLevelsSet) {
  for (auto [level, picture] : {std::pair{30, "bg/1/far"}, std::pair{31, "bg/2/far"}, std::pair{121, "bg/5/far"}}) {
    Static_SinTon::this_Level = level;
    open("Play_Game", 1);
    ASSERT_EQ(gc->thisBackGround.size(), 7u);
    for (ac::GameObject* slot : gc->thisBackGround)
      EXPECT_EQ(slot->get<ac::SpriteRenderer>()->sprite, picture) << "level " << level;
  }
  // Training always uses the first set, whatever level was played last.
  Static_SinTon::this_Level = 121;
  open("Play", 0);
  for (ac::GameObject* slot : gc->thisBackGround) EXPECT_EQ(slot->get<ac::SpriteRenderer>()->sprite, "bg/1/far");
}

TEST_F(FightTest, ChallengeFightsDrawTheirBackgroundSet) {
  Static_SinTon::this_Level = 1;
  std::set<int> seen;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    Static_SinTon::game_Mode_Choose = 2;
    // The engine is built here instead of through open() so that each round gets its own seed. The
    // fixture's e and gc are replaced together, since the old controller goes with the old engine.
    e = std::make_unique<ac::Engine>(seed);
    e->load_screen("Play_Game");
    gc = e->find_with_tag("GameController")->get<GameController>();
    ASSERT_GE(gc->background_Set, 1);
    ASSERT_LE(gc->background_Set, 5);
    seen.insert(gc->background_Set);
  }
  // The seeds are fixed, so the outcome repeats from run to run. A change in how random numbers
  // are drawn may alter which sets turn up.
  EXPECT_EQ(seen.size(), 5u);
}

TEST_F(FightTest, CameraShakePresets) {
  open_and_start();
  Camera_ConTrol* cam = gc->camera;
  struct Case {
    const char* op;
    float strength, duration, damping;
  };
  for (Case c : {Case{"Add_Camera_Shaker_Combo", 0.05f, 0.05f, 3}, Case{"Add_Camera_Shaker_Laght", 0.2f, 0.1f, 3},
                 Case{"Add_SY_Shaker_Laght", 0.06f, 10, 20}, Case{"Add_Endless_Shaker_Small", 0.03f, 10, 20}}) {
    // No frame runs between the cases, so each preset has to overwrite all the values left by the
    // one before.
    gc->object().call(c.op);
    EXPECT_FLOAT_EQ(cam->power_Shaker, c.strength) << c.op;
    EXPECT_FLOAT_EQ(cam->duration_Shaker, c.duration) << c.op;
    EXPECT_FLOAT_EQ(cam->slowDow_Amorn_Shaker, c.damping) << c.op;
    EXPECT_TRUE(cam->is_Camera_Shaker_Active) << c.op;
  }
  // Ending keeps strength and duration and stops the long shake within a frame.
  gc->object().call("End_Camera_Shaker_Laght");
  // Strength 0.03 and duration 10 are left from the loop's last case, so reordering the cases
  // changes what is expected here.
  EXPECT_FLOAT_EQ(cam->power_Shaker, 0.03f);
  EXPECT_FLOAT_EQ(cam->duration_Shaker, 10.f);
  EXPECT_FLOAT_EQ(cam->slowDow_Amorn_Shaker, 1000.f);
  frames(2);
  EXPECT_FALSE(cam->is_Camera_Shaker_Active);
}

TEST_F(FightTest, PlayerDeathSlowsTheGameAndEndsTrainingWithoutAResult) {
  open_and_start();
  Boss_Controller::boss_Dame = 100000;
  Boss_Controller::total_Crit_Value = 0;
  gc->Add_Hit(&pc->object(), 1, 1.5f, 4, 1, 1);
  EXPECT_TRUE(pc->is_Player_Death);
  // Dying: no fighting, not paused, slow motion.
  EXPECT_TRUE(gc->isLost_Win);
  EXPECT_FALSE(gc->is_Pause_Game);
  // Time is slowed but not stopped, because the death animation still has to play out.
  EXPECT_FLOAT_EQ(e->time_scale, 0.4f);
  EXPECT_FALSE(gc->ui_Button_Canvas->active_self());
  EXPECT_EQ(sounds("Audio_Player_Boss_Deaths"), 1);
  // 1.6 s at 0.4 speed takes 4 s, or 240 frames; 400 leaves a margin.
  frames(400);  // the death animation ends (1.6 s at 0.4 speed)
  EXPECT_EQ(state(), "Death");
  EXPECT_FALSE(gc->win_Lost_Canvas->active_self());
  // Pausing is refused now; the training screen's own control leads back.
  EXPECT_FALSE(press("PauseGame"));
  EXPECT_FALSE(gc->pauseConvas->active_self());
  ASSERT_NE(gc->training_Back_Button, nullptr);
  EXPECT_TRUE(gc->training_Back_Button->active_self());
  // Called straight at the controller because the buttons are hidden by now and a press would not
  // get through.
  for (const char* op : kFightOps) gc->object().call(op);
  EXPECT_FALSE(pc->isDash_Active);
}

TEST_F(FightTest, StoryDeathEndsInTheLostResult) {
  Static_SinTon::this_Level = 3;
  open("Play_Game", 1);
  frames(kCountdownFrames + 90);  // also past the entrance animation
  // The back button exists in training alone; a story fight leaves the pointer null.
  EXPECT_EQ(gc->training_Back_Button, nullptr);
  Boss_Controller::boss_Dame = 100000;
  Boss_Controller::total_Crit_Value = 0;
  gc->Add_Hit(&pc->object(), 1, 1.5f, 4, 1, 1);
  ASSERT_TRUE(pc->is_Player_Death);
  frames(400);
  // Lost: no fighting, frozen, time stopped.
  EXPECT_TRUE(gc->win_Lost_Canvas->active_self());
  EXPECT_TRUE(gc->isLost_Win);
  EXPECT_TRUE(gc->is_Pause_Game);
  // The scale goes from the 0.4 of dying to 0 once the result is up, and is_Pause_Game turns true
  // with it. Training never takes this last step.
  EXPECT_FLOAT_EQ(e->time_scale, 0.f);
}
