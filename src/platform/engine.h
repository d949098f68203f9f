#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio.h"
#include "platform/joystick.h"
#include "platform/object.h"
#include "platform/random.h"

namespace ac {

class PhysicsWorld;
class Widget;

// What watches the input a screen gets (the fight's recorder): told of every button press and
// release as it happens, and before and after every step, where it reads the joystick and
// the state the step left.
class InputTap {
 public:
  virtual ~InputTap() = default;
  virtual void before_step() = 0;
  virtual void after_step() = 0;
  virtual void pressed(const Widget& button) = 0;
  virtual void released(const Widget& button) = 0;
};

using ScreenBuilder = std::function<void(Engine&)>;
using TemplateBuilder = std::function<void(GameObject&)>;

// Screens and object templates are registered by name at start-up (game code and content).
class Screens {
 public:
  static void add(const std::string& name, ScreenBuilder builder);
  static const ScreenBuilder* find(const std::string& name);
  static std::vector<std::string> names();
};

class Templates {
 public:
  static void add(const std::string& path, TemplateBuilder builder);
  static const TemplateBuilder* find(const std::string& path);
  static std::vector<std::string> paths();
};

// The engine: the scene of objects, the fixed 60 Hz frame, calls scheduled in game time,
// screens, and the process-wide services (random, audio, joystick).
class Engine {
 public:
  static constexpr float kFrameStep = 1.0f / 60.0f;

  explicit Engine(uint64_t seed = 1);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // ---- objects ----
  GameObject& create(const std::string& name, GameObject* parent = nullptr);
  // Builds an object from a registered template. Unknown paths are logged and give null.
  GameObject* instantiate(const std::string& path, Vec3 position = {}, GameObject* parent = nullptr);
  // Marks the object and its children for destruction at the end of this frame.
  void destroy(GameObject& object);
  // At once outside a frame; inside one (a hook, a call) it acts as destroy().
  void destroy_now(GameObject& object);
  GameObject* get(uint64_t id) const;
  GameObject* find_with_tag(const std::string& tag) const;  // first active one
  std::vector<GameObject*> find_all_with_tag(const std::string& tag) const;
  GameObject* find(const std::string& name) const;  // first active object with that name
  const std::vector<GameObject*>& objects() const { return order_; }
  size_t object_count() const { return order_.size(); }

  // ---- time ----
  // The frame, in this fixed order:
  //   1. start pending components (on_create)
  //   2. physics: on_physics_step hooks, the world steps, begin-contacts are delivered
  //   3. on_frame hooks
  //   4. scheduled calls that have come due, in order of due time
  //   5. animation advance and its events
  //   6. after_frame hooks (arena clamps, followers), then late_after_frame hooks (the camera,
  //      which frames where everything ended up)
  //   7. objects marked for destruction go; a requested screen load happens
  // Nothing advances while time_scale is 0 except steps 1, 3, 6 and 7 (frame hooks still see
  // a zero frame time, so a paused screen keeps answering its buttons).
  void step();
  void run_frames(int n);
  float time_scale = 1.0f;
  int target_frame_rate = 60;
  float delta_time() const { return kFrameStep * time_scale; }
  float unscaled_delta_time() const { return kFrameStep; }
  double time() const { return time_; }  // game time in seconds
  double real_time() const { return real_time_; }
  uint64_t frame_count() const { return frame_; }

  // ---- calls scheduled by operation name ----
  void invoke(GameObject& target, const std::string& op, float delay, OpArg arg = {});
  void cancel_invoke(GameObject& target, const std::string& op = "");
  bool is_invoking(GameObject& target, const std::string& op) const;
  size_t scheduled_count() const { return scheduled_.size(); }

  // ---- screens ----
  // Synchronous: every object of the current screen is destroyed, then the new one is built.
  // Asked for inside a frame (a button, a scheduled call), it happens at the end of that frame.
  void load_screen(const std::string& name);
  // Asynchronous: the load happens within the next frames; poll is_done().
  struct AsyncLoad {
    std::shared_ptr<bool> done = std::make_shared<bool>(false);
    bool is_done() const { return *done; }
  };
  AsyncLoad load_screen_async(const std::string& name);
  void reload_screen();  // like load_screen of the current one
  const std::string& screen_name() const { return screen_; }
  int screen_loads() const { return screen_loads_; }

  // ---- services ----
  // The rules' stream: every draw that can change a fight's outcome, and nothing else.
  Random& random() { return random_; }
  // The stream for looks only (camera shake, effect scatter and angles): drawing more or
  // fewer of these never moves the rules' stream, so a change of looks keeps the fight.
  Random& look_random() { return look_random_; }
  AudioMix& audio() { return audio_; }
  Joystick& joystick() { return joystick_; }
  // The physics world of the current screen, made on first use and dropped with the screen.
  PhysicsWorld& physics();
  bool has_physics() const { return physics_ != nullptr; }

  // At most one tap at a time; null for none. Whoever sets it clears it before it goes.
  void set_input_tap(InputTap* tap) { input_tap_ = tap; }
  InputTap* input_tap() const { return input_tap_; }

  // Runs on_create for every component that has not started yet.
  void start_pending();

 private:
  friend class GameObject;
  void do_load(const std::string& name);
  void remove_marked();
  void destroy_tree(GameObject& o, std::vector<GameObject*>& out);
  // Calls f on every started, enabled component that overrides the hook, objects in creation
  // order, skipping inactive objects.
  template <class F>
  void each_hooked(Component::Hook hook, F&& f);
  // A component with these hooks joins their lists in creation order (after the pass, when a
  // hook pass is walking them).
  void hook_in(Component& c, uint8_t hooks);
  void join_hooked();

  struct Scheduled {
    double due;
    uint64_t seq;
    uint64_t target;
    std::string op;
    OpArg arg;
  };

  std::unordered_map<uint64_t, std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> order_;
  // Per frame hook (by its bit's place in Component::Hook, on_contact's excepted), the
  // components that override it: objects in creation order, each object's in its order.
  static constexpr int kHookLists = 5;
  std::vector<Component*> hooked_[kHookLists];
  std::vector<std::pair<int, Component*>> hook_joins_;
  bool walking_hooks_ = false;
  std::vector<Component*> pending_start_;
  // What find_with_tag() answered, and the count of scene changes it answered at.
  struct TagFind {
    std::string tag;
    uint64_t epoch;
    GameObject* found;
  };
  mutable std::vector<TagFind> tag_finds_;
  bool any_marked_ = false;
  bool in_step_ = false;
  uint64_t next_id_ = 1;
  uint64_t next_seq_ = 1;
  std::vector<Scheduled> scheduled_;  // kept sorted by (due, seq)
  double time_ = 0;
  double real_time_ = 0;
  uint64_t frame_ = 0;
  std::string screen_;
  int screen_loads_ = 0;
  std::string pending_screen_;
  std::vector<std::shared_ptr<bool>> pending_done_;
  Random random_;
  Random look_random_;
  AudioMix audio_;
  Joystick joystick_;
  std::unique_ptr<PhysicsWorld> physics_;
  InputTap* input_tap_ = nullptr;
};

}  // namespace ac
