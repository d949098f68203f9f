#pragma once
// A whole fight played by a scripted player, as the simulator, the soak test and the
// benchmarks play it: the fight screen (set up by modes::prepare_solo_fight), a bot at the
// buttons, and the outcome once the result shows or a limit is reached.
#include <array>
#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/fight_names.h"

namespace ac {
class Engine;
class GameObject;
}  // namespace ac

namespace fight {

class FightBot;

// "Play" for training, "Play_Game" for the other modes.
const char* fight_screen_of(int mode);

struct FightLimits {
  long long max_frames = -1;  // frames to play at most; negative: no limit
  double max_seconds = 600;   // seconds on the fight clock at most; 0 or less: no limit
};

// How a run ended: the result panel came up, the clock reached max_seconds, max_frames were
// played, or the clock stopped with a fighter down and no result came in 30 s of frames.
enum class FightEnd { Running, Result, TimeLimit, FrameLimit, Stalled };
const char* end_name(FightEnd end);

// What one fighter did, read each frame after the step.
struct FighterTrack {
  // The longest time, in game seconds, the fighter stayed in one entry of one animation state
  // other than standing, walking or lying dead, and which state that was.
  double longest_action = 0;
  std::string longest_action_state;
  // The longest time, in game seconds, the match controller's flag of this side's cinematic
  // skill stayed up without a break (while it is up the other side and the buttons wait).
  double longest_skill_hold = 0;
  bool position_finite = true;
  float max_abs_x = 0, max_abs_y = 0;  // farthest from the arena's centre it went

  // Internal: the state entry being timed.
  std::string state;
  float state_progress = 0;
  double state_since = 0;
  double skill_since = -1;  // when the skill flag went up; -1 while it is down
};

struct FightOutcome {
  FightEnd end = FightEnd::Running;
  std::string winner = "none";  // "player", "opponent" or "none"
  long long frames = 0;
  float fight_time = 0;  // the fight clock
  FighterTrack player, opponent;
};

// Plays a fight screen that is already open. Each step lets the bot act, steps the engine one
// frame and watches both fighters; step() returns false once the fight is over.
class SoloFightRun {
 public:
  SoloFightRun(ac::Engine& e, FightBot& bot, FightLimits limits);
  // Watches a fight someone else steps (the window's own loop): no bot and no limits; the
  // caller steps the engine and then calls observe().
  explicit SoloFightRun(ac::Engine& e);
  bool step();
  // What step() does after the engine's step: counts the frame and watches both fighters;
  // false once the fight is over.
  bool observe();
  // Ends the run here as `end` (a recording whose frames ran out: FrameLimit).
  void stop(FightEnd end) {
    if (!over()) finish(end);
  }
  void run() {
    while (step()) {
    }
  }
  const FightOutcome& outcome() const { return out_; }
  bool over() const { return out_.end != FightEnd::Running; }

 private:
  void watch(FighterTrack& t, ac::GameObject* fighter, bool skill_flag);
  void finish(FightEnd end);
  ac::Engine& e_;
  FightBot* bot_;
  FightLimits limits_;
  FightOutcome out_;
  long long stopped_frames_ = 0;  // frames since the clock stopped with a fighter down
};

// The result line of a fight as the simulator prints it: how it ended, both fighters' health,
// energy and skills, the hits, the clock and what would show a hang.
nlohmann::json outcome_line(ac::Engine& engine, const FightOutcome& o);

// Once a won fight's result shows, steps the engine until the result's experience bar has run
// to its end (the level-ups included), as the result screen plays it; returns the frames
// stepped. A lost fight, or a screen without a match controller, steps nothing.
long long play_experience_to_end(ac::Engine& e);

// The animation states a fighter may hold as long as it likes: standing, walking, dead.
bool resting_state(const std::string& state);

}  // namespace fight
