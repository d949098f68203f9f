// The opponent's mind and actions: the decision tables with scripted dice (energy band edges,
// distances, side-step refusals), the waits and their pace, approach and side-steps in a real
// fight, power-up, the combo with its deferred first blow, skill 1's ring, the teleport table,
// the grab, and every action ending so that no state hangs.
#include "fight_fixture.h"

#include <cmath>
#include <deque>
#include <set>

#include "core/fight_names.h"
#include "fight/effects/skill_objects.h"
#include "fight/fight_bot.h"
#include "fight/opponent/boss_decisions.h"
#include "fight/opponent/opponent_content.h"
#include "modes/story_boss_controller.h"
#include "platform/content.h"
#include "platform/log.h"

using fight::BossAction;
using fight::BossDecision;

namespace {

// Dice that return a script, each value checked against the range the rule asks for.
struct Script {
  // The front value answers the next draw. A test expects the queue to be empty afterwards, so a
  // rule that draws too few dice is caught as well as one that draws too many.
  std::deque<int> values;
  // The ranges the rule asked for, in draw order. They pile up over the life of the Script, which
  // is why the tables make a new Script for each row.
  std::vector<std::pair<int, int>> asked;
  // The returned function captures this Script by pointer, so the Script must outlive every use of
  // it.
  fight::BossDice dice() {
    return [this](int lo, int hi) {
      asked.push_back({lo, hi});
      // An empty script records a failure and still returns a value in range, so the rule can run
      // to its end and the remaining rows are tested.
      if (values.empty()) {
        ADD_FAILURE() << "the rule drew more dice than scripted";
        return lo;
      }
      const int v = values.front();
      values.pop_front();
      EXPECT_GE(v, lo);
      EXPECT_LE(v, hi);
      return v;
    };
  }
};

// One row of a decision table. The rows are filled by position, so the order of these fields
// matters to every table below.
struct Case {
  const char* what;
  int situation;
  int energy;
  float distance;
  bool side_step;
  // The rolls in the order the rule draws them, not labelled by what they decide. The letters in a
  // row's text name the later rolls, and they differ between situations.
  std::vector<int> dice;
  BossAction want;
};

// Runs the rule once on a hand-made view, with no engine or fight behind it. Assigning replaces
// any dice left from before but keeps the recorded ranges.
BossDecision decide(const Case& c, Script& s) {
  s.values.assign(c.dice.begin(), c.dice.end());
  fight::BossView v{c.energy, c.distance, c.side_step};
  return fight::decide_boss(c.situation, v, s.dice());
}

}  // namespace

// Each edge belongs to the band above it: 74 is band 0 and 75 is band 1. Energy below zero falls
// into band 0, and everything from 400 up is band 4.
TEST(OpponentDecisions, EnergyBandsHaveTheirEdgesAt75_200_300_400) {
  for (auto [e, band] : {std::pair{-5, 0}, {0, 0}, {74, 0}, {75, 1}, {199, 1}, {200, 2}, {299, 2}, {300, 3}, {399, 3},
                         {400, 4}, {1500, 4}})
    EXPECT_EQ(fight::boss_energy_band(e), band) << e;
  // The same dice read differently across each edge.
  using A = BossAction;
  // The first die picks the branch, and in these rows it always leads to the energy table. With
  // dice 50 and 85, energy 74 dashes because 85 > 80. At 75 the same 85 only passes the > 30 test,
  // so a third die is drawn, and its 50 gives skill 1.
  const Case cases[] = {
      {"74: lowest band, f > 80 dashes", 1, 74, 10, true, {50, 85}, A::kDash},
      {"75: second band, f > 30, g <= 80", 1, 75, 10, true, {50, 85, 50}, A::kSkill1},
      {"199: still the second", 1, 199, 10, true, {50, 85, 50}, A::kSkill1},
      {"200: third band, f, g > 40, h <= 80", 1, 200, 10, true, {50, 85, 50, 70}, A::kSkill2},
      {"299: still the third", 1, 299, 10, true, {50, 85, 50, 70}, A::kSkill2},
      {"300: fourth band, g > 15, h > 60", 1, 300, 10, true, {50, 50, 70}, A::kSkill3},
      {"399: fourth band, h <= 60", 1, 399, 10, true, {50, 50, 50}, A::kSkill2},
      {"400: highest band, h > 30", 1, 400, 10, true, {50, 50, 50}, A::kSkill3},
      {"below 10 energy it powers up instead of dashing", 1, 9, 10, true, {50, 85}, A::kPowerUp},
      {"at 10 it may dash", 1, 10, 10, true, {50, 85}, A::kDash},
      {"situation 3 below 10 powers up", 3, 9, 10, true, {50, 99}, A::kPowerUp},
      {"situation 4 below 10 powers up", 4, 0, 10, true, {50, 99}, A::kPowerUp},
      {"situation 4 at 74 dashes on g > 70", 4, 74, 10, true, {50, 71}, A::kDash},
      {"in reach at 199: a combo", 2, 199, 2, true, {60, 11, 41}, A::kCombo},
      {"in reach at 200: skill 2", 2, 200, 2, true, {60, 11, 21}, A::kSkill2},
      {"in reach at 299 skill 1 on g <= 20", 2, 299, 2, true, {60, 11, 20}, A::kSkill1},
      {"in reach at 300: skill 3 on h > 45", 2, 300, 2, true, {60, 6, 11, 46}, A::kSkill3},
      {"in reach at 400: skill 2 on h <= 20", 2, 400, 2, true, {60, 2, 3, 20}, A::kSkill2},
      {"after a side-step at 400: skill 3", 3, 400, 10, true, {85, 6, 16}, A::kSkill3},
      {"after a hurt at 300: skill 3 on h > 50", 4, 300, 10, true, {75, 11, 51}, A::kSkill3},
  };
  for (const Case& c : cases) {
    // A fresh Script per row, so that the ranges checked below are this row's alone.
    Script s;
    const BossDecision d = decide(c, s);
    EXPECT_EQ(d.action, c.want) << c.what << ": got " << fight::boss_action_name(d.action);
    // The right action can be reached by the wrong branch. Leftover dice reveal that the rule
    // decided earlier than the row says it should.
    EXPECT_TRUE(s.values.empty()) << c.what << ": dice left over";
    for (auto [lo, hi] : s.asked) EXPECT_EQ(std::pair(lo, hi), std::pair(1, 100)) << c.what;
  }
}

