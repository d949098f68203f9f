// What the fight HUD says about every blow and every button: damage numbers over the fighter
// hit (crits marked and larger), the run of hits, the health bar's fading trail, and why a
// skill cannot be used, with a shake and a sound when it is pressed in vain.
#include "fight/fight_feedback.h"

#include "fight_fixture.h"

namespace {

std::vector<const ac::Widget*> shown_numbers(const Fight_Feedback& f) {
  std::vector<const ac::Widget*> out;
  for (const auto& n : f.numbers())
    if (n.text && n.text->visible()) out.push_back(n.text);
  return out;
}

}  // namespace

class FeedbackTest : public FightTest {
 protected:
  Fight_Feedback* fb = nullptr;
  // Training: the opponent never strikes back unless a test makes it.
  void start(const std::string& screen = "Play", int mode = 0) {
    open_and_start(screen, mode);
    fb = gc->object().get<Fight_Feedback>();
    ASSERT_NE(fb, nullptr);
    place({-2, -2}, {2, -2});
  }
};

TEST_F(FeedbackTest, EachBlowShowsItsDamageOverTheFighterHitAndCritsAreMarkedAndLarger) {
  for (int crit : {0, 100}) {
    SCOPED_TRACE(crit);
    start();
    PlayerController::total_Crit_Value = crit;
    const int before = bc->current_Heath_Boss;
    bc->Add_Dame_Player_Hit_Boss(hit_kind::kNormal);
    const int took = before - bc->current_Heath_Boss;
    ASSERT_GT(took, 0);
    frames(1);
    const auto shown = shown_numbers(*fb);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->text, crit ? std::to_string(took) + "!" : std::to_string(took));
    EXPECT_EQ(shown[0]->font_size, crit ? Fight_Feedback::kCritFont : Fight_Feedback::kNumberFont);
    // Over the opponent, on the right half of the screen, and floating up until it is gone.
    const float y0 = shown[0]->position.y;
    EXPECT_GT(shown[0]->position.x, ac::kReferenceWidth / 2);
    frames(20);
    EXPECT_GT(shown[0]->position.y, y0);
    frames(int(Fight_Feedback::kNumberSeconds * 60));
    EXPECT_TRUE(shown_numbers(*fb).empty());
  }
}

TEST_F(FeedbackTest, ARunOfHitsIsCountedUntilAGapOrABlowBackEndsIt) {
  start();
  ac::Widget* mine = fb->sides[0].combo;
  ac::Widget* theirs = fb->sides[1].combo;
  bc->Add_Dame_Player_Hit_Boss(hit_kind::kNormal);
  frames(1);
  EXPECT_FALSE(mine->visible()) << "one hit is no run";
  for (int i = 0; i < 4; ++i) {
    frames(30);
    bc->Add_Dame_Player_Hit_Boss(hit_kind::kNormal);
  }
  frames(1);
  EXPECT_TRUE(mine->visible());
  EXPECT_EQ(mine->text, "5 Hits");
  // The opponent's blow ends the player's run and starts its own.
  Boss_Controller::boss_Dame = 100;
  pc->Add_Dame_Player_Hit_Dame(hit_kind::kNormal);
  frames(1);
  EXPECT_FALSE(mine->visible());
  EXPECT_EQ(fb->sides[1].combo_hits, 1);
  EXPECT_FALSE(theirs->visible());
  // A gap longer than the run allows ends it too.
  bc->Add_Dame_Player_Hit_Boss(hit_kind::kNormal);
  frames(10);
  bc->Add_Dame_Player_Hit_Boss(hit_kind::kNormal);
  frames(1);
  EXPECT_EQ(mine->text, "2 Hits");
  frames(int(Fight_Feedback::kComboGap * 60) + 2);
  EXPECT_FALSE(mine->visible());
}

TEST_F(FeedbackTest, TheHealthTrailHoldsWhatTheBlowTookThenShrinksToTheHealthLeft) {
  start();
  const auto& side = fb->sides[1];
  bc->Add_Dame_Player_Hit_Boss(hit_kind::kKnockBack);
  frames(1);
  const float now = side.health_bar->fill_amount;
  ASSERT_LT(now, 1.f);
  EXPECT_FLOAT_EQ(side.trail->fill_amount, 1.f);
  frames(int(Fight_Feedback::kTrailHold * 60) - 3);
  EXPECT_FLOAT_EQ(side.trail->fill_amount, 1.f) << "held a moment";
  frames(120);
  EXPECT_FLOAT_EQ(side.trail->fill_amount, side.health_bar->fill_amount);
}

