#pragma once
// The physics server: owns the Bullet world and everything in it, and knows nothing about scene
// objects. Bodies, colliders and joints are generational handles; a dead handle is ignored by
// setters and reads as zero by getters. The Bullet world is made with the first body, collider
// or joint; a server that never holds one (a scene of UI alone) steps and answers without it.
//
//   PhysicsServer server;
//   BodyId box = server.createBody({.pose = {{0, 2, 0}}, .mass = 1});
//   server.addCollider(box, {.shape = {.kind = ShapeKind::Box}});
//   server.addCollider({}, {.shape = {.kind = ShapeKind::Box, .halfExtents = {50, 0.5f, 50}},
//                           .pose = {{0, -0.5f, 0}}});           // static ground
//   for (int i = 0; i < 100; ++i) server.step(0.02f);
//   Pose p = server.pose(box);                                  // resting on the ground
//
// Groups:
//   world       step, gravity, triggerPairs (overlaps begun in the last step), stepCount
//   bodies      createBody/destroyBody, pose/setPose/movePose/previousPose/interpolatedPose,
//               mass, centre of mass, kinematic, drag, gravity, freeze, velocities, forces,
//               sleep, pairs that ignore each other
//   colliders   addCollider/removeCollider, setColliderPose/Shape/Layer, lookups
//   queries     raycast
//   joints      createConeTwist/createHinge/destroyJoint (JointDesc.h)
//
// Poses are those of a body's *frame* (its object's transform); Bullet's own body sits at the
// centre of mass with principal axes, kept inside the server.
#include "platform/engine/physics/JointDesc.h"
#include "platform/engine/physics/PhysicsTypes.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace sl {

class PhysicsServer {
 public:
  PhysicsServer();
  ~PhysicsServer();
  PhysicsServer(const PhysicsServer&) = delete;
  PhysicsServer& operator=(const PhysicsServer&) = delete;

  // --- world -------------------------------------------------------------------------------------
  void setGravity(const Vector3& g);  // default (0, -9.81, 0)
  Vector3 gravity() const;
  // One fixed step: damping, forces, collisions, integration; then trigger overlaps are diffed.
  void step(float dt);
  const std::vector<TriggerPair>& triggerPairs() const;  // overlaps that began in the last step
  // Overlaps that ended in the last step; a pair may name a collider removed since.
  const std::vector<TriggerPair>& triggerExits() const;
  long stepCount() const;                                // steps taken so far
  std::size_t bodyCount() const;
  std::size_t colliderCount() const;

  // --- bodies ------------------------------------------------------------------------------------
  BodyId createBody(const BodyDesc& desc);
  void destroyBody(BodyId body);  // its colliders and joints go with it
  bool isAlive(BodyId body) const;
  std::uint64_t bodyUser(BodyId body) const;

  Pose pose(BodyId body) const;          // after the last step or teleport
  Pose previousPose(BodyId body) const;  // before the last step (for interpolation)
  Pose interpolatedPose(BodyId body, float alpha) const;  // alpha 0: previous, 1: current
  void setPose(BodyId body, const Pose& pose);   // teleport; velocities kept
  // Kinematic: reach `pose` at the end of the next step, pushing what is in the way.
  // Dynamic: a teleport (as setPose).
  void movePose(BodyId body, const Pose& pose);

  void setMass(BodyId body, float mass);  // clamped to >= 1e-7
  float mass(BodyId body) const;
  // In the body frame; nullopt returns to the volume-weighted centroid of the colliders.
  void setCenterOfMass(BodyId body, const std::optional<Vector3>& local);
  Vector3 centerOfMass(BodyId body) const;       // body frame
  Vector3 worldCenterOfMass(BodyId body) const;
  // Moments of inertia about the centre of mass along the body's own axes, kept wherever the
  // centre moves; nullopt returns to the moments of the colliders about the centre.
  void setInertiaTensor(BodyId body, const std::optional<Vector3>& moments);
  Vector3 inertiaTensor(BodyId body) const;       // principal moments
  Quaternion inertiaTensorRotation(BodyId body) const;  // principal axes in the body frame