TEST(OpponentDecisions, DistanceSideStepsAndWaitsOfEachSituation) {
  using A = BossAction;
  // The expected range is the one before the pace is applied. The added part is separate, because
  // the fight adds it after stretching the range.
  struct Wait {
    Case c;
    float lo, hi;
    bool paced;
    float added;
  };
  // The first die here lies just above the value that leads to the energy table: 61 against 60 in
  // situation 2, 86 against 85 in situation 3, 76 against 75 in situation 4. A distance of exactly
  // 5 still counts as close, while 5.01 does not. In the row "after a hurt, close", dice 76 and 21
  // belong to situation 4 and the last three are read by the rules of situation 2, whose added 0.2
  // also applies.
  const Wait waits[] = {
      {{"stopped, a move asked within 5 attacks", 1, 50, 5.f, true, {81, 31}, A::kCombo}, 0, 0, true, 0},
      {{"stopped, a move asked beyond 5 waits", 1, 50, 5.01f, true, {81, 31}, A::kWait}, 0.3f, 0.6f, true, 0},
      {{"stopped, f <= 30 waits longer", 1, 50, 2.f, true, {81, 30}, A::kWait}, 0.8f, 1.3f, true, 0},
      {{"in reach, the side-step roll with room waits", 2, 50, 2.f, true, {61, 11, 1}, A::kWait}, 0.4f, 0.8f, true, 0.2f},
      {{"in reach, the side-step roll near an end does nothing", 2, 50, 2.f, false, {61, 11, 1}, A::kNothing}, 0, 0, true, 0.2f},
      {{"in reach, g of 2 to 5 attacks", 2, 50, 2.f, false, {61, 11, 5}, A::kCombo}, 0, 0, true, 0.2f},
      {{"in reach, f <= 10 waits", 2, 50, 2.f, true, {61, 10}, A::kWait}, 0.5f, 1.0f, true, 0.2f},
      {{"after a side-step, close: a combo", 3, 50, 5.f, true, {86}, A::kCombo}, 0, 0, true, 0.1f},
      {{"after a side-step, far, f > 40: a wait the pace leaves alone", 3, 50, 6.f, true, {86, 41}, A::kWait}, 0.4f, 1.0f, false, 0.1f},
      {{"after a side-step, far, f <= 40: a paced wait", 3, 50, 6.f, true, {86, 40}, A::kWait}, 0.5f, 1.0f, true, 0.1f},
      {{"after a hurt, e <= 20 waits", 4, 50, 8.f, true, {76, 20}, A::kWait}, 0.6f, 1.2f, true, 0},
      {{"after a hurt, close: decides as in reach", 4, 50, 5.f, true, {76, 21, 61, 11, 3}, A::kCombo}, 0, 0, true, 0.2f},
      {{"after a hurt, g > 50 with room waits", 4, 50, 8.f, true, {76, 21, 51}, A::kWait}, 0.3f, 0.6f, true, 0},
      {{"after a hurt, g > 50 near an end: the approach resumes", 4, 50, 8.f, false, {76, 21, 51}, A::kNothing}, 0, 0, true, 0},
      {{"after a hurt, g <= 50 waits", 4, 50, 8.f, false, {76, 21, 50}, A::kWait}, 0.3f, 0.6f, true, 0},
  };
  for (const Wait& w : waits) {
    Script s;
    const BossDecision d = decide(w.c, s);
    EXPECT_EQ(d.action, w.c.want) << w.c.what << ": got " << fight::boss_action_name(d.action);
    EXPECT_TRUE(s.values.empty()) << w.c.what;
    // Checked for every action, not only for waits: a combo chosen in reach also carries the added
    // 0.2.
    EXPECT_FLOAT_EQ(d.wait_added, w.added) << w.c.what;
    // The range means something only when the decision is to wait. The other rows hold zeros
    // there, which are not compared.
    if (d.action == A::kWait) {
      EXPECT_FLOAT_EQ(d.wait_min, w.lo) << w.c.what;
      EXPECT_FLOAT_EQ(d.wait_max, w.hi) << w.c.what;
      EXPECT_EQ(d.wait_paced, w.paced) << w.c.what;
    }
  }
  // The side-step roll of situation 2 is a whole number from 1 to 5.
  Script s;
  // The decision itself is ignored here. The call is made only to record the ranges, the last of
  // which belongs to the side-step roll.
  decide({"", 2, 50, 2.f, true, {61, 11, 3}, A::kCombo}, s);
  EXPECT_EQ(s.asked.back(), std::pair(1, 5));
}

// ---------------------------------------------------------------- in a fight

class OpponentFight : public FightTest {
 protected:
  void story_fight(int level = 12) {
    const modes::StoryOpponent o = modes::story_opponent(level, 1.05f);
    Story_Boss_Controller::boss_Loca_Static = fight::story_opponent_names()[size_t(o.template_index)];
    Story_Boss_Controller::story_Boss_Attack = o.attack;
    Story_Boss_Controller::story_Boss_Hp = o.hp;
    Story_Boss_Controller::story_Boss_Mp = 400;
    Story_Boss_Controller::story_Boss_Crit = o.crit;
    Story_Boss_Controller::story_Boss_Combat = o.combat;
    Static_SinTon::this_Level = level;
    open_and_start("Play_Game", game_mode::kStory);
    // Blows that barely hurt: these tests watch the opponent, not the player's death.
    Boss_Controller::boss_Dame = 1;
  }
  std::string boss_state() const { return bc->object().get<ac::Animator>()->current_state(); }
  // Runs frames until `done` holds; false after `seconds` of game time.
  template <class F>
  bool run_until(F done, float seconds) {
    const int n = static_cast<int>(seconds * 60 / std::max(0.1f, e->time_scale));
    for (int i = 0; i < n; ++i) {
      e->step();
      if (done()) return true;
    }
    return false;
  }
  void skill_objects_of(const std::string& kit_form) {
    gc->setup.opponents[0] = kit_form;
    bc->Load_Boss_Begin_Or_Next_Boss(1);
    Boss_Controller::boss_Dame = 1;
    e->step();
  }
};

