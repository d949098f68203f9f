#include "platform/physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <utility>

#include "platform/engine.h"

namespace ac {

class PhysicsWorld::Listener : public b2ContactListener {
 public:
  explicit Listener(PhysicsWorld& w) : w_(w) {}
  void BeginContact(b2Contact* contact) override {
    auto* a = reinterpret_cast<Collider2D*>(contact->GetFixtureA()->GetUserData().pointer);
    auto* b = reinterpret_cast<Collider2D*>(contact->GetFixtureB()->GetUserData().pointer);
    if (!a || !b) return;
    w_.begun_.push_back({a->object().id(), b->object().id(), a->contact_tag(), b->contact_tag()});
  }

 private:
  PhysicsWorld& w_;
};

const std::string& Collider2D::contact_tag() const { return tag.empty() ? object().tag.str() : tag; }

void Collider2D::on_create() { engine().physics().attach(*this); }

void Collider2D::on_destroy() {
  if (attached_ && engine().has_physics()) engine().physics().detach(*this);
}

void RigidBody2D::on_destroy() {
  if (body_ && engine().has_physics()) engine().physics().release(*this);
}

PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(engine), world_(std::make_unique<b2World>(b2Vec2(0, 0))), listener_(std::make_unique<Listener>(*this)) {
  world_->SetContactListener(listener_.get());
  // Every fixture is a sensor and nothing applies forces: the search for times of impact
  // between solid fixtures never finds one, and there are no forces to clear after a step.
  // Both passes only cost time, so they are off (they change nothing that happens).
  world_->SetContinuousPhysics(false);
  world_->SetAutoClearForces(false);
}

PhysicsWorld::~PhysicsWorld() {
  // The world owns the bodies; forget our pointers to them before it goes.
  for (auto* c : colliders_) {
    c->own_body_ = nullptr;
    c->attached_ = false;
  }
  for (auto* rb : bodies_) rb->body_ = nullptr;
}

size_t PhysicsWorld::body_count() const { return size_t(world_->GetBodyCount()); }

b2Body* PhysicsWorld::body_for(RigidBody2D& rb) {
  if (rb.body_) return rb.body_;
  b2BodyDef def;
  def.type = b2_dynamicBody;
  def.fixedRotation = true;
  def.gravityScale = 0;
  // Objects are often placed by code (parked, teleported) with no velocity; a body asleep there
  // would miss the contacts of the place it was put.
  def.allowSleep = false;
  Vec3 p = rb.object().world_position();
  def.position.Set(p.x, p.y);
  rb.body_ = world_->CreateBody(&def);
  rb.synced_ = {p.x, p.y};
  bodies_.push_back(&rb);
  return rb.body_;
}

void PhysicsWorld::attach(Collider2D& c) {
  if (c.attached_) return;
  b2Body* body;
  RigidBody2D* rb = c.object().get<RigidBody2D>();
  if (rb) {
    body = body_for(*rb);
  } else {
    b2BodyDef def;
    def.type = b2_kinematicBody;
    Vec3 p = c.object().world_position();
    def.position.Set(p.x, p.y);
    c.own_body_ = world_->CreateBody(&def);
    body = c.own_body_;
  }
  b2FixtureDef fd;
  fd.isSensor = true;
  fd.userData.pointer = reinterpret_cast<uintptr_t>(&c);
  b2PolygonShape box;
  b2CircleShape circle;
  Vec3 s = c.object().world_scale();
  float sx = std::abs(s.x), sy = std::abs(s.y);
  if (c.shape == Collider2D::Shape::Box) {
    box.SetAsBox(std::max(0.01f, c.size.x * sx / 2), std::max(0.01f, c.size.y * sy / 2),
                 b2Vec2(c.offset.x * sx, c.offset.y * sy), 0);
    fd.shape = &box;
  } else {
    circle.m_radius = std::max(0.01f, c.radius * std::max(sx, sy));
    circle.m_p.Set(c.offset.x * sx, c.offset.y * sy);
    fd.shape = &circle;
  }
  body->CreateFixture(&fd);
  c.attached_ = true;
  colliders_.push_back(&c);
}

void PhysicsWorld::detach(Collider2D& c) {
  colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &c), colliders_.end());
  if (c.own_body_) {
    world_->DestroyBody(c.own_body_);
    c.own_body_ = nullptr;
  } else if (RigidBody2D* rb = c.object().get<RigidBody2D>(); rb && rb->body_) {
    for (b2Fixture* f = rb->body_->GetFixtureList(); f; f = f->GetNext())
      if (f->GetUserData().pointer == reinterpret_cast<uintptr_t>(&c)) {
        rb->body_->DestroyFixture(f);
        break;
      }
  }
  c.attached_ = false;
}

void PhysicsWorld::release(RigidBody2D& rb) {
  bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &rb), bodies_.end());
  for (auto* c : colliders_)
    if (&c->object() == &rb.object()) c->attached_ = false;
  std::erase_if(colliders_, [&](Collider2D* c) { return &c->object() == &rb.object(); });
  world_->DestroyBody(rb.body_);
  rb.body_ = nullptr;
}

void PhysicsWorld::step(float dt) {
  // Code may have moved objects since the last step: bodies follow their objects first.
  for (auto* rb : bodies_) {
    Vec3 p = rb->object().world_position();
    bool on = rb->object().active() && rb->enabled;
    if (rb->body_->IsEnabled() != on) rb->body_->SetEnabled(on);
    if (p.x != rb->synced_.x || p.y != rb->synced_.y) rb->body_->SetTransform(b2Vec2(p.x, p.y), 0);
    rb->body_->SetLinearVelocity(b2Vec2(rb->velocity.x, rb->velocity.y));
  }
  for (auto* c : colliders_) {
    bool on = c->object().active() && c->enabled;
    b2Body* b = c->own_body_;
    if (!b) {
      // A collider on a rigid-body object is switched by its fixture's body as a whole only
      // when the object itself is inactive; per-collider switching uses the filter.
      continue;
    }
    if (b->IsEnabled() != on) b->SetEnabled(on);
    if (on) {
      Vec3 p = c->object().world_position();
      const b2Vec2& at = b->GetPosition();
      if (at.x != p.x || at.y != p.y) b->SetTransform(b2Vec2(p.x, p.y), 0);
    }
  }
  world_->Step(dt, 4, 2);
  for (auto* rb : bodies_) {
    if (!rb->body_->IsEnabled()) continue;
    const b2Vec2& at = rb->body_->GetPosition();
    rb->object().set_world_position({at.x, at.y, rb->object().world_position().z});
    rb->synced_ = {at.x, at.y};
  }
  // Deliver after the step so handlers may move, create or destroy objects freely.
  auto begun = std::exchange(begun_, {});
  for (auto& p : begun) {
    GameObject* a = engine_.get(p.a);
    GameObject* b = engine_.get(p.b);
    if (!a || !b || a->destroyed() || b->destroyed()) continue;
    for (size_t i = 0; i < a->components().size(); ++i) a->components()[i].second->on_contact(Contact{p.tag_b, b});
    for (size_t i = 0; i < b->components().size(); ++i) b->components()[i].second->on_contact(Contact{p.tag_a, a});
  }
}

}  // namespace ac
