// The fighter's animation controller (content/animations/player.json) as the fight uses it:
// every state and trigger the fight fires exists and is reached, every attack clip calls its
// chain operations in order and once, every operation it calls is answered on the fighter, and
// four presses in the training screen play the whole chain into the standing opponent.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "fight_fixture.h"
#include "core/save_game.h"
#include "core/static_sinton.h"
#include "fight/fight_camera.h"
#include "fight/fight_screens.h"
#include "fight/game_controller.h"
#include "fight/opponent/boss_controller.h"
#include "fight/player_controller.h"
#include "fight/player_load_character.h"
#include "platform/animation.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/store.h"
#include "platform/widgets.h"

namespace {

const ac::AnimatorController& player() { return ac::AnimatorController::load("player"); }

// Hit-effect numbers the hit controller knows (any other number repeats the previous looks).
const std::set<int> kHitNumbers{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 50};

// A fighter object that only records what its animation calls.
struct Recorder {
  struct Call {
    std::string op;
    int i;
    float f;
    float at;  // state time when it came
  };
  ac::Engine engine{3};
  ac::GameObject* o = nullptr;
  ac::Animator* ani = nullptr;
  std::vector<Call> calls;

  Recorder() {
    o = &engine.create("Fighter");
    ani = &o->add<ac::Animator>(&player());
    std::set<std::string> ops;
    for (const auto& [name, st] : player().states)
      if (const ac::Clip* c = player().clip_of(st))
        for (const auto& e : c->events) ops.insert(e.op);
    for (const std::string& op : ops)
      o->set_op(op, [this, op](const ac::OpArg& a) { calls.push_back({op, a.i, a.f, ani->state_time()}); });
    engine.start_pending();
  }
};

std::vector<const ac::AnimEvent*> events_of(const std::string& state) {
  std::vector<const ac::AnimEvent*> out;
  const ac::AnimState* s = player().find_state(state);
  if (!s) return out;
  for (const auto& e : player().clip_of(*s)->events) out.push_back(&e);
  return out;
}

}  // namespace

TEST(PlayerAnimations, EveryTriggerTheFightFiresLeadsIntoItsState) {
  struct Case {
    std::string from, trigger, to;
  };
  std::vector<Case> cases = {
      {"Idle", "Attack 1", "Attack 1"},         {"Idle", "Big_Atk_1", "Big_Atk_1"},
      {"Defe", "Attack 1", "Attack 1"},         {"Saiyan_Power_Loop", "Big_Atk_1", "Big_Atk_1"},
      {"Idle", "Dash", "Dash"},                 {"Run_Forward", "Defe", "Defe"},
      {"Idle", "Saiyan_Power", "Saiyan_Power"}, {"Attack 3", "Hurt_1", "Hurt_1"},
      {"Hurt_1", "Hurt_2", "Hurt_2"},           {"Hurt_2", "Hurt_3", "Hurt_3"},
      {"Hurt_3", "Hurt_3", "Hurt_3"},           {"Hurt_2", "Death", "Death"},
      {"Idle", "Begin_Game_Player", "Begin_Game_Player"}, {"Idle", "Begin_Game_Boss", "Begin_Game_Boss"},
      {"Idle", "Skill_1_1", "Skill_1_1"},       {"Skill_1_1", "Skill_1_2", "Skill_1_2"},
      {"Idle", "Skill_2", "Skill_2"},           {"Spect_Run_Loop", "Skill_3", "Skill_3"},
      {"Idle", "Spect_Run_Skill", "Spect_Run_Skill"},
      {"Skill_2", "Begin_Spect_Combo", "Begin_Spect_Combo"},
      {"Idle", "Shaiya_Up_1", "Shaiya_Up_1"},   {"Shaiya_Up_Hold", "Shaiya_Up_2", "Shaiya_Up_2"},
      {"Dash", "Idle", "Idle"},                 {"Defe", "Idle", "Idle"},
      {"Hurt_2", "Idle", "Idle"},               {"Attack 2", "Idle", "Idle"},
      {"Skill_3", "Idle", "Idle"},              {"Shaiya_Up_2", "Idle", "Idle"},
      // The hero screen's model: idle by colour, the awakening show, and back to idle.
      {"Idle", "White", "White"},               {"White", "Shaiya_Up_Begin", "Shaiya_Up_Begin"},
      {"Ui_Power_Hold", "Shaiya_Up_End", "Shaiya_Up_End"}, {"Ui_Burst_Hold", "Idle_Ui_Green", "Idle_Ui_Green"},
  };
  for (int k = 2; k <= 5; ++k)
    for (const char* prev : {"Attack ", "Big_Atk_"})
      for (const char* next : {"Attack ", "Big_Atk_"})
        cases.push_back({prev + std::to_string(k - 1), next + std::to_string(k), next + std::to_string(k)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from + " + " + c.trigger);
    Recorder r;
    r.ani->play(c.from);
    r.engine.step();
    r.ani->set_trigger(c.trigger);
    r.engine.step();
    EXPECT_EQ(r.ani->current_state(), c.to);
  }
}

