/*
 * Holds a body's settings on the component and mirrors them to the physics server while the body
 * is registered with a PhysicsWorld. Setters clamp and store first, then forward if server() is
 * not null, so a value set outside a world is still there when the body enters one. State such as
 * velocity and pose is read from the server while registered; before that, velocities sit in the
 * pending fields and the pose is the Transform's. Forces have nowhere to wait and are dropped
 * outside a world. OnEnable and OnDisable hand registration to PhysicsWorld.
 */
#include "platform/engine/physics/Rigidbody.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/scene/Reflect.h"

#include <algorithm>
#include <cmath>

namespace sl {

// --- settings --------------------------------------------------------------------------------------

void Rigidbody::setMass(float mass) {
  // The mass stays above zero so that its inverse is finite; 0 and negative values become 1e-7.
  // The getter and the server see the same clamped value.
  mass_ = std::max(mass, 1e-7f);
  if (PhysicsServer* s = server()) s->setMass(handle_, mass_);
}

void Rigidbody::setDrag(float drag) {
  // A negative drag would make the per-step factor 1 / (1 + drag * dt) exceed 1 and speed the body
  // up. With drag 2 and a 0.02 s step the factor is 1 / 1.04, about 0.96.
  drag_ = std::max(drag, 0.0f);
  if (PhysicsServer* s = server()) s->setDrag(handle_, drag_);
}

void Rigidbody::setAngularDrag(float angularDrag) {
  angularDrag_ = std::max(angularDrag, 0.0f);
  if (PhysicsServer* s = server()) s->setAngularDrag(handle_, angularDrag_);
}

void Rigidbody::setUseGravity(bool use) {
  useGravity_ = use;
  if (PhysicsServer* s = server()) s->setUseGravity(handle_, use);
}

void Rigidbody::setIsKinematic(bool kinematic) {
  isKinematic_ = kinematic;
  if (PhysicsServer* s = server()) s->setKinematic(handle_, kinematic);
  // Velocities waiting for entry to a world are cleared whichever way the flag goes, so outside a
  // world set a starting velocity after this call, not before.
  pendingVelocity_ = pendingAngularVelocity_ = Vector3::zero;
}

void Rigidbody::setConstraints(int constraints) {
  // Bits outside the six axis flags are dropped: 127 is stored as 126.
  constraints_ = constraints & FreezeAll;
  if (PhysicsServer* s = server()) s->setFreeze(handle_, static_cast<std::uint32_t>(constraints_));
}

void Rigidbody::setFreezeRotation(bool freeze) {
  // Position bits survive, but single rotation axes do not: from 20 (FreezePositionY and
  // FreezeRotationX), freezing gives 116 and unfreezing then gives 4.
  setConstraints(freeze ? (constraints_ | FreezeRotation) : (constraints_ & ~FreezeRotation));
}

void Rigidbody::setMaxAngularVelocity(float radiansPerSecond) {
  maxAngularVelocity_ = std::max(radiansPerSecond, 0.0f);
  if (PhysicsServer* s = server()) s->setMaxAngularVelocity(handle_, maxAngularVelocity_);
}

void Rigidbody::setSleepThreshold(float energyPerKg) {
  sleepThreshold_ = std::max(energyPerKg, 0.0f);
  // 0.5 v^2 = E: the same speed limit for moving and for turning (a 1 m lever).
  const float speed = std::sqrt(2.0f * sleepThreshold_);
  // With the default 0.005 J/kg the speed is sqrt(0.01) = 0.1, passed both as m/s and as rad/s.
  if (PhysicsServer* s = server()) s->setSleepThreshold(handle_, speed, speed);
}

Vector3 Rigidbody::centerOfMass() const {
  if (PhysicsServer* s = server()) return s->centerOfMass(handle_);
  // Without a server the colliders are not consulted, so an automatic centre reads as zero here.
  return centerOfMass_.value_or(Vector3::zero);
}

void Rigidbody::setCenterOfMass(const Vector3& local) {
  centerOfMass_ = local;
  if (PhysicsServer* s = server()) s->setCenterOfMass(handle_, local);
}

void Rigidbody::ResetCenterOfMass() {
  centerOfMass_.reset();
  if (PhysicsServer* s = server()) s->setCenterOfMass(handle_, std::nullopt);
}

void Rigidbody::setAutomaticCenterOfMass(bool automatic) {
  // Automatic means no more than an empty centerOfMass_. Turning it on discards a centre set
  // earlier; turning it off pins the current one, and leaves a centre already set alone.
  if (automatic) ResetCenterOfMass();
  else if (!centerOfMass_) setCenterOfMass(centerOfMass());
}

Vector3 Rigidbody::worldCenterOfMass() const {
  if (PhysicsServer* s = server()) return s->worldCenterOfMass(handle_);
  // Metres along the body's axes: a body's scale sizes its colliders, not its centre of mass.
  return transform().position() + transform().rotation() * centerOfMass();
}

Vector3 Rigidbody::inertiaTensor() const {
  if (PhysicsServer* s = server()) return s->inertiaTensor(handle_);
  return {};
}

void Rigidbody::setInertiaTensor(const Vector3& moments) {
  // A zero or negative moment would make the body's inverse inertia infinite or backwards.
  constexpr float kLeast = 1e-6f;
  inertiaTensor_ = Vector3{std::max(moments.x, kLeast), std::max(moments.y, kLeast), std::max(moments.z, kLeast)};
  if (PhysicsServer* s = server()) s->setInertiaTensor(handle_, inertiaTensor_);
}

void Rigidbody::ResetInertiaTensor() {
  inertiaTensor_.reset();
  if (PhysicsServer* s = server()) s->setInertiaTensor(handle_, std::nullopt);
}

void Rigidbody::setAutomaticInertiaTensor(bool automatic) {
  if (automatic) ResetInertiaTensor();
  else if (!inertiaTensor_ && server()) setInertiaTensor(inertiaTensor());  // outside a world there are none yet
}

// --- state -----------------------------------------------------------------------------------------

Vector3 Rigidbody::velocity() const {
  if (PhysicsServer* s = server()) return s->velocity(handle_);
  return pendingVelocity_;
}

void Rigidbody::setVelocity(const Vector3& v) {
  // While registered only the server holds the velocity; the pending copy is not updated.
  if (PhysicsServer* s = server()) s->setVelocity(handle_, v);
  else pendingVelocity_ = v;
}

Vector3 Rigidbody::angularVelocity() const {
  if (PhysicsServer* s = server()) return s->angularVelocity(handle_);
  return pendingAngularVelocity_;
}

void Rigidbody::setAngularVelocity(const Vector3& w) {
  if (PhysicsServer* s = server()) s->setAngularVelocity(handle_, w);
  else pendingAngularVelocity_ = w;
}

Vector3 Rigidbody::position() const {
  if (PhysicsServer* s = server()) return s->pose(handle_).position;
  return transform().position();
}

Quaternion Rigidbody::rotation() const {
  if (PhysicsServer* s = server()) return s->pose(handle_).rotation;
  return transform().rotation();
}

void Rigidbody::setPosition(const Vector3& p) {
  // The Transform must be written first: teleport() is passed no pose, only this body.
  transform().setPosition(p);
  if (physics_) physics_->teleport(*this);
}

void Rigidbody::setRotation(const Quaternion& q) {
  transform().setRotation(q);
  if (physics_) physics_->teleport(*this);
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
  if (PhysicsServer* s = server()) return s->pointVelocity(handle_, worldPoint);
  return pendingVelocity_;
}

Vector3 Rigidbody::GetRelativePointVelocity(const Vector3& localPoint) const {
  return GetPointVelocity(transform().TransformPoint(localPoint));
}

void Rigidbody::MovePosition(const Vector3& p) {
  PhysicsServer* s = server();
  if (!s) return transform().setPosition(p);
  // A server move takes a whole pose, so the current rotation is passed along to keep a position
  // move from turning the body.
  const Pose current = s->pose(handle_);
  s->movePose(handle_, {p, current.rotation});
  moved_ = true;
}

void Rigidbody::MoveRotation(const Quaternion& q) {
  PhysicsServer* s = server();
  if (!s) return transform().setRotation(q);
  const Pose current = s->pose(handle_);
  // Normalized because a quaternion that is not of unit length does not describe a pure rotation.
  s->movePose(handle_, {current.position, q.normalized()});
  moved_ = true;
}

bool Rigidbody::IsSleeping() const {
  PhysicsServer* s = server();
  return s && s->isSleeping(handle_);
}

void Rigidbody::Sleep() {
  if (PhysicsServer* s = server()) s->sleep(handle_);
}

void Rigidbody::WakeUp() {
  if (PhysicsServer* s = server()) s->wakeUp(handle_);
}

// --- forces ----------------------------------------------------------------------------------------

// The world inertia tensor applied to a vector: R diag(I) R^T v, R the principal axes in world.
Vector3 Rigidbody::inertiaTimes(const Vector3& v) const {
  PhysicsServer* s = server();
  if (!s) return v * mass_;
  // These axes turn principal-frame vectors into world ones: first the principal axes within the
  // body, then the body in the world. In the principal frame the tensor is diagonal, so scaling by
  // component is enough. With axes aligned to the world and moments (1, 3, 1), v = (0, 2, 0) gives
  // (0, 6, 0).
  const Quaternion axes = s->pose(handle_).rotation * s->inertiaTensorRotation(handle_);
  const Vector3 local = Quaternion::Inverse(axes) * v;
  return axes * Vector3::Scale(s->inertiaTensor(handle_), local);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  PhysicsServer* s = server();
  if (!s) return;
  // The server takes only forces and impulses, so the two modes that ignore mass are multiplied by
  // it beforehand. At 80 kg an acceleration of 10 becomes a force of 800, and a velocity change of
  // 2 an impulse of 160.
  switch (mode) {
    case ForceMode::Force: s->addForce(handle_, force); break;
    case ForceMode::Acceleration: s->addForce(handle_, force * mass_); break;
    case ForceMode::Impulse: s->addImpulse(handle_, force); break;
    case ForceMode::VelocityChange: s->addImpulse(handle_, force * mass_); break;
  }
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
  // The direction follows the body's pose on the server while registered, not the Transform.
  AddForce(rotation() * force, mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  PhysicsServer* s = server();
  if (!s) return;
  switch (mode) {
    case ForceMode::Force: s->addTorque(handle_, torque); break;
    // Mass has no part in turning; the inertia tensor takes its place. The result may point along
    // another axis than the torque given when the moments differ.
    case ForceMode::Acceleration: s->addTorque(handle_, inertiaTimes(torque)); break;
    case ForceMode::Impulse: s->addAngularImpulse(handle_, torque); break;
    case ForceMode::VelocityChange: s->addAngularImpulse(handle_, inertiaTimes(torque)); break;
  }
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) {
  AddTorque(rotation() * torque, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode) {
  PhysicsServer* s = server();
  if (!s) return;
  switch (mode) {
    case ForceMode::Force: s->addForceAtPosition(handle_, force, worldPoint); break;
    // Scaled by mass alone, so the turn caused by an off-centre push still depends on the body's
    // moments of inertia.
    case ForceMode::Acceleration: s->addForceAtPosition(handle_, force * mass_, worldPoint); break;
    case ForceMode::Impulse: s->addImpulseAtPosition(handle_, force, worldPoint); break;
    case ForceMode::VelocityChange: s->addImpulseAtPosition(handle_, force * mass_, worldPoint); break;
  }
}

// --- registration ----------------------------------------------------------------------------------

PhysicsServer* Rigidbody::server() const { return physics_ ? &physics_->server() : nullptr; }

void Rigidbody::OnEnable() {
  // With no physics world physics_ stays null, and the setters go on storing values without
  // forwarding them.
  if (PhysicsWorld* physics = PhysicsWorld::of(world())) physics->add(*this);
  else PhysicsWorld::reportMissing(*this);
}

void Rigidbody::OnDisable() {
  // The check covers a body that was enabled without finding a physics world and so was never
  // added.
  if (physics_) physics_->remove(*this);
}

void Rigidbody::reflect(TypeBuilder<Rigidbody>& t) {
  // Loading through the setters applies the same clamps as code does. The centre of mass and
  // inertia tensor are read through their Setting getters, which give the stored value, or zero
  // when automatic, rather than what the server worked out from the colliders.
  t.property("mass", &Rigidbody::mass, &Rigidbody::setMass)
      .property("drag", &Rigidbody::drag, &Rigidbody::setDrag)
      .property("angularDrag", &Rigidbody::angularDrag, &Rigidbody::setAngularDrag)
      .property("useGravity", &Rigidbody::useGravity, &Rigidbody::setUseGravity)
      .property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::setIsKinematic)
      .property("interpolation", &Rigidbody::interpolation, &Rigidbody::setInterpolation)
      .property("constraints", &Rigidbody::constraints, &Rigidbody::setConstraints)
      .property("maxAngularVelocity", &Rigidbody::maxAngularVelocity, &Rigidbody::setMaxAngularVelocity)
      .property("sleepThreshold", &Rigidbody::sleepThreshold, &Rigidbody::setSleepThreshold)
      .property("centerOfMass", &Rigidbody::centerOfMassSetting, &Rigidbody::setCenterOfMass)
      .property("automaticCenterOfMass", &Rigidbody::automaticCenterOfMass, &Rigidbody::setAutomaticCenterOfMass)
      .property("inertiaTensor", &Rigidbody::inertiaTensorSetting, &Rigidbody::setInertiaTensor)
      .property("automaticInertiaTensor", &Rigidbody::automaticInertiaTensor, &Rigidbody::setAutomaticInertiaTensor)
      .property("velocity", &Rigidbody::velocity, &Rigidbody::setVelocity)
      .property("angularVelocity", &Rigidbody::angularVelocity, &Rigidbody::setAngularVelocity);
}

}  // namespace sl
