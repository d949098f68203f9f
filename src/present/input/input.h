#pragma once
#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/object.h"
#include "platform/types.h"
#include "platform/controls.h"

namespace ac {
class Engine;
class Widget;
}  // namespace ac

namespace ac::present {

class Renderer;

// Turns touch, mouse, keys and pad into joystick axes and button presses. Several fingers at
// once: one may hold the on-screen joystick while others press buttons; the mouse acts as one
// more finger. Buttons act on touch-down; held buttons (defence, charge) hear the lift.
class InputRouter {
 public:
  explicit InputRouter(Controls controls) : controls_(std::move(controls)) {}

  // Feeds one SDL event. Returns true when it asked to toggle fullscreen.
  bool handle(const SDL_Event& e, Engine& engine, const Renderer& r);
  // Once per frame before the engine steps: sets the joystick axes, ages press feedback.
  void update(Engine& engine);

  // A finger (or the mouse) at reference coordinates; public so the program and tests can drive
  // the same path the events take.
  void finger_down(int64_t id, Vec2 ref, Engine& engine);
  void finger_move(int64_t id, Vec2 ref);
  void finger_up(int64_t id, Engine& engine);
  // Wheel notches (up positive, as SDL counts them) with the pointer at reference `ref`.
  void wheel(int notches, Vec2 ref, Engine& engine);
  // An action pressed or released: moves steer the axes, the rest press the button bound to
  // the action's operations. With several actions for one key the first that finds its button
  // on the screen acts.
  void action_down(const std::string& action, Engine& engine);
  void action_up(const std::string& action, Engine& engine);
  void actions_down(const std::vector<std::string>& actions, Engine& engine);
  void actions_up(const std::vector<std::string>& actions, Engine& engine);

  // How pressed a button looks (1 just pressed, fading to 0 over a few frames).
  float press_feedback(uint64_t widget_object) const;
  // The joystick's deflection as the knob should show it, -1..1 each way, y up.
  Vec2 stick() const { return stick_; }
  bool touching_stick() const;

  // What arrived, for --report.
  struct Seen {
    std::vector<std::string> pressed_ops;  // each operation a press ran (a refusal's too)
    std::vector<uint64_t> pressed_widgets;  // the object of the button, for each of them
    float min_h = 0, max_h = 0, min_v = 0, max_v = 0;
    int fingers_down = 0;
    int finger_events = 0;  // SDL finger events (real or mouse-made touches)
    int stick_frames = 0;
  };
  const Seen& seen() const { return seen_; }
  const Controls& controls() const { return controls_; }

 private:
  struct Hold {
    bool stick = false;
    Vec2 centre;
    float radius = 1;
    Vec2 at;
    ObjectRef widget;
  };
  // What a touch at `ref` meets first, from the top: true when a button (then set in
  // `button`) or a blocking widget takes it, false when it falls through to the stick.
  bool at_touch(Engine& engine, Vec2 ref, Widget*& button) const;
  // Whether no shown modal widget lies over `button`, nor (when `at` is given) a shown panel
  // that holds the point `at`; the widgets that hold the button do not count.
  bool reachable(Engine& engine, const Widget& button, const Vec2* at) const;
  bool modal_up(Engine& engine) const;
  Widget* joystick_at(Engine& engine, Vec2 ref, Vec2& centre, float& radius) const;
  Widget* button_for(Engine& engine, const std::string& action, const Vec2* at = nullptr) const;
  bool press(Widget& w);
  bool try_action_down(const std::string& action, Engine& engine, const Vec2* at = nullptr);
  void open_pads();

  Controls controls_;
  std::map<int64_t, Hold> fingers_;
  std::map<std::string, ObjectRef> held_actions_;
  std::map<std::string, bool> move_keys_;
  std::map<uint64_t, int> feedback_;  // widget object id -> frames left
  std::vector<SDL_GameController*> pads_;
  bool trigger_down_[2] = {false, false};  // left, right
  Vec2 stick_;
  Vec2 pointer_;  // where the mouse last was, in reference pixels
  Seen seen_;
};

}  // namespace ac::present
