#include "platform/engine.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "platform/log.h"
#include "platform/physics.h"

namespace ac {
namespace {
std::map<std::string, ScreenBuilder>& screen_table() {
  static std::map<std::string, ScreenBuilder> t;
  return t;
}
std::map<std::string, TemplateBuilder>& template_table() {
  static std::map<std::string, TemplateBuilder> t;
  return t;
}
}  // namespace

void Screens::add(const std::string& name, ScreenBuilder b) { screen_table()[name] = std::move(b); }
const ScreenBuilder* Screens::find(const std::string& name) {
  auto it = screen_table().find(name);
  return it == screen_table().end() ? nullptr : &it->second;
}
std::vector<std::string> Screens::names() {
  std::vector<std::string> v;
  for (auto& [k, _] : screen_table()) v.push_back(k);
  return v;
}

void Templates::add(const std::string& path, TemplateBuilder b) { template_table()[path] = std::move(b); }
const TemplateBuilder* Templates::find(const std::string& path) {
  auto it = template_table().find(path);
  return it == template_table().end() ? nullptr : &it->second;
}
std::vector<std::string> Templates::paths() {
  std::vector<std::string> v;
  for (auto& [k, _] : template_table()) v.push_back(k);
  return v;
}

Engine::Engine(uint64_t seed) : random_(seed), look_random_(Random::stream_seed(seed, 1)) {}

Engine::~Engine() {
  // Components may reach other objects in on_destroy; tear down while everything still exists.
  for (GameObject* o : order_)
    for (auto& [t, c] : o->components_) c->on_destroy();
  physics_.reset();
  objects_.clear();
}

GameObject& Engine::create(const std::string& name, GameObject* parent) {
  uint64_t id = next_id_++;
  auto obj = std::make_unique<GameObject>(*this, id, name);
  GameObject& ref = *obj;
  objects_.emplace(id, std::move(obj));
  order_.push_back(&ref);
  ++GameObject::scene_epoch_;
  if (parent) ref.set_parent(parent);
  return ref;
}

GameObject* Engine::instantiate(const std::string& path, Vec3 position, GameObject* parent) {
  const TemplateBuilder* b = Templates::find(path);
  if (!b) {
    log().error("no template at resource path '{}'", path);
    return nullptr;
  }
  GameObject& o = create(path.substr(path.rfind('/') + 1), parent);
  o.position = position;
  (*b)(o);
  return &o;
}

void Engine::destroy_tree(GameObject& o, std::vector<GameObject*>& out) {
  if (o.destroyed_) return;
  o.destroyed_ = true;
  ++GameObject::scene_epoch_;
  out.push_back(&o);
  for (auto* c : o.children_) destroy_tree(*c, out);
}

void Engine::destroy(GameObject& object) {
  std::vector<GameObject*> gone;
  destroy_tree(object, gone);
  if (!gone.empty()) any_marked_ = true;
}

void Engine::destroy_now(GameObject& object) {
  destroy(object);
  // Inside a frame the hooks are walking the object list; removing from it there would skip
  // or overrun entries. The object is already inert (inactive, its refs null) and goes at the
  // end of the frame.
  if (!in_step_) remove_marked();
}

void Engine::remove_marked() {
  if (!any_marked_) return;
  std::vector<GameObject*> gone;
  // on_destroy may destroy further objects (an aura that goes with its owner): keep going
  // until no new ones are marked, so each is told once and none is left half removed.
  while (any_marked_) {
    any_marked_ = false;
    size_t told = gone.size();
    for (GameObject* o : order_)
      if (o->destroyed_ && std::find(gone.begin(), gone.end(), o) == gone.end()) gone.push_back(o);
    for (size_t i = told; i < gone.size(); ++i)
      for (auto& [t, c] : gone[i]->components_) c->on_destroy();
  }
  // Calls scheduled on a destroyed object stop with it.
  std::erase_if(scheduled_, [&](const Scheduled& s) {
    GameObject* t = get(s.target);
    return !t || t->destroyed_;
  });
  std::erase_if(pending_start_, [](Component* c) { return c->object_->destroyed_; });
  for (GameObject* o : gone) {
    if (o->parent_ && !o->parent_->destroyed_) o->set_parent(nullptr);
  }
  std::erase_if(order_, [](GameObject* o) { return o->destroyed_; });
  for (auto& list : hooked_) std::erase_if(list, [](Component* c) { return c->object_->destroyed_; });
  for (GameObject* o : gone) objects_.erase(o->id_);
}

GameObject* Engine::get(uint64_t id) const {
  auto it = objects_.find(id);
  return it == objects_.end() ? nullptr : it->second.get();
}

GameObject* Engine::find_with_tag(const std::string& tag) const {
  // The HUD and the bots look up the same few tags every frame, and the scene seldom changes.
  const uint64_t now = GameObject::scene_epoch_;
  auto known = std::find_if(tag_finds_.begin(), tag_finds_.end(), [&](const TagFind& f) { return f.tag == tag; });
  if (known != tag_finds_.end() && known->epoch == now) return known->found;
  GameObject* found = nullptr;
  for (GameObject* o : order_)
    if (o->tag == tag && o->active()) {
      found = o;
      break;
    }
  if (known == tag_finds_.end()) known = tag_finds_.insert(tag_finds_.end(), TagFind{tag, now, found});
  known->epoch = now;
  known->found = found;
  return found;
}

std::vector<GameObject*> Engine::find_all_with_tag(const std::string& tag) const {
  std::vector<GameObject*> v;
  for (GameObject* o : order_)
    if (o->tag == tag && o->active()) v.push_back(o);
  return v;
}

GameObject* Engine::find(const std::string& name) const {
  for (GameObject* o : order_)
    if (o->name == name && o->active()) return o;
  return nullptr;
}

void Engine::hook_in(Component& c, uint8_t hooks) {
  for (int h = 0; h < kHookLists; ++h)
    if (hooks & (1u << h)) hook_joins_.emplace_back(h, &c);
  if (!walking_hooks_) join_hooked();
}

void Engine::join_hooked() {
  // Ids grow with creation and a component's index with its order on the object: sorted by
  // both, the list runs in creation order, and a new object's components go last.
  auto before = [](const Component* a, const Component* b) {
    return a->object_->id_ != b->object_->id_ ? a->object_->id_ < b->object_->id_ : a->index_ < b->index_;
  };
  for (auto [h, c] : hook_joins_) {
    std::vector<Component*>& list = hooked_[h];
    list.insert(std::upper_bound(list.begin(), list.end(), c, before), c);
  }
  hook_joins_.clear();
}

template <class F>
void Engine::each_hooked(Component::Hook bit, F&& f) {
  // Components added during this pass join the list after it: they start next frame. Index
  // loop, as hooks may create objects. Each component asks whether its object is active, so
  // a hook that deactivates or destroys its own object skips that object's later components.
  const std::vector<Component*>& list = hooked_[std::countr_zero(unsigned(bit))];
  walking_hooks_ = true;
  const size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (c->enabled && c->started_ && c->object_->active()) f(*c);
  }
  walking_hooks_ = false;
  if (!hook_joins_.empty()) join_hooked();
}

