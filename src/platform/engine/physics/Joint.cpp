/*
 * Manages the life of a server joint. Enabling registers the component with its PhysicsWorld, and
 * ensure then creates the joint once the bodies have handles. The frames come from captureFrames
 * and are kept apart from the joint itself, so a joint that died is rebuilt from the same frames.
 * A snapshot of the settings, framedBy_, tells ensure when they must be taken again.
 */
#include "platform/engine/physics/Joint.h"

#include "platform/engine/core/Transform.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/scene/Reflect.h"

#include <cmath>

namespace sl {

bool Joint::isConnected() const { return physics_ && physics_->server().isAlive(handle_); }

void Joint::OnEnable() {
  if (PhysicsWorld* physics = PhysicsWorld::of(world())) physics->add(*this);
  else PhysicsWorld::reportMissing(*this);
}

void Joint::OnDisable() {
  if (physics_) physics_->remove(*this);
}

void Joint::drop() {
  if (physics_) physics_->server().destroyJoint(handle_);
  // Cleared even when unregistered, so no stale handle is left behind.
  handle_ = {};
}

// Compares exactly, so even a tiny edit to an anchor or axis leads to new frames.
bool Joint::Placement::operator==(const Placement& o) const {
  return connected == o.connected && anchor.exactlyEquals(o.anchor) && axis.exactlyEquals(o.axis) &&
         secondary.exactlyEquals(o.secondary) && connectedAnchor.exactlyEquals(o.connectedAnchor) &&
         autoConfigure == o.autoConfigure;
}

Joint::Placement Joint::placement() const {
  return {connectedBody.get(), anchor, axis, secondaryAxis(), connectedAnchor, autoConfigureConnectedAnchor};
}

void Joint::ensure(PhysicsWorld& physics) {
  const bool moved = !(placement() == framedBy_);
  if (physics.server().isAlive(handle_) && !moved) return;
  drop();
  if (moved) captureFrames();  // code set anchor, axes or connectedBody since
  const Rigidbody* own = getComponent<Rigidbody>();
  // Leaves handle_ empty, so the next call to ensure tries again.
  if (!own || !own->handle()) return;
  const Rigidbody* other = connectedBody.get();
  if (other && !other->handle()) return;  // waits for the connected body to enter the world
  handle_ = create(physics);
}

void Joint::captureFrames() {
  const Transform& t = transform();
  Vector3 x = t.TransformDirection(axis).normalized();
  // A zero axis has no direction, so the object's own right axis is used.
  if (x.sqrMagnitude() == 0) x = t.right();
  Vector3 y = t.TransformDirection(secondaryAxis());
  // Removes the part of y that lies along x: x = (1, 0, 0) and y = (1, 1, 0) leave (0, 1, 0).
  y = (y - x * Vector3::Dot(x, y)).normalized();
  if (y.sqrMagnitude() == 0) {  // parallel axes: any perpendicular will do
    const Vector3 pick = std::fabs(x.y) < 0.9f ? Vector3::up : Vector3::forward;
    y = (pick - x * Vector3::Dot(x, pick)).normalized();
  }
  // With y as up and x cross y as forward, the rotation's X axis falls on the joint axis, as the
  // joint descriptions expect.
  const Pose world{t.TransformPoint(anchor), Quaternion::LookRotation(Vector3::Cross(x, y), y)};
  // Undoing the body's pose makes the frame local: a body at height 2 and a joint at height 3,
  // unrotated, give an offset of 1.
  ownFrame_ = Pose{t.position(), t.rotation()}.inverse() * world;
  // Has to come before the branch below, which reads framedBy_.connected, and it stops ensure from
  // seeing the same change again.
  framedBy_ = placement();
  if (const Rigidbody* other = framedBy_.connected) {
    const Transform& o = other->transform();
    const Pose otherPose{o.position(), o.rotation()};
    connectedFrame_ = otherPose.inverse() * world;
    // Only the position is replaced; the rotation still comes from the shared world frame, so the
    // angles start out aligned.
    if (!autoConfigureConnectedAnchor)
      connectedFrame_.position = otherPose.inverse().apply(o.TransformPoint(connectedAnchor));
  } else {
    connectedFrame_ = world;
    if (!autoConfigureConnectedAnchor) connectedFrame_.position = connectedAnchor;
  }
}

void Joint::reflect(TypeBuilder<Joint>& t) {
  t.field("connectedBody", &Joint::connectedBody)
      .field("anchor", &Joint::anchor)
      .field("axis", &Joint::axis)
      .field("autoConfigureConnectedAnchor", &Joint::autoConfigureConnectedAnchor)
      .field("connectedAnchor", &Joint::connectedAnchor)
      .field("enableCollision", &Joint::enableCollision);
}

}  // namespace sl