TEST_F(OpponentFight, InTrainingItNeverMovesOrAttacks) {
  open_and_start();
  opp() = {10, 0, 0};
  // 1200 frames are 20 seconds at 60 frames a second, far longer than the waits in the decision
  // table, so an opponent that was deciding would have shown it.
  frames(1200);
  EXPECT_EQ(opp(), (ac::Vec3{10, 0, 0}));
  EXPECT_EQ(bc->actions_Begun, 0);
  EXPECT_EQ(pc->current_Player_Health, pc->start_Health);
}

TEST_F(OpponentFight, ItApproachesThePlayerAndActsWhenInReach) {
  story_fight();
  place({-20, 0}, {20, 0});
  const float start_gap = gap();
  // The counter of begun actions is watched instead of a state name, since which action comes
  // first depends on the dice.
  ASSERT_TRUE(run_until([&] { return bc->actions_Begun > 0; }, 30));
  EXPECT_LT(gap(), start_gap);
}

TEST_F(OpponentFight, SideStepsAreRefusedNearTheArenasEndsAndAimAwayFromThePlayer) {
  story_fight();
  struct Row {
    float me, player;
    bool possible;
  };
  // The limit of 13 matters only on the side the opponent would step towards. At 20 with the
  // player at 30 it would step left, away from the near end, so the step is allowed. At 13.01 with
  // the player at 0 it would step right, and is refused.
  for (const Row& r : {Row{13, 0, true}, Row{13.01f, 0, false}, Row{-13, 0, true}, Row{-13.01f, 0, false},
                       Row{20, 30, true}, Row{-20, -30, true}, Row{5, 5, true}}) {
    place({r.player, 0}, {r.me, 0});
    EXPECT_EQ(bc->side_step_possible(), r.possible) << r.me << " vs " << r.player;
  }
  // Over many approaches, every side-step point lies beyond it on its own side, y within 8.
  int seen = 0;
  // Whether an approach turns into a side-step is up to the dice, so the test repeats it until
  // three have been seen or 40 approaches are used up.
  for (int i = 0; i < 40 && seen < 3; ++i) {
    place({-30, 0}, {10, 0});
    // These five lines put the opponent back to running freely at the player with no energy,
    // whatever the last round left behind. A leftover busy flag would end the loop below before
    // its first frame.
    bc->current_Power_Enegi = 0;
    bc->is_Begin_State_Boss_Ani = false;
    bc->is_Set_Time_State_Boss_Ani = false;
    bc->is_Run_To_Player = true;
    bc->is_Boss_Run = true;
    for (int f = 0; f < 600 && bc->is_Run_To_Player && !bc->is_Begin_State_Boss_Ani; ++f) e->step();
    // Still running to the player means that an action began or the frames ran out. Neither is a
    // side-step, so the round is not counted.
    if (bc->is_Run_To_Player) continue;
    ++seen;
    const ac::Vec3 p = bc->pos_Boss_Run_Khac_Player;
    // The opponent stands to the right of the player, so its point lies further right. Only the
    // upper x limit can be reached from this side.
    EXPECT_LE(p.x, 15.5f);
    EXPECT_GE(p.y, -8.f);
    EXPECT_LE(p.y, 8.f);
    EXPECT_GE(p.x, opp().x + 2 - 1e-3f);  // drawn from its x + 2 at the roll, this frame
  }
  EXPECT_GT(seen, 0) << "no side-step in 40 approaches";
}

// In reach with no side-step possible, situation 2 may choose nothing; if the player then
// steps out of reach, the approach must go on rather than leave the opponent standing.
TEST_F(OpponentFight, AfterDecidingNothingInReachItFollowsAPlayerWhoStepsAway) {
  story_fight();
  bool nothing = false;
  for (int i = 0; i < 400 && !nothing; ++i) {
    place({20 - bc->distance_Attack / 2, 0}, {20, 0});  // right of the player beyond 13
    ASSERT_FALSE(bc->side_step_possible());
    bc->is_Begin_State_Boss_Ani = false;
    bc->is_Set_Time_State_Boss_Ani = false;
    bc->is_Run_To_Player = true;
    bc->is_Boss_Run = true;
    bc->last_Decision = {BossAction::kWait};
    e->step();
    nothing = bc->last_Decision.action == BossAction::kNothing;
    if (!nothing) {
      e->cancel_invoke(bc->object());
      bc->EndSkill();
      bc->Check_Idle_Animation();
    }
  }
  ASSERT_TRUE(nothing) << "situation 2 never chose nothing in 400 tries";
  place({-30, 0}, {20, 0});
  frames(600);
  EXPECT_LT(opp().x, 15.f) << "the opponent stood still for 10 s while the player was out of reach";
}

TEST_F(OpponentFight, WaitsAreStretchedByThePaceExceptTheUnpacedOne) {
  story_fight();
  // A pace well away from 1 makes a stretched wait differ clearly from one left alone.
  bc->boss_Hard_Mode_Score = 2.2f;
  int checked = 0;
  for (int situation : {1, 2, 3, 4})
    for (int i = 0; i < 300; ++i) {
      bc->current_Power_Enegi = 50;
      // The x distance alternates between 4 and 8, on either side of the 5 that separates close
      // from far, so both branches of the rules get their share of the rolls.
      place({0, 0}, {i % 2 ? 8.f : 4.f, 1});
      bc->Check_Boss_State(situation);
      const BossDecision& d = bc->last_Decision;
      if (d.action == BossAction::kWait) {
        const float k = d.wait_paced ? 2.2f : 1.f;
        // The pace stretches the range but not the added part. The side-step wait in reach, 0.4 to
        // 0.8 with 0.2 added, becomes 0.88 to 1.76 and then 1.08 to 1.96. The small tolerance
        // absorbs float rounding.
        EXPECT_GE(bc->time_Wait_Next_State, d.wait_min * k + d.wait_added - 1e-4f);
        EXPECT_LE(bc->time_Wait_Next_State, d.wait_max * k + d.wait_added + 1e-4f);
        EXPECT_TRUE(bc->is_Begin_State_Boss_Ani);
        ++checked;
      }
      // A decision may have begun an action or left a delayed call, such as the combo's first
      // blow. Both are cleared before the next roll, or they would run into it.
      e->cancel_invoke(bc->object());
      bc->EndSkill();
      bc->Check_Idle_Animation();
    }
  // Waits come up by chance among the 1200 decisions. Without this count the test would pass even
  // if none had been checked.
  EXPECT_GT(checked, 100);
}

