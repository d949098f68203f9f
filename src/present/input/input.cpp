/*
 * Turns SDL touch, mouse, key and pad events into presses of on-screen buttons and a movement
 * vector for the engine. In handle, touches and the mouse become fingers that hold a button or the
 * stick, while keys and pads become actions that look for a button with a matching operation.
 * Holds last until the matching up event and are kept as object references, since a press can
 * destroy the button's screen. Once a frame, update ages the press highlights and picks one source
 * for the stick.
 */
#include "present/input/input.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/widgets.h"
#include "present/joystick_area.h"
#include "present/renderer.h"

namespace ac::present {
namespace {
constexpr int kFeedbackFrames = 8;
constexpr int64_t kMouseFinger = -1000;

bool is_move(const std::string& a) { return a == "up" || a == "down" || a == "left" || a == "right"; }

bool held_by(const GameObject& o, const GameObject& holder) {
  for (const GameObject* p = o.parent(); p; p = p->parent())
    if (p == &holder) return true;
  return false;
}
}  // namespace

bool InputRouter::touching_stick() const {
  return std::any_of(fingers_.begin(), fingers_.end(), [](auto& f) { return f.second.stick; });
}

// True means the touch is used up; `button` stays null when a panel or modal took it, so callers
// check both.
bool InputRouter::at_touch(Engine& engine, Vec2 ref, Widget*& button) const {
  button = nullptr;
  const auto& objs = engine.objects();
  // Drawn last is on top: search from the end. What a panel holds is drawn after it, so its
  // own buttons are met before the panel stops the search.
  for (auto it = objs.rbegin(); it != objs.rend(); ++it) {
    Widget* w = (*it)->get<Widget>();
    if (!w || !w->visible()) continue;
    // Tested before the rectangle, so a modal stops touches outside its own bounds too; only
    // buttons drawn after it can be reached.
    if (w->blocking == Widget::Blocking::Modal) return true;
    if (!w->screen_rect().contains(ref)) continue;
    if (w->kind == Widget::Kind::Button) {
      button = w;
      return true;
    }
    if (w->blocking == Widget::Blocking::Panel) return true;
  }
  return false;
}

// Keys and pads pass no point and are refused only by held_off. With a point, a blocking widget
// drawn after the button and covering that point refuses it, unless it is an ancestor of the
// button.
bool InputRouter::reachable(Engine& engine, const Widget& button, const Vec2* at) const {
  if (button.held_off()) return false;
  if (!at) return true;
  const auto& objs = engine.objects();
  for (auto it = objs.rbegin(); it != objs.rend() && *it != &button.object(); ++it) {
    Widget* w = (*it)->get<Widget>();
    if (!w || !w->visible() || w->blocking == Widget::Blocking::None) continue;
    if (held_by(button.object(), **it)) continue;
    if (w->screen_rect().contains(*at)) return false;
  }
  return true;
}

bool InputRouter::modal_up(Engine& engine) const {
  return std::any_of(engine.objects().begin(), engine.objects().end(), [](GameObject* o) {
    Widget* w = o->get<Widget>();
    return w && w->blocking == Widget::Blocking::Modal && w->visible();
  });
}

// `centre` and `radius` count only when a widget is returned, as misses write them too. A 200 by
// 200 base without a JoystickArea has radius 100 and takes touches up to 135 from its centre.
Widget* InputRouter::joystick_at(Engine& engine, Vec2 ref, Vec2& centre, float& radius) const {
  for (GameObject* o : engine.objects()) {
    Widget* w = o->get<Widget>();
    if (!w || !w->visible()) continue;
    JoystickArea* area = o->get<JoystickArea>();
    if (!area && w->sprite != "ui/joystick_base") continue;
    float reach = area ? area->reach : 1.35f;
    Widget::Rect r = w->screen_rect();
    centre = {r.x + r.w / 2, r.y + r.h / 2};
    // The floor of 1 keeps update from dividing by zero for a widget with no size.
    radius = std::max(1.f, std::min(r.w, r.h) / 2);
    if ((ref - centre).length() <= radius * reach) return w;
  }
  return nullptr;
}

bool InputRouter::press(Widget& w) {
  feedback_[w.object().id()] = kFeedbackFrames;
  // The operation may load another screen at once (input arrives between frames), which
  // destroys this widget: nothing of it is touched after the press.
  const std::string op = w.answer();
  const uint64_t id = w.object().id();
  const bool pressed = w.press();
  if (op.empty()) return false;
  seen_.pressed_ops.push_back(op);
  seen_.pressed_widgets.push_back(id);
  return pressed;
}

// What a finger does is settled here: one that lands on nothing is still stored, but sliding does
// not turn it into a press or a stick touch.
void InputRouter::finger_down(int64_t id, Vec2 ref, Engine& engine) {
  ++seen_.fingers_down;
  Hold h;
  h.at = ref;
  // Buttons drawn over the stick area win: a button is a deliberate target. A panel over the
  // stick stops the touch before it reaches either.
  Widget* b = nullptr;
  if (at_touch(engine, ref, b)) {
    if (b) {
      h.widget = &b->object();
      press(*b);
    }
  } else if (joystick_at(engine, ref, h.centre, h.radius)) {
    h.stick = true;
  }
  fingers_[id] = h;
}

void InputRouter::finger_move(int64_t id, Vec2 ref) {
  auto it = fingers_.find(id);
  if (it != fingers_.end()) it->second.at = ref;
}

// Releases the button the finger came down on, wherever it is lifted. The reference may be empty
// by then if the press changed the screen.
void InputRouter::finger_up(int64_t id, Engine&) {
  auto it = fingers_.find(id);
  if (it == fingers_.end()) return;
  if (GameObject* o = it->second.widget.get())
    if (Widget* w = o->get<Widget>()) w->release();
  fingers_.erase(it);
}

// Operation order outranks object order: for "back", a reachable ResumeGame button is taken before
// PauseGame even if PauseGame comes earlier among the objects.
Widget* InputRouter::button_for(Engine& engine, const std::string& action, const Vec2* at) const {
  auto it = controls_.operations.find(action);
  if (it == controls_.operations.end()) return nullptr;
  for (const std::string& op : it->second)
    for (GameObject* o : engine.objects())
      if (Widget* w = o->get<Widget>(); w && w->kind == Widget::Kind::Button && w->op == op && w->visible() &&
                                        reachable(engine, *w, at))
        return w;
  return nullptr;
}

// True tells actions_down to stop trying. Directions succeed without a button, as they only set
// flags that update reads.
bool InputRouter::try_action_down(const std::string& action, Engine& engine, const Vec2* at) {
  if (action.empty()) return false;
  if (is_move(action)) {
    move_keys_[action] = true;
    return true;
  }
  Widget* w = button_for(engine, action, at);
  if (!w) return false;
  held_actions_[action] = &w->object();
  press(*w);
  return true;
}

void InputRouter::action_down(const std::string& action, Engine& engine) { actions_down({action}, engine); }

// One press triggers at most one action. The default pad's "a" gives attack, then confirm, so
// confirm runs only where no attack button can be pressed.
void InputRouter::actions_down(const std::vector<std::string>& actions, Engine& engine) {
  for (const std::string& a : actions)
    if (try_action_down(a, engine)) return;
  // Every screen has a way back, even one that shows no back button; not past a modal cover,
  // which holds the screen until it goes.
  bool back = std::find(actions.begin(), actions.end(), "back") != actions.end();
  if (back && engine.screen_name() != "Menu_Game" && !modal_up(engine)) {
    log().info("input: back to the menu from '{}'", engine.screen_name());
    engine.load_screen("Menu_Game");
  }
}

void InputRouter::wheel(int notches, Vec2 ref, Engine& engine) {
  // The wheel turns pages where a screen has them, but not those of a page under a panel the
  // pointer is over.
  const std::string action = notches < 0 ? "page_next" : "page_prev";
  // A wheel notch has no release of its own, so down and up follow at once. Only the sign counts:
  // -3 turns one page, not three.
  if (try_action_down(action, engine, &ref)) action_up(action, engine);
}

void InputRouter::actions_up(const std::vector<std::string>& actions, Engine& engine) {
  // Which action the press settled on is not remembered, so all are released; action_up ignores
  // those not held.
  for (const std::string& a : actions) action_up(a, engine);
}

void InputRouter::action_up(const std::string& action, Engine&) {
  if (is_move(action)) {
    move_keys_[action] = false;
    return;
  }
  auto it = held_actions_.find(action);
  if (it == held_actions_.end()) return;
  if (GameObject* o = it->second.get())
    if (Widget* w = o->get<Widget>()) w->release();
  held_actions_.erase(it);
}

void InputRouter::open_pads() {
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    SDL_JoystickID jid = SDL_JoystickGetDeviceInstanceID(i);
    // Pads already open are skipped, so the whole scan can be repeated for each device that is
    // added.
    if (SDL_GameControllerFromInstanceID(jid)) continue;
    if (SDL_GameController* pad = SDL_GameControllerOpen(i)) {
      pads_.push_back(pad);
      log().info("input: pad '{}' connected", SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "?");
    }
  }
}

