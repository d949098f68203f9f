// The player's fighter on the real training screen: numbers from the saved progress, the
// action gate, dash, defence, the five-step chain driven by its animation events, movement,
// teleports, hits of every kind, knock-back flight off the walls and death.
#include "fight_fixture.h"

#include <cmath>
#include <functional>
#include <set>
#include <vector>

#include "fight/effects/shaiyan_effect.h"
#include "platform/log.h"
#include "platform/physics.h"

namespace {

// The opponent's numbers the damage rule reads, restored after each test.
struct OpponentNumbers {
  // The initialisers copy the class-wide values when the test object is built, before its body
  // runs, and the destructor writes them back after it. These fields are static, so without the
  // copy a value set by one test would still be there when the next one in the same process
  // starts.
  int dame = Boss_Controller::boss_Dame, crit = Boss_Controller::total_Crit_Value;
  float s1 = Boss_Controller::b_Skill_1_Dame, s2 = Boss_Controller::b_Skill_2_Dame,
        s3 = Boss_Controller::b_Skill_3_Dame;
  ~OpponentNumbers() {
    Boss_Controller::boss_Dame = dame;
    Boss_Controller::total_Crit_Value = crit;
    Boss_Controller::b_Skill_1_Dame = s1;
    Boss_Controller::b_Skill_2_Dame = s2;
    Boss_Controller::b_Skill_3_Dame = s3;
  }
};

// Drives the player's fighter on a real screen. The tests put the fight into a known position,
// then either press buttons, deliver blows through hit(), or set flags directly to isolate one
// rule. Many loop over cases and reopen the screen for each one, so health, energy and flags start
// afresh.
class PlayerTest : public FightTest {
 protected:
  // Being a member, it is built before the fixture's SetUp and destroyed after its TearDown, so
  // whatever a test writes in between is undone even when an ASSERT leaves the body early.
  OpponentNumbers keep;

