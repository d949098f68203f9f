/*
 * Drives a fight on an open screen frame by frame and turns what it sees into an outcome. step()
 * tests the frame limit, lets the bot act, steps the engine and goes on to observe(), which a
 * caller with its own loop calls directly. observe() passes the fighters to watch() and decides
 * whether the run ends; finish() records the end and the winner, and later calls change nothing.
 * outcome_line() reads health, energy and hits from the live screen, so call it before that screen
 * is left.
 */
#include "fight/solo_fight.h"

#include <algorithm>
#include <cmath>

#include "fight/fight_bot.h"
#include "fight/game_controller.h"
#include "fight/match_result.h"
#include "fight/opponent/boss_controller.h"
#include "fight/player_controller.h"
#include <nlohmann/json.hpp>

#include "platform/animation.h"
#include "platform/engine.h"

namespace fight {

namespace {
// Frames the clock may stand still with a fighter down before the run gives up waiting for
// the result: the death falls in slow motion take a few seconds, not thirty.
constexpr long long kResultWaitFrames = 30 * 60;

// Null when no object has the tag or it lacks the component. Callers look it up again after a step
// instead of keeping the pointer across it.
GameController* game_of(const ac::Engine& e) {
  ac::GameObject* g = e.find_with_tag("GameController");
  return g ? g->get<GameController>() : nullptr;
}
}  // namespace

const char* fight_screen_of(int mode) { return mode == game_mode::kTraining ? "Play" : "Play_Game"; }

const char* end_name(FightEnd end) {
  switch (end) {
    case FightEnd::Running: return "running";
    case FightEnd::Result: return "result";
    case FightEnd::TimeLimit: return "time_limit";
    case FightEnd::FrameLimit: return "frame_limit";
    case FightEnd::Stalled: return "stalled";
  }
  return "running";
}

long long play_experience_to_end(ac::Engine& e) {
  long long frames = 0;
  // The bar takes kExpFrames frames; the bound only guards against a bar that never ends.
  constexpr long long kBound = 10LL * match_result::kExpFrames;
  // The flag is read before the first step, so a result with no experience run pending returns 0.
  for (GameController* gc = game_of(e); gc && gc->is_Level_Up && frames < kBound; gc = game_of(e)) {
    e.step();
    ++frames;
  }
  return frames;
}

// Without a controller or a fighter the keys stay and their values fall back to zero, false or an
// empty string, so a health of 0 alone does not prove a death.
nlohmann::json outcome_line(ac::Engine& engine, const FightOutcome& o) {
  nlohmann::json out;
  out["winner"] = o.winner;
  out["end"] = end_name(o.end);
  out["frames"] = o.frames;
  GameController* gc = game_of(engine);
  PlayerController* pc = gc ? gc->player : nullptr;
  Boss_Controller* bc = gc ? gc->boss : nullptr;
  out["player_health"] = pc ? pc->current_Player_Health : 0;
  out["player_max_health"] = pc ? pc->start_Health : 0;
  out["player_energy"] = pc ? pc->p_Current_Power_Enegi : 0;
  out["opponent_health"] = bc ? bc->current_Heath_Boss : 0;
  out["opponent_max_health"] = bc ? bc->start_heath_Boss : 0;
  out["opponent_energy"] = bc ? bc->current_Power_Enegi : 0;
  out["skills_used"] = pc ? pc->skills_used : std::array<int, 3>{};
  out["opponent_skills_used"] = bc ? bc->skills_used : std::array<int, 3>{};
  out["hits_landed"] = pc ? pc->hits_Landed : 0;
  out["opponent_hits_taken"] = bc ? bc->hits_Taken : 0;
  out["effects_requested"] = gc ? gc->hit_Effects_Requested : 0;
  out["fight_started"] = gc ? gc->is_Player_Begin_Play_Game : false;
  out["fight_time"] = gc ? gc->time_Play_Game : 0.f;
  std::string state;
  if (pc)
    if (auto* an = pc->object().get<ac::Animator>()) state = an->current_state();
  out["state"] = state;
  out["player_x"] = pc ? pc->object().position.x : 0.f;
  out["player_y"] = pc ? pc->object().position.y : 0.f;
  // What would show a hang: the longest stay in one action, the longest cinematic skill.
  auto longest = [](const FighterTrack& t) {
    return nlohmann::json{{"state", t.longest_action_state}, {"seconds", t.longest_action}};
  };
  out["longest_action"] = {{"player", longest(o.player)}, {"opponent", longest(o.opponent)}};
  out["longest_skill_hold"] = {{"player", o.player.longest_skill_hold}, {"opponent", o.opponent.longest_skill_hold}};
  return out;
}

bool resting_state(const std::string& state) {
  return state == "Idle" || state == "Run_Forward" || state == "Run_Back" || state == "Run_Side" || state == "Death";
}

SoloFightRun::SoloFightRun(ac::Engine& e, FightBot& bot, FightLimits limits) : e_(e), bot_(&bot), limits_(limits) {}

// These limits switch both checks off: -1 fails the frame test in step(), 0 the clock test in
// observe().
SoloFightRun::SoloFightRun(ac::Engine& e) : e_(e), bot_(nullptr), limits_{-1, 0} {}

bool SoloFightRun::step() {
  if (over()) return false;
  // Tested before the bot acts: with max_frames 600 the 601st call ends the run without stepping,
  // and 0 plays nothing.
  if (limits_.max_frames >= 0 && out_.frames >= limits_.max_frames) {
    finish(FightEnd::FrameLimit);
    return false;
  }
  if (bot_) bot_->act(e_);
  e_.step();
  return observe();
}

bool SoloFightRun::observe() {
  if (over()) return false;
  ++out_.frames;
  GameController* gc = game_of(e_);
  if (!gc) {
    // finish() finds no controller either, so the winner stays "none".
    finish(FightEnd::Stalled);
    return false;
  }
  if (gc->player) watch(out_.player, &gc->player->object(), gc->is_Player_Skill_Activing);
  if (gc->boss) watch(out_.opponent, &gc->boss->object(), gc->is_Boss_Skill_Activing);
  out_.fight_time = gc->time_Play_Game;

  const bool player_down = gc->player && (gc->player->is_Player_Death || gc->player->current_Player_Health <= 0);
  const bool opponent_down = gc->boss && (gc->boss->is_Boss_Death || gc->boss->current_Heath_Boss <= 0);
  const bool result_shown = !gc->result_Text.empty() || (gc->win_Lost_Canvas && gc->win_Lost_Canvas->active_self());
  // Tested first, so a result that shows on the very frame the clock reaches its limit still
  // counts as a result.
  if (result_shown) {
    finish(FightEnd::Result);
  } else if (limits_.max_seconds > 0 && gc->time_Play_Game >= limits_.max_seconds) {
    finish(FightEnd::TimeLimit);
  } else if (gc->is_Player_Begin_Play_Game && gc->isLost_Win && (player_down || opponent_down)) {
    // Only an unbroken wait counts: the 1800th such frame in a row ends the run, and any other
    // frame starts the count again.
    if (++stopped_frames_ >= kResultWaitFrames) finish(FightEnd::Stalled);
  } else {
    stopped_frames_ = 0;
  }
  return !over();
}

// A skill flag's first frame only stores the time: up at 10.0 s and still up at 12.5 s gives a
// hold of 2.5, while a flag seen for a single frame adds nothing.
void SoloFightRun::watch(FighterTrack& t, ac::GameObject* fighter, bool skill_flag) {
  if (!skill_flag)
    t.skill_since = -1;
  else if (t.skill_since < 0)
    t.skill_since = e_.time();
  else
    t.longest_skill_hold = std::max(t.longest_skill_hold, e_.time() - t.skill_since);
  const ac::Vec3 p = fighter->position;
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) t.position_finite = false;
  // fmax passes over a NaN, so the farthest distance stays a number after a bad position;
  // position_finite keeps the record of it.
  t.max_abs_x = std::fmax(t.max_abs_x, std::fabs(p.x));
  t.max_abs_y = std::fmax(t.max_abs_y, std::fabs(p.y));
  const ac::Animator* a = fighter->get<ac::Animator>();
  if (!a) return;
  const float progress = a->normalized_time();
  // A new state, or the same one entered again (its clock went back).
  if (a->current_state() != t.state || progress + 1e-6f < t.state_progress) {
    t.state = a->current_state();
    t.state_since = e_.time();
  }
  t.state_progress = progress;
  const double held = e_.time() - t.state_since;
  // Strictly longer, so of two equal stays the earlier one keeps its state name.
  if (!resting_state(t.state) && held > t.longest_action) {
    t.longest_action = held;
    t.longest_action_state = t.state;
  }
}

void SoloFightRun::finish(FightEnd end) {
  out_.end = end;
  out_.winner = "none";
  // Reaching a limit names no winner, even if one side is already down. With both down, the test
  // order below gives the fight to the opponent.
  if (end != FightEnd::Result && end != FightEnd::Stalled) return;
  GameController* gc = game_of(e_);
  if (!gc) return;
  // A fallen hero loses the fight; an opponent down with the hero standing loses it.
  if (gc->player && (gc->player->is_Player_Death || gc->player->current_Player_Health <= 0))
    out_.winner = "opponent";
  else if (gc->boss && (gc->boss->is_Boss_Death || gc->boss->current_Heath_Boss <= 0))
    out_.winner = "player";
}

}  // namespace fight