// Returns true only for the press of a fullscreen key, which is left to the caller.
bool InputRouter::handle(const SDL_Event& e, Engine& engine, const Renderer& r) {
  int ww = 1, wh = 1, ow = 1, oh = 1;
  SDL_GetWindowSize(r.window(), &ww, &wh);
  SDL_GetRendererOutputSize(r.sdl(), &ow, &oh);
  // Mouse positions come in window units, which differ from output pixels on high-density
  // displays: with a window 1280 wide and an output of 2560, x 100 becomes 200 before to_ref.
  auto ref_of_window = [&](float wx, float wy) {
    Vec2 ref;
    r.to_ref(wx * float(ow) / float(std::max(ww, 1)), wy * float(oh) / float(std::max(wh, 1)), ref);
    return ref;
  };
  switch (e.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      ++seen_.finger_events;
      Vec2 ref;
      r.to_ref(e.tfinger.x * float(ow), e.tfinger.y * float(oh), ref);
      int64_t id = int64_t(e.tfinger.fingerId);
      if (e.type == SDL_FINGERDOWN) finger_down(id, ref, engine);
      if (e.type == SDL_FINGERMOTION) finger_move(id, ref);
      if (e.type == SDL_FINGERUP) finger_up(id, engine);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches also arrive as mouse events, and with mouse-touch events on the mouse also
      // arrives as a finger: take each press once.
      if (e.button.which == SDL_TOUCH_MOUSEID || SDL_GetHintBoolean(SDL_HINT_MOUSE_TOUCH_EVENTS, SDL_FALSE)) break;
      if (e.button.button != SDL_BUTTON_LEFT) break;
      pointer_ = ref_of_window(float(e.button.x), float(e.button.y));
      if (e.type == SDL_MOUSEBUTTONDOWN)
        finger_down(kMouseFinger, pointer_, engine);
      else
        finger_up(kMouseFinger, engine);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      pointer_ = ref_of_window(float(e.motion.x), float(e.motion.y));
      finger_move(kMouseFinger, pointer_);
      break;
    case SDL_MOUSEWHEEL:
      if (e.wheel.y != 0) wheel(e.wheel.y, pointer_, engine);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat) break;
      std::vector<std::string> actions = controls_.actions_of_key(SDL_GetKeyName(e.key.keysym.sym));
      if (std::find(actions.begin(), actions.end(), "fullscreen") != actions.end()) return e.type == SDL_KEYDOWN;
      if (e.type == SDL_KEYDOWN)
        actions_down(actions, engine);
      else
        actions_up(actions, engine);
      break;
    }
    case SDL_CONTROLLERAXISMOTION: {
      // The analogue triggers act as two more buttons, with a little hysteresis.
      int which = e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ? 0 : e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT ? 1 : -1;
      if (which < 0) break;
      float v = float(e.caxis.value) / 32767.f;
      // A pull to 0.6 presses, easing back to 0.4 still holds, and 0.2 releases, so a trigger
      // resting near one threshold does not flicker.
      bool down = trigger_down_[which] ? v > 0.3f : v > 0.5f;
      if (down == trigger_down_[which]) break;
      trigger_down_[which] = down;
      auto actions = controls_.actions_of_pad(which == 0 ? "lefttrigger" : "righttrigger");
      if (down)
        actions_down(actions, engine);
      else
        actions_up(actions, engine);
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      open_pads();
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      std::erase_if(pads_, [&](SDL_GameController* p) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(p)) != e.cdevice.which) return false;
        SDL_GameControllerClose(p);
        return true;
      });
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const char* name = SDL_GameControllerGetStringForButton(SDL_GameControllerButton(e.cbutton.button));
      auto actions = controls_.actions_of_pad(name ? name : "");
      if (e.type == SDL_CONTROLLERBUTTONDOWN)
        actions_down(actions, engine);
      else
        actions_up(actions, engine);
      break;
    }
    default:
      break;
  }
  return false;
}