TEST(PlayerAnimations, RunPicksForwardBackwardAndStanding) {
  Recorder r;
  struct Case {
    int run;
    const char* state;
  };
  for (const Case& c : {Case{0, "Run_Forward"}, Case{2, "Run_Back"}, Case{0, "Run_Forward"}, Case{1, "Idle"},
                        Case{2, "Run_Back"}, Case{10, "Run_Back"}, Case{1, "Idle"}}) {
    r.ani->set_integer("Run", c.run);
    r.engine.run_frames(2);
    EXPECT_EQ(r.ani->current_state(), c.state) << "Run " << c.run;
  }
}

TEST(PlayerAnimations, AChainStepLeftUnusedByAHitCannotStartAnAttackLater) {
  Recorder r;
  r.ani->play("Attack 1");
  r.engine.step();
  r.ani->set_trigger("Attack 2");  // the chain step, then a hit in the same frame
  r.ani->set_trigger("Hurt_1");
  r.engine.step();
  ASSERT_EQ(r.ani->current_state(), "Hurt_1");
  r.engine.run_frames(5);
  EXPECT_EQ(r.ani->current_state(), "Hurt_1") << "the hurt plays on";
  r.engine.run_frames(35);  // the hurt ends into idle
  r.ani->set_trigger("Idle");
  r.engine.run_frames(5);
  ASSERT_EQ(r.ani->current_state(), "Idle");
  r.ani->set_trigger("Big_Atk_1");
  r.engine.run_frames(5);
  EXPECT_EQ(r.ani->current_state(), "Big_Atk_1");
}

TEST(PlayerAnimations, EachAttackCallsItsChainOperationsInOrderAndOnce) {
  for (int k = 1; k <= 5; ++k)
    for (bool close : {false, true}) {
      const std::string state = (close ? "Big_Atk_" : "Attack ") + std::to_string(k);
      SCOPED_TRACE(state);
      const auto authored = events_of(state);
      ASSERT_FALSE(authored.empty());
      Recorder r;
      r.ani->play(state);
      r.engine.run_frames(60);  // the clip ends within a second and returns to idle
      EXPECT_EQ(r.ani->current_state(), "Idle");

      // Everything the attack authored, once each, in time order; then idle's check.
      std::vector<Recorder::Call> attack(r.calls.begin(), r.calls.end());
      ASSERT_GE(attack.size(), authored.size() + 1);
      EXPECT_EQ(attack[authored.size()].op, "Check_Idle_Animation");
      attack.resize(authored.size());
      for (size_t n = 0; n < authored.size(); ++n) {
        EXPECT_EQ(attack[n].op, authored[n]->op) << n;
        EXPECT_EQ(attack[n].i, authored[n]->arg.i) << n;
        EXPECT_GE(attack[n].at + 1e-4f, authored[n]->time) << n;
      }

      // The chain's shape: hit count first, the blows, the stop of the approach, the step.
      ASSERT_EQ(attack.front().op, "Add_Number_Attack_Per_Animation");
      std::vector<size_t> blows;
      for (size_t n = 0; n < attack.size(); ++n)
        if (attack[n].op == "Check_Nomar_Attack_Per_Hit") {
          blows.push_back(n);
          EXPECT_TRUE(kHitNumbers.count(attack[n].i)) << "hit animation " << attack[n].i;
        }
      ASSERT_FALSE(blows.empty());
      EXPECT_EQ(attack.front().f, float(blows.size()));
      const std::string last_op = k < 5 ? "_____Check_Combo_2_3_4_5" : "_Check_End_Attack_5";
      ASSERT_EQ(attack.back().op, last_op);
      if (k < 5) {
        EXPECT_EQ(attack.back().i, k + 1);
      }
      const auto stop = std::find_if(attack.begin(), attack.end(),
                                     [](const Recorder::Call& c) { return c.op == "End_Move_Attack"; });
      if (close) {
        EXPECT_EQ(stop, attack.end()) << "a close attack does not approach";
      } else {
        ASSERT_NE(stop, attack.end());
        EXPECT_GT(size_t(stop - attack.begin()), blows.back());
      }
      // The chain step comes after the last blow, before the clip ends.
      EXPECT_GT(attack.size() - 1, blows.back());
    }
}

