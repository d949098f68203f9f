#pragma once
// Scripted players for headless fights: each frame a bot looks at the fight and presses the
// on-screen buttons by operation name and sets the joystick, as a player would.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ac {
class Engine;
}

namespace fight {

class FightBot {
 public:
  virtual ~FightBot() = default;
  // Called once before each engine step.
  virtual void act(ac::Engine& engine) = 0;
};

// "idle", "chain", "mixed", "beginner", "good", "relay"; null for an unknown name. "beginner"
// moves about, attacks, rarely uses a skill and never guards; "good" guards against the
// opponent's chain, dashes through its projectiles, saves energy for skills 2 and 3 and casts
// them off cool-down, and charges when it is safe; "relay" plays as "good" and in a 3Vs3 fight
// swaps a member out once it is below half its health. A bot that chooses by chance draws from
// a generator of its own, seeded from the run's seed: a bot is the player, not the rules, so
// its choices never spend the rules' random numbers.
std::unique_ptr<FightBot> make_bot(const std::string& name, uint64_t run_seed = 1);
const std::vector<std::string>& bot_names();

}  // namespace fight
