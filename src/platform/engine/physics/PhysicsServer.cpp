/*
 * Runs a Bullet world behind handles: calls look up a record in Impl's tables by id and do
 * nothing, or return a neutral value, when it isn't found. Setters for mass and shape mostly raise
 * dirty flags, and a later flush does the work; step() and raycast() flush everything first.
 * step() then feeds in kinematic targets, runs Bullet, reads poses back, moves triggers and
 * updates their pairs, in that order. Callers see the body frame while Bullet holds the
 * centre-of-mass frame, so BodyRecord::com converts between the two.
 */
#include "platform/engine/physics/PhysicsServer.h"

#include <algorithm>

#include "platform/engine/physics/PhysicsServerImpl.h"
#include "platform/engine/physics/RaycastQuery.h"

namespace sl {


PhysicsServer::PhysicsServer() : impl_(std::make_unique<Impl>()) {}
PhysicsServer::~PhysicsServer() = default;

// Gravity is kept in Impl, so it can be set before a Bullet world exists. Bodies carry
// BT_DISABLE_WORLD_GRAVITY, which makes Bullet's own setGravity pass over them, hence the loop
// that hands each one its value.
void PhysicsServer::setGravity(const Vector3& g) {
  impl_->gravity = toBt(g);
  if (impl_->bullet) impl_->bullet->world.setGravity(impl_->gravity);
  impl_->bodies.forEach([&](BodyId, BodyRecord& b) { b.rigid->setGravity(impl_->bodyGravity(b)); });
}
Vector3 PhysicsServer::gravity() const { return toSl(impl_->gravity); }

void PhysicsServer::step(float dt) {
  Impl& s = *impl_;
  // Pending mass changes must go in first, because `com` is used below to convert poses in both
  // directions.
  s.flushAll();
  s.bodies.forEach([&](BodyId, BodyRecord& b) {
    // Saved for kinematic and dynamic bodies alike, so interpolatedPose() has both ends of the
    // step.
    b.previous = b.pose;
    // A kinematic body's target goes in as its new transform; Bullet derives the velocity that
    // pushes whatever stands in the way from the old one.
    if (b.kinematic && b.moveTarget) b.rigid->setWorldTransform(toBt(*b.moveTarget * b.com));
  });
  // Zero substeps tells Bullet to advance once by exactly dt, with no time accumulator of its own.
  // A caller that wants a fixed rate has to pass a constant dt.
  if (s.bullet) s.bullet->world.stepSimulation(dt, 0, dt);
  s.bodies.forEach([&](BodyId, BodyRecord& b) {
    if (b.kinematic) {
      if (b.moveTarget) b.pose = *b.moveTarget;
      // A target lasts for one step. Without a new movePose() the body stays where it is.
      b.moveTarget.reset();
    } else {
      // Bullet's transform is pose * com, so the body frame comes back by multiplying with the
      // inverse of com. If com lies 1 m above the body origin and Bullet reports an unrotated
      // centre at height 3, the body is at height 2.
      Pose com = toSl(b.rigid->getWorldTransform());
      // Renormalising keeps rounding errors from building up in the rotation over many steps.
      com.rotation.Normalize();
      b.pose = com * b.com.inverse();
    }
    // Trigger ghosts aren't part of the compound, so they have to be carried to the new pose
    // before the overlap update below reads them.
    s.placeTriggers(b);
  });
  if (s.bullet) s.triggers.update(s.bullet->world, s.ghosts, [&](const btCollisionObject* o, int i) { return s.resolve(o, i); });
  ++s.steps;
}

const std::vector<TriggerPair>& PhysicsServer::triggerPairs() const { return impl_->triggers.began(); }
const std::vector<TriggerPair>& PhysicsServer::triggerExits() const { return impl_->triggers.ended(); }
long PhysicsServer::stepCount() const { return impl_->steps; }
std::size_t PhysicsServer::bodyCount() const { return impl_->bodies.size(); }
std::size_t PhysicsServer::colliderCount() const { return impl_->colliders.size(); }

// --- bodies ----------------------------------------------------------------------------------------

BodyId PhysicsServer::createBody(const BodyDesc& desc) {
  Impl& s = *impl_;
  const BodyId id = s.bodies.emplace();
  BodyRecord& b = *s.bodies.get(id);
  // Bullet treats a mass of zero as a static body, so zero and negative masses are raised to a
  // tiny positive one.
  b.mass = std::max(desc.mass, 1e-7f);
  b.kinematic = desc.kinematic;
  b.user = desc.user;
  b.pose = b.previous = desc.pose;
  // The body starts with an empty compound and colliders come later through addCollider(). `true`
  // turns on the compound's tree of child bounds.
  b.compound = std::make_unique<btCompoundShape>(true, 0);
  // No motion state is passed, so step() reads the transform from the rigid body itself.
  btRigidBody::btRigidBodyConstructionInfo info(b.mass, nullptr, b.compound.get(), b.inertia);
  info.m_startWorldTransform = toBt(desc.pose);
  info.m_friction = kDefaultFriction;
  info.m_linearSleepingThreshold = kDefaultSleepLinear;
  info.m_angularSleepingThreshold = kDefaultSleepAngular;
  b.rigid = std::make_unique<btRigidBody>(info);
  // Gravity per body (useGravity); no gyroscopic term, as the classic engine does without it.
  b.rigid->setFlags(BT_DISABLE_WORLD_GRAVITY);
  // The tag stores table kind, slot and generation on the Bullet object, which is how a hit or
  // overlap can be traced back to a record.
  tag(*b.rigid, ObjectKind::Body, id.index, id.generation);
  b.shapeDirty = false;  // the empty compound matches the empty child list
  s.applyMassProps(b);
  s.world().addRigidBody(b.rigid.get(), kGroupBody, kMaskBody);
  // Bullet needs a kinematic body to stay active, or its moves may go unnoticed once it has fallen
  // asleep.
  if (b.kinematic) b.rigid->forceActivationState(DISABLE_DEACTIVATION);
  s.flushBody(id, b);
  return id;
}

void PhysicsServer::destroyBody(BodyId body) { impl_->destroyBody(body); }
void PhysicsServer::setIgnoreCollision(BodyId a, BodyId b, bool ignore) { impl_->setIgnoreCollision(a, b, ignore); }
bool PhysicsServer::ignoresCollision(BodyId a, BodyId b) const {
  const BodyRecord* r = impl_->bodies.get(a);
  return r && std::find(r->ignored.begin(), r->ignored.end(), b) != r->ignored.end();
}
bool PhysicsServer::isAlive(BodyId body) const { return impl_->bodies.get(body) != nullptr; }
std::uint64_t PhysicsServer::bodyUser(BodyId body) const {
  const BodyRecord* b = impl_->live(body);
  return b ? b->user : 0;
}

Pose PhysicsServer::pose(BodyId body) const {
  const BodyRecord* b = impl_->live(body);
  return b ? b->pose : Pose{};
}
Pose PhysicsServer::previousPose(BodyId body) const {
  const BodyRecord* b = impl_->live(body);
  return b ? b->previous : Pose{};
}
// An alpha of 0 gives the pose before the last step and 1 the pose after it. Between x = 2 and x =
// 4, an alpha of 0.25 gives 2.5.
Pose PhysicsServer::interpolatedPose(BodyId body, float alpha) const {
  const BodyRecord* b = impl_->live(body);
  if (!b) return {};
  return {Vector3::Lerp(b->previous.position, b->pose.position, alpha),
          Quaternion::Slerp(b->previous.rotation, b->pose.rotation, alpha)};
}
void PhysicsServer::setPose(BodyId body, const Pose& pose) {
  if (BodyRecord* b = impl_->fresh(body)) impl_->teleport(*b, pose);
}
// For a kinematic body only the target is stored: pose() keeps its old value until the next step,
// and the last call before that step wins. A dynamic body is moved at once, as by setPose().
void PhysicsServer::movePose(BodyId body, const Pose& pose) {
  BodyRecord* b = impl_->fresh(body);
  if (!b) return;
  if (b->kinematic) b->moveTarget = pose;
  else impl_->teleport(*b, pose);
}

void PhysicsServer::setMass(BodyId body, float mass) {
  if (BodyRecord* b = impl_->live(body)) {
    b->mass = std::max(mass, 1e-7f);
    // Only marked here, as the new mass also changes the inertia. mass() returns the new value
    // straight away.
    b->massDirty = true;
  }
}
float PhysicsServer::mass(BodyId body) const {
  const BodyRecord* b = impl_->live(body);
  return b ? b->mass : 0.0f;
}
// An empty optional drops the override, so the centre is again worked out from the colliders.
void PhysicsServer::setCenterOfMass(BodyId body, const std::optional<Vector3>& local) {
  if (BodyRecord* b = impl_->live(body)) {
    b->centerOverride = local;
    b->massDirty = true;
  }
}
Vector3 PhysicsServer::centerOfMass(BodyId body) const {
  const BodyRecord* b = impl_->fresh(body);
  return b ? b->com.position : Vector3{};
}
// com.position is in the body frame. For an unrotated body at (5, 0, 0) with its centre at (0, 1,
// 0) the result is (5, 1, 0).
Vector3 PhysicsServer::worldCenterOfMass(BodyId body) const {
  const BodyRecord* b = impl_->fresh(body);
  return b ? b->pose.apply(b->com.position) : Vector3{};
}
void PhysicsServer::setInertiaTensor(BodyId body, const std::optional<Vector3>& moments) {
  if (BodyRecord* b = impl_->live(body)) {
    b->inertiaOverride = moments;
    b->massDirty = true;
  }
}
Vector3 PhysicsServer::inertiaTensor(BodyId body) const {
  const BodyRecord* b = impl_->fresh(body);
  return b ? toSl(b->inertia) : Vector3{};
}
// The moments from inertiaTensor() are along these principal axes, so the two results belong
// together.
Quaternion PhysicsServer::inertiaTensorRotation(BodyId body) const {
  const BodyRecord* b = impl_->fresh(body);
  return b ? b->com.rotation : Quaternion::identity;
}

void PhysicsServer::setKinematic(BodyId body, bool kinematic) {
  if (BodyRecord* b = impl_->live(body)) impl_->setKinematic(body, *b, kinematic);
}
bool PhysicsServer::isKinematic(BodyId body) const {
  const BodyRecord* b = impl_->live(body);
  return b && b->kinematic;
}
void PhysicsServer::setDrag(BodyId body, float drag) {
  if (BodyRecord* b = impl_->live(body)) b->drag = std::max(drag, 0.0f);
}
void PhysicsServer::setAngularDrag(BodyId body, float angularDrag) {
  if (BodyRecord* b = impl_->live(body)) b->angularDrag = std::max(angularDrag, 0.0f);
}
float PhysicsServer::drag(BodyId body) const {
  const BodyRecord* b = impl_->live(body);
  return b ? b->drag : 0.0f;
}
float PhysicsServer::angularDrag(BodyId body) const {
  const BodyRecord* b = impl_->live(body);
  return b ? b->angularDrag : 0.0f;
}
void PhysicsServer::setUseGravity(BodyId body, bool use) {
  if (BodyRecord* b = impl_->live(body)) {
    b->useGravity = use;
    b->rigid->setGravity(impl_->bodyGravity(*b));
    // A sleeping body isn't simulated, so without the wake-up it would hang in the air after
    // gravity is turned on.
    b->rigid->activate(true);
  }
}
bool PhysicsServer::useGravity(BodyId body) const {
  const BodyRecord* b = impl_->live(body);
  return b && b->useGravity;
}
void PhysicsServer::setMaxAngularVelocity(BodyId body, float radiansPerSecond) {
  if (BodyRecord* b = impl_->live(body)) b->maxAngularVelocity = std::max(radiansPerSecond, 0.0f);
}
float PhysicsServer::maxAngularVelocity(BodyId body) const {
  const BodyRecord* b = impl_->live(body);
  return b ? b->maxAngularVelocity : 0.0f;
}
void PhysicsServer::setFreeze(BodyId body, std::uint32_t flags) {
  BodyRecord* b = impl_->live(body);
  if (!b || b->freeze == flags) return;
  b->freeze = flags & kFreezeAll;
  b->massDirty = true;  // principal axes depend on whether rotation is locked
}
std::uint32_t PhysicsServer::freeze(BodyId body) const {
  const BodyRecord* b = impl_->live(body);
  return b ? b->freeze : 0u;
}

// This is the velocity of the centre of mass, as Bullet keeps it. A spinning body's frame origin
// moves differently; pointVelocity() gives that.
Vector3 PhysicsServer::velocity(BodyId body) const {
  const BodyRecord* b = impl_->fresh(body);
  return b ? toSl(b->rigid->getLinearVelocity()) : Vector3{};
}
Vector3 PhysicsServer::angularVelocity(BodyId body) const {
  const BodyRecord* b = impl_->live(body);
  return b ? toSl(b->rigid->getAngularVelocity()) : Vector3{};
}
void PhysicsServer::setVelocity(BodyId body, const Vector3& v) {
  BodyRecord* b = impl_->fresh(body);
  if (!b || b->kinematic) return;
  // The linear factor is 0 on a locked axis and 1 on a free one, so a velocity set by code can't
  // move the body along a locked axis.
  b->rigid->setLinearVelocity(toBt(v) * b->rigid->getLinearFactor());
  // Setting zero doesn't wake the body, so code that holds something still on every frame lets it
  // sleep.
  if (v.sqrMagnitude() > 0) b->rigid->activate(true);
}
void PhysicsServer::setAngularVelocity(BodyId body, const Vector3& w) {
  BodyRecord* b = impl_->fresh(body);
  if (!b || b->kinematic) return;
  b->rigid->setAngularVelocity(toBt(w));
  if (w.sqrMagnitude() > 0) b->rigid->activate(true);
}
Vector3 PhysicsServer::pointVelocity(BodyId body, const Vector3& worldPoint) const {
  const BodyRecord* b = impl_->fresh(body);
  if (!b) return {};
  // Despite the name of Bullet's function, the offset is in world axes, measured from the centre
  // of mass. It returns v + w x r: a spin of 2 rad/s about Y with an offset of 1 m along X adds
  // (0, 0, -2).
  return toSl(b->rigid->getVelocityInLocalPoint(toBt(worldPoint) - b->rigid->getCenterOfMassPosition()));
}

// Answers how heavy the body feels to a push at a point: one over the speed that a unit impulse
// along the direction gives that point. Through the centre of mass it is the plain mass; off
// centre it is less, because the body also turns. Kinematic bodies return 0, which here means they
// don't react to impulses, so test for it before dividing.
float PhysicsServer::effectiveMass(BodyId body, const Vector3& worldPoint, const Vector3& worldDirection) const {
  const BodyRecord* b = impl_->fresh(body);
  if (!b || b->kinematic) return 0.0f;
  const btVector3 d = toBt(worldDirection.normalized());
  const float denominator = b->rigid->computeImpulseDenominator(toBt(worldPoint), d);
  return denominator > 0 ? 1.0f / denominator : 0.0f;
}

// Predicts what addImpulseAtPosition() would do to the velocity at the same point, without
// touching the body. The result is J/m plus the spin gained, crossed with the arm. An impulse of 4
// through the centre of a 2 kg body has no turning part and gives 2 m/s.
Vector3 PhysicsServer::velocityChange(BodyId body, const Vector3& worldPoint, const Vector3& impulse) const {
  const BodyRecord* b = impl_->fresh(body);
  if (!b || b->kinematic) return {};
  const btRigidBody& r = *b->rigid;
  const btVector3 j = toBt(impulse) * r.getLinearFactor();
  const btVector3 arm = toBt(worldPoint) - r.getCenterOfMassPosition();
  const btVector3 turn = (r.getInvInertiaTensorWorld() * arm.cross(j)) * r.getAngularFactor();
  return toSl(j * r.getInvMass() + turn.cross(arm));
}

// Bullet gathers forces until the next step and clears them afterwards, so a lasting push must be
// added again before each step. A zero force returns early so that such a caller doesn't keep an
// idle body awake.
void PhysicsServer::addForce(BodyId body, const Vector3& force) {
  BodyRecord* b = impl_->fresh(body);
  if (!b || b->kinematic || force.sqrMagnitude() == 0) return;
  b->rigid->applyCentralForce(toBt(force));
  b->rigid->activate(true);
}
void PhysicsServer::addTorque(BodyId body, const Vector3& torque) {
  BodyRecord* b = impl_->fresh(body);
  if (!b || b->kinematic || torque.sqrMagnitude() == 0) return;
  b->rigid->applyTorque(toBt(torque));
  b->rigid->activate(true);
}
void PhysicsServer::addForceAtPosition(BodyId body, const Vector3& force, const Vector3& worldPoint) {
  BodyRecord* b = impl_->fresh(body);
  if (!b || b->kinematic || force.sqrMagnitude() == 0) return;
  // Bullet wants the offset from the centre of mass in world axes, not the world point. The part
  // of the force that acts across this offset becomes torque.
  b->rigid->applyForce(toBt(force), toBt(worldPoint) - b->rigid->getCenterOfMassPosition());
  b->rigid->activate(true);
}
// Unlike a force, an impulse changes the velocity at once: 10 N s on a 5 kg body adds 2 m/s,
// whatever the step length.
void PhysicsServer::addImpulse(BodyId body, const Vector3& impulse) {
  BodyRecord* b = impl_->fresh(body);
  if (!b || b->kinematic || impulse.sqrMagnitude() == 0) return;
  b->rigid->applyCentralImpulse(toBt(impulse));
  b->rigid->activate(true);
}
void PhysicsServer::addAngularImpulse(BodyId body, const Vector3& impulse) {
  BodyRecord* b = impl_->fresh(body);
  if (!b || b->kinematic || impulse.sqrMagnitude() == 0) return;
  b->rigid->applyTorqueImpulse(toBt(impulse));
  b->rigid->activate(true);
}
void PhysicsServer::addImpulseAtPosition(BodyId body, const Vector3& impulse, const Vector3& worldPoint) {
  BodyRecord* b = impl_->fresh(body);
  if (!b || b->kinematic || impulse.sqrMagnitude() == 0) return;
  // The same world-axis offset as for a force at a position, so a push off the centre also changes
  // the spin immediately.
  b->rigid->applyImpulse(toBt(impulse), toBt(worldPoint) - b->rigid->getCenterOfMassPosition());
  b->rigid->activate(true);
}

bool PhysicsServer::isSleeping(BodyId body) const {
  const BodyRecord* b = impl_->live(body);
  return b && b->rigid->getActivationState() == ISLAND_SLEEPING;
}
// Velocities are cleared first, otherwise the body would carry on with its old motion when
// something wakes it. Kinematic bodies are left out, since they must stay active.
void PhysicsServer::sleep(BodyId body) {
  BodyRecord* b = impl_->live(body);
  if (!b || b->kinematic) return;
  b->rigid->setLinearVelocity(btVector3(0, 0, 0));
  b->rigid->setAngularVelocity(btVector3(0, 0, 0));
  b->rigid->setActivationState(ISLAND_SLEEPING);
}
void PhysicsServer::wakeUp(BodyId body) {
  if (BodyRecord* b = impl_->live(body)) b->rigid->activate(true);
}
void PhysicsServer::setSleepThreshold(BodyId body, float linear, float angular) {
  if (BodyRecord* b = impl_->live(body)) b->rigid->setSleepingThresholds(linear, angular);
}

// --- colliders -------------------------------------------------------------------------------------

ColliderId PhysicsServer::addCollider(BodyId body, const ColliderDesc& desc) {
  Impl& s = *impl_;
  BodyRecord* b = s.live(body);
  const ColliderId id = s.colliders.emplace();
  ColliderRecord& c = *s.colliders.get(id);
  c.desc = desc;
  c.desc.pose.rotation.Normalize();
  c.body = b ? body : BodyId{};
  c.shape = std::make_unique<BulletShape>(desc.shape, b && !desc.isTrigger);
  if (desc.isTrigger) {
    // A ghost object records what overlaps it, and the no-contact-response flag keeps it from
    // pushing anything.
    auto ghost = std::make_unique<btPairCachingGhostObject>();
    ghost->setCollisionShape(c.shape->get());
    ghost->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                             (b ? 0 : btCollisionObject::CF_STATIC_OBJECT));
    ghost->setWorldTransform(toBt(b ? b->pose * c.desc.pose : c.desc.pose));
    tag(*ghost, ObjectKind::Trigger, id.index, id.generation);
    // The list holds a plain pointer. Moving the unique_ptr into the record below doesn't change
    // the address, so it stays valid as long as the record keeps the object.
    s.ghosts.push_back({id, ghost.get()});
    if (b) {
      // The ghost lies inside its own body and next to that body's other triggers, so without
      // these exclusions it would overlap them all the time. The loop runs before push_back, so
      // the new trigger never meets its own id.
      ghost->setIgnoreCollisionCheck(b->rigid.get(), true);
      for (ColliderId other : b->triggers) ghost->setIgnoreCollisionCheck(s.colliders.get(other)->object.get(), true);
      b->triggers.push_back(id);
      s.world().addCollisionObject(ghost.get(), kGroupAttachedTrigger, kMaskAttachedTrigger);
      // Bullet skips a pair when both objects are inactive. A trigger on a body is kept active, so
      // it still finds sleeping bodies and static colliders.
      ghost->forceActivationState(DISABLE_DEACTIVATION);
    } else {
      s.world().addCollisionObject(ghost.get(), kGroupStaticTrigger, kMaskStaticTrigger);
      ghost->setActivationState(ISLAND_SLEEPING);
    }
    c.object = std::move(ghost);
  } else if (b) {
    // No collision object is made here. The compound takes in the new child at the next flush, in
    // the order of this list.
    b->solids.push_back(id);
    b->shapeDirty = b->massDirty = true;
  } else {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(c.shape->get());
    object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    object->setFriction(kDefaultFriction);
    object->setWorldTransform(toBt(c.desc.pose));
    tag(*object, ObjectKind::StaticCollider, id.index, id.generation);
    s.world().addCollisionObject(object.get(), kGroupStatic, kMaskStatic);
    object->setActivationState(ISLAND_SLEEPING);  // static: its bounds are refreshed when moved
    c.object = std::move(object);
  }
  return id;
}