  // A blow on the player's fighter through the hit entry, as the opponent would deliver it.
  void hit(int kind) { gc->Add_Hit(&pc->object(), 1, 1.5f, 4, 1, kind); }
  // The opponent's attack: damage D split over n hits, crit chance c.
  void opponent(int D, float n, int c) {
    // D and c go into class-wide fields that `keep` restores, while n is written to the opponent
    // object now on screen. Call this after the screen has been opened; opening another one calls
    // for setting it again.
    Boss_Controller::boss_Dame = D;
    bc->number_Attack_Per_Ani = n;
    Boss_Controller::total_Crit_Value = c;
  }
  // Records every animation state the fighter enters while `n` frames run.
  std::vector<std::string> play(int n, const std::function<void(int)>& each = nullptr) {
    // The state is sampled once after each frame, and repeats in a row are folded into one entry.
    // A state entered and left within a single frame is therefore missed, and one that is returned
    // to later is listed twice. With n of at least 1 the list is not empty, so callers may read
    // its back() as the final state.
    std::vector<std::string> seen;
    for (int i = 0; i < n; ++i) {
      // Runs before the frame, so a button pressed here is already in effect when the frame is
      // simulated and its state recorded.
      if (each) each(i);
      frames(1);
      if (seen.empty() || seen.back() != state()) seen.push_back(state());
    }
    return seen;
  }
};

bool contains(const std::vector<std::string>& v, const std::string& s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

}  // namespace

// ---------------------------------------------------------------- numbers

TEST_F(PlayerTest, LevelOneHeroFightsWith140Attack4090Health302EnergyAnd52Crit) {
  open();
  EXPECT_EQ(pc->total_Player_Stats, (std::array<int, 4>{140, 4090, 302, 52}));
  EXPECT_EQ(PlayerController::current_Dame_Player, 140);
  EXPECT_EQ(pc->start_Health, 4090);
  EXPECT_EQ(pc->current_Player_Health, 4090);
  EXPECT_EQ(pc->max_Power_Enegi, 302);
  // The fight opens with a fixed 100 energy, not with the maximum of 302. Other tests count their
  // costs and gains from this number.
  EXPECT_EQ(pc->p_Current_Power_Enegi, 100);
  EXPECT_EQ(PlayerController::total_Crit_Value, 52);
  EXPECT_FLOAT_EQ(PlayerController::total_Dmg_Crit_Value, 2.f);
  // 12,040 + 36,810 + 13,892 + 3,900 = 66,642, the figure the next check expects. Keeping the
  // weights in the formula shows which stat is off when one of the base numbers changes.
  EXPECT_EQ(pc->raw_Player_Combat_Power_Value, 140 * 86 + 4090 * 9 + 302 * 46 + 52 * 75);
  EXPECT_EQ(pc->combat_power_Value, 66642u);
  EXPECT_FLOAT_EQ(pc->moveSpeed, 30.f);
  EXPECT_FLOAT_EQ(pc->incre_Power_Enegi, 302 * 0.2f);
  EXPECT_FLOAT_EQ(pc->time_Skill_2, 9.f);
  EXPECT_FLOAT_EQ(pc->time_Skill_3, 13.f);
  EXPECT_EQ(PlayerController::player_Choose, 0);
}

TEST_F(PlayerTest, WishLevelSevenGivesEveryBallLevelOneAndItsBonuses) {
  save("Total_Wish_Level", 7);
  open();
  EXPECT_EQ(pc->wish_Main_Level_Value, 1);
  EXPECT_EQ(pc->per_Wish_Ball_Level_Value, (std::array<int, 7>{1, 1, 1, 1, 1, 1, 1}));
  // The sums below come to 39.55 for attack and 1,842.5 for health. Both are cut to the whole
  // part, 39 and 1842, so rounding to nearest would fail this test.
  EXPECT_EQ(pc->wish_Ablity_Value, (std::array<int, 6>{31, 1560, 5, 10, 5, 5}));
  // Attack 140 + whole part of (0.05 × (140 + 31) + 31); health 4090 + whole part of
  // (0.05 × (4090 + 1560) + 1560); energy +5; crit +10.
  EXPECT_EQ(pc->total_Player_Stats, (std::array<int, 4>{140 + 39, 4090 + 1842, 307, 62}));
}

TEST_F(PlayerTest, TheFightUsesTheChosenHerosOwnRowAndSavedLevels) {
  // The saved choice counts from 0 while the save keys count from 1, so choice 7 has to be paired
  // with the NV_8_ keys.
  save("SOLO_PLAYER_CHOOSE", 7);  // hero 8: strength 1.8, energy 400, crit 100
  save("NV_8_SHAIYAN_LEVEL", 1);
  save("NV_8_CHARACTER_LEVEL", 3);
  save("NV_8_UPGRADES_LEVEL", 50);
  open();
  EXPECT_EQ(PlayerController::player_Choose, 7);
  // 1.8 × (120 + 300) = 756. The cast drops any fraction, and the arithmetic stays in float
  // because 1.8 is not exact in binary: a different precision could land just under 756 and lose a
  // whole point.
  const int attack = static_cast<int>(1.8f * (3 * 40.f + 150 * 2.f));
  EXPECT_EQ(pc->p_Status_Base_Value[0], attack);
  EXPECT_EQ(pc->bonuds_PhanTram_Level_Upgrades, (std::array<int, 3>{15, 0, 0}));
  // 1.8 × 50 + 400 + 6 = 496, again with the fraction dropped.
  EXPECT_EQ(pc->p_Status_Base_Value[2], static_cast<int>(1.8f * 50 + 400 + 3 * 2.f));
}

TEST_F(PlayerTest, SkillThreeIsLockedBelowUpgradeLevelTwenty) {
  // 19 and 20 are the two sides of the limit, so a comparison that is off by one fails in one of
  // the two passes.
  for (auto [level, unlocked] : {std::pair{19, false}, std::pair{20, true}}) {
    save("NV_1_UPGRADES_LEVEL", level);
    open();
    EXPECT_EQ(pc->skill_3_Unlocked, unlocked) << level;
    EXPECT_EQ(pc->widgets.skill_3_lock_text->object().active_self(), !unlocked) << level;
    EXPECT_FLOAT_EQ(pc->widgets.skill_3_fill->fill_amount, unlocked ? 1.f : 0.f) << level;
    EXPECT_EQ(pc->widgets.skill_3_button->interactable, unlocked) << level;
    // Lets the opening countdown run out first, so that the answer to the press depends on the
    // lock and not on a fight that has not begun.
    frames(kCountdownFrames);
    EXPECT_EQ(press("Player_Skill_3"), unlocked) << level;
  }
}

TEST_F(PlayerTest, AFightStartsInFormOneAndShowsAwakeningOnlyAboveLevelOne) {
  // Level 4 is owned in the second pass, yet the checks expect form 1 both times: the owned level
  // changes what the awakening button shows, not what the fighter wears at the start.
  for (auto [owned, shown] : {std::pair{1, false}, std::pair{4, true}}) {
    save("NV_1_SHAIYAN_LEVEL", owned);
    open();
    const auto& form_1 = fight::hero_record(0, 1);
    EXPECT_EQ(pc->widgets.name_text->text, form_1.name_Shaiyan_Level) << owned;
    EXPECT_EQ(pc->character_Load_Name, "Player/gomu_1_1") << owned;
    EXPECT_EQ(pc->form_Record.skill_1_String_Name, form_1.skill_1_String_Name) << owned;
    EXPECT_EQ(PlayerController::current_Dame_Player, 140 * form_1.shaiyan_Lv_x_Attack) << owned;
    EXPECT_EQ(pc->awaken_Button_Shown, shown) << owned;
    EXPECT_EQ(pc->widgets.awaken_button->object().active_self(), shown) << owned;
    // The first load leaves this marker at 2, which is what makes the following load pick the
    // owned form instead of form 1.
    EXPECT_EQ(pc->shaiyan_Load_Fisrt, 2);
  }
  // The next load (the transformation) wears the owned form.
  pc->Get_Ability_Player();
  EXPECT_EQ(pc->character_Load_Name, "Player/gomu_1_4");
  EXPECT_EQ(pc->form_Record.attack_Number_Ball, fight::hero_record(0, 4).attack_Number_Ball);
  EXPECT_EQ(pc->shaiya_Up_level_Color, fight::hero_color_list(0)[4]);
  // The base health of 4090 is multiplied by the factor of the worn form, so the maximum changes
  // with the transformation.
  EXPECT_EQ(pc->start_Health, 4090 * fight::hero_record(0, 4).shaiyan_Lv_x_Hp);
}

TEST_F(PlayerTest, AReloadNeverBringsBackAnAwakeningButtonTheTransformationHid) {
  // Outside 3Vs3 the load only ever hides the button (owned level 1 or less); the
  // transformation hides it and it stays hidden. In 3Vs3 it shows while the worn form is
  // below the owned one.
  save("NV_1_SHAIYAN_LEVEL", 4);
  save("New_3VS3_Mode_Choose_Player_1", 1);
  struct Case {
    const char* screen;
    int mode;
  };
  for (Case c : {Case{"Play", 0}, Case{"Play_Game", 1}, Case{"Play_Game", 3}}) {
    open(c.screen, c.mode);
    ac::GameObject& button = pc->widgets.awaken_button->object();
    EXPECT_TRUE(button.active_self()) << c.mode;  // form 1 of 4
    // Switches off the button object alone and leaves awaken_Button_Shown untouched. The flag
    // checked after the reload must therefore have been brought in line by the load itself.
    button.set_active(false);                     // the transformation hides it
    // and puts on form 4 (in 3Vs3 the member has reached it)
    if (c.mode == 3) pc->choose_3Vs3_Player_Current_Level_Shaiyan[0] = 4;
    pc->Get_Ability_Player();
    EXPECT_FALSE(button.active_self()) << c.mode;
    EXPECT_FALSE(pc->awaken_Button_Shown) << c.mode;
  }
  // 3Vs3: shown again when the worn form is below the owned level.
  open("Play_Game", 3);
  pc->widgets.awaken_button->object().set_active(false);
  // Opening the screen moved this marker on to 2, with which the load would wear the owned form
  // and find nothing left to awaken.
  pc->shaiyan_Load_Fisrt = 1;  // a load in form 1
  pc->Get_Ability_Player();
  EXPECT_TRUE(pc->widgets.awaken_button->object().active_self());
  EXPECT_TRUE(pc->awaken_Button_Shown);
}

// ---------------------------------------------------------------- the action gate, dash, defence

TEST_F(PlayerTest, DashNeedsTenEnergyAndRunsToTheOpponent) {
  open_and_start();
  // One below the price. The press still returns true because the button itself accepts it; the
  // refusal comes later, in the fighter, and must not take any energy.
  pc->p_Current_Power_Enegi = 9;
  EXPECT_TRUE(press("player_Dash"));
  EXPECT_FALSE(pc->isDash_Active);
  EXPECT_EQ(pc->p_Current_Power_Enegi, 9);

  // Exactly the price, so the comparison has to include 10, and the remainder has to be 0.
  pc->p_Current_Power_Enegi = 10;
  const int dash_cues = sounds("Audio_Dash");
  press("player_Dash");
  EXPECT_TRUE(pc->isDash_Active);
  EXPECT_TRUE(pc->isSkill);
  EXPECT_EQ(pc->p_Current_Power_Enegi, 0);
  EXPECT_EQ(pc->widgets.energy_text->text, "0%");
  EXPECT_EQ(sounds("Audio_Dash"), dash_cues + 1);
  EXPECT_EQ(pc->aura()->last_Trigger, shaiyan_Effect_Controller::dash_trigger(pc->play_Shaiya_Efffect_Ani));
  // 30 units at 130 per second, stopping at the dash distance.
  const float start_gap = gap();
  // A frame is a sixtieth of a second, so two frames cover 2 × 130 / 60, about 4.33 units.
  frames(2);
  EXPECT_EQ(state(), "Dash");
  EXPECT_NEAR(start_gap - gap(), 2 * 130.f / 60.f, 1e-3f);
  // At about 2.17 units a frame, 30 units take at most 14 frames, so these 20 leave room for the
  // dash to stop by itself.
  frames(20);
  EXPECT_FALSE(pc->isDash_Active);
  EXPECT_LE(gap(), pc->distan_Atk_Move_RunSkill_Dash[3] + 1e-3f);
  // The dash moves in whole frame steps, so it may end past the stop distance, but by less than
  // one step of 2.17 units.
  EXPECT_GT(gap(), pc->distan_Atk_Move_RunSkill_Dash[3] - 130.f / 60.f);
  frames(2);
  EXPECT_EQ(state(), "Idle");
  EXPECT_FALSE(pc->isSkill);  // back in idle, the buttons work again
}

TEST_F(PlayerTest, DefenceNeedsFiveEnergyCostsNothingAndEndsOnRelease) {
  open_and_start();
  // 4 and 5 lie on either side of the limit. The energy is a condition here, not a price: it still
  // reads 5 after 30 frames of guarding.
  pc->p_Current_Power_Enegi = 4;
  press("Player_Start_Defe");
  EXPECT_FALSE(pc->is_Player_Defe);
  pc->p_Current_Power_Enegi = 5;
  press("Player_Start_Defe");
  EXPECT_TRUE(pc->is_Player_Defe);
  frames(30);
  EXPECT_EQ(state(), "Defe");
  EXPECT_EQ(pc->p_Current_Power_Enegi, 5);
  EXPECT_TRUE(release("Player_Start_Defe"));
  EXPECT_FALSE(pc->is_Player_Defe);
  frames(2);
  EXPECT_EQ(state(), "Idle");
}

TEST_F(PlayerTest, LiftingTheGuardEndsOnlyAGuardStillUp) {
  // The guard's release ends the guard. When another action has the fighter (taken from the
  // guard, or running when the guard press was refused) the lift leaves that action alone.
  struct Case {
    const char* what;
    // `before` starts an action that makes the fighter refuse the guard; `after` starts one that
    // takes the fighter out of a guard already up. Each case uses one of them and leaves the other
    // empty.
    std::function<void()> before, after;  // around the guard press
    std::function<bool()> still_on;       // the action that must survive the lift
  };
  auto none = [] {};
  // The lambdas capture the test object and look up pc when they are called, so the list can be
  // built once, before any screen is open, and still act on the fighter of the current pass.
  std::vector<Case> cases{
      {"attack from the guard", none, [&] { press("player_Attack_Combo"); }, [&] { return pc->isAttack_Combo; }},
      {"dash from the guard", none, [&] { press("player_Dash"); }, [&] { return pc->isDash_Active; }},
      {"charge from the guard", none, [&] { press("Player_Power_Up_Start"); },
       [&] { return pc->is_Player_Saiyan_Power && pc->aura()->last_Trigger != "Idle"; }},
      {"guard refused in the chain", [&] { press("player_Attack_Combo"); }, none, [&] { return pc->isAttack_Combo; }},
      {"guard refused while hurt", [&] { hit(1); }, none, [&] { return pc->is_Player_Hurt; }},
  };
  for (auto& c : cases) {
    open_and_start();
    // The gap of 40 units keeps the actions running through the check: a dash needs some 18 frames
    // to cross it, and the lift comes long before that.
    place({-20, 0}, {20, 0});  // far: the attack walks up, the dash runs
    // Damage 4 without crits, so the blow in the hurt case hurts the fighter but comes nowhere
    // near killing him.
    opponent(4, 1, 0);
    frames(1);
    c.before();
    frames(1);
    ac::Widget* guard = ac::find_button(*e, "Player_Start_Defe");
    // Holds on to the widget so that the same button can be lifted later. The press is accepted by
    // the button even in the cases where the fighter refuses the guard.
    ASSERT_TRUE(guard->press());
    frames(2);
    c.after();
    frames(2);
    // Checked before the lift as well, to tell an action that never started from one that the lift
    // has broken off.
    ASSERT_TRUE(c.still_on()) << c.what;
    const std::string playing = state();
    guard->release();
    // Holds for the refused guards too: the lift must not leave the flag set when no guard went
    // up.
    EXPECT_FALSE(pc->is_Player_Defe) << c.what;
    frames(1);
    EXPECT_TRUE(c.still_on()) << c.what;
    EXPECT_EQ(state(), playing) << c.what;
  }
}

TEST_F(PlayerTest, NoButtonIsTakenWhileHurtDeadOrDuringACinematicSkill) {
  open_and_start();
  struct Case {
    const char* what;
    std::function<void()> set, undo;
  };
  // One blocking flag at a time, undone before the next, so a failure names the flag that let an
  // action through. None of the cases needs a frame to run.
  std::vector<Case> cases{
      {"hurt", [&] { pc->is_Player_Hurt = true; }, [&] { pc->is_Player_Hurt = false; }},
      {"own skill", [&] { gc->is_Player_Skill_Activing = true; }, [&] { gc->is_Player_Skill_Activing = false; }},
      {"opponent skill", [&] { gc->is_Boss_Skill_Activing = true; }, [&] { gc->is_Boss_Skill_Activing = false; }},
      {"fighting stopped", [&] { gc->isLost_Win = true; }, [&] { gc->isLost_Win = false; }},
  };
  for (auto& c : cases) {
    c.set();
    // The fighter's own gate, whoever calls it: dash, attack, defence, charge.
    for (int s = 0; s <= 3; ++s) pc->Player_Controll_Animation(s);
    EXPECT_FALSE(pc->isDash_Active || pc->isAttack_Combo || pc->is_Player_Defe || pc->is_Player_Saiyan_Power)
        << c.what;
    c.undo();
  }
  // With all four flags undone the attack must start, which shows that the refusals came from the
  // flags and not from a fighter that could not act anyway.
  press("player_Attack_Combo");
  EXPECT_TRUE(pc->isAttack_Combo);
  // The chain owns the fighter: dash and defence wait for it to end.
  press("player_Dash");
  press("Player_Start_Defe");
  EXPECT_FALSE(pc->isDash_Active);
  EXPECT_FALSE(pc->is_Player_Defe);
}

// ---------------------------------------------------------------- the chain

TEST_F(PlayerTest, TheChainPlaysOneAttackMorePerPressUpToFive) {
  // The opening press gives the first attack, so 0, 2 and 4 further presses must give 1, 3 and 5
  // attacks. `skips` names the attack that would follow and must not appear.
  struct Case {
    int presses_during_chain;
    std::vector<std::string> plays, skips;
  };
  for (const Case& c : {Case{0, {"Big_Atk_1"}, {"Big_Atk_2"}},
                        Case{2, {"Big_Atk_1", "Big_Atk_2", "Big_Atk_3"}, {"Big_Atk_4"}},
                        Case{4, {"Big_Atk_1", "Big_Atk_2", "Big_Atk_3", "Big_Atk_4", "Big_Atk_5"}, {}}}) {
    open_and_start();
    place({10, 0}, {12, 0});  // within reach: the close attacks
    frames(1);
    const int taken = bc->hits_Taken;
    press("player_Attack_Combo");
    EXPECT_EQ(pc->what_Number_Nomar_Attack, 1);
    int pressed = 0;
    // The stage the next press waits for. It goes out while attack 1 plays and raises this to 2;
    // nothing more is pressed until the fighter's own counter reads 2. Pressing every frame would
    // prove nothing, as a second press in a stage is ignored.
    int last_stage = 1;
    auto seen = play(240, [&](int) {
      // One press per attack, as soon as the attack now playing is a new one.
      if (pressed < c.presses_during_chain && pc->what_Number_Nomar_Attack == last_stage) {
        press("player_Attack_Combo");
        ++pressed;
        ++last_stage;
      }
    });
    for (const auto& s : c.plays) EXPECT_TRUE(contains(seen, s)) << c.presses_during_chain << " presses: " << s;
    for (const auto& s : c.skips) EXPECT_FALSE(contains(seen, s)) << c.presses_during_chain << " presses: " << s;
    // 240 frames are four seconds, enough for all five attacks to finish and the fighter to
    // settle.
    EXPECT_EQ(seen.back(), "Idle");
    EXPECT_FALSE(pc->isAttack_Combo);
    EXPECT_EQ(pc->score_Attack, 0);
    EXPECT_FALSE(pc->isSkill);
    EXPECT_FALSE(gc->is_Player_Skill_Activing);
    // Hits in the authored attacks: 1, 2, 1, 2 and 3.
    const int hits[] = {1, 3, 4, 6, 9};
    // The array holds running totals: 1, 1+2, then +1, +2 and +3. With two extra presses three
    // attacks play, so index 2 gives 4 hits.
    EXPECT_EQ(bc->hits_Taken - taken, hits[c.plays.size() - 1]) << c.presses_during_chain;
  }
}

TEST_F(PlayerTest, AMissedPressLocksTheButtonsUntilIdleAndASecondPressInAStageIsIgnored) {
  open_and_start();
  place({10, 0}, {12, 0});
  frames(1);
  press("player_Attack_Combo");
  press("player_Attack_Combo");
  press("player_Attack_Combo");  // same stage: ignored
  // The first press opens the chain and is not counted, the second books attack 2, and the third
  // falls in the same stage, so the score is 1 and not 2.
  EXPECT_EQ(pc->score_Attack, 1);
  // No press during attack 2: when it asks for attack 3 the fighter locks.
  bool locked_in_chain = false;
  // The lock is a passing state that idle clears again, so it has to be caught while the frames
  // run; looking at the end would miss it.
  play(120, [&](int) {
    if (pc->isSkill && pc->isAttack_Combo) locked_in_chain = true;
  });
  EXPECT_TRUE(locked_in_chain);
  EXPECT_EQ(state(), "Idle");
  EXPECT_FALSE(pc->isSkill);
}

TEST_F(PlayerTest, AnAttackFromAfarApproachesAtTwentyUnitsASecond) {
  open_and_start();
  place({0, 0}, {10, 0});
  frames(1);
  press("player_Attack_Combo");
  // Ten units are out of reach, so the press starts a walk towards the opponent with the far state
  // "Attack 1", where the chain test at two units gets "Big_Atk_1".
  EXPECT_TRUE(pc->isAttack_Move);
  const float before = gap();
  frames(3);
  EXPECT_EQ(state(), "Attack 1");
  // Three frames at 20 units a second close the gap by exactly one unit.
  EXPECT_NEAR(before - gap(), 3 * 20.f / 60.f, 1e-3f);
}

TEST_F(PlayerTest, FinishingBlowKnocksTheTrainingOpponentBackAndEveryHitRequestsItsEffect) {
  open_and_start();
  place({10, 0}, {12, 0});
  frames(1);
  const int effects = gc->hit_Effects_Requested;
  bool boss_flew = false;
  press("player_Attack_Combo");
  int stage = 1;
  play(240, [&](int) {
    // Four presses follow the opening one, each sent when the fighter reaches the stage counted
    // here; the limit of 5 stops the pressing once the last attack is booked.
    if (pc->what_Number_Nomar_Attack == stage && stage < 5) {
      press("player_Attack_Combo");
      ++stage;
    }
    // Kept once seen, because the flight may be over and its flag cleared before the 240 frames
    // end.
    boss_flew = boss_flew || bc->is_Fly_Hurt;
  });
  EXPECT_TRUE(boss_flew);
  // One effect for each hit of the full chain: 1 + 2 + 1 + 2 + 3 = 9.
  EXPECT_EQ(gc->hit_Effects_Requested - effects, 9);
  // The training opponent never blocks and never loses for good.
  EXPECT_FALSE(bc->is_Boss_Defe);
  // Nine blows of 140 split over their attack's hits, some of them doubled by crits.
  const int lost = bc->start_heath_Boss - bc->current_Heath_Boss;
  // Five attacks of 140 make 700 without a crit and 1,400 with every blow doubled. The crits are
  // drawn at random, so only the range can be checked.
  EXPECT_GE(lost, 140 * 5);
  EXPECT_LE(lost, 2 * 140 * 5);
}

// ---------------------------------------------------------------- movement

TEST_F(PlayerTest, JoystickMovesAtTheFormsSpeedWithinTheArena) {
  open_and_start();
  place({0, 0}, {40, 0});
  frames(1);
  stick(1, 0);
  frames(60);
  // One second at speed 30. The tolerance is wider than elsewhere because the position is the sum
  // of 60 small float steps.
  EXPECT_NEAR(me().x, 30.f, 1e-2f);
  EXPECT_EQ(pc->object().get<ac::Animator>()->get_integer("Run"), 0);  // towards the opponent
  stick(0, 0);
  frames(1);
  EXPECT_EQ(pc->object().get<ac::Animator>()->get_integer("Run"), 1);
  // Now right of the opponent: pushing right runs away from it.
  stick(1, 1);
  // Four seconds are more than the way to the corner needs, so the position is held by the limits
  // 43.5 and 18. At x = 43.5 the fighter has passed the opponent at 40, which turns the same push
  // into a retreat.
  frames(240);
  EXPECT_FLOAT_EQ(me().x, 43.5f);
  EXPECT_FLOAT_EQ(me().y, 18.f);
  EXPECT_EQ(pc->object().get<ac::Animator>()->get_integer("Run"), 2);
  stick(-1, -1);
  // The opposite corner is 87 units away, hence the longer run.
  frames(400);
  EXPECT_FLOAT_EQ(me().x, -43.5f);
  EXPECT_FLOAT_EQ(me().y, -18.f);
  stick(0, 1);  // purely vertical: the backward animation
  frames(1);
  EXPECT_EQ(pc->object().get<ac::Animator>()->get_integer("Run"), 2);
}

TEST_F(PlayerTest, TheFighterAlwaysFacesTheOpponent) {
  open_and_start();
  struct Case {
    ac::Vec2 me, opp;
    float angle;
  };
  // The angle is that of the line from the fighter to the opponent, in degrees between -180 and
  // 180: an opponent 10 to the left and 10 below gives -135, not 225.
  for (Case c : {Case{{0, 0}, {10, 0}, 0}, Case{{0, 0}, {0, 10}, 90}, Case{{10, 0}, {0, 0}, 180},
                 Case{{0, 0}, {-10, -10}, -135}}) {
    place(c.me, c.opp);
    frames(1);
    EXPECT_NEAR(pc->angle, c.angle, 1e-3f);
    // Mirrored on the right so that the picture stays upright after the rotation.
    EXPECT_EQ(pc->object().scale.x < 0, c.me.x >= c.opp.x);
  }
}

// ---------------------------------------------------------------- teleports

TEST_F(PlayerTest, TeleportNextToTheOpponentStaysInsideTheArena) {
  open_and_start();
  const float d = pc->distan_Atk_Move_RunSkill_Dash[3];
  struct Case {
    ac::Vec2 opp, opp_after, x_range, y_range;
  };
  // The teleport may move the opponent as well: it is first pulled back to 41 and 16, so 45, 20
  // becomes 41, 16. That leaves room between it and the fighter's own limits of 43.5 and 18. The
  // ranges are the places where the fighter may then appear.
  for (Case c : {Case{{45, 20}, {41, 16}, {43.5f, 43.5f}, {16, 18}},
                 Case{{-45, -20}, {-41, -16}, {-43.5f, -43.5f}, {-18, -16}},
                 Case{{45, 3}, {41, 3}, {43, 43.5f}, {2, 4}},
                 Case{{-42, -3}, {-41, -3}, {-43.5f, -43}, {-4, -2}},
                 Case{{5, 17}, {5, 16}, {4, 6}, {17.5f, 18}},
                 Case{{5, -30}, {5, -16}, {4, 6}, {-18, -17.5f}}}) {
    for (int i = 0; i < 10; ++i) {
      // Put back on every pass, because the teleport before may have moved the opponent inside the
      // limits. The passes are repeated because the landing spot is drawn at random.
      opp() = {c.opp.x, c.opp.y, 0};
      const int effects = gc->hit_Effects_Requested;
      pc->Add_Tele_Nomar_Non_Attack();
      EXPECT_EQ(opp().xy(), c.opp_after) << c.opp.x << "," << c.opp.y;
      EXPECT_GE(me().x, c.x_range.x) << c.opp.x << "," << c.opp.y;
      EXPECT_LE(me().x, c.x_range.y) << c.opp.x << "," << c.opp.y;
      EXPECT_GE(me().y, c.y_range.x) << c.opp.x << "," << c.opp.y;
      EXPECT_LE(me().y, c.y_range.y) << c.opp.x << "," << c.opp.y;
      EXPECT_EQ(gc->hit_Effects_Requested, effects + 1);
    }
  }
  // Inside the box (and exactly on its limit): one of the four diagonal spots at distance d.
  std::set<std::pair<float, float>> spots;
  for (ac::Vec2 o : {ac::Vec2{10, 5}, ac::Vec2{41, 16}}) {
    spots.clear();
    // Were the four spots drawn evenly, 60 draws would miss one of them about once in eight
    // million runs.
    for (int i = 0; i < 60; ++i) {
      opp() = {o.x, o.y, 0};
      pc->Add_Tele_Nomar_Non_Attack();
      EXPECT_EQ(opp().xy(), o);
      spots.insert({me().x - o.x, me().y - o.y});
    }
    // The offsets are compared exactly, so d has to come through being added to and subtracted
    // from these opponent positions without rounding.
    EXPECT_EQ(spots, (std::set<std::pair<float, float>>{{d, d}, {d, -d}, {-d, d}, {-d, -d}}));
  }
  // The special teleport also starts the special combo.
  opp() = {0, 0, 0};
  pc->Add_Tele_Spect_Attack();
  frames(1);
  EXPECT_EQ(state(), "Begin_Spect_Combo");
}

TEST_F(PlayerTest, TeleportOntoTheOpponentLandsWithinAFifthOfAUnit) {
  open_and_start();
  for (int i = 0; i < 40; ++i) {
    opp() = {7, -3, 0};
    pc->Add_Tele_Skill_0_0_0_Angle();
    // Sideways the distance is 0.2 on one side or the other, while the height varies by up to 0.1,
    // hence an equality for x and a bound for y.
    EXPECT_NEAR(std::fabs(me().x - 7.f), 0.2f, 1e-5f);
    EXPECT_LE(std::fabs(me().y + 3.f), 0.1f + 1e-5f);
  }
}

// ---------------------------------------------------------------- hits

TEST_F(PlayerTest, HitKindsTakeTheirDamageAndEnergy) {
  // Kinds 3 and 4 take their damage from the skill that is running, which is why a case must name
  // one. A guard cuts the damage to 30 % and prevents the hurt state, but it does not stop a
  // knock-back.
  struct Case {
    int kind;
    bool defending;
    int opponent_skill;  // 0 none, 2 or 3 running
    int health_lost;
    int energy_after;  // from 100
    bool hurt, flies;
  };
  // D = 1000, n = 4, crit chance 0, skill factors 1 / 6÷6 / 10÷10, skill hits 6 and 10.
  for (Case c : {Case{0, false, 0, 0, 100, false, false},
                 Case{1, false, 0, 250, 101, true, false},   // 1000 / 4, energy + 7 / 4
                 Case{1, true, 0, 75, 101, false, false},    // 30 % when defending
                 Case{2, false, 0, 250, 101, true, true},
                 Case{2, true, 0, 75, 101, false, true},
                 Case{3, false, 0, 0, 100, true, false},     // no skill running: no damage
                 Case{3, false, 2, 1000, 108, true, false},  // 50 / 6 energy
                 Case{3, true, 3, 300, 108, false, false},   // 80 / 10 energy
                 Case{4, false, 3, 1000, 108, true, true},
                 Case{4, true, 2, 300, 108, false, true},
                 Case{5, false, 0, 0, 100, true, true},
                 Case{6, false, 0, 1000, 105, true, false},
                 Case{6, true, 0, 300, 105, false, false}}) {
    open_and_start();
    place({0, 0}, {10, 0});
    opponent(1000, 4, 0);
    bc->skill_2_SoLan_GayDame = 6;
    bc->skill_3_SoLan_GayDame = 10;
    // With the factors at 1 a single skill hit takes the full 1000, although the energy gain is
    // divided by the hit counts 6 and 10: 50 / 6 gives 8 and 80 / 10 gives 8.
    Boss_Controller::b_Skill_1_Dame = 1;
    Boss_Controller::b_Skill_2_Dame = 1;
    Boss_Controller::b_Skill_3_Dame = 1;
    // Only the number of the running skill is set; no skill is really played, so nothing else can
    // add damage or energy.
    bc->is_What_Skill_Is_Active = c.opponent_skill;
    pc->is_Player_Defe = c.defending;
    hit(c.kind);
    const std::string what = "kind " + std::to_string(c.kind) + (c.defending ? " defended" : "");
    EXPECT_EQ(4090 - pc->current_Player_Health, c.health_lost) << what;
    EXPECT_EQ(pc->p_Current_Power_Enegi, c.energy_after) << what;
    EXPECT_EQ(pc->is_Player_Hurt, c.hurt) << what;
    EXPECT_EQ(pc->is_Player_Fly_Hurt, c.flies) << what;
    if (c.flies) {
      // Kind 2 throws at 80, kinds 4 and 5 at 90.
      EXPECT_FLOAT_EQ(pc->speed_Fly_Hurt, c.kind == 2 ? 80.f : 90.f) << what;
    }
  }
}

TEST_F(PlayerTest, HealthAndEnergyTextsFollowTheHit) {
  open_and_start();
  opponent(1000, 4, 0);
  hit(1);
  // 4090 - 250, written with a thousands separator.
  EXPECT_EQ(pc->widgets.health_text->text, "3,840");
  // The text shows the energy number itself with a percent sign, not its share of the maximum of
  // 302, which would be about 33%.
  EXPECT_EQ(pc->widgets.energy_text->text, "101%");
  EXPECT_NEAR(pc->widgets.health_bar->fill_amount, 3840.f / 4090.f, 1e-6f);
}

TEST_F(PlayerTest, CritChanceZeroNeverAndOneHundredAlwaysDoublesTheDamage) {
  // The draw lies between 1 and 100, so a chance of 0 can never reach it and 100 covers every
  // value. 150 shows that a chance above 100 still only doubles.
  for (auto [crit, lost] : {std::pair{0, 250}, std::pair{100, 500}, std::pair{150, 500}}) {
    open_and_start();
    opponent(1000, 4, crit);
    for (int i = 0; i < 40; ++i) {
      // Forty hits of 250 add up to 10,000, more than twice the full health. Without the refill
      // the fighter would die on the way and the later hits would do nothing.
      pc->current_Player_Health = 4090;
      pc->is_Player_Hurt = false;
      hit(1);
      ASSERT_EQ(4090 - pc->current_Player_Health, lost) << "crit " << crit << " draw " << pc->player_Random_Crit_Dmg_Boss;
      ASSERT_GE(pc->player_Random_Crit_Dmg_Boss, 1);
      ASSERT_LE(pc->player_Random_Crit_Dmg_Boss, 100);
    }
  }
}

TEST_F(PlayerTest, EnergyFromHitsNeverPassesTheMaximum) {
  open_and_start();
  opponent(4, 1, 0);
  pc->p_Current_Power_Enegi = 300;  // maximum 302
  hit(1);
  // The hit is worth 7 energy with n = 1, so 307 is cut to 302. The second hit starts from the
  // maximum itself.
  EXPECT_EQ(pc->p_Current_Power_Enegi, 302);
  hit(1);
  EXPECT_EQ(pc->p_Current_Power_Enegi, 302);
}

TEST_F(PlayerTest, HitsAreIgnoredWhileDashingOrDuringTheOwnCinematicSkill) {
  open_and_start();
  opponent(1000, 4, 0);
  // Set by hand so that no real dash moves the fighter or spends energy. Each flag is lowered
  // before the other is raised, which makes both guards be tested alone.
  pc->isDash_Active = true;
  hit(1);
  pc->isDash_Active = false;
  gc->is_Player_Skill_Activing = true;
  hit(2);
  gc->is_Player_Skill_Activing = false;
  EXPECT_EQ(pc->current_Player_Health, 4090);
  EXPECT_EQ(pc->p_Current_Power_Enegi, 100);
  EXPECT_FALSE(pc->is_Player_Hurt);
}

TEST_F(PlayerTest, HurtAnimationsComeInTurnAndEndBackInIdle) {
  open_and_start();
  opponent(4, 1, 0);
  // The fourth blow has to wrap round to the first animation. All of them land while the fighter
  // is still hurt, so being hurt does not protect him from the next hit.
  for (const char* expected : {"Hurt_1", "Hurt_2", "Hurt_3", "Hurt_1"}) {
    hit(1);
    frames(1);
    EXPECT_EQ(state(), expected);
    EXPECT_EQ(pc->object().get<ac::Animator>()->get_integer("Run"), 10);
    EXPECT_TRUE(pc->is_Player_Hurt);
    // While hurt the buttons are refused and the stick does nothing.
    press("player_Attack_Combo");
    EXPECT_FALSE(pc->isAttack_Combo);
  }
  // The position must stay exactly the same. The stick is let go before the longer wait, otherwise
  // the fighter would run once he recovered instead of ending in idle.
  stick(1, 0);
  const ac::Vec3 at = me();
  frames(10);
  EXPECT_EQ(me(), at);
  stick(0, 0);
  frames(90);
  EXPECT_EQ(state(), "Idle");
  EXPECT_FALSE(pc->is_Player_Hurt);
}

TEST_F(PlayerTest, ChargingStopsOnAHit) {
  open_and_start();
  press("Player_Power_Up_Start");
  EXPECT_TRUE(pc->is_Player_Saiyan_Power);
  opponent(4, 1, 0);
  hit(1);
  EXPECT_FALSE(pc->is_Player_Saiyan_Power);
  // The hit must also lift the button lock, not just the charge.
  EXPECT_FALSE(pc->isSkill);
}

TEST_F(PlayerTest, HealthReachingZeroDuringTheOpponentsSkillWaitsForItsEnd) {
  open_and_start();
  // Far more than the full health, to show that the result stops at 0 and does not go negative.
  opponent(100000, 1, 0);
  gc->is_Boss_Skill_Activing = true;
  bc->is_What_Skill_Is_Active = 3;
  Boss_Controller::b_Skill_3_Dame = 1;
  hit(3);
  EXPECT_EQ(pc->current_Player_Health, 0);
  EXPECT_FALSE(pc->is_Player_Death);
  // The fight is stopped at once although the death waits, so no new action can start while the
  // skill plays out.
  EXPECT_TRUE(gc->isLost_Win);
  gc->is_Boss_Skill_Activing = false;
  // The same check, made again once the skill flag is down, now carries out the death and slows
  // the game to 0.4 of its speed.
  pc->Check_Heath_Boss_Player();
  EXPECT_TRUE(pc->is_Player_Death);
  EXPECT_FLOAT_EQ(e->time_scale, 0.4f);
}

TEST_F(PlayerTest, AKillingBlowKnocksTheFighterAwayAndShowsTheDeathExplosion) {
  open_and_start();
  place({0, 0}, {5, 0});
  opponent(100000, 1, 0);
  const int effects = gc->hit_Effects_Requested;
  hit(1);
  EXPECT_TRUE(pc->is_Player_Death);
  EXPECT_EQ(pc->current_Player_Health, 0);
  EXPECT_EQ(pc->widgets.health_text->text, "0");
  EXPECT_FLOAT_EQ(pc->widgets.health_bar->fill_amount, 0.f);
  EXPECT_TRUE(pc->is_Player_Fly_Hurt);
  EXPECT_FLOAT_EQ(pc->speed_Fly_Hurt, 80.f);
  // The fighter stands at 0 and the opponent at 5, so away means negative x.
  EXPECT_LT(pc->p_Fly_Vector.x, 0.f);  // away from the opponent
  EXPECT_EQ(gc->hit_Effects_Requested, effects + 2);  // the hit and the death explosion
  // A dead fighter takes no more hits.
  pc->current_Player_Health = 50;
  hit(1);
  EXPECT_EQ(pc->current_Player_Health, 50);
}

// ---------------------------------------------------------------- knock-back flight

TEST_F(PlayerTest, AKnockBackBouncesOffTheWallsAtFourFifthsOfItsSpeed) {
  struct Case {
    const char* wall;
    ac::Vec2 me, opp;
  };
  for (Case c : {Case{"side", {38, 0}, {30, 0}}, Case{"side", {-38, 5}, {-30, 5}}, Case{"top", {0, 12}, {0, 4}},
                 Case{"bottom", {5, -12}, {5, -4}}}) {
    open_and_start();
    place(c.me, c.opp);
    frames(1);
    // Starts the flight directly, without a blow, away from the opponent: each case places the
    // opponent on the inner side so that the fighter heads for the nearby wall.
    pc->Force_When_Spec_Hit(80);
    const ac::Vec3 dir = pc->p_Fly_Vector;
    float speed_before = pc->speed_Fly_Hurt;
    bool bounced = false;
    for (int i = 0; i < 60 && !bounced; ++i) {
      // Taken anew before each frame, so after the bounce it holds the speed the fighter had on
      // reaching the wall.
      speed_before = pc->speed_Fly_Hurt;
      frames(1);
      // In flight the fighter may go half a unit beyond the walking limits of 43.5 and 18, but not
      // further.
      ASSERT_LE(std::fabs(me().x), 44.f);
      ASSERT_LE(std::fabs(me().y), 18.5f);
      // The product turns negative when one component has changed its sign against the starting
      // direction.
      bounced = pc->p_Fly_Vector.x * dir.x < 0 || pc->p_Fly_Vector.y * dir.y < 0;
    }
    ASSERT_TRUE(bounced) << c.wall << " wall";
    // The bounce takes 0.8 of the speed; the frame's slowing (70 per second) follows.
    EXPECT_NEAR(pc->speed_Fly_Hurt, speed_before * 0.8f - 70.f / 60.f, 1e-3f) << c.wall;
    // A side wall turns x round and keeps y; top and bottom do the reverse.
    if (std::string(c.wall) == "side") {
      EXPECT_FLOAT_EQ(pc->p_Fly_Vector.x, -dir.x);
      EXPECT_FLOAT_EQ(pc->p_Fly_Vector.y, dir.y);
    } else {
      EXPECT_FLOAT_EQ(pc->p_Fly_Vector.y, -dir.y);
      EXPECT_FLOAT_EQ(pc->p_Fly_Vector.x, dir.x);
    }
    // It flies back the other way at the bounced speed.
    const float x = me().x, y = me().y;
    frames(2);
    // The movement since the bounce, projected on the starting direction, must be negative, which
    // works for all walls alike.
    EXPECT_LT((me().x - x) * dir.x + (me().y - y) * dir.y, 0.f) << c.wall;
  }
}

TEST_F(PlayerTest, FlightSlowsBySeventyPerSecondAndWallsDoNothingWhenNotFlying) {
  open_and_start();
  place({0, 0}, {-10, 0});
  frames(1);
  pc->Force_When_Spec_Hit(80);
  EXPECT_FLOAT_EQ(pc->p_Fly_Vector.x, 1.f);
  // Half a second takes 35 off the speed. The flight covers roughly 31 units in that time, so it
  // ends before the wall at 44 and no bounce disturbs the numbers.
  frames(30);
  EXPECT_NEAR(pc->speed_Fly_Hurt, 80.f - 35.f, 1e-3f);
  EXPECT_NEAR(pc->object().get<ac::RigidBody2D>()->velocity.x, 45.f, 1e-3f);
  pc->Add_End_Fly_Hurt();
  EXPECT_FALSE(pc->is_Player_Fly_Hurt);
  // Standing at the edge and pushing into the wall never bounces anything.
  place({43.5f, 0}, {0, 0});
  stick(1, 0);
  frames(30);
  EXPECT_FLOAT_EQ(me().x, 43.5f);
  EXPECT_FALSE(pc->is_Player_Fly_Hurt);
  // Opposite positions: a zero direction.
  place({5, 5}, {5, 5});
  // There is no direction between two equal positions. The vector must come out as zero rather
  // than as the result of a division by zero length.
  pc->Force_When_Spec_Hit(80);
  EXPECT_EQ(pc->p_Fly_Vector, (ac::Vec3{0, 0, 0}));
}

// ---------------------------------------------------------------- sound and shake hooks

TEST_F(PlayerTest, SoundAndShakeHooksByNumber) {
  open_and_start();
  // The order is the contract: the position in this list is the number passed to the hook.
  const char* cues[] = {"Audio_Tele",           "Audio_Skill_Big_Boom", "Audio_Skill_Howl_beam",
                        "Audio_Lighning_Effect", "Audio_Shaiyan_Up",     "Audio_Skill_Kameko",
                        "Audio_Super_Fire_Skill", "Audio_Tuluc",         "Audio_Dash",
                        "Audio_Exploy_1",        "Audio_Hurt_Big"};
  for (int k = 0; k < 11; ++k) {
    const int before = sounds(cues[k]);
    frames(40);  // ring cues keep a minimum gap between them
    pc->object().call("_____Add_Audio_Sound", ac::OpArg{.i = k});
    EXPECT_EQ(sounds(cues[k]), before + 1) << k;
  }
  const int total = all_sounds();
  // 11 and -1 lie just outside the list on both sides and must be ignored without playing
  // anything.
  pc->object().call("_____Add_Audio_Sound", ac::OpArg{.i = 11});
  pc->object().call("_____Add_Audio_Sound", ac::OpArg{.i = -1});
  EXPECT_EQ(all_sounds(), total);

  Camera_ConTrol* cam = gc->camera;
  pc->object().call("______Add_Camera_Shaker", ac::OpArg{.i = 1});
  EXPECT_FLOAT_EQ(cam->power_Shaker, 0.03f);
  pc->object().call("______Add_Camera_Shaker", ac::OpArg{.i = 2});
  EXPECT_FLOAT_EQ(cam->power_Shaker, 0.06f);
  pc->object().call("______Add_Camera_Shaker", ac::OpArg{.i = 3});
  EXPECT_FLOAT_EQ(cam->slowDow_Amorn_Shaker, 1000.f);
  // An unused number must leave the camera alone, so the 1000 set by number 3 is still expected.
  pc->object().call("______Add_Camera_Shaker", ac::OpArg{.i = 7});
  EXPECT_FLOAT_EQ(cam->slowDow_Amorn_Shaker, 1000.f);
}

// ---------------------------------------------------------------- log lines

TEST_F(PlayerTest, LogLinesAtLoadAndOnCriticalHits) {
  // Looks for the text anywhere within a recent line, so prefixes and trailing numbers do not
  // matter.
  auto said = [](const std::string& line) {
    for (const auto& l : ac::recent_log_lines())
      if (l.find(line) != std::string::npos) return true;
    return false;
  };
  // Saved before opening, because the line is written while the fight loads. Clearing the log in
  // between makes sure it comes from this load.
  save("SOLO_PLAYER_CHOOSE", 2);
  ac::clear_recent_log_lines();
  open_and_start();
  EXPECT_TRUE(said("player_Choose: 2"));
  struct Case {
    int kind, skill;
    const char* line;
  };
  for (Case c : {Case{1, 0, "Boss Attack crit dmg"}, Case{2, 0, "Boss Attack crit dmg"},
                 Case{3, 2, "Skill 2 damage nho crit dmg"}, Case{3, 3, "Skill 3 damage nho crit dmg"},
                 Case{4, 2, "Skill 2 damage knockout crit dmg"}, Case{4, 3, "Skill 3 damage knockout crit dmg"},
                 Case{6, 0, "Skill 1 damage nho crit dmg"}}) {
    // A chance of 100 makes the crit certain, and a damage of 10 keeps the seven blows on the same
    // screen harmless.
    opponent(10, 1, 100);
    bc->is_What_Skill_Is_Active = c.skill;
    pc->current_Player_Health = 4090;
    // Emptied before each blow, since several cases expect the same text and an earlier line would
    // satisfy a later case.
    ac::clear_recent_log_lines();
    hit(c.kind);
    EXPECT_TRUE(said(c.line)) << c.kind << "/" << c.skill;
  }
  // No crit, no line.
  opponent(10, 1, 0);
  bc->is_What_Skill_Is_Active = 0;
  ac::clear_recent_log_lines();
  hit(1);
  EXPECT_FALSE(said("crit dmg"));
}

// ---------------------------------------------------------------- common ends

TEST_F(PlayerTest, EndSkillBringsTheButtonsBackAndReturnsToIdle) {
  open_and_start();
  gc->ui_Button_Canvas->set_active(false);  // a skill hid them
  pc->is_Nomar_Or_SpectSkill = true;
  gc->is_Player_Skill_Activing = true;
  Camera_ConTrol::is_Skill_Camera_Setup = true;
  // Raised by hand without running the actions, so the checks show what EndSkill itself clears.
  pc->isDash_Active = pc->is_Player_Defe = pc->is_Player_Saiyan_Power = pc->is_Skill_1_Boom_Active = true;
  pc->what_Number_Nomar_Attack = 3;
  bc->current_Heath_Boss = 0;  // brought to 0 during the action: the opponent checks at its end
  pc->EndSkill();
  EXPECT_FALSE(gc->is_Player_Skill_Activing);
  EXPECT_TRUE(gc->ui_Button_Canvas->active_self());
  EXPECT_FALSE(pc->is_Nomar_Or_SpectSkill);
  EXPECT_FALSE(Camera_ConTrol::is_Skill_Camera_Setup);
  EXPECT_FALSE(pc->isDash_Active || pc->is_Player_Defe || pc->is_Player_Saiyan_Power || pc->is_Skill_1_Boom_Active);
  EXPECT_EQ(pc->what_Number_Nomar_Attack, 0);
  EXPECT_EQ(bc->current_Heath_Boss, bc->start_heath_Boss);  // the training opponent refills
  EXPECT_EQ(pc->object().get<ac::Animator>()->get_integer("Run"), 1);
  frames(1);
  EXPECT_EQ(state(), "Idle");

  // Once the match has ended the buttons stay hidden.
  gc->ui_Button_Canvas->set_active(false);
  // The first call cleared this flag. Raising it again makes the second call start like the first,
  // with the ended match as the difference that keeps the buttons hidden.
  pc->is_Nomar_Or_SpectSkill = true;
  gc->isLost_Win = true;
  pc->EndSkill();
  EXPECT_FALSE(gc->ui_Button_Canvas->active_self());
}

TEST_F(PlayerTest, BackInIdleEveryActionFlagIsClearedAndALongShakeEnds) {
  open_and_start();
  // Starts a long shake so that the value of 1000 checked below is the mark of a shake that was
  // really ended.
  gc->Add_SY_Shaker_Laght();
  // All flags are raised at once, a mix that play would not produce, so that a flag forgotten in
  // the clean-up shows up in the loop below.
  pc->is_Player_Angle_Lock = pc->is_Player_Defe = pc->is_Player_Hurt = pc->isDash_Active = true;
  pc->is_Player_Saiyan_Power = pc->isAttack_Combo = pc->isAttack_NextCombo = pc->isAttack_LastCombo = true;
  pc->isAttack_EndCombo = pc->isAttack_Move = pc->is_Player_Fly_Hurt = pc->is_Spect_Run_Skill = true;
  pc->isSkill = pc->is_Skill_1_Boom_Active = pc->is_Nomar_Or_SpectSkill = true;
  pc->score_Attack = 3;
  pc->p_Hurt_Ani_Score = 2;
  pc->Check_Idle_Animation();
  for (bool f : {pc->is_Player_Angle_Lock, pc->is_Player_Defe, pc->is_Player_Hurt, pc->isDash_Active,
                 pc->is_Player_Saiyan_Power, pc->isAttack_Combo, pc->isAttack_NextCombo, pc->isAttack_LastCombo,
                 pc->isAttack_EndCombo, pc->isAttack_Move, pc->is_Player_Fly_Hurt, pc->is_Spect_Run_Skill,
                 pc->isSkill, pc->is_Skill_1_Boom_Active, pc->is_Nomar_Or_SpectSkill})
    EXPECT_FALSE(f);
  EXPECT_EQ(pc->score_Attack, 0);
  EXPECT_EQ(pc->p_Hurt_Ani_Score, 0);
  EXPECT_FLOAT_EQ(gc->camera->slowDow_Amorn_Shaker, 1000.f);
  // A fighter left at 0 health by an earlier blow dies when it gets back to idle.
  pc->current_Player_Health = 0;
  // Health is written directly, without a blow, so the death can only come from the check made on
  // the return to idle.
  pc->Check_Idle_Animation();
  EXPECT_TRUE(pc->is_Player_Death);
}

TEST_F(PlayerTest, ATeleportPutsTheCameraBackToItsNormalFraming) {
  open_and_start();
  gc->camera->Add_Player_Boss_SetUp_Begin_Skill(&pc->object());
  // Makes sure the skill framing is really in place; otherwise the checks after the teleport could
  // pass without the camera having been reset.
  ASSERT_EQ(gc->camera->framed_2.get(), &pc->object());
  pc->Add_Tele_Nomar_Non_Attack();
  EXPECT_EQ(gc->camera->framed_1.get(), &pc->object());
  EXPECT_EQ(gc->camera->framed_2.get(), &bc->object());
  // And it faces the opponent at once.
  EXPECT_EQ(pc->object().scale.x < 0, me().x >= opp().x);
}
