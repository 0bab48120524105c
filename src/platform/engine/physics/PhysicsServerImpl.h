#pragma once
// The physics server's private state and the work behind its public calls. Included only by the
// server's own .cpp files.
#include "platform/engine/core/Assert.h"
#include "platform/engine/physics/BulletConvert.h"
#include "platform/engine/physics/MassProperties.h"
#include "platform/engine/physics/PhysicsRecords.h"
#include "platform/engine/physics/PhysicsServer.h"
#include "platform/engine/physics/RaycastQuery.h"
#include "platform/engine/physics/SlotMap.h"
#include "platform/engine/physics/StepWorld.h"
#include "platform/engine/physics/TriggerTracker.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>

#include <algorithm>
#include <cmath>

namespace sl {


inline constexpr float kMaxRayLength = 10000.0f;  // an "infinite" ray; keeps the hit fraction precise
// Bullet multiplies the two frictions of a contact; the classic engine averages them. With
// both at sqrt(0.6) the default pair gets the familiar 0.6.
inline constexpr float kDefaultFriction = 0.7745967f;
inline constexpr float kDefaultSleepLinear = 0.1f;   // m/s
inline constexpr float kDefaultSleepAngular = 0.1f;  // rad/s

inline void tag(btCollisionObject& o, ObjectKind kind, std::uint32_t index, std::uint32_t generation) {
  o.setUserIndex(static_cast<int>(kind));
  o.setUserIndex2(static_cast<int>(index));
  o.setUserIndex3(static_cast<int>(generation));
}

inline float degToRad(float d) { return d * 3.14159265358979f / 180.0f; }


// Bullet's default pools hold 4096 contact manifolds and algorithms (4.4 MB, every page written
// at start-up); a level keeps a few hundred at most, and a full pool falls back to the heap.
inline btDefaultCollisionConstructionInfo poolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  return info;
}

// Bullet's world and the parts it is built from, in construction order.
struct BulletWorld {
  btDefaultCollisionConfiguration config{poolSizes()};
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btGhostPairCallback ghostCallback;
  btSequentialImpulseConstraintSolver solver;
  StepWorld world{&dispatcher, &broadphase, &solver, &config};
};

struct PhysicsServer::Impl {
  // Made when the first body, collider or joint arrives: a scene of nothing but UI (the first
  // scene, the menu) never builds or steps one. Declared first so that it goes last, after
  // ~Impl has taken the tables' objects out of it.
  std::unique_ptr<BulletWorld> bullet;

  SlotMap<BodyRecord, BodyId> bodies;
  SlotMap<ColliderRecord, ColliderId> colliders;
  SlotMap<JointRecord, JointId> joints;
  TriggerTracker triggers;
  std::vector<TriggerTracker::Ghost> ghosts;  // every trigger collider, kept as they come and go
  btVector3 gravity{0.0f, -9.81f, 0.0f};
  PhysicsServer::LayerSource layerSource;  // live layers for rays; may be empty
  RaycastQuery::NodeStack rayStack;         // broad-phase walk of long rays, reused
  std::vector<MassPart> massParts;          // flushBody's list of a body's shapes, reused
  long steps = 0;

  StepWorld& world() {
    if (!bullet) makeWorld();
    return bullet->world;
  }

