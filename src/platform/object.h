#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/operations.h"
#include "platform/types.h"

namespace ac {

class Engine;
class GameObject;

// A begin-contact between two trigger colliders, as the owner of one of them sees it.
struct Contact {
  std::string other_tag;
  GameObject* other = nullptr;
};

// Behaviour attached to an object. A component overrides only the hooks it needs; the engine
// calls them in the fixed frame order written down in Engine::step, objects in creation order.
class Component {
 public:
  virtual ~Component() = default;
  GameObject& object() const { return *object_; }
  bool attached() const { return object_ != nullptr; }  // false until added to an object
  Engine& engine() const;
  bool enabled = true;

  // Once, before the first frame hook, when the object and its siblings exist.
  virtual void on_create() {}
  // Every physics step (before the physics world moves).
  virtual void on_physics_step() {}
  // Every frame.
  virtual void on_frame() {}
  // Animation advance; only animators use it.
  virtual void on_animate(float /*dt*/) {}
  // After every frame: arena clamps, camera, followers.
  virtual void after_frame() {}
  // Once every object's after_frame has run: what frames the scene where it ended up (the
  // fight camera, after the fighters' arena clamps, whichever object was made first).
  virtual void late_after_frame() {}
  // A trigger collider of this object began touching another one.
  virtual void on_contact(const Contact&) {}
  // The object is being destroyed (end of frame, or its screen unloads).
  virtual void on_destroy() {}

  bool started() const { return started_; }

  // The hooks a kind of component has its own of, one bit each. The engine calls a hook only on
  // the components whose kind overrides it; the others would do nothing there.
  enum Hook : uint8_t {
    kPhysicsStep = 1 << 0,
    kFrame = 1 << 1,
    kAnimate = 1 << 2,
    kAfterFrame = 1 << 3,
    kLateAfterFrame = 1 << 4,
    kContact = 1 << 5,
  };
  template <class T>
  static constexpr uint8_t hooks_of() {
    // A kind that does not declare a hook (nor does any base between it and Component) names
    // Component's own member here. A hook overridden in a private section does not compile
    // here rather than being skipped silently.
    uint8_t m = 0;
    if (!std::is_same_v<decltype(&T::on_physics_step), void (Component::*)()>) m |= kPhysicsStep;
    if (!std::is_same_v<decltype(&T::on_frame), void (Component::*)()>) m |= kFrame;
    if (!std::is_same_v<decltype(&T::on_animate), void (Component::*)(float)>) m |= kAnimate;
    if (!std::is_same_v<decltype(&T::after_frame), void (Component::*)()>) m |= kAfterFrame;
    if (!std::is_same_v<decltype(&T::late_after_frame), void (Component::*)()>) m |= kLateAfterFrame;
    if (!std::is_same_v<decltype(&T::on_contact), void (Component::*)(const Contact&)>) m |= kContact;
    return m;
  }
  uint8_t hooks() const { return hooks_; }

 protected:
  // Makes every operation of the class's table callable on this object by animation events,
  // buttons and scheduled calls (see operations.h).
  // Each is callable by its own name and by the name qualified with the class's
  // ("Music_Control.OnMusic"), which stays one class's where two classes on one object answer
  // the same name (the plain name is then the last one's to register).
  template <class C>
  void register_ops(const OpTable<C>& table) {
    C& self = static_cast<C&>(*this);
    for (const Op<C>& op : table.ops()) put_op(std::string(op.name), table.names().kind, op.bind(self));
  }

 private:
  void put_op(const std::string& name, const std::string& kind, Operation op);

  friend class GameObject;
  friend class Engine;
  GameObject* object_ = nullptr;
  bool started_ = false;
  uint8_t hooks_ = 0;
  uint32_t index_ = 0;  // its place among its object's components
};

// An object's tag. Each assignment counts as a change to the scene (see GameObject::active()),
// so the engine keeps what find_with_tag() answered until something changes.
class ObjectTag {
 public:
  ObjectTag& operator=(std::string tag);
  operator const std::string&() const { return value_; }  // NOLINT: implicit on purpose
  const std::string& str() const { return value_; }
  bool empty() const { return value_.empty(); }
  friend bool operator==(const ObjectTag& a, std::string_view b) { return a.value_ == b; }

