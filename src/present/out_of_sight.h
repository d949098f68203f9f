#pragma once
// The fight waits while the player cannot see it: the window lost its focus, was minimised or
// hidden, the page went out of sight, or a notice covers the game (a phone held upright). While
// any of these holds, a running fight is paused as its pause button pauses it, so the pause
// panel is what the player finds on coming back, and the fight goes on only from there.
#include <SDL.h>

#include <cstdint>

namespace ac {
class Engine;
}

namespace ac::present {

class OutOfSight {
 public:
  enum Reason : uint8_t { kUnfocused = 1, kMinimised = 2, kPageHidden = 4, kCovered = 8 };

  // A window event: focus lost or gained, minimised or hidden, restored or shown.
  void window_event(const SDL_WindowEvent& e);
  // One reason set or cleared by its own signal (the page's visibility, its notice).
  void set(Reason why, bool holds);
  bool unseen() const { return reasons_ != 0; }

  // Once per step before the rules: while unseen, a fight that is running is paused. A fight
  // still counting down (or between rounds) starts and is then paused at its first step.
  void step(Engine& engine);

 private:
  uint8_t reasons_ = 0;
};

}  // namespace ac::present