  // Turning kinematic on stops the body (zero velocities); turning it off releases it at rest.
  void setKinematic(BodyId body, bool kinematic);
  bool isKinematic(BodyId body) const;
  void setDrag(BodyId body, float drag);                 // v *= 1 / (1 + drag * dt) per step
  void setAngularDrag(BodyId body, float angularDrag);   // same for the angular velocity
  float drag(BodyId body) const;
  float angularDrag(BodyId body) const;
  void setUseGravity(BodyId body, bool use);
  bool useGravity(BodyId body) const;
  void setMaxAngularVelocity(BodyId body, float radiansPerSecond);
  float maxAngularVelocity(BodyId body) const;
  void setFreeze(BodyId body, std::uint32_t flags);  // FreezeFlags; rotation in body axes
  std::uint32_t freeze(BodyId body) const;

  Vector3 velocity(BodyId body) const;         // of the centre of mass, m/s
  Vector3 angularVelocity(BodyId body) const;  // rad/s, world axes
  void setVelocity(BodyId body, const Vector3& v);
  void setAngularVelocity(BodyId body, const Vector3& w);
  Vector3 pointVelocity(BodyId body, const Vector3& worldPoint) const;
  // Mass a push along `worldDirection` at `worldPoint` meets: 1 / (1/m + (r x d) . I^-1 (r x d)).
  float effectiveMass(BodyId body, const Vector3& worldPoint, const Vector3& worldDirection) const;
  // How the velocity at `worldPoint` would change under `impulse` applied there (0 if held).
  Vector3 velocityChange(BodyId body, const Vector3& worldPoint, const Vector3& impulse) const;

  // Forces and torques (world axes) act over the next step; impulses change velocities now.
  void addForce(BodyId body, const Vector3& force);
  void addTorque(BodyId body, const Vector3& torque);
  void addForceAtPosition(BodyId body, const Vector3& force, const Vector3& worldPoint);
  void addImpulse(BodyId body, const Vector3& impulse);
  void addAngularImpulse(BodyId body, const Vector3& impulse);
  void addImpulseAtPosition(BodyId body, const Vector3& impulse, const Vector3& worldPoint);

  bool isSleeping(BodyId body) const;
  void sleep(BodyId body);
  void wakeUp(BodyId body);
  // Below both speeds for a while (Bullet: 2 s) the body falls asleep. Defaults 0.1 m/s, 0.1 rad/s.
  void setSleepThreshold(BodyId body, float linear, float angular);
  // Whether two bodies pass through each other (a rag doll and the cycle that threw it). Holds
  // until undone or one of them is destroyed.
  void setIgnoreCollision(BodyId a, BodyId b, bool ignore);
  bool ignoresCollision(BodyId a, BodyId b) const;

  // --- colliders ---------------------------------------------------------------------------------
  // `body` empty: a static collider, desc.pose in world space. Otherwise desc.pose is in the
  // body frame and the collider joins the body's compound (or follows it, for a trigger).
  ColliderId addCollider(BodyId body, const ColliderDesc& desc);
  void removeCollider(ColliderId collider);
  bool isAlive(ColliderId collider) const;
  void setColliderPose(ColliderId collider, const Pose& pose);  // same space as desc.pose
  void setColliderShape(ColliderId collider, const ShapeDesc& shape);
  BodyId colliderBody(ColliderId collider) const;
  std::uint64_t colliderUser(ColliderId collider) const;
  bool colliderIsTrigger(ColliderId collider) const;
  Pose colliderWorldPose(ColliderId collider) const;

  // --- queries -----------------------------------------------------------------------------------
  // Where rays read a collider's layer (the scene's objects, which game code may re-layer at
  // any time); without one they use the layer the collider was given.
  using LayerSource = std::function<int(ColliderId collider, int given)>;
  void setLayerSource(LayerSource source);
  // Closest hit along origin + t * direction, t in [0, maxDistance] (capped at 10 km), against
  // colliders whose layer bit is in `layerMask`; `ignore` is left out (a wheel's own body).
  bool raycast(const Vector3& origin, const Vector3& direction, float maxDistance, std::uint32_t layerMask,
               RayHit& hit, QueryTriggers triggers = QueryTriggers::Ignore, BodyId ignore = {}) const;

  // --- joints ------------------------------------------------------------------------------------
  JointId createConeTwist(const ConeTwistDesc& desc);
  JointId createHinge(const HingeDesc& desc);
  void destroyJoint(JointId joint);
  bool isAlive(JointId joint) const;
  float hingeAngle(JointId joint) const;  // degrees, 0 for other joints

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace sl