TEST(PlayerAnimations, HurtsEndTheirFlightThenTheirHurtAndDeathEndsOnce) {
  for (const char* hurt : {"Hurt_1", "Hurt_2", "Hurt_3"}) {
    Recorder r;
    r.ani->play(hurt);
    r.engine.run_frames(70);
    std::vector<std::string> ops;
    for (const auto& c : r.calls) ops.push_back(c.op);
    EXPECT_EQ(ops, (std::vector<std::string>{"Add_End_Fly_Hurt", "End_Hurt_Ani"})) << hurt;
    EXPECT_EQ(r.ani->current_state(), hurt) << "a hurt waits for the fighter to send it back to idle";
  }
  Recorder r;
  r.ani->play("Death");
  r.engine.run_frames(300);
  ASSERT_EQ(r.calls.size(), 1u);
  EXPECT_EQ(r.calls[0].op, "Set_End_Death_Player");
  EXPECT_EQ(r.ani->current_state(), "Death");
}

TEST(PlayerAnimations, AnUnknownOperationIsALoadErrorNamingTheFile) {
  std::ifstream in(ac::content_dir() / "animations" / "player.json");
  std::stringstream text;
  text << in.rdbuf();
  std::string s = text.str();
  const std::string from = "\"op\": \"End_Move_Attack\"";
  const size_t at = s.find(from);
  ASSERT_NE(at, std::string::npos);
  s.replace(at, from.size(), "\"op\": \"End_Move_Atack\"");
  try {
    ac::AnimatorController::parse(nlohmann::json::parse(s, nullptr, true, true), "content/animations/player.json");
    FAIL() << "a misspelt operation loaded";
  } catch (const ac::ContentError& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("content/animations/player.json"), std::string::npos) << what;
    EXPECT_NE(what.find("End_Move_Atack"), std::string::npos) << what;
  }
}

// ---------------------------------------------------------------- in the training screen

class PlayerAnimationsInAFight : public FightTest {
 protected:
  void SetUp() override {
    FightTest::SetUp();
    open("Play", 0, 5);
    e->run_frames(400);  // the countdown
  }
};

TEST_F(PlayerAnimationsInAFight, EveryOperationTheClipsCallIsAnsweredOnTheFighter) {
  const ac::AnimatorController* c = pc->object().get<ac::Animator>()->controller();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->name, "player");
  std::set<std::string> missing;
  for (const auto& [name, st] : c->states)
    for (const auto& ev : c->clip_of(st)->events)
      if (!pc->object().has_op(ev.op)) missing.insert(ev.op);
  EXPECT_EQ(missing, std::set<std::string>{});
  // Nothing is left to be answered later: the skills and the awakening's two steps, which the
  // aura calls on the fighter, are all in the fighter's table.
  EXPECT_EQ(PlayerController::operations.names().later, std::vector<std::string>{});
  for (const char* op : {"Shaiyan_Up_level", "Skill_3_Active_Ui"}) EXPECT_TRUE(pc->object().has_op(op)) << op;
}

TEST_F(PlayerAnimationsInAFight, FourPressesPlayTheWholeChainIntoTheStandingOpponent) {
  pc->object().position = {12, -2, 0};  // within reach of the opponent at (15, -2)
  e->run_frames(2);
  const int taken = bc->hits_Taken;
  const int shaken = gc->camera ? gc->camera->shake_Frames : 0;
  e->audio().clear_history();
  std::vector<std::string> seen;
  ASSERT_TRUE(ac::press_button(*e, "player_Attack_Combo"));
  for (int f = 0; f < 240; ++f) {
    e->step();
    const std::string s = state();
    if (seen.empty() || seen.back() != s) {
      seen.push_back(s);
      // One press during each of the first four attacks.
      if (s.rfind("Big_Atk_", 0) == 0 && s != "Big_Atk_5") {
        ASSERT_TRUE(ac::press_button(*e, "player_Attack_Combo"));
      }
    }
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"Big_Atk_1", "Big_Atk_2", "Big_Atk_3", "Big_Atk_4", "Big_Atk_5", "Idle"}));
  int blows = 0;
  for (int k = 1; k <= 5; ++k)
    for (const auto* ev : events_of("Big_Atk_" + std::to_string(k)))
      if (ev->op == "Check_Nomar_Attack_Per_Hit") ++blows;
  EXPECT_EQ(bc->hits_Taken - taken, blows);
  // Each blow sounds its effect's cue (or the block's), and the blows shake the camera.
  int cues = 0;
  for (const auto& r : e->audio().history())
    for (const char* c : {"Audio_Skill_Hurt", "Audio_Dash", "Audio_Hurt_Big", "Audio_Block"}) cues += r.clip == c;
  EXPECT_EQ(cues, blows);
  ASSERT_NE(gc->camera, nullptr);
  EXPECT_GT(gc->camera->shake_Frames, shaken);
  EXPECT_FALSE(pc->isAttack_Combo);
  EXPECT_FALSE(gc->is_Player_Skill_Activing);
}
