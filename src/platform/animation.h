#pragma once
#include <cstdint>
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
  // The parameter's slot among the controller's parameters of its kind (filled by parse;
  // -1 makes the animator look the name up instead).
  int slot = -1;
};

struct Transition {
  std::string to;
  std::vector<Condition> conditions;  // all must hold
  // With an exit time the transition may fire only once the clip has played that fraction
  // (1 = its end); without conditions it then fires by itself.
  bool has_exit_time = false;
  float exit_time = 1;
  // Any-state transitions only: may fire while the target is already playing (restarting it).
  bool can_transition_to_self = false;
  int to_number = -1;  // the target state's number (filled by parse; -1: compare names)
};

struct AnimState {
  std::string name;
  std::string clip;
  float speed = 1;
  // Checked in order. A "next" state in the file becomes a last transition with exit time 1.
  std::vector<Transition> transitions;
  int number = -1;  // its place in the controller's states (filled by parse)
};

// The pose of a clip at a time. Each part is its own track, interpolated linearly between the
// keys that name it; before its first key it holds that key, after its last a one-shot holds the
// last one and a looped clip blends back to the first (as if it came again at time + length).
Pose sample_pose(const Clip& clip, float time);

// A controller as data, loaded from content/animations/<name>.json. Loading checks every
// transition target and every event's operation, naming the file and the event: an operation
// must be answered (or listed as answered later) by the components of every object declared to
// play the controller (ac::PlayedBy), or by some component when none is declared.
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
  // Every parameter's slot among those of its kind: triggers in their listed order, ints and
  // bools in name order. Filled by parse; the animator keeps its values in these slots.
  std::map<std::string, int> param_slots;

  // Parses and validates; throws ContentError naming the file and field. `name` is the one its
  // players are declared under; empty: the file's stem.
  static AnimatorController parse(const nlohmann::json& j, const std::string& file, const std::string& name = "");
  // Loads content/animations/<name>.json once and keeps it for the process.
  static const AnimatorController& load(const std::string& name);

  const AnimState* find_state(const std::string& state) const;
  const Clip* clip_of(const AnimState& state) const;
};

// Plays a controller on its object. Every frame: transitions are checked (a trigger stays set
// until a transition consumes it), then the state's clip advances by dt × speed × state speed
// and every event whose time the advance reached fires exactly once, in time order, also when
// one frame spans several events, the clip's end or a loop's wrap.
//
// An event whose operation changes the state (play(), set_controller()) ends the old clip's
// events for that frame; the new state's events, those at time 0 included, fire from its first
// advance on the next frame. Triggers or parameters set by an event are seen by the transitions
// of the next frame, and the rest of this frame's events still fire.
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
  float state_time() const { return static_cast<float>(time_); }
  float normalized_time() const;  // time over clip length; passes 1 when a one-shot ends
  float speed = 1;

  // The current pose, interpolated between the clip's keys.
  Pose pose() const;

  void on_animate(float dt) override;

 private:
  int slot_of(const std::string& name) const;  // -1 when the controller has no such parameter
  int int_value(const Condition& c) const;
  bool bool_value(const Condition& c) const;
  bool trigger_value(const Condition& c) const;
  bool conditions_hold(const Transition& t) const;
  void consume_triggers(const Transition& t);
  bool transitions_idle() const;
  void check_transitions();
  void advance(double by);
  void enter(const std::string& state);
  // Fires the events in (from, to], or [0, to] when include_start; false once an event's
  // operation has changed the state.
  bool fire_events(const Clip& clip, double from, double to, bool include_start);
  void warn_unknown(const std::string& param);
  std::string object_name() const;

  const AnimatorController* controller_ = nullptr;
  const AnimState* current_ = nullptr;
  const Clip* clip_ = nullptr;
  std::string state_;
  double time_ = 0;     // position in the clip: clamped at the end or wrapped
  double played_ = 0;   // time played since the state began, for normalized time
  bool fresh_ = false;  // the next advance also covers time 0
  uint64_t entries_ = 0;  // counts state entries, so event firing sees a change of state
  std::vector<std::string> warned_;
  // Parameter values by slot (see AnimatorController::param_slots).
  std::vector<int> ints_;
  std::vector<char> bools_;
  std::vector<char> triggers_;
  bool any_state_waits_ = false;  // every any-state transition waits for a trigger
  // Counts changes to what transitions read (parameters, state, controller). A check that
  // fired nothing notes the count and the first exit time it waited for.
  uint64_t changes_ = 1;
  uint64_t idle_at_ = 0;
  float idle_until_ = 0;
};

}  // namespace ac
