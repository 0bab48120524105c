#include "platform/engine/physics/PhysicsWorld.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Joint.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/physics/WheelCollider.h"
#include "platform/services/log/Log.h"

#include <algorithm>

namespace sl {
namespace {

Pose worldPose(const Transform& t) { return {t.position(), t.rotation()}; }

bool samePose(const Pose& a, const Pose& b) {
  return a.position.exactlyEquals(b.position) && a.rotation.exactlyEquals(b.rotation);
}

bool sameShape(const ShapeDesc& a, const ShapeDesc& b) {
  return a.kind == b.kind && a.halfExtents.exactlyEquals(b.halfExtents) && a.radius == b.radius &&
         a.height == b.height && a.axis == b.axis && a.mesh == b.mesh;
}

int depthOf(const Transform& t) {
  int depth = 0;
  for (const Transform* p = t.parent(); p; p = p->parent()) ++depth;
  return depth;
}

// The shape's pose: its object's pose moved by the scaled centre, in the body's frame when it
// has one, else in the world.
Pose colliderPose(const Collider& c, Vector3 centre, const Rigidbody* body) {
  const Transform& t = c.transform();
  const Pose shape = worldPose(t) * Pose{Vector3::Scale(centre, t.lossyScale()), Quaternion::identity};
  return body ? worldPose(body->transform()).inverse() * shape : shape;
}

}  // namespace

PhysicsWorld::PhysicsWorld(World& world) : world_(world) {
  world_.addSystem(this);
  server_.setLayerSource([this](ColliderId id, int given) {
    const Collider* c = colliderFor(id);
    return c ? c->gameObject().layer() : given;
  });
  // Components already awake when the physics arrives join now.
  for (Rigidbody* b : world_.FindObjectsOfType<Rigidbody>())
    if (b->isActiveAndEnabled()) add(*b);
  for (Collider* c : world_.FindObjectsOfType<Collider>())
    if (c->isActiveAndEnabled()) add(*c);
  for (Joint* j : world_.FindObjectsOfType<Joint>())
    if (j->isActiveAndEnabled()) add(*j);
}

PhysicsWorld::~PhysicsWorld() {
  for (Joint* j : joints_) {
    j->physics_ = nullptr;
    j->handle_ = {};
  }
  for (Collider* c : colliders_) {
    c->physics_ = nullptr;
    c->handle_ = {};
    c->body_ = nullptr;
  }
  for (Rigidbody* b : bodies_) {
    b->physics_ = nullptr;
    b->handle_ = {};
  }
  world_.removeSystem(this);
}

PhysicsWorld* PhysicsWorld::of(World& world) { return world.system<PhysicsWorld>(); }

void PhysicsWorld::reportMissing(const Component& c) {
  static bool reported = false;  // one line is enough to point at the set-up fault
  if (reported) return;
  reported = true;
  Log::warning("\"" + c.gameObject().path() + "\": this world has no PhysicsWorld; its physics components do nothing");
}

// --- registration ----------------------------------------------------------------------------------

void PhysicsWorld::add(Rigidbody& b) {
  if (b.physics_) return;
  const Pose pose = worldPose(b.transform());
  b.physics_ = this;
  b.handle_ = server_.createBody({.pose = pose, .mass = b.mass_, .kinematic = b.isKinematic_});
  server_.setDrag(b.handle_, b.drag_);
  server_.setAngularDrag(b.handle_, b.angularDrag_);
  server_.setUseGravity(b.handle_, b.useGravity_);
  server_.setFreeze(b.handle_, static_cast<std::uint32_t>(b.constraints_));
  server_.setMaxAngularVelocity(b.handle_, b.maxAngularVelocity_);
  b.setSleepThreshold(b.sleepThreshold_);
  if (b.centerOfMass_) server_.setCenterOfMass(b.handle_, b.centerOfMass_);
  if (b.inertiaTensor_) server_.setInertiaTensor(b.handle_, b.inertiaTensor_);
  if (!b.isKinematic_) {
    server_.setVelocity(b.handle_, b.pendingVelocity_);
    server_.setAngularVelocity(b.handle_, b.pendingAngularVelocity_);
  }
  b.pendingVelocity_ = b.pendingAngularVelocity_ = Vector3::zero;
  b.seen_ = b.transform().worldStamp();
  b.written_ = pose;
  b.depth_ = depthOf(b.transform());
  b.moved_ = false;
  bodies_.push_back(&b);
  bodiesUnsorted_ = true;
  resolveAttachments();  // colliders below may belong to this body now
}

void PhysicsWorld::remove(Rigidbody& b) {
  if (b.physics_ != this) return;
  // The server drops the body's colliders and joints with it; the components re-attach below.
  for (Collider* c : colliders_) {
    if (c->body_ != &b) continue;
    if (c->handle_) byHandle_.erase(c->handle_.key());
    c->handle_ = {};
    c->body_ = nullptr;
  }
  // Keep what the body was doing, for a re-enable.
  b.pendingVelocity_ = server_.velocity(b.handle_);
  b.pendingAngularVelocity_ = server_.angularVelocity(b.handle_);
  server_.destroyBody(b.handle_);
  b.handle_ = {};
  b.physics_ = nullptr;
  std::erase(bodies_, &b);
  resolveAttachments();
}

void PhysicsWorld::add(Collider& c) {
  if (c.physics_) return;
  c.physics_ = this;
  colliders_.push_back(&c);
  if (c.isWheel()) {
    wheels_.push_back(static_cast<WheelCollider*>(&c));
    c.body_ = bodyAbove(c);
    return;
  }
  attach(c, bodyAbove(c));
}

void PhysicsWorld::remove(Collider& c) {
  if (c.physics_ != this) return;
  detach(c);
  std::erase(colliders_, &c);
  if (c.isWheel()) std::erase(wheels_, static_cast<WheelCollider*>(&c));
  c.physics_ = nullptr;
  c.body_ = nullptr;
}

void PhysicsWorld::reshape(Collider& c) {
  if (c.physics_ != this || c.isWheel()) return;
  attach(c, c.body_);
}

void PhysicsWorld::add(Joint& j) {
  if (j.physics_) return;
  j.physics_ = this;
  j.captureFrames();
  joints_.push_back(&j);
}

void PhysicsWorld::remove(Joint& j) {
  if (j.physics_ != this) return;
  j.drop();
  j.physics_ = nullptr;
  std::erase(joints_, &j);
}

Collider* PhysicsWorld::colliderFor(ColliderId id) const {
  auto it = byHandle_.find(id.key());
  return it == byHandle_.end() ? nullptr : it->second;
}

Rigidbody* PhysicsWorld::bodyAbove(const Collider& c) const {
  for (const Transform* t = &c.transform(); t; t = t->parent()) {
    Rigidbody* b = t->gameObject().getComponent<Rigidbody>();
    if (b && b->physics_ == this) return b;
  }
  return nullptr;
}

void PhysicsWorld::resolveAttachments() {
  for (Collider* c : colliders_) {
    if (c->isDestroyed()) continue;  // on its way out with its object: no need to re-home it
    Rigidbody* body = bodyAbove(*c);
    if (c->isWheel()) c->body_ = body;
    else if (body != c->body_ || !c->handle_) attach(*c, body);
  }
}

void PhysicsWorld::detach(Collider& c) {
  if (!c.handle_) return;
  byHandle_.erase(c.handle_.key());
  server_.removeCollider(c.handle_);
  c.handle_ = {};
}

void PhysicsWorld::attach(Collider& c, Rigidbody* body) {
  detach(c);
  c.body_ = body;
  c.shape_ = c.shapeDesc(c.transform().lossyScale());
  ColliderDesc desc;
  desc.shape = c.shape_;
  desc.pose = colliderPose(c, c.shapeCenter(), body);
  desc.isTrigger = c.isTrigger_;
  desc.layer = c.gameObject().layer();  // rays read the live layer (setLayerSource); this is the fallback
  c.handle_ = server_.addCollider(body ? body->handle_ : BodyId{}, desc);
  byHandle_[c.handle_.key()] = &c;
  markPlaced(c);
}

void PhysicsWorld::markPlaced(Collider& c) {
  if (c.body_) {
    c.placed_ = Transform::stampNow();
    c.bodyScale_ = c.body_->transform().lossyScale();
  } else {
    c.placed_ = c.transform().worldStamp();
  }
}

// A shape on a body keeps its place in the body's frame however the body moves (the body's own
// writes move it every step), so only the levels from the collider up to the body count, and the
// body's scale, which sizes the shape and its offsets.
bool PhysicsWorld::movedOnBody(const Collider& c) const {
  const Transform& body = c.body_->transform();
  for (const Transform* t = &c.transform(); t != &body; t = t->parent())
    if (!t || t->localStamp() > c.placed_) return true;  // no longer under the body: re-home
  return !body.lossyScale().exactlyEquals(c.bodyScale_);
}

void PhysicsWorld::teleport(Rigidbody& b) {
  if (b.physics_ != this) return;
  const Pose pose = worldPose(b.transform());
  server_.setPose(b.handle_, pose);
  b.written_ = pose;
  b.seen_ = b.transform().worldStamp();
}

// --- per step --------------------------------------------------------------------------------------

void PhysicsWorld::syncTransforms() {
  for (Rigidbody* b : bodies_) {
    const Transform& t = b->transform();
    if (t.worldStamp() == b->seen_) continue;
    const Pose pose = worldPose(t);
    server_.setPose(b->handle_, pose);
    b->written_ = pose;
    b->seen_ = t.worldStamp();
    const int depth = depthOf(t);
    if (depth != b->depth_) {
      b->depth_ = depth;
      bodiesUnsorted_ = true;
    }
  }
  // A static shape follows its world pose: one stamp compare each for a level's few hundred.
  // No handle: a wheel (it casts rays instead) or a collider on its way out.
  for (Collider* c : colliders_) {
    if (!c->handle_) continue;
    const bool moved = c->body_ ? movedOnBody(*c) : c->transform().worldStamp() != c->placed_;
    if (moved) placeCollider(*c);
  }
}

void PhysicsWorld::placeCollider(Collider& c) {
  Rigidbody* body = bodyAbove(c);
  if (body != c.body_) return attach(c, body);  // moved under another body (or out of one)
  const ShapeDesc shape = c.shapeDesc(c.transform().lossyScale());
  if (!sameShape(shape, c.shape_)) {
    c.shape_ = shape;
    server_.setColliderShape(c.handle_, shape);
  }
  server_.setColliderPose(c.handle_, colliderPose(c, c.shapeCenter(), body));
  markPlaced(c);
}

void PhysicsWorld::fixedStep(World&, float dt) {
  syncTransforms();
  for (Joint* j : joints_) j->ensure(*this);
  WheelCollider::simulateAll(*this, wheels_, dt);
  server_.step(dt);
  writeBack();
}

void PhysicsWorld::writeBack() {
  if (bodiesUnsorted_) {
    std::stable_sort(bodies_.begin(), bodies_.end(), [](const Rigidbody* a, const Rigidbody* b) { return a->depth_ < b->depth_; });
    bodiesUnsorted_ = false;
  }
  wroteBack_.clear();
  for (Rigidbody* b : bodies_) {
    const bool moves = !b->isKinematic_ || b->moved_;
    b->moved_ = false;
    if (!moves) continue;
    const Pose pose = server_.pose(b->handle_);
    if (samePose(pose, b->written_)) continue;
    b->transform().SetPositionAndRotation(pose.position, pose.rotation);
    b->written_ = pose;
    wroteBack_.push_back(b);
  }
  // After all writes: a parent's write moves its children, which must not read as teleports.
  for (Rigidbody* b : wroteBack_) b->seen_ = b->transform().worldStamp();
}

// --- triggers --------------------------------------------------------------------------------------

namespace {

// Who hears about a collider's overlap: its own object and, when different, its body's.
std::vector<GameObject*> listeners(Collider& c) {
  std::vector<GameObject*> out{&c.gameObject()};
  if (Rigidbody* b = c.attachedRigidbody(); b && &b->gameObject() != &c.gameObject()) out.push_back(&b->gameObject());
  return out;
}

template <class F>
void tell(Collider& about, Collider& other, const char* callback, F call) {
  for (GameObject* go : listeners(about)) {
    const std::vector<Component*> components = go->components();  // callbacks may add more
    for (Component* component : components) {
      Behaviour* b = component->asBehaviour();
      // Disabled behaviours hear it too, so a trigger can switch its own scripts on.
      if (!b || b->isDestroyed()) continue;
      guardedCall(*b, callback, [&] { call(*b, other); });
    }
  }
}

}  // namespace

void PhysicsWorld::afterFixedStep(World&) { dispatchTriggers(); }

void PhysicsWorld::dispatchTriggers() {
  struct Event {
    Ref<Collider> a, b;
    bool enter;
  };
  std::vector<Event> events;
  for (const TriggerPair& p : server_.triggerExits())
    if (Collider* a = colliderFor(p.a)) if (Collider* b = colliderFor(p.b)) events.push_back({a, b, false});
  for (const TriggerPair& p : server_.triggerPairs())
    if (Collider* a = colliderFor(p.a)) if (Collider* b = colliderFor(p.b)) events.push_back({a, b, true});
  for (const Event& e : events) {
    Collider* a = e.a.get();
    Collider* b = e.b.get();
    if (!a || !b || a->isDestroyed() || b->isDestroyed()) continue;
    if (e.enter) {
      tell(*a, *b, "OnTriggerEnter", [](Behaviour& x, Collider& o) { x.OnTriggerEnter(o); });
      tell(*b, *a, "OnTriggerEnter", [](Behaviour& x, Collider& o) { x.OnTriggerEnter(o); });
    } else {
      tell(*a, *b, "OnTriggerExit", [](Behaviour& x, Collider& o) { x.OnTriggerExit(o); });
      tell(*b, *a, "OnTriggerExit", [](Behaviour& x, Collider& o) { x.OnTriggerExit(o); });
    }
  }
}

// --- rendering -------------------------------------------------------------------------------------

float PhysicsWorld::interpolationAlpha() const {
  const TimeState& t = world_.time();
  if (t.fixedDeltaTime <= 0) return 1.0f;
  return std::clamp(static_cast<float>(t.fixedAccumulator / t.fixedDeltaTime), 0.0f, 1.0f);
}

std::optional<Pose> PhysicsWorld::renderPose(const Transform& transform) const {
  const Rigidbody* b = transform.gameObject().getComponent<Rigidbody>();
  if (!b || b->physics_ != this || b->interpolation_ == RigidbodyInterpolation::None) return std::nullopt;
  if (b->transform().worldStamp() != b->seen_) return std::nullopt;  // moved by code since the step: show that
  const float alpha = interpolationAlpha();
  if (b->interpolation_ == RigidbodyInterpolation::Extrapolate) {
    Pose p = server_.pose(b->handle_);
    p.position += server_.velocity(b->handle_) * (alpha * world_.time().fixedDeltaTime);
    return p;
  }
  return server_.interpolatedPose(b->handle_, alpha);
}

}  // namespace sl