void InputRouter::update(Engine& engine) {
  // Ageing comes before the refill below, so a held button reads as full. After release, the
  // eighth update removes the entry.
  for (auto it = feedback_.begin(); it != feedback_.end();)
    it = --it->second <= 0 ? feedback_.erase(it) : std::next(it);
  // A held button stays pressed-looking for as long as it is held.
  for (auto& [id, h] : fingers_)
    if (GameObject* o = h.widget.get()) feedback_[o->id()] = kFeedbackFrames;
  for (auto& [action, ref] : held_actions_)
    if (GameObject* o = ref.get()) feedback_[o->id()] = kFeedbackFrames;

  Vec2 v;
  bool from_finger = false;
  // A stick finger outranks keys and pads even at rest in the centre, and a second stick finger is
  // ignored.
  for (auto& [id, h] : fingers_) {
    if (!h.stick) continue;
    v = (h.at - h.centre) * (1.f / h.radius);
    from_finger = true;
    break;
  }
  if (!from_finger) {
    // Opposite keys cancel out, which lets a pad steer. The pad's Y is negated because SDL's grows
    // downwards while up is positive here.
    v = {float(move_keys_["right"]) - float(move_keys_["left"]), float(move_keys_["up"]) - float(move_keys_["down"])};
    if (v.x == 0 && v.y == 0) {
      for (SDL_GameController* p : pads_) {
        Vec2 s{SDL_GameControllerGetAxis(p, SDL_CONTROLLER_AXIS_LEFTX) / 32767.f,
               -SDL_GameControllerGetAxis(p, SDL_CONTROLLER_AXIS_LEFTY) / 32767.f};
        // The first pad past the dead zone is used without rescaling: with a zone of 0.2, a push
        // of 0.3 enters as 0.3.
        if (s.length() > controls_.pad_dead_zone) {
          v = s;
          break;
        }
      }
    }
  }
  float len = v.length();
  // Up and right together give (1, 1), length 1.41, which becomes about 0.71 each, so diagonals
  // are no stronger. Shorter vectors keep their length.
  if (len > 1) v = v * (1.f / len);
  stick_ = v;
  engine.joystick().set(v.x, v.y);
  if (v.x != 0 || v.y != 0) ++seen_.stick_frames;
  seen_.min_h = std::min(seen_.min_h, v.x);
  seen_.max_h = std::max(seen_.max_h, v.x);
  seen_.min_v = std::min(seen_.min_v, v.y);
  seen_.max_v = std::max(seen_.max_v, v.y);
}

// Gives 1 right after a press or while held, then falls by an eighth per update to 0, which is
// also the answer for unknown ids.
float InputRouter::press_feedback(uint64_t widget_object) const {
  auto it = feedback_.find(widget_object);
  return it == feedback_.end() ? 0.f : float(it->second) / float(kFeedbackFrames);
}

}  // namespace ac::present
