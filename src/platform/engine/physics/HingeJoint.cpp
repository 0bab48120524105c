/*
 * A joint with one turning axis: create passes the frames held by Joint and the limits to the
 * server, and angle reads the current value back.
 */
#include "platform/engine/physics/HingeJoint.h"

#include "platform/engine/physics/PhysicsCodecs.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/scene/Reflect.h"

#include <cmath>

namespace sl {

float HingeJoint::angle() const {
  // Keeps an empty or dead handle from reaching the server.
  if (!isConnected()) return 0.0f;
  return PhysicsWorld::of(world())->server().hingeAngle(handle());
}

Vector3 HingeJoint::secondaryAxis() const {
  // Up serves until the hinge axis is within about 26 degrees of vertical, where the two would be
  // nearly parallel; axis (0, 1, 0) therefore gets forward.
  return std::fabs(axis.normalized().y) < 0.9f ? Vector3::up : Vector3::forward;
}

JointId HingeJoint::create(PhysicsWorld& physics) {
  HingeDesc d;
  d.body = getComponent<Rigidbody>()->handle();
  if (const Rigidbody* other = connectedBody.get()) d.connected = other->handle();
  d.frame = ownFrame();
  d.connectedFrame = connectedFrame();
  d.useLimits = useLimits;
  d.min = limits.min;
  d.max = limits.max;
  d.enableCollision = enableCollision;
  return physics.server().createHinge(d);
}

void HingeJoint::reflect(TypeBuilder<HingeJoint>& t) {
  t.inherit<Joint>().field("useLimits", &HingeJoint::useLimits).field("limits", &HingeJoint::limits);
}

}  // namespace sl