void Engine::start_pending() {
  while (!pending_start_.empty()) {
    auto batch = std::exchange(pending_start_, {});
    for (Component* c : batch) {
      if (c->started_ || c->object_->destroyed_) continue;
      c->started_ = true;
      c->on_create();
    }
  }
}

PhysicsWorld& Engine::physics() {
  if (!physics_) physics_ = std::make_unique<PhysicsWorld>(*this);
  return *physics_;
}

void Engine::step() {
  // A negative or NaN time scale would run game time backwards or poison it for good.
  const float dt = delta_time() > 0 ? delta_time() : 0.0f;
  if (input_tap_) input_tap_->before_step();
  in_step_ = true;
  start_pending();

  if (dt > 0) {
    each_hooked(Component::kPhysicsStep, [](Component& c) { c.on_physics_step(); });
    if (physics_) physics_->step(dt);
  }

  each_hooked(Component::kFrame, [](Component& c) { c.on_frame(); });

  time_ += dt;
  real_time_ += kFrameStep;
  audio_.advance(kFrameStep);
  // Scheduled calls run in order of due time. A call scheduled while they run waits for the
  // next frame even when already due: an operation that re-schedules itself with no delay
  // must not spin this frame forever.
  const uint64_t scheduled_before = next_seq_;
  for (;;) {
    auto it = std::find_if(scheduled_.begin(), scheduled_.end(), [&](const Scheduled& s) {
      return s.due > time_ + 1e-9 || s.seq < scheduled_before;
    });
    if (it == scheduled_.end() || it->due > time_ + 1e-9) break;
    Scheduled s = std::move(*it);
    scheduled_.erase(it);
    GameObject* t = get(s.target);
    if (t && !t->destroyed_) t->call(s.op, s.arg);
  }

  if (dt > 0) each_hooked(Component::kAnimate, [dt](Component& c) { c.on_animate(dt); });

  each_hooked(Component::kAfterFrame, [](Component& c) { c.after_frame(); });
  each_hooked(Component::kLateAfterFrame, [](Component& c) { c.late_after_frame(); });

  remove_marked();
  ++frame_;
  in_step_ = false;
  if (!pending_screen_.empty()) {
    std::string name = std::exchange(pending_screen_, {});
    do_load(name);
    for (auto& d : pending_done_) *d = true;
    pending_done_.clear();
  }
  if (input_tap_) input_tap_->after_step();
}

