/*
 * Keeps the scene tree and what hangs on it: parent links, positions, components and operations
 * called by name. Changes to a parent or a tag raise one epoch shared by all objects, which makes
 * every kept active answer stale at once. Components are owned by their object, while the engine
 * gets plain pointers to them for starting and for hooks. ObjectRef holds an id and asks the
 * engine each time, so it never keeps a pointer to an object.
 */
#include "platform/object.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/log.h"

namespace ac {

Engine& Component::engine() const { return object_->engine(); }

ObjectTag& ObjectTag::operator=(std::string tag) {
  value_ = std::move(tag);
  ++GameObject::scene_epoch_;
  return *this;
}

void Component::put_op(const std::string& name, const std::string& kind, Operation op) {
  GameObject& o = *object_;
  // Copied here, because the plain name below takes op by move.
  o.ops_[kind + "." + name] = op;
  // A plain name is the last class's to register it (a test's recorder added last answers in
  // place of the panels); the qualified names keep each class's own.
  o.op_kinds_[name] = kind;
  o.ops_[name] = std::move(op);
}

const std::string& GameObject::op_kind(const std::string& op) const {
  static const std::string none;
  auto it = op_kinds_.find(op);
  return it == op_kinds_.end() ? none : it->second;
}

GameObject::GameObject(Engine& engine, uint64_t id, std::string n)
    : name(std::move(n)), engine_(engine), id_(id) {}

GameObject::~GameObject() = default;

// Walks up from this object and stops at the first inactive one. The answer is stored with the
// current epoch, so active() repeats it until the epoch moves on.
bool GameObject::find_active() const {
  bool on = !destroyed_;
  for (const GameObject* o = this; o && on; o = o->parent_) on = o->active_;
  active_cached_ = on;
  active_seen_ = scene_epoch_;
  return on;
}

// Position and scale stay relative, so the object shifts in the world when the new parent's
// differ. The new parent must not be a descendant of this object: the walks up the parents would
// never end.
void GameObject::set_parent(GameObject* p) {
  if (parent_ == p) return;
  ++scene_epoch_;
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  parent_ = p;
  if (p) p->children_.push_back(this);
}

// Takes one name per level: "a/b" finds "a" here, then "b" among its children. The first live
// child of that name is followed without trying a later namesake, and a missing level gives null.
GameObject* GameObject::find_child(const std::string& path) const {
  const GameObject* at = this;
  size_t start = 0;
  while (at && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const GameObject* next = nullptr;
    for (auto* c : at->children_)
      if (c->name == part && !c->destroyed_) {
        next = c;
        break;
      }
    at = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<GameObject*>(at == this ? nullptr : at);
}

// Parent scale stretches the offset, but rotation plays no part: a parent at x 10 with scale 2
// puts a child at 3 on 16.
Vec3 GameObject::world_position() const {
  if (!parent_) return position;
  Vec3 ps = parent_->world_scale();
  Vec3 pp = parent_->world_position();
  return {pp.x + position.x * ps.x, pp.y + position.y * ps.y, pp.z + position.z * ps.z};
}

void GameObject::set_world_position(Vec3 p) {
  if (!parent_) {
    position = p;
    return;
  }
  Vec3 ps = parent_->world_scale();
  Vec3 pp = parent_->world_position();
  // Undoes world_position(): (16 - 10) / 2 gives 3 again. An axis scaled to zero has no inverse,
  // so its offset becomes 0.
  auto div = [](float a, float b) { return b == 0 ? 0.f : a / b; };
  position = {div(p.x - pp.x, ps.x), div(p.y - pp.y, ps.y), div(p.z - pp.z, ps.z)};
}

Vec3 GameObject::world_scale() const {
  if (!parent_) return scale;
  Vec3 s = parent_->world_scale();
  return {s.x * scale.x, s.y * scale.y, s.z * scale.z};
}

void GameObject::attach(std::unique_ptr<Component> c, std::type_index type, uint8_t hooks) {
  c->object_ = this;
  c->hooks_ = hooks;
  c->index_ = static_cast<uint32_t>(components_.size());
  Component& added = *c;
  // Taken before the move below; the component itself stays where it is on the heap, so the
  // pointer holds.
  engine_.pending_start_.push_back(c.get());
  components_.emplace_back(type, std::move(c));
  lookups_.clear();  // an answer of null may now be this component
  if (hooks) engine_.hook_in(added, hooks);
}

void GameObject::call(const std::string& op, const OpArg& arg) {
  auto it = ops_.find(op);
  if (it == ops_.end()) {
    if (!warned_[op]) {
      warned_[op] = true;
      log().error("object '{}' has no operation '{}'", name, op);
    }
    return;
  }
  // Copy: the operation may replace itself or destroy the object's table entry.
  Operation f = it->second;
  f(arg);
}

ObjectRef::ObjectRef(GameObject* o) : engine_(o ? &o->engine() : nullptr), id_(o ? o->id() : 0) {}

GameObject* ObjectRef::get() const {
  if (!engine_ || !id_) return nullptr;
  // An object marked destroyed but still known to the engine counts as gone too.
  GameObject* o = engine_->get(id_);
  return (o && !o->destroyed()) ? o : nullptr;
}

}  // namespace ac
