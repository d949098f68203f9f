// The fight's operation tables against the shipped animation controllers: every controller is
// checked against the components of the objects that play it, so an event that only another
// object answers is a load error naming the file and the event; every table's names are on
// its objects in a real fight; the opponent answers every step its own animations call.
#include "fight_fixture.h"

#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "fight/effects/audio_cues.h"
#include "fight/effects/shaiyan_effect.h"
#include "platform/content.h"

namespace {

std::string text_of(const std::string& controller) {
  std::ifstream in(ac::content_dir() / "animations" / (controller + ".json"));
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Loads a copy of a shipped controller with its first call of `from` changed to `to`.
std::string error_with(const std::string& controller, const std::string& from, const std::string& to) {
  std::string s = text_of(controller);
  const std::string was = "\"op\": \"" + from + "\"";
  const size_t at = s.find(was);
  if (at == std::string::npos) return "the file has no call of " + from;
  s.replace(at, was.size(), "\"op\": \"" + to + "\"");
  try {
    ac::AnimatorController::parse(nlohmann::json::parse(s, nullptr, true, true),
                                  "content/animations/" + controller + ".json", controller);
  } catch (const ac::ContentError& e) {
    return e.what();
  }
  return "";
}

std::set<std::string> ops_called_by(const ac::AnimatorController& c) {
  std::set<std::string> out;
  for (const auto& [name, st] : c.states)
    if (const ac::Clip* clip = c.clip_of(st))
      for (const auto& ev : clip->events) out.insert(ev.op);
  return out;
}

}  // namespace

TEST(FightOperations, AnEventOnlyAnotherObjectAnswersIsALoadErrorNamingTheFileAndTheEvent) {
  struct Case {
    std::string controller, from, to, object;
  };
  const std::vector<Case> cases = {
      // The match controller answers this, not the fighter.
      {"player", "End_Move_Attack", "PauseGame", "the player's fighter (PlayerController)"},
      // A hit effect's step, called from the fighter's clips.
      {"player", "Check_Idle_Animation", "End_Hit_Effect_Ani", "the player's fighter (PlayerController)"},
      // An aura step on a hit effect, and a hit-effect step on the aura.
      {"hit_effect", "End_Hit_Effect_Ani", "Add_Shaiyan_Up", "a pooled hit effect (Ani_Hit_Effect)"},
      {"aura", "Add_Shaiyan_Up", "End_Hit_Effect_Ani", "the aura object (shaiyan_Effect_Controller)"},
      {"countdown", "Show_Countdown", "CheckWin", "the countdown text (Countdown_Text)"},
  };
  for (const Case& c : cases) {
    // The shipped file loads as it is.
    EXPECT_NO_THROW(ac::AnimatorController::load(c.controller)) << c.controller;
    const std::string what = error_with(c.controller, c.from, c.to);
    SCOPED_TRACE(c.controller + ": " + c.from + " -> " + c.to);
    EXPECT_EQ(what.rfind("content/animations/" + c.controller + ".json: ", 0), 0u) << what;
    EXPECT_NE(what.find(".events["), std::string::npos) << what;
    EXPECT_NE(what.find("operation '" + c.to + "' is answered by nothing on "), std::string::npos) << what;
    EXPECT_NE(what.find(c.object), std::string::npos) << what;
  }
  // The opponent plays its own controller: a step of the player's fighter (its awakening) fails
  // there, and a step nobody answers names every object that plays the controller.
  const std::string what = error_with("boss", "End_Move_Attack", "Shaiyan_Up_level");
  EXPECT_EQ(what.substr(what.find("operation")),
            "operation 'Shaiyan_Up_level' is answered by nothing on the opponent (Boss_Controller)");
  const std::string nobody = error_with("player", "End_Move_Attack", "PauseGame");
  EXPECT_EQ(nobody.substr(nobody.find("operation")),
            "operation 'PauseGame' is answered by nothing on the player's fighter (PlayerController)");
}

TEST(FightOperations, TheOpponentAnswersEveryStepItsAnimationsCall) {
  const ac::OpNames& boss = Boss_Controller::operations.names();
  EXPECT_TRUE(boss.later.empty());
  for (const std::string& op : ops_called_by(ac::AnimatorController::load("boss")))
    EXPECT_TRUE(boss.answers(op)) << op;
}

class FightOperationsInAFight : public FightTest {};

TEST_F(FightOperationsInAFight, EveryTablesNamesAreOnItsObjectsAndNoneOfTheLaterOnes) {
  open_and_start();
  int checked = 0;
  auto check = [&](const ac::GameObject& o, const ac::OpNames& names) {
    ++checked;
    for (const std::string& op : names.answered) EXPECT_TRUE(o.has_op(op)) << o.name << ": " << op;
    for (const std::string& op : names.later) EXPECT_FALSE(o.has_op(op)) << o.name << ": " << op;
  };
  for (ac::GameObject* o : e->objects()) {
    if (o->get<PlayerController>()) check(*o, PlayerController::operations.names());
    if (o->get<Boss_Controller>()) check(*o, Boss_Controller::operations.names());
    if (o->get<GameController>()) check(*o, GameController::operations.names());
    if (o->get<Hit_Effects_Controller>()) check(*o, Hit_Effects_Controller::operations.names());
    if (o->get<Ani_Hit_Effect>()) check(*o, Ani_Hit_Effect::operations.names());
    if (o->get<shaiyan_Effect_Controller>()) check(*o, shaiyan_Effect_Controller::operations.names());
    if (o->get<P_B_Audio_Controller>()) check(*o, P_B_Audio_Controller::operations.names());
  }
  // The two fighters, the match, the hit controller and its pool, two auras, the sound cues.
  EXPECT_GE(checked, 8);
  // Every cue the sound-cue player knows is one of its operations.
  EXPECT_EQ(P_B_Audio_Controller::operations.names().answered.size(), P_B_Audio_Controller::cue_names().size());
}