void PhysicsServer::removeCollider(ColliderId collider) { impl_->removeCollider(collider, true); }
bool PhysicsServer::isAlive(ColliderId collider) const { return impl_->colliders.get(collider) != nullptr; }

void PhysicsServer::setColliderPose(ColliderId collider, const Pose& pose) {
  Impl& s = *impl_;
  ColliderRecord* c = s.live(collider);
  if (!c) return;
  c->desc.pose = pose;
  c->desc.pose.rotation.Normalize();
  BodyRecord* b = s.bodies.get(c->body);
  // Static colliders and triggers own an object and move at once. The bounds must be refreshed by
  // hand, or the broad phase would go on finding the object at its old place.
  if (c->object) {
    c->object->setWorldTransform(toBt(b ? b->pose * c->desc.pose : c->desc.pose));
    s.world().updateSingleAabb(c->object.get());
  } else if (b) {
    b->massDirty = true;  // child placement and maybe the centroid moved
  }
}

void PhysicsServer::setColliderShape(ColliderId collider, const ShapeDesc& shape) {
  Impl& s = *impl_;
  ColliderRecord* c = s.live(collider);
  if (!c) return;
  BodyRecord* b = s.bodies.get(c->body);
  std::unique_ptr<BulletShape> old = std::move(c->shape);  // alive until Bullet lets go of it
  c->desc.shape = shape;
  c->shape = std::make_unique<BulletShape>(shape, b && !c->desc.isTrigger);
  if (c->object) {
    s.replaceObjectShape(*c);
  } else if (b) {
    b->shapeDirty = b->massDirty = true;
    // Flushed now and not at the next step, because the compound still points at the old shape,
    // which is freed when this function returns.
    s.flushBody(c->body, *b);
  }
}

