/*
 * Window events and outside signals set or clear bits in one mask, and step() turns a nonzero mask
 * into a pause. Nothing here resumes the fight when the mask empties.
 */
#include "present/out_of_sight.h"

#include "fight/game_controller.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/widgets.h"

namespace ac::present {

void OutOfSight::window_event(const SDL_WindowEvent& e) {
  switch (e.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST: set(kUnfocused, true); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: set(kUnfocused, false); break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: set(kMinimised, true); break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN: set(kMinimised, false); break;
    default: break;
  }
}

// Each reason is its own bit, so repeats are harmless and clearing one keeps the rest: unfocused
// and minimised give 3, regaining focus leaves 2, still unseen.
void OutOfSight::set(Reason why, bool holds) {
  reasons_ = holds ? uint8_t(reasons_ | why) : uint8_t(reasons_ & ~why);
}

void OutOfSight::step(Engine& engine) {
  if (!unseen()) return;
  GameObject* g = engine.find_with_tag("GameController");
  GameController* gc = g ? g->get<GameController>() : nullptr;
  // This runs on every unseen step, so a fight already paused must be left alone or the button
  // would be pressed again.
  if (!gc || gc->isLost_Win || gc->is_Pause_Game) return;
  log().info("window: the fight is paused while the game is out of sight");
  // As a finger on the pause button would, so a recording of the fight sees the pause.
  if (Widget* pause = find_button(engine, "PauseGame"); !pause || !pause->press()) g->call("PauseGame");
}

}  // namespace ac::present
