#pragma once
// Scripted players for headless fights: each frame a bot looks at the fight and presses the
// on-screen buttons by operation name and sets the joystick, as a player would.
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

// "idle", "chain", "mixed"; null for an unknown name.
std::unique_ptr<FightBot> make_bot(const std::string& name);
const std::vector<std::string>& bot_names();

}  // namespace fight