 private:
  std::string value_;
};

// A scene object: name, tag, active flag, parent and children, position, rotation about the
// view axis (degrees), scale, components and the table of operations they answer.
class GameObject {
 public:
  GameObject(Engine& engine, uint64_t id, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  std::string name;
  ObjectTag tag;
  Vec3 position;  // relative to the parent
  float rotation = 0;
  Vec3 scale{1, 1, 1};

  uint64_t id() const { return id_; }
  Engine& engine() const { return engine_; }

  bool active_self() const { return active_; }
  // Active itself and all its parents, and not destroyed. Asked of every hooked object in each
  // pass of the frame: the answer is kept until the scene changes (an active flag, a parent, a
  // destruction, a creation or a tag, of any object).
  bool active() const { return active_seen_ == scene_epoch_ ? active_cached_ : find_active(); }
  void set_active(bool a) {
    if (active_ == a) return;
    active_ = a;
    ++scene_epoch_;
  }
  bool destroyed() const { return destroyed_; }

  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_; }
  void set_parent(GameObject* p);
  // A direct child by name; "a/b" walks down several levels.
  GameObject* find_child(const std::string& path) const;

  Vec3 world_position() const;
  void set_world_position(Vec3 p);
  Vec3 world_scale() const;

  template <class T, class... Args>
  T& add(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    attach(std::move(c), typeid(T), Component::hooks_of<T>());
    return ref;
  }
  // The first component that is a T. Each kind's answer is remembered until a component is
  // added: the HUD, the bots and the fighters ask for the same few kinds every frame.
  template <class T>
  T* get() const {
    const std::type_info* want = &typeid(T);
    for (const Lookup& l : lookups_)
      if (l.type == want) return static_cast<T*>(l.found);
    T* found = nullptr;
    for (auto& [type, c] : components_)
      if ((found = dynamic_cast<T*>(c.get()))) break;
    lookups_.push_back({want, found});
    return found;
  }
  template <class T>
  T* get_in_children() const {
    if (auto p = get<T>()) return p;
    for (auto* ch : children_)
      if (auto p = ch->get_in_children<T>()) return p;
    return nullptr;
  }
  const std::vector<std::pair<std::type_index, std::unique_ptr<Component>>>& components() const {
    return components_;
  }

  // Runs an operation by name. A name nobody registered on this object is logged once and ignored.
  void call(const std::string& op, const OpArg& arg = {});
  bool has_op(const std::string& op) const { return ops_.count(op) != 0; }
  // The class whose table last put `op` on the object ("" for one put by hand only).
  const std::string& op_kind(const std::string& op) const;
  // One operation put on the object by hand, outside any table: stand-ins in tests and tools.
  // Content is checked against tables only, so content cannot rely on these.
  void set_op(const std::string& name, Operation op) { ops_[name] = std::move(op); }

 private:
  friend class Engine;
  friend class ObjectTag;
  friend class Component;
  void attach(std::unique_ptr<Component> c, std::type_index type, uint8_t hooks);
  bool find_active() const;
  // Counts changes to the scene; an answer kept from another count is stale.
  static inline uint64_t scene_epoch_ = 1;
  mutable uint64_t active_seen_ = 0;
  mutable bool active_cached_ = false;
  struct Lookup {
    const std::type_info* type;
    void* found;  // the T* that get<T>() answered, or null
  };

  Engine& engine_;
  uint64_t id_;
  bool active_ = true;
  bool destroyed_ = false;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::pair<std::type_index, std::unique_ptr<Component>>> components_;
  mutable std::vector<Lookup> lookups_;
  std::unordered_map<std::string, Operation> ops_;
  std::unordered_map<std::string, std::string> op_kinds_;
  std::unordered_map<std::string, bool> warned_;
};

// A weak reference that survives the object's destruction: get() is then null.
class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(GameObject* o);  // NOLINT: implicit on purpose
  GameObject* get() const;
  GameObject* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  uint64_t id() const { return id_; }

 private:
  Engine* engine_ = nullptr;
  uint64_t id_ = 0;
};

}  // namespace ac