TEST_F(OpponentFight, APowerUpStopsAtTheCapAndSetsItExactly) {
  story_fight();
  place({-30, 0}, {30, 0});
  // A low cap above the starting 100 lets the power-up reach it within the 10 seconds allowed.
  bc->max_Power_Enegi = 150;
  bc->b_Incre_Power_Enegi = 30;
  bc->current_Power_Enegi = 100;
  bc->Start_Saiyan_Power();
  int highest = 0;
  ASSERT_TRUE(run_until(
      [&] {
        // The peak is sampled after each frame, because the energy may already have been set back
        // to the cap by the time the power-up is over.
        highest = std::max(highest, bc->current_Power_Enegi);
        return !bc->is_Saiyan_Power;
      },
      10));
  EXPECT_LE(highest, 151);  // passes the cap for at most the one frame before it stops
  // The power-up may also stop before it reaches the cap. The exact value is demanded only if the
  // cap was passed.
  if (highest > 150) {
    EXPECT_EQ(bc->current_Power_Enegi, 150);
  }
  EXPECT_GE(bc->current_Power_Enegi, 105);  // 70 % of 150 at least
  EXPECT_TRUE(bc->is_Set_Time_State_Boss_Ani);
  EXPECT_FLOAT_EQ(bc->time_Wait_Next_State, bc->boss_Hard_Mode_Score * 0.5f);
  EXPECT_EQ(bc->widgets.energy_text->text, std::to_string(bc->current_Power_Enegi) + "%");
}

TEST_F(OpponentFight, TheComboStrikes0Point2SecondsAfterTheDecisionAndItsLastBlowThrows) {
  story_fight();
  place({0, 0}, {2.5f, 0});
  // With a pace of 1 the wait that follows can be compared with a plain number.
  bc->boss_Hard_Mode_Score = 1;
  bc->Attack_Combo_Player();
  EXPECT_FLOAT_EQ(bc->time_Wait_Next_State, 0.6f);
  EXPECT_TRUE(e->is_invoking(bc->object(), "_Set_Boss_Attack_Combo_1"));
  // At 60 frames a second, 0.2 seconds are 12 frames. After 11 the blow must not have started, and
  // after 14 it must have.
  frames(11);
  EXPECT_NE(boss_state(), "Attack 1");
  frames(3);
  EXPECT_EQ(boss_state(), "Attack 1");
  // The chain runs to its finisher; the player is held still by a guard it never raises.
  bool finisher = false, thrown = false;
  // The condition also gathers evidence: finisher and thrown stay true once seen, because both
  // states last only some frames and may be over when the chain ends.
  ASSERT_TRUE(run_until(
      [&] {
        finisher = finisher || boss_state() == "Attack 5";
        if (finisher && gc->is_Boss_Skill_Activing) {
          EXPECT_EQ(bc->what_Number_Nomar_Attack, 5);
        }
        thrown = thrown || pc->is_Player_Fly_Hurt;
        // The chain counts as finished only when the last blow was seen, the skill flag is down
        // and the blow counter is back at 0. Without the first part it could end before the combo
        // had begun.
        return finisher && !gc->is_Boss_Skill_Activing && bc->what_Number_Nomar_Attack == 0;
      },
      6));
  EXPECT_TRUE(thrown);
  EXPECT_TRUE(bc->is_Set_Time_State_Boss_Ani);
}

TEST_F(OpponentFight, APlayerSkillWithinTheComboDelayCancelsTheFirstBlowAndTheWaitStillEnds) {
  story_fight();
  place({0, 0}, {2.5f, 0});
  bc->Attack_Combo_Player();
  // Three frames are well inside the 12-frame delay. The 20 that follow carry the fight past the
  // moment when the blow would have fallen.
  frames(3);
  gc->is_Player_Skill_Activing = true;
  frames(20);
  EXPECT_NE(boss_state(), "Attack 1");
  EXPECT_TRUE(bc->is_Begin_State_Boss_Ani);  // busy with its wait
  gc->is_Player_Skill_Activing = false;
  // The combo itself was the first action, so a count above 1 means that the opponent is already
  // in its next one. Its busy flag may then be up again, which is why either sign is accepted.
  EXPECT_TRUE(run_until([&] { return !bc->is_Begin_State_Boss_Ani || bc->actions_Begun > 1; }, 3));
}

TEST_F(OpponentFight, SkillOneNeeds20EnergyAlternatesItsAnimationsAndItsRingWraps) {
  story_fight();
  place({-10, 0}, {10, 0});
  // One short of the cost. The refusal must leave both the energy and the count of begun actions
  // untouched.
  bc->current_Power_Enegi = 19;
  bc->Skill_1();
  EXPECT_EQ(bc->current_Power_Enegi, 19);
  EXPECT_EQ(bc->actions_Begun, 0);
  auto* anim = bc->object().get<ac::Animator>();
  bc->current_Power_Enegi = 100;
  bc->Skill_1();
  EXPECT_TRUE(anim->trigger_set("Skill_1_1"));
  EXPECT_EQ(bc->current_Power_Enegi, 80);
  // Cast again with no frame in between: the choice of animation has to alternate by cast, not by
  // time.
  bc->Skill_1();
  EXPECT_TRUE(anim->trigger_set("Skill_1_2"));
  // Eleven shots: the eleventh is the first projectile again.
  ASSERT_EQ(bc->s_Ball_Object.size(), 10u);
  for (int i = 0; i < 11; ++i) bc->Add_Ball_Skill_1();
  // The ten projectiles are reused in turn. Shots 1 to 10 take places 0 to 9, shot 11 takes place
  // 0 again, and the next one due is place 1.
  EXPECT_EQ(bc->score_S_Ball, 1);
  const ac::GameObject* first = bc->s_Ball_Object[0].get();
  EXPECT_TRUE(first->active_self());
  // No frame has run since the shots, so the projectile still stands where it was fired from.
  EXPECT_NEAR(first->position.x, bc->skill_Pos[0]->world_position().x, 1e-4);
}