BodyId PhysicsServer::colliderBody(ColliderId collider) const {
  const ColliderRecord* c = impl_->live(collider);
  return c ? c->body : BodyId{};
}
std::uint64_t PhysicsServer::colliderUser(ColliderId collider) const {
  const ColliderRecord* c = impl_->live(collider);
  return c ? c->desc.user : 0;
}
bool PhysicsServer::colliderIsTrigger(ColliderId collider) const {
  const ColliderRecord* c = impl_->live(collider);
  return c && c->desc.isTrigger;
}
// The stored pose is relative to the body for an attached collider and a world pose for a static
// one, so only the first is multiplied by the body's pose.
Pose PhysicsServer::colliderWorldPose(ColliderId collider) const {
  const ColliderRecord* c = impl_->live(collider);
  if (!c) return {};
  const BodyRecord* b = impl_->bodies.get(c->body);
  return b ? b->pose * c->desc.pose : c->desc.pose;
}

// --- queries ---------------------------------------------------------------------------------------

void PhysicsServer::setLayerSource(LayerSource source) { impl_->layerSource = std::move(source); }

bool PhysicsServer::raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                            std::uint32_t layerMask, RayHit& hit, QueryTriggers triggers, BodyId ignore) const {
  Impl& s = *impl_;
  const Vector3 dir = direction.normalized();
  // Written as !(maxDistance > 0) so that NaN is refused along with zero and negative lengths.
  if (dir.sqrMagnitude() == 0 || !(maxDistance > 0)) return false;
  s.flushAll();  // a body changed since the last step must be found where it is now
  // Callers may pass infinity, from which no end point can be computed, so the ray is cut to a
  // finite length.
  const float length = std::min(maxDistance, kMaxRayLength);
  const btVector3 from = toBt(origin), to = toBt(origin + dir * length);
  const BodyRecord* skip = s.bodies.get(ignore);
  // The callback turns a Bullet object and child index into our collider and its layer. The child
  // index matters because a body's solids share one rigid body. A layer source, if set, replaces
  // the layer stored at creation, so a change of layer needs no update here.
  RaycastQuery query(from, to, layerMask, triggers, skip ? skip->rigid.get() : nullptr,
                     [&](const btCollisionObject* o, int child, ColliderId& id, int& layer) -> const ColliderRecord* {
                       id = s.resolve(o, child);
                       const ColliderRecord* c = s.colliders.get(id);
                       if (c) layer = s.layerSource ? s.layerSource(id, c->desc.layer) : c->desc.layer;
                       return c;
                     });
  if (!s.bullet) return false;  // nothing to hit yet
  query.run(s.bullet->broadphase, s.rayStack);
  if (!query.hasHit() || !query.hitCollider) return false;
  hit.point = toSl(query.m_hitPointWorld);
  hit.normal = toSl(query.m_hitNormalWorld).normalized();
  // Bullet reports the hit as a fraction of the ray actually cast, so it is scaled by the cut
  // length and not by maxDistance. A fraction of 0.25 on a 2 m ray is 0.5 m.
  hit.distance = query.m_closestHitFraction * length;
  hit.collider = query.hitCollider;
  hit.body = s.colliders.get(query.hitCollider)->body;
  return true;
}

