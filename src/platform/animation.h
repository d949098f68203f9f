#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/object.h"
#include <nlohmann/json_fwd.hpp>

#include "platform/operations.h"

namespace ac {

// The local placement of one body part relative to its rest position in the character's rig.
struct PartPose {
  float x = 0, y = 0;      // offset in character units (feet-to-head height = 1)
  float rot = 0;           // degrees, counter-clockwise
  float sx = 1, sy = 1;    // scale
};
using Pose = std::map<std::string, PartPose>;

struct PoseKey {
  float time = 0;
  Pose parts;  // parts not named keep their rest placement
};

// An animation event: at `time` seconds into the clip it calls operation `op` on the object.
struct AnimEvent {
  float time = 0;
  std::string op;
  OpArg arg;
};

struct Clip {
  std::string name;
  float length = 1;  // seconds
  bool loop = false;
  std::vector<PoseKey> keys;
  std::vector<AnimEvent> events;  // sorted by time
};

// One condition of a transition.
struct Condition {
  enum class Kind { Trigger, IntEquals, IntNotEquals, IntGreater, IntLess, BoolTrue, BoolFalse };
  Kind kind = Kind::Trigger;
  std::string param;
  int value = 0;
};

struct Transition {
  std::string to;
  std::vector<Condition> conditions;  // all must hold
  // With an exit time the transition may fire only once the clip has played that fraction
  // (1 = its end); without conditions it then fires by itself.
  bool has_exit_time = false;
  float exit_time = 1;
};

struct AnimState {
  std::string name;
  std::string clip;
  float speed = 1;
  std::vector<Transition> transitions;
};

// A controller as data, loaded from content/animations/<name>.json. Loading checks every
// event's operation against OperationNames and every transition target, naming the file.
struct AnimatorController {
  std::string name;
  std::string file;
  std::string default_state;
  std::map<std::string, Clip> clips;
  std::map<std::string, AnimState> states;
  std::vector<Transition> any_state;  // checked before the current state's own transitions
  std::map<std::string, int> int_params;
  std::map<std::string, bool> bool_params;
  std::vector<std::string> triggers;

  // Parses and validates; throws ContentError naming the file and field.
  static AnimatorController parse(const nlohmann::json& j, const std::string& file);
  // Loads content/animations/<name>.json once and keeps it for the process.
  static const AnimatorController& load(const std::string& name);
};

// Plays a controller on its object. Every frame: transitions are checked (a trigger stays set
// until a transition consumes it), then the state's clip advances by dt × speed × state speed
// and every event whose time the advance reached fires exactly once, in time order, also when
// one frame spans several events, the clip's end or a loop's wrap.
class Animator : public Component {
 public:
  Animator() = default;
  explicit Animator(const AnimatorController* controller) { set_controller(controller); }

  // Swaps the controller (a new form's animations); parameters reset, default state starts.
  void set_controller(const AnimatorController* controller);
  const AnimatorController* controller() const { return controller_; }

  void set_trigger(const std::string& name);
  void reset_trigger(const std::string& name);
  bool trigger_set(const std::string& name) const;
  void set_integer(const std::string& name, int value);
  int get_integer(const std::string& name) const;
  void set_bool(const std::string& name, bool value);
  bool get_bool(const std::string& name) const;

  // Jumps straight into a state from its start.
  void play(const std::string& state);
  const std::string& current_state() const { return state_; }
  float state_time() const { return time_; }
  float normalized_time() const;  // time over clip length; passes 1 when a one-shot ends
  float speed = 1;

  // The current pose, interpolated between the clip's keys.
  Pose pose() const;

  void on_animate(float dt) override;

 private:
  bool conditions_hold(const Transition& t) const;
  void consume_triggers(const Transition& t);
  void enter(const std::string& state);
  void fire_events(const Clip& clip, float from, float to);

  const AnimatorController* controller_ = nullptr;
  std::string state_;
  float time_ = 0;
  std::map<std::string, int> ints_;
  std::map<std::string, bool> bools_;
  std::map<std::string, bool> triggers_;
};

}  // namespace ac