TEST_F(OpponentFight, TeleportsFollowTheTableAndABoundaryWritesTeleWrong) {
  story_fight();
  // The distance is read from the opponent, so the two boundary rows follow its setting instead of
  // a copied number.
  const float d3 = bc->distan_Atk_Move_RunSkill_Dash[3];
  struct Row {
    ac::Vec2 player, player_after;
    float x_lo, x_hi, y_lo, y_hi;  // where the opponent may land
    bool wrong;
  };
  // A player beyond 41 in x or 16 in y is first pulled back to that limit, and the opponent lands
  // further out: from 45 the player goes to 41 and the opponent to between 43 and 43.5. Standing
  // exactly on a limit, as at (41, 0) or (45, 16), matches no entry. The player then stays put,
  // even at x 45, and the message is logged.
  const Row rows[] = {
      {{45, 0}, {41, 0}, 43, 43.5f, -1, 1, false},
      {{-50, 20}, {-41, 16}, -43.5f, -43.5f, 16, 18, false},
      {{45, -17}, {41, -16}, 43.5f, 43.5f, -18, -16, false},
      {{10, 17}, {10, 16}, 9, 11, 17.5f, 18, false},
      {{-5, -30}, {-5, -16}, -6, -4, -18, -17.5f, false},
      {{41, 0}, {41, 0}, 41 - d3, 41 + d3, -d3, d3, true},
      {{45, 16}, {45, 16}, 45 - d3, 45 + d3, 16 - d3, 16 + d3, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.player.x << ", " << r.player.y);
    // Emptied for each row, or the message from one boundary row would be found again in the next.
    ac::clear_recent_log_lines();
    me() = {r.player.x, r.player.y, 0};
    bc->Add_Tele_Nomar_Non_Attack();
    EXPECT_FLOAT_EQ(me().x, r.player_after.x);
    EXPECT_FLOAT_EQ(me().y, r.player_after.y);
    EXPECT_GE(opp().x, r.x_lo - 1e-4f);
    EXPECT_LE(opp().x, r.x_hi + 1e-4f);
    EXPECT_GE(opp().y, r.y_lo - 1e-4f);
    EXPECT_LE(opp().y, r.y_hi + 1e-4f);
    // The box above would also accept a landing closer in. These rows must land exactly d3 away on
    // both axes, on either side.
    if (r.wrong) {
      // In the open arena the opponent lands d3 away on each axis.
      EXPECT_FLOAT_EQ(std::fabs(opp().x - r.player.x), d3);
      EXPECT_FLOAT_EQ(std::fabs(opp().y - r.player.y), d3);
    }
    bool logged = false;
    for (const std::string& l : ac::recent_log_lines()) logged = logged || l.find("Tele Wrong") != std::string::npos;
    EXPECT_EQ(logged, r.wrong);
  }
  // Onto the player: 0.2 to one side, a tenth up or down at most.
  me() = {3, 4, 0};
  bc->Add_Tele_Skill_0_0_0_Angle();
  EXPECT_NEAR(std::fabs(opp().x - 3), 0.2f, 1e-5);
  EXPECT_LE(std::fabs(opp().y - 4), 0.1f + 1e-5f);
}

TEST_F(OpponentFight, TheGrabHoldsThePlayerAndPutsTheOpponentBackWhereItBegan) {
  story_fight();
  place({-6, 1}, {7, 2});
  // This value makes skill 3 the grab.
  bc->boss_Number_Skill = 2;
  bc->current_Power_Enegi = 350;
  bc->Skill_3();
  // Skill 3 costs 300, taken at the cast: 350 leaves 50.
  EXPECT_EQ(bc->current_Power_Enegi, 50);
  // The grab begins at a fixed spot, whatever the places of the two. The starting places must
  // therefore be remembered, and the checks after the release compare with them.
  EXPECT_EQ(opp(), (ac::Vec3{-4, -2, 0}));
  EXPECT_EQ(bc->object().scale.x, -1);  // it stood right of the player
  EXPECT_TRUE(pc->is_Follow_Skill_3_Boss);
  EXPECT_TRUE(gc->is_Camera_Skill_3_Follow);
  EXPECT_TRUE(gc->is_Boss_Skill_Activing);
  EXPECT_FALSE(gc->ui_Button_Canvas->active_self());
  frames(2);
  EXPECT_EQ(boss_state(), "Skill_3_Grab");
  // The player is carried by a point on the opponent, so its position is compared with that point
  // and not with a fixed number.
  const ac::Vec3 hold = bc->pos_Enemy_Skill_3->world_position();
  EXPECT_NEAR(me().x, hold.x, 1e-4);
  ASSERT_TRUE(run_until([&] { return !pc->is_Follow_Skill_3_Boss; }, 5));
  EXPECT_EQ(opp(), (ac::Vec3{7, 2, 0}));
  EXPECT_EQ(me(), (ac::Vec3{-6, 1, 0}));
  EXPECT_FALSE(gc->is_Camera_Skill_3_Follow);
  // Letting go of the player comes before the end of the skill. The buttons are checked only after
  // the skill flag is down as well.
  ASSERT_TRUE(run_until([&] { return !gc->is_Boss_Skill_Activing && bc->is_Set_Time_State_Boss_Ani; }, 3));
  EXPECT_TRUE(gc->ui_Button_Canvas->active_self());
}

TEST_F(OpponentFight, WhatComesInTheFrameAnActionEndsIsNotCutShortByItsReturnToIdle) {
  story_fight();
  place({-10, 0}, {10, 0});
  // An action begun in the frame the last one ended: it still plays to its own end.
  bc->EndSkill();
  // One cast leaves 19, too little for a second skill 1, so the state seen below must come from
  // this cast.
  bc->current_Power_Enegi = 39;
  bc->Skill_1();
  frames(12);
  EXPECT_EQ(boss_state(), "Skill_1_1");
  ASSERT_TRUE(run_until([&] { return bc->is_Set_Time_State_Boss_Ani; }, 2));
  // A blow in that frame: the hurt plays out, ends, and the opponent moves on.
  bc->EndSkill();
  PlayerController::total_Crit_Value = 0;
  pc->number_Attack_Per_Ani = 1;
  // One hit is not certain to stagger the opponent, so it is repeated up to 20 times. The guard is
  // lowered before each hit, since it could have been raised in between.
  for (int i = 0; i < 20 && !bc->isHurt_Boss; ++i) {
    bc->is_Boss_Defe = false;
    gc->Add_Hit(&bc->object(), hit_victim::kOpponent, 0, 1, 1, hit_kind::kNormal);
  }
  ASSERT_TRUE(bc->isHurt_Boss);
  const int before = bc->actions_Begun;
  frames(2);
  // Compares only the start of the name, since there is more than one hurt animation.
  EXPECT_EQ(boss_state().rfind("Hurt_", 0), 0u) << boss_state();
  // Its wait over, it decides again (after a hurt it may act at once).
  EXPECT_TRUE(run_until(
      [&] { return !bc->isHurt_Boss && (!bc->is_Begin_State_Boss_Ani || bc->actions_Begun > before); }, 4));
}

