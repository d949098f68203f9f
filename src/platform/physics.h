#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/object.h"
#include "platform/types.h"

class b2World;
class b2Body;

namespace ac {

class Collider2D;

// A body that moves with a velocity. Code may also move its object directly; the body follows.
class RigidBody2D : public Component {
 public:
  Vec2 velocity;
  void on_destroy() override;

 private:
  friend class PhysicsWorld;
  friend class Collider2D;
  b2Body* body_ = nullptr;
  Vec2 synced_;
};

// A trigger collider (a sensor): it reports begin-contacts, it never pushes anything.
// The tag a contact reports is `tag` when set, else the owning object's tag.
class Collider2D : public Component {
 public:
  enum class Shape { Box, Circle };
  Shape shape = Shape::Box;
  Vec2 size{1, 1};  // box width and height
  float radius = 0.5f;
  Vec2 offset;
  std::string tag;

  const std::string& contact_tag() const;
  void on_create() override;
  void on_destroy() override;

 private:
  friend class PhysicsWorld;
  b2Body* own_body_ = nullptr;  // for colliders without a rigid body on their object
  bool attached_ = false;
};

// One Box2D world per fight screen, no gravity, every fixture a sensor.
class PhysicsWorld {
 public:
  explicit PhysicsWorld(class Engine& engine);
  ~PhysicsWorld();
  void step(float dt);
  size_t body_count() const;
  b2World& world() { return *world_; }

 private:
  friend class RigidBody2D;
  friend class Collider2D;
  void attach(Collider2D& c);
  void detach(Collider2D& c);
  void release(RigidBody2D& rb);
  b2Body* body_for(RigidBody2D& rb);

  class Listener;
  Engine& engine_;
  std::unique_ptr<b2World> world_;
  std::unique_ptr<Listener> listener_;
  std::vector<Collider2D*> colliders_;
  std::vector<RigidBody2D*> bodies_;
  struct Pending {
    uint64_t a, b;  // collider objects' ids
    std::string tag_a, tag_b;
  };
  std::vector<Pending> begun_;
};

}  // namespace ac