void Engine::run_frames(int n) {
  for (int i = 0; i < n; ++i) step();
}

void Engine::invoke(GameObject& target, const std::string& op, float delay, OpArg arg) {
  Scheduled s{time_ + std::max(0.f, delay), next_seq_++, target.id(), op, std::move(arg)};
  auto at = std::upper_bound(scheduled_.begin(), scheduled_.end(), s, [](const Scheduled& a, const Scheduled& b) {
    return a.due != b.due ? a.due < b.due : a.seq < b.seq;
  });
  scheduled_.insert(at, std::move(s));
}

void Engine::cancel_invoke(GameObject& target, const std::string& op) {
  std::erase_if(scheduled_, [&](const Scheduled& s) { return s.target == target.id() && (op.empty() || s.op == op); });
}

bool Engine::is_invoking(GameObject& target, const std::string& op) const {
  return std::any_of(scheduled_.begin(), scheduled_.end(),
                     [&](const Scheduled& s) { return s.target == target.id() && s.op == op; });
}

void Engine::do_load(const std::string& name) {
  const ScreenBuilder* b = Screens::find(name);
  if (!b) {
    log().error("no screen named '{}'", name);
    return;
  }
  for (GameObject* o : order_)
    if (!o->parent_) destroy(*o);
  remove_marked();
  scheduled_.clear();
  physics_.reset();
  screen_ = name;
  ++screen_loads_;
  (*b)(*this);
  start_pending();
}

void Engine::load_screen(const std::string& name) {
  if (in_step_)
    pending_screen_ = name;
  else
    do_load(name);
}

Engine::AsyncLoad Engine::load_screen_async(const std::string& name) {
  AsyncLoad h;
  pending_screen_ = name;
  pending_done_.push_back(h.done);
  return h;
}

void Engine::reload_screen() {
  // Through load_screen, so a reload asked for by a button waits for the frame's end instead
  // of destroying the objects whose hooks are running.
  if (!screen_.empty()) load_screen(std::string(screen_));
}

}  // namespace ac