  void makeWorld() {
    bullet = std::make_unique<BulletWorld>();
    StepWorld& w = bullet->world;
    bullet->broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&bullet->ghostCallback);
    w.setGravity(gravity);
    // Static objects are refreshed by hand when they move; only moving ones each step.
    w.setForceUpdateAllAabbs(false);
    w.beforeSolve = [this](btScalar dt) {
      applyDrag(dt);
      capTorques(dt);
    };
    w.beforeIntegrate = [this](btScalar dt) { capVelocities(); };
  }

  ~Impl() {
    if (!bullet) return;  // nothing was ever added
    joints.forEach([&](JointId, JointRecord& j) { world().removeConstraint(j.constraint.get()); });
    colliders.forEach([&](ColliderId, ColliderRecord& c) {
      if (c.object) world().removeCollisionObject(c.object.get());
    });
    bodies.forEach([&](BodyId, BodyRecord& b) { world().removeRigidBody(b.rigid.get()); });
  }

  // --- lookups -----------------------------------------------------------------------------------
  ColliderId resolve(const btCollisionObject* o, int child) const {
    const auto kind = static_cast<ObjectKind>(o->getUserIndex());
    const auto index = static_cast<std::uint32_t>(o->getUserIndex2());
    const auto generation = static_cast<std::uint32_t>(o->getUserIndex3());
    if (kind == ObjectKind::StaticCollider || kind == ObjectKind::Trigger) return ColliderId{index, generation};
    if (kind != ObjectKind::Body) return {};
    const BodyRecord* b = bodies.get(BodyId{index, generation});
    if (!b || b->solids.empty()) return {};
    if (child >= 0 && child < static_cast<int>(b->solids.size())) return b->solids[child];
    return b->solids.size() == 1 ? b->solids[0] : ColliderId{};
  }

  // --- bodies ------------------------------------------------------------------------------------
  btVector3 bodyGravity(const BodyRecord& b) const { return b.useGravity ? gravity : btVector3(0, 0, 0); }

  void applyMassProps(BodyRecord& b) {
    btRigidBody& r = *b.rigid;
    if (b.kinematic) {
      r.setMassProps(0, btVector3(0, 0, 0));
      // setMassProps(0) marks the body static, which would park it asleep outside the moving list.
      r.setCollisionFlags((r.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                          btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
      r.setCollisionFlags(r.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
      r.setMassProps(b.mass, b.inertia);
      btVector3 inv = r.getInvInertiaDiagLocal();
      for (int axis = 0; axis < 3; ++axis)
        if (b.freeze & (kFreezeRotationX << axis)) inv[axis] = 0;  // body axes: see flushBody
      r.setInvInertiaDiagLocal(inv);
    }
    r.setLinearFactor(btVector3(b.freeze & kFreezePositionX ? 0.0f : 1.0f, b.freeze & kFreezePositionY ? 0.0f : 1.0f,
                                b.freeze & kFreezePositionZ ? 0.0f : 1.0f));
    r.setAngularFactor((b.freeze & kFreezeRotation) == kFreezeRotation ? 0.0f : 1.0f);
    r.setGravity(bodyGravity(b));
    r.updateInertiaTensor();
  }

  void placeTriggers(const BodyRecord& b) {
    for (ColliderId id : b.triggers)
      if (ColliderRecord* c = colliders.get(id)) c->object->setWorldTransform(toBt(b.pose * c->desc.pose));
  }

  // Brings the Bullet body in line with its record: compound children, then centre of mass,
  // inertia and joint frames. The body frame stays where it is; the velocity of the new centre
  // of mass is that of the same material point (v + w x d), so moving the centre does not kick.
  void flushBody(BodyId id, BodyRecord& b) {
    if (!b.shapeDirty && !b.massDirty) return;
    btRigidBody& r = *b.rigid;
    if (b.shapeDirty) {
      world().removeRigidBody(&r);  // drops cached pair algorithms that know the old shape
      auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
      for (std::size_t i = 0; i < b.solids.size(); ++i) {
        ColliderRecord* c = colliders.get(b.solids[i]);
        c->childIndex = static_cast<int>(i);
        compound->addChildShape(btTransform::getIdentity(), c->shape->get());
      }
      r.setCollisionShape(compound.get());
      b.compound = std::move(compound);
    }
    std::vector<MassPart>& parts = massParts;
    parts.clear();
    for (ColliderId cid : b.solids) {
      const ColliderRecord* c = colliders.get(cid);
      parts.push_back({shapeMass(c->shape->desc()), toBt(c->desc.pose)});
    }
    // With a rotation axis frozen the principal axes must be the body's own, so that a zero
    // inverse moment about that axis locks exactly the axis game code named.
    const MassResult m = computeMass(parts, b.mass, b.centerOverride,
                                     (b.freeze & kFreezeRotation) != 0 || b.inertiaOverride.has_value());
    const btVector3 oldCentre = r.getCenterOfMassPosition();
    if (b.inertiaOverride) {
      // Moments set by code stay what they are wherever the centre goes, along the body's axes.
      b.com = {toSl(m.centreOfMass), Quaternion::identity};
      b.inertia = toBt(*b.inertiaOverride);
    } else {
      b.com = {toSl(m.centreOfMass), toSl(m.principal).normalized()};
      b.inertia = m.inertia;
    }
    const Pose inv = b.com.inverse();
    for (std::size_t i = 0; i < b.solids.size(); ++i)
      b.compound->updateChildTransform(static_cast<int>(i), toBt(inv * colliders.get(b.solids[i])->desc.pose), false);
    b.compound->recalculateLocalAabb();
    const btTransform t = toBt(b.pose * b.com);
    r.setWorldTransform(t);
    r.setInterpolationWorldTransform(t);
    if (!b.kinematic)
      r.setLinearVelocity(r.getLinearVelocity() + r.getAngularVelocity().cross(t.getOrigin() - oldCentre));
    applyMassProps(b);
    if (b.shapeDirty) world().addRigidBody(&r, kGroupBody, kMaskBody);
    else world().updateSingleAabb(&r);
    b.shapeDirty = b.massDirty = false;
    for (JointId j : b.joints) updateJointFrames(j);
    (void)id;
  }

  // The record for an id handed in through the server's API: null for "no id"; a dead id (its
  // body or collider destroyed) is a bug of the caller's, which kept it too long.
  BodyRecord* live(BodyId id) const {
    BodyRecord* b = bodies.get(id);
    SL_ASSERT(b || !id, "a dead body id was handed to the physics server");
    return b;
  }
  ColliderRecord* live(ColliderId id) const {
    ColliderRecord* c = colliders.get(id);
    SL_ASSERT(c || !id, "a dead collider id was handed to the physics server");
    return c;
  }

  BodyRecord* fresh(BodyId id) {
    BodyRecord* b = live(id);
    if (b) flushBody(id, *b);
    return b;
  }

  void flushAll() {
    bodies.forEach([&](BodyId id, BodyRecord& b) { flushBody(id, b); });
  }

  void applyDrag(btScalar dt) {
    bodies.forEach([&](BodyId, BodyRecord& b) {
      if (b.kinematic || !b.rigid->isActive()) return;
      b.rigid->setLinearVelocity(b.rigid->getLinearVelocity() * (1.0f / (1.0f + b.drag * dt)));
      b.rigid->setAngularVelocity(b.rigid->getAngularVelocity() * (1.0f / (1.0f + b.angularDrag * dt)));
    });
  }

  // A torque that would spin a body past its cap within one step (a stunt's push) goes into its
  // angular velocity now, capped, instead of into the solver: contacts solved against the
  // uncapped spin (hundreds of rad/s on a long lever) throw the body off the ground at tens of
  // m/s, and the cap after the solve then takes the spin back but leaves that throw.
  void capTorques(btScalar dt) {
    bodies.forEach([&](BodyId, BodyRecord& b) {
      if (b.kinematic || !b.rigid->isActive() || (b.freeze & kFreezeRotation)) return;
      btRigidBody& r = *b.rigid;
      const btVector3 w = r.getAngularVelocity() + r.getInvInertiaTensorWorld() * r.getTotalTorque() * dt;
      const float speed = w.length();
      if (speed <= b.maxAngularVelocity) return;
      r.setAngularVelocity(w * (b.maxAngularVelocity / speed));
      const btVector3 force = r.getTotalForce();
      r.clearForces();
      r.applyCentralForce(force);
    });
  }

  void capVelocities() {
    bodies.forEach([&](BodyId, BodyRecord& b) {
      if (b.kinematic || !b.rigid->isActive()) return;
      btRigidBody& r = *b.rigid;
      btVector3 w = r.getAngularVelocity();
      if (b.freeze & kFreezeRotation) {  // drop the locked components, in body axes
        const btMatrix3x3& basis = r.getWorldTransform().getBasis();
        btVector3 local = basis.transpose() * w;
        for (int axis = 0; axis < 3; ++axis)
          if (b.freeze & (kFreezeRotationX << axis)) local[axis] = 0;
        w = basis * local;
      }
      const float speed = w.length();
      if (speed > b.maxAngularVelocity && speed > 0) w *= b.maxAngularVelocity / speed;
      r.setAngularVelocity(w);
      if (b.freeze & kFreezePosition) r.setLinearVelocity(r.getLinearVelocity() * r.getLinearFactor());
    });
  }

  void teleport(BodyRecord& b, const Pose& pose) {
    b.pose = b.previous = pose;
    b.moveTarget.reset();
    const btTransform t = toBt(pose * b.com);
    b.rigid->setWorldTransform(t);
    b.rigid->setInterpolationWorldTransform(t);
    if (!b.kinematic) b.rigid->activate(true);
    world().updateSingleAabb(b.rigid.get());
    placeTriggers(b);
    for (ColliderId id : b.triggers)
      if (ColliderRecord* c = colliders.get(id)) world().updateSingleAabb(c->object.get());
  }

  void setKinematic(BodyId id, BodyRecord& b, bool kinematic) {
    flushBody(id, b);
    if (b.kinematic == kinematic) return;
    btRigidBody& r = *b.rigid;
    world().removeRigidBody(&r);
    b.kinematic = kinematic;
    b.moveTarget.reset();
    r.setLinearVelocity(btVector3(0, 0, 0));
    r.setAngularVelocity(btVector3(0, 0, 0));
    r.clearForces();
    applyMassProps(b);
    world().addRigidBody(&r, kGroupBody, kMaskBody);
    if (kinematic) {
      r.forceActivationState(DISABLE_DEACTIVATION);
    } else {
      r.forceActivationState(ACTIVE_TAG);
      r.setDeactivationTime(0);
    }
  }

  void destroyBody(BodyId id) {
    BodyRecord* b = bodies.get(id);
    if (!b) return;
    for (JointId j : std::vector<JointId>(b->joints)) destroyJoint(j);
    for (BodyId other : std::vector<BodyId>(b->ignored)) setIgnoreCollision(id, other, false);
    for (ColliderId c : std::vector<ColliderId>(b->triggers)) removeCollider(c, false);
    for (ColliderId c : std::vector<ColliderId>(b->solids)) removeCollider(c, false);
    world().removeRigidBody(b->rigid.get());
    bodies.erase(id);
  }

  // Bullet skips a pair when either object lists the other; both list it, and each forgets the
  // other's pointer before it dangles. A pair already touching loses its contacts at once.
  void setIgnoreCollision(BodyId a, BodyId b, bool ignore) {
    BodyRecord* ra = bodies.get(a);
    BodyRecord* rb = bodies.get(b);
    if (!ra || !rb || ra == rb) return;
    const bool listed = std::find(ra->ignored.begin(), ra->ignored.end(), b) != ra->ignored.end();
    if (ignore == listed) return;
    ra->rigid->setIgnoreCollisionCheck(rb->rigid.get(), ignore);
    rb->rigid->setIgnoreCollisionCheck(ra->rigid.get(), ignore);
    if (ignore) {
      ra->ignored.push_back(b);
      rb->ignored.push_back(a);
      btBroadphaseProxy* pa = ra->rigid->getBroadphaseHandle();
      btBroadphaseProxy* pb = rb->rigid->getBroadphaseHandle();
      if (pa && pb) world().getBroadphase()->getOverlappingPairCache()->removeOverlappingPair(pa, pb, &bullet->dispatcher);
    } else {
      std::erase(ra->ignored, b);
      std::erase(rb->ignored, a);
    }
  }

  // --- colliders ---------------------------------------------------------------------------------
  void removeCollider(ColliderId id, bool rebuild) {
    ColliderRecord* c = colliders.get(id);
    if (!c) return;
    BodyRecord* b = bodies.get(c->body);
    if (c->object) world().removeCollisionObject(c->object.get());
    if (c->desc.isTrigger) std::erase_if(ghosts, [&](const TriggerTracker::Ghost& g) { return g.collider == id; });
    if (b && c->desc.isTrigger) {
      std::erase(b->triggers, id);
      for (ColliderId other : b->triggers)  // forget the pointer before it dangles
        colliders.get(other)->object->setIgnoreCollisionCheck(c->object.get(), false);
    }
    std::unique_ptr<BulletShape> keep = std::move(c->shape);  // the compound still points at it
    if (b && !c->desc.isTrigger) {
      std::erase(b->solids, id);
      b->shapeDirty = b->massDirty = true;
      if (rebuild) flushBody(c->body, *b);
    }
    colliders.erase(id);
  }

  void replaceObjectShape(ColliderRecord& c) {
    // Pair algorithms cache shape types: take the object out and back in.
    const int group = c.object->getBroadphaseHandle()->m_collisionFilterGroup;
    const int mask = c.object->getBroadphaseHandle()->m_collisionFilterMask;
    world().removeCollisionObject(c.object.get());
    c.object->setCollisionShape(c.shape->get());
    world().addCollisionObject(c.object.get(), group, mask);
    if (!c.body) c.object->setActivationState(ISLAND_SLEEPING);
  }

  // --- joints ------------------------------------------------------------------------------------
  struct JointFrames {
    btRigidBody* a;
    btRigidBody* b;
    btTransform inA;
    btTransform inB;
  };

  // Joint frames are given in the body frames; Bullet wants them in the centre-of-mass frames.
  template <class Desc>
  bool jointFrames(const Desc& d, const Pose& extra, JointFrames& out) {
    BodyRecord* a = fresh(d.body);
    if (!a) return false;
    BodyRecord* b = d.connected ? fresh(d.connected) : nullptr;
    if (d.connected && !b) return false;
    out.a = a->rigid.get();
    out.b = b ? b->rigid.get() : &btTypedConstraint::getFixedBody();
    out.inA = toBt(a->com.inverse() * d.frame * extra);
    out.inB = toBt((b ? b->com.inverse() * d.connectedFrame : d.connectedFrame) * extra);
    return true;
  }

  static Pose coneExtra(const ConeTwistDesc&) { return {}; }
  // Bullet hinges turn about the frame's Z; ours about X: Y-turn of 90 degrees takes Z onto X.
  static Pose hingeExtra() { return {{}, Quaternion::AngleAxis(90.0f, Vector3::up)}; }

  // The twist range [low, high] is made symmetric by turning the connected frame to its middle.
  static Pose twistMiddle(const ConeTwistDesc& d) {
    return {{}, Quaternion::AngleAxis(0.5f * (d.lowTwist + d.highTwist), Vector3::right)};
  }

  void updateJointFrames(JointId id) {
    JointRecord* j = joints.get(id);
    if (!j) return;
    JointFrames f;
    if (auto* cone = std::get_if<ConeTwistDesc>(&j->desc)) {
      ConeTwistDesc d = *cone;
      d.connectedFrame = d.connectedFrame * twistMiddle(d);
      if (jointFrames(d, {}, f)) static_cast<btConeTwistConstraint*>(j->constraint.get())->setFrames(f.inA, f.inB);
    } else if (auto* hinge = std::get_if<HingeDesc>(&j->desc)) {
      if (jointFrames(*hinge, hingeExtra(), f)) static_cast<btHingeConstraint*>(j->constraint.get())->setFrames(f.inA, f.inB);
    }
  }

  JointId addJoint(JointRecord record, BodyId a, BodyId b, bool enableCollision) {
    btTypedConstraint* raw = record.constraint.get();
    const JointId id = joints.emplace(std::move(record));
    world().addConstraint(raw, !enableCollision);
    if (BodyRecord* ra = bodies.get(a)) ra->joints.push_back(id);
    if (BodyRecord* rb = bodies.get(b)) rb->joints.push_back(id);
    if (BodyRecord* ra = bodies.get(a)) ra->rigid->activate(true);
    return id;
  }

  void destroyJoint(JointId id) {
    JointRecord* j = joints.get(id);
    if (!j) return;
    world().removeConstraint(j->constraint.get());
    bodies.forEach([&](BodyId, BodyRecord& b) { std::erase(b.joints, id); });
    joints.erase(id);
  }
};

}  // namespace sl