TEST_F(FeedbackTest, ASkillSaysWhyItCannotBeUsedAndAPressInVainShakesItAndSounds) {
  start();
  pc->p_Current_Power_Enegi = 100;
  frames(1);
  // Short of energy: the ring shows the part gathered, 100 of skill 2's 200.
  EXPECT_FLOAT_EQ(fb->skills[1].ring->fill_amount, 0.5f);
  EXPECT_FLOAT_EQ(fb->skills[0].ring->fill_amount, 1.f);
  const int sounded = sounds("ui_refused");
  ASSERT_TRUE(press("Player_Skill_2"));
  EXPECT_EQ(pc->p_Current_Power_Enegi, 100) << "the press was refused";
  EXPECT_EQ(sounds("ui_refused"), sounded + 1);
  frames(3);
  EXPECT_NE(fb->skills[1].button->position.x, fb->skills[1].home.x);
  frames(int(Fight_Feedback::kShakeSeconds * 60) + 2);
  EXPECT_EQ(fb->skills[1].button->position.x, fb->skills[1].home.x);
  // An accepted press is no refusal.
  pc->p_Current_Power_Enegi = 200;
  ASSERT_TRUE(press("Player_Skill_2"));
  EXPECT_EQ(sounds("ui_refused"), sounded + 1);
}

TEST_F(FeedbackTest, ALockedSkillShowsItsLockAndSaysSoWhenPressedAndHurtDimsTheSkills) {
  start();
  ASSERT_FALSE(pc->skill_3_Unlocked);
  frames(1);
  EXPECT_TRUE(fb->skills[2].lock->visible());
  EXPECT_FALSE(fb->skills[2].ring->visible());
  const int sounded = sounds("ui_refused");
  ac::Widget* b3 = fb->skills[2].button;
  EXPECT_FALSE(b3->press()) << "locked";
  EXPECT_EQ(sounds("ui_refused"), sounded + 1);
  EXPECT_EQ(fb->skills[0].button->color.r, 1.f);
  Boss_Controller::boss_Dame = 100;
  pc->Add_Dame_Player_Hit_Dame(hit_kind::kNormal);
  frames(1);
  ASSERT_TRUE(pc->is_Player_Hurt);
  EXPECT_EQ(fb->skills[0].button->color.r, Fight_Feedback::kHurtShade);
}

TEST_F(FeedbackTest, WithoutAnAwakenedFormTheAwakeningPlaceSaysHowToGetOne) {
  start();
  frames(1);
  ASSERT_FALSE(pc->widgets.awaken_button->object().active_self());
  ASSERT_TRUE(fb->awaken_hint->visible());
  EXPECT_FALSE(fb->awaken_hint_text->visible());
  ASSERT_TRUE(fb->awaken_hint->press());
  EXPECT_TRUE(fb->awaken_hint_text->visible());
  EXPECT_EQ(fb->awaken_hint_text->text, "Awaken in Heroes");
}

TEST_F(FeedbackTest, TrainingReadsOutTheLastHitAndTheOpponentsState) {
  start();
  ASSERT_NE(fb->training_readout, nullptr);
  frames(1);
  EXPECT_EQ(fb->training_readout->text.rfind("Last hit: none   Opponent: ", 0), 0u) << fb->training_readout->text;
  PlayerController::total_Crit_Value = 100;
  const int before = bc->current_Heath_Boss;
  bc->Add_Dame_Player_Hit_Boss(hit_kind::kKnockBack);
  frames(1);
  const std::string state = bc->object().get<ac::Animator>()->current_state();
  EXPECT_EQ(fb->training_readout->text, "Last hit: " + std::to_string(before - bc->current_Heath_Boss) +
                                            " knock-back, crit   Opponent: " + state);
}

TEST_F(FeedbackTest, AStoryFightHasNoTrainingReadout) {
  start("Play_Game", 1);
  EXPECT_EQ(fb->training_readout, nullptr);
}
