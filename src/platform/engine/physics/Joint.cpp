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

void Joint::settingsChanged() { drop(); }  // remade at the next step

void Joint::drop() {
  if (physics_) physics_->server().destroyJoint(handle_);
  handle_ = {};
}

void Joint::ensure(PhysicsWorld& physics) {
  if (physics.server().isAlive(handle_)) return;
  handle_ = {};
  const Rigidbody* own = getComponent<Rigidbody>();
  if (!own || !own->handle()) return;
  const Rigidbody* other = connectedBody.get();
  if (other && !other->handle()) return;  // waits for the connected body to enter the world
  handle_ = create(physics);
}

void Joint::frames(Pose& own, Pose& connected, const Vector3& secondaryAxis) const {
  const Transform& t = transform();
  Vector3 x = t.TransformDirection(axis).normalized();
  if (x.sqrMagnitude() == 0) x = t.right();
  Vector3 y = t.TransformDirection(secondaryAxis);
  y = (y - x * Vector3::Dot(x, y)).normalized();
  if (y.sqrMagnitude() == 0) {  // parallel axes: any perpendicular will do
    const Vector3 pick = std::fabs(x.y) < 0.9f ? Vector3::up : Vector3::forward;
    y = (pick - x * Vector3::Dot(x, pick)).normalized();
  }
  const Pose world{t.TransformPoint(anchor), Quaternion::LookRotation(Vector3::Cross(x, y), y)};
  own = Pose{t.position(), t.rotation()}.inverse() * world;
  if (const Rigidbody* other = connectedBody.get()) {
    const Transform& o = other->transform();
    const Pose otherPose{o.position(), o.rotation()};
    connected = otherPose.inverse() * world;
    if (!autoConfigureConnectedAnchor) connected.position = otherPose.inverse().apply(o.TransformPoint(connectedAnchor));
  } else {
    connected = world;
    if (!autoConfigureConnectedAnchor) connected.position = connectedAnchor;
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