// --- joints ----------------------------------------------------------------------------------------

JointId PhysicsServer::createConeTwist(const ConeTwistDesc& desc) {
  Impl& s = *impl_;
  ConeTwistDesc d = desc;
  // Limits given the wrong way round are put in order, so the span computed below can't be
  // negative.
  if (d.lowTwist > d.highTwist) std::swap(d.lowTwist, d.highTwist);
  ConeTwistDesc shifted = d;
  // Bullet's twist limit is symmetric about zero, so an uneven range is handled by turning the
  // connected frame to its middle. Limits of -20 and 70 have their middle at 25 and become a span
  // of 45 to either side.
  shifted.connectedFrame = d.connectedFrame * Impl::twistMiddle(d);
  Impl::JointFrames f;
  if (!s.jointFrames(shifted, {}, f)) return {};
  auto c = std::make_unique<btConeTwistConstraint>(*f.a, *f.b, f.inA, f.inB);
  // Bullet's swing span 1 turns about the frame's Z, span 2 about its Y.
  c->setLimit(degToRad(std::max(d.swing2, 0.0f)), degToRad(std::max(d.swing1, 0.0f)),
              degToRad(0.5f * (d.highTwist - d.lowTwist)));
  JointRecord record;
  // The record keeps the unshifted description. Storing `shifted` would add the middle a second
  // time if the frames were ever built from it again.
  record.desc = d;
  record.constraint = std::move(c);
  return s.addJoint(std::move(record), d.body, d.connected, d.enableCollision);
}