TEST_F(OpponentFight, TheMatchControllersTestOperationsCastTheOpponentsSkillsAtOnce) {
  story_fight();
  place({-10, 0}, {10, 0});
  const struct {
    const char* op;
    const char* action;
    int cost;
  } rows[] = {{"______________Test_Boss_Skill_1", "skill 1", 20},
              {"______________Test_Boss_Skill_2", "skill 2", 200},
              {"______________Test_Boss_Skill_3", "skill 3", 300}};
  for (const auto& r : rows) {
    bc->EndSkill();
    bc->current_Power_Enegi = r.cost + 19;  // enough for one cast, not for a second skill 1
    // Called by name through the match controller's object. No frame passes before the checks, so
    // the cast must happen inside the call.
    gc->object().call(r.op);
    EXPECT_EQ(bc->actions_Started.back(), r.action);
    EXPECT_EQ(bc->current_Power_Enegi, 19) << r.op;
    // The next row must not start while this skill is running, so the test waits for the skill
    // flag to drop and the wait to begin.
    ASSERT_TRUE(run_until([&] { return !gc->is_Boss_Skill_Activing && bc->is_Set_Time_State_Boss_Ani; }, 6)) << r.op;
  }
}

TEST_F(OpponentFight, ItsAnimationsHooksSendTheirEffectsHitsShakesAndSounds) {
  story_fight();  // Boss_Story/06_Shade: the roster's default effect records
  place({-2, 0}, {2, 0});
  auto* hits = gc->hit_Controller->get<Hit_Effects_Controller>();
  struct Hook {
    const char* op;
    int arg;
    bool on_player;  // hits the player (else an effect on the opponent)
    float scatter, scale;
    const char* trigger;
    // As the checks below read it, 0 leaves the player alone, 3 damages, 4 damages and throws, and
    // 5 throws without damage.
    int kind;  // what reaches the player
  };
  const Hook hooks[] = {
      {"______Add_Effect_Dmg_Skill_To_Enemy", 1, true, 1.5f, 4, "8_Hit_Attack", 3},
      {"______Add_Effect_Dmg_Skill_To_Enemy", 2, true, 2, 5, "3_Exploy_smail_1", 3},
      {"______Add_Effect_Dmg_Skill_To_Enemy", 3, true, 0, 6, "5_Exploy_Big", 4},
      {"______Add_Effect_Dmg_Skill_To_Enemy", 11, true, 0, 2, "5_Exploy_Big", 5},
      {"______Add_Effect_Dmg_Skill_To_Enemy", 12, true, 0, 2.5f, "10_Hit_Big", 5},
      {"______Add_Effect_Dmg_Skill_To_Enemy", 20, true, 2, 4, "4_Exploy_smail_2", 3},
      {"______Add_Effect_To_Me", 1, false, 0, 3, "18_Active_Skill", 0},
      {"______Add_Effect_To_Me", 2, false, 0, 4, "19_Punch_Effect_1", 0},
      {"______Add_Effect_To_Me", 3, false, 0, 3, "18_Active_Skill", 0},
      {"______Add_Effect_To_Me", 4, false, 0, 2.5f, "12_Tele", 0},
      {"_____Add_End_Skill_2", 1, true, 0, 2, "5_Exploy_Big", 4},
      {"_____Add_End_Skill_2", 2, true, 0, 2.5f, "10_Hit_Big", 4},
      {"_____Add_Skill_3_Damage", 1, true, 0, 2, "5_Exploy_Big", 5},
      {"_____Add_Skill_3_Damage", 2, true, 0, 2.5f, "10_Hit_Big", 5},
  };
  bc->is_What_Skill_Is_Active = 2;
  for (const Hook& h : hooks) {
    SCOPED_TRACE(std::string(h.op) + " " + std::to_string(h.arg));
    // Clears the hurt or throw left by the row before, and the guard is lowered so that it cannot
    // change what this hit does.
    pc->Check_Idle_Animation();
    pc->is_Player_Defe = false;
    place({-2, 0}, {2, 0});
    // Read before the call, because this is the pool place the next effect will use and the call
    // may move it on.
    const int slot = hits->hit_number;
    const int health = pc->current_Player_Health;
    const int requested = gc->hit_Effects_Requested;
    bc->object().call(h.op, ac::OpArg{h.arg});
    // One more request exactly: a hook that sent its effect twice would look right in every other
    // check.
    EXPECT_EQ(gc->hit_Effects_Requested, requested + 1);
    EXPECT_EQ(hits->last_Trigger, h.trigger);
    const ac::GameObject* fx = hits->hit_Object[size_t(slot)];
    EXPECT_FLOAT_EQ(fx->scale.x, h.scale);
    const ac::Vec3 at = h.on_player ? me() : opp();
    // The scatter is a limit on each axis, not a radius. No frame runs after the call, so the
    // target has not moved away from the effect.
    EXPECT_LE(std::fabs(fx->position.x - at.x), h.scatter + 1e-4f);
    EXPECT_LE(std::fabs(fx->position.y - at.y), h.scatter + 1e-4f);
    // What the player took: a skill hit damages it, a stagger or knock-back throws it.
    EXPECT_EQ(pc->is_Player_Hurt, h.on_player);
    EXPECT_EQ(pc->is_Player_Fly_Hurt, h.kind == 4 || h.kind == 5);
    // Kind 5 is the telling case: the player is hurt and thrown, yet its health must stay the
    // same.
    EXPECT_EQ(pc->current_Player_Health < health, h.kind == 3 || h.kind == 4);
  }
  // Arguments no hook knows do nothing.
  const int requested = gc->hit_Effects_Requested;
  for (const char* op : {"______Add_Effect_Dmg_Skill_To_Enemy", "______Add_Effect_To_Me", "_____Add_End_Skill_2",
                         "_____Add_Skill_3_Damage"})
    bc->object().call(op, ac::OpArg{7});
  EXPECT_EQ(gc->hit_Effects_Requested, requested);
  // Shakes by number, and sound cues by number.
  bc->Add_Camera_Shaker(1);
  EXPECT_FLOAT_EQ(gc->camera->power_Shaker, 0.03f);
  bc->Add_Camera_Shaker(2);
  EXPECT_FLOAT_EQ(gc->camera->power_Shaker, 0.06f);
  bc->Add_Camera_Shaker(3);
  EXPECT_FLOAT_EQ(gc->camera->slowDow_Amorn_Shaker, 1000);
  // The place in this list is the number passed to the hook, so the order is part of the test.
  const char* cues[] = {"Audio_Tele",        "Audio_Skill_Big_Boom",   "Audio_Skill_Howl_beam", "Audio_Lighning_Effect",
                        "Audio_Shaiyan_Up",  "Audio_Skill_Kameko",     "Audio_Super_Fire_Skill", "Audio_Tuluc",
                        "Audio_Dash",        "Audio_Exploy_1"};
  for (int n = 0; n < 10; ++n) {
    const int before = sounds(cues[n]);
    frames(15);  // past every ring cue's gap
    bc->Add_Audio_Sound(n);
    EXPECT_EQ(sounds(cues[n]), before + 1) << cues[n];
  }
}

TEST_F(OpponentFight, EveryKindOfSkillObjectReachesThePlayer) {
  // The kits of the story's first templates: a beam, a spirit bomb, middle blasts.
  for (const char* form : {"Boss_Story/01_Brute", "Boss_Story/03_Golem", "Boss_Story/10_Tyrant"}) {
    SCOPED_TRACE(form);
    story_fight();
    skill_objects_of(form);
    // Raised from the 1 that the helper sets, with critical hits off, so that the health lost can
    // be read as a number of hits.
    Boss_Controller::boss_Dame = 100;
    Boss_Controller::total_Crit_Value = 0;
    place({-6, 0}, {6, 0});
    bc->skill_2_Phase_Run_Or_Tele_Or_Nomar = 0;
    bc->current_Power_Enegi = 400;
    const int health = pc->current_Player_Health;
    bc->Skill_2();
    ASSERT_TRUE(run_until([&] { return !gc->is_Boss_Skill_Activing; }, 5));
    // The skill can be over while its last blasts are still flying, so a further second is given
    // for them to land.
    frames(60);
    // Six attacks' worth over the skill's hits; a blast or two may still be on its way.
    EXPECT_GE(health - pc->current_Player_Health, 300) << "kind " << bc->kind_Of_Skill_2;
  }
}

// Every action, started as a decision would start it, ends: the opponent leaves it and its
// wait runs out (or, its wait over, it has already chosen again). Skills 2 and 3 are tried with
// every opening and every kind of skill object.
TEST_F(OpponentFight, EveryActionEndsAndNoStateHangs) {
  story_fight();
  struct Try {
    std::string name;
    std::string form;  // its kit decides the skill objects' kind
    int phase;         // the opening of skills 2 and 3
    int grab;          // boss_Number_Skill
    float gap;         // distance to the player at the start
  };
  // These six have no form of their own and come first, so they run with the kit that story_fight
  // loaded. Skill 3 appears here as the grab, and the loops below try its other version.
  std::vector<Try> tries = {{"combo", "", 0, 1, 2.5f},   {"dash", "", 0, 1, 20},    {"power up", "", 0, 1, 10},
                            {"skill 1", "", 0, 1, 12},   {"block", "", 0, 1, 3},    {"skill 3", "", 0, 2, 10}};
  const char* forms[] = {"Boss_Story/01_Brute", "Boss_Story/03_Golem", "Boss_Story/05_Warlord", "Boss_Story/10_Tyrant"};
  // Four forms, four openings, two skills and two distances make 64 tries, 70 with the six above.
  for (const char* form : forms)
    for (int phase : {0, 1, 2, 3})
      for (const char* skill : {"skill 2", "skill 3"})
        for (float far : {2.f, 25.f}) tries.push_back({skill, form, phase, 1, far});
  std::set<int> kinds_tried;
  for (const Try& t : tries) {
    SCOPED_TRACE(t.name + " " + t.form + " phase " + std::to_string(t.phase) + " gap " + std::to_string(t.gap));
    // A fresh start: standing, nothing running, the player still and whole.
    if (!t.form.empty()) skill_objects_of(t.form);
    e->cancel_invoke(bc->object());
    bc->EndSkill();
    bc->Check_Idle_Animation();
    bc->is_Begin_State_Boss_Ani = true;  // held still until the action starts
    // With no wait counting, nothing can release the opponent before the action under test begins.
    bc->is_Set_Time_State_Boss_Ani = false;
    pc->Check_Idle_Animation();
    pc->current_Player_Health = pc->start_Health;
    gc->is_Player_Skill_Activing = false;
    // At normal speed the 12 seconds allowed below are 720 frames.
    e->time_scale = 1;
    frames(2);
    place({-t.gap / 2, 0}, {t.gap / 2, 0});
    bc->skill_2_Phase_Run_Or_Tele_Or_Nomar = bc->skill_3_Phase_Run_Or_Tele_Or_Nomar = t.phase;
    // The two distances tried, 2 and 25, lie on either side of this limit.
    bc->skill_2_Range_Limit = bc->skill_3_Range_Limit = 10;
    bc->boss_Number_Skill = t.grab;
    bc->current_Power_Enegi = 400;
    const int before = bc->actions_Begun;
    if (t.name == "combo") bc->Attack_Combo_Player();
    if (t.name == "dash") bc->Add_Dash_Skill();
    if (t.name == "power up") bc->Start_Saiyan_Power();
    if (t.name == "skill 1") bc->Skill_1();
    if (t.name == "block") bc->Set_Boss_Defe_Ani();
    if (t.name == "skill 2") bc->Skill_2();
    if (t.name == "skill 3") bc->Skill_3();
    // Exactly one action must have begun. Had the call been refused, the check for its end could
    // pass without anything having been tried.
    ASSERT_EQ(bc->actions_Begun, before + 1);
    if (t.name == "skill 2") kinds_tried.insert(bc->kind_Of_Skill_2);
    if (t.name == "skill 3") kinds_tried.insert(bc->kind_Of_Skill_3);
    // Ended means free again, or already in a later action. The second sign is needed because the
    // opponent can choose again in the same frame its wait runs out.
    const bool ended = run_until(
        [&] { return !bc->is_Begin_State_Boss_Ani || bc->actions_Begun > before + 1; }, 12);
    EXPECT_TRUE(ended) << "still busy in " << boss_state();
    EXPECT_FALSE(bc->is_Spect_Run_Skill);
    EXPECT_FALSE(pc->is_Follow_Skill_3_Boss);
    EXPECT_FALSE(gc->is_Camera_Skill_3_Follow);
    // If a new action has begun, its own flags may rightly be up, so they are checked only when
    // none has.
    if (bc->actions_Begun == before + 1) {
      // Nothing new began: the action's own flags are all down.
      EXPECT_FALSE(gc->is_Boss_Skill_Activing);
      EXPECT_FALSE(bc->is_Boss_Dash);
      EXPECT_FALSE(bc->is_Saiyan_Power);
      EXPECT_FALSE(bc->is_Boss_Defe);
      EXPECT_TRUE(gc->ui_Button_Canvas->active_self());
    }
    // Stops the whole test, since the tries after a finished fight would prove nothing.
    ASSERT_FALSE(gc->isLost_Win) << "the fight ended during the tries";
  }
  // Guards the choice of forms: between them they must cover all three kinds of skill object.
  EXPECT_EQ(kinds_tried, (std::set<int>{0, 1, 2}));
}