JointId PhysicsServer::createHinge(const HingeDesc& desc) {
  Impl& s = *impl_;
  Impl::JointFrames f;
  if (!s.jointFrames(desc, Impl::hingeExtra(), f)) return {};
  auto c = std::make_unique<btHingeConstraint>(*f.a, *f.b, f.inA, f.inB, false);
  // Sorting the limits matters here, since Bullet reads a low above the high as no limit at all. A
  // min of 0 with a max of -90 becomes -90 to 0.
  if (desc.useLimits) c->setLimit(degToRad(std::min(desc.min, desc.max)), degToRad(std::max(desc.min, desc.max)));
  else c->setLimit(1.0f, -1.0f);  // low above high: free
  JointRecord record;
  record.desc = desc;
  record.constraint = std::move(c);
  return s.addJoint(std::move(record), desc.body, desc.connected, desc.enableCollision);
}

void PhysicsServer::destroyJoint(JointId joint) { impl_->destroyJoint(joint); }
bool PhysicsServer::isAlive(JointId joint) const { return impl_->joints.get(joint) != nullptr; }
float PhysicsServer::hingeAngle(JointId joint) const {
  const JointRecord* j = impl_->joints.get(joint);
  // The cast below is valid only for a hinge, so the description's type is checked first. Other
  // joints and dead ids return 0, which can't be told apart from a hinge at rest.
  if (!j || !std::holds_alternative<HingeDesc>(j->desc)) return 0.0f;
  return static_cast<btHingeConstraint*>(j->constraint.get())->getHingeAngle() * 180.0f / 3.14159265358979f;
}

}  // namespace sl