// Whole fights against the fighter's bots, over levels, heroes and opponent objects: each ends
// or runs to its time, no action hangs, no position is NaN and nobody leaves the arena.
TEST_F(OpponentFight, WholeStoryFightsAgainstBotsStayInTheArenaAndNeverHang) {
  constexpr int kFights = 40;
  int finished = 0;
  for (int run = 0; run < kFights; ++run) {
    const int level = 1 + (run * 37) % 150;
    const modes::StoryOpponent o = modes::story_opponent(level, 1.05f);
    Story_Boss_Controller::boss_Loca_Static = fight::story_opponent_names()[size_t(o.template_index)];
    // Numbers that keep a first-run hero in the fight: these fights are about the opponent's
    // states, not the balance.
    Story_Boss_Controller::story_Boss_Attack = 60;
    Story_Boss_Controller::story_Boss_Hp = 20000 + run * 1000;
    Story_Boss_Controller::story_Boss_Mp = o.mp;
    Story_Boss_Controller::story_Boss_Crit = o.crit;
    Story_Boss_Controller::story_Boss_Combat = o.combat;
    Static_SinTon::this_Level = level;
    Static_SinTon::boss_Choose = run % fight::kOpponentObjects;
    Static_SinTon::game_Mode_Choose = game_mode::kStory;
    save("SOLO_PLAYER_CHOOSE", run % 13);
    e = std::make_unique<ac::Engine>(uint64_t(100 + run));
    e->load_screen("Play_Game");
    auto bot = fight::make_bot(run % 2 ? "mixed" : "chain", uint64_t(run));
    ASSERT_NE(bot, nullptr);
    GameController* g = e->find_with_tag("GameController")->get<GameController>();
    // Frames in one action: busy with no wait counting (a wait, a hurt, a hold or a player's
    // skill is not the opponent's action).
    int busy_frames = 0, longest_busy = 0;
    for (int f = 0; f < 60 * 60 && g->result_Text.empty(); ++f) {
      bot->act(*e);
      e->step();
      g = e->find_with_tag("GameController")->get<GameController>();
      Boss_Controller* b = g->boss;
      PlayerController* p = g->player;
      ASSERT_TRUE(b && p);
      for (const ac::Vec3& v : {b->object().position, p->object().position}) {
        ASSERT_FALSE(std::isnan(v.x) || std::isnan(v.y)) << "level " << level << " frame " << f;
        ASSERT_LE(std::fabs(v.x), 44.f) << "level " << level << " frame " << f;
        ASSERT_LE(std::fabs(v.y), 18.5f) << "level " << level << " frame " << f;
      }
      const bool acting = b->is_Begin_State_Boss_Ani && !b->is_Set_Time_State_Boss_Ani && !b->isHurt_Boss &&
                          !b->is_Follow_Skill_3_Player && !g->isLost_Win && !g->is_Player_Skill_Activing;
      busy_frames = acting ? busy_frames + 1 : 0;
      longest_busy = std::max(longest_busy, busy_frames);
    }
    EXPECT_LT(longest_busy, 60 * 8) << "level " << level << ": one action lasted " << longest_busy << " frames";
    if (g->time_Play_Game > 20) {
      EXPECT_GT(g->boss->actions_Begun, 5) << "level " << level;
    }
    if (!g->result_Text.empty()) ++finished;
  }
  EXPECT_GT(finished, 0);
}

// The dice come from content/tuning/opponent_decisions.json: an edit there changes the choice
// and the band edges.
TEST(OpponentDecisions, TheContentTableDecides) {
  nlohmann::json j = ac::load_json("tuning/opponent_decisions.json");
  j["energy_bands"][1] = 50;
  j["stopped_approach"]["bands"][1]["otherwise"] = "combo";
  j["combo_distance"] = 8;
  const fight::BossDecisionDice t = fight::parse_boss_decision_dice(j, "edited");
  EXPECT_EQ(fight::boss_energy_band(t, 50), 1);
  Script s;
  s.values = {50, 85, 50};  // bands; f > 30; g <= 80: now a combo instead of skill 1
  EXPECT_EQ(fight::decide_boss(t, 1, {60, 10, true}, s.dice()).action, BossAction::kCombo);
  s.values = {81, 31};  // a move within the wider combo distance attacks
  EXPECT_EQ(fight::decide_boss(t, 1, {60, 7, true}, s.dice()).action, BossAction::kCombo);
}
