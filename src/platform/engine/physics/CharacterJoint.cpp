/*
 * Fills a ConeTwistDesc from the public limits and the frames held by Joint, then has the physics
 * server build it.
 */
#include "platform/engine/physics/CharacterJoint.h"

#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/scene/Reflect.h"

namespace sl {

JointId CharacterJoint::create(PhysicsWorld& physics) {
  ConeTwistDesc d;
  // Not checked for null, because Joint::ensure calls create only once this object has a Rigidbody
  // with a handle.
  d.body = getComponent<Rigidbody>()->handle();
  // Without a connected body the id stays empty, which ties the joint to the world.
  if (const Rigidbody* other = connectedBody.get()) d.connected = other->handle();
  d.frame = ownFrame();
  d.connectedFrame = connectedFrame();
  d.lowTwist = lowTwistLimit;
  d.highTwist = highTwistLimit;
  d.swing1 = swing1Limit;
  d.swing2 = swing2Limit;
  d.enableCollision = enableCollision;
  return physics.server().createConeTwist(d);
}

void CharacterJoint::reflect(TypeBuilder<CharacterJoint>& t) {
  t.inherit<Joint>()
      .field("swingAxis", &CharacterJoint::swingAxis)
      .field("lowTwistLimit", &CharacterJoint::lowTwistLimit)
      .field("highTwistLimit", &CharacterJoint::highTwistLimit)
      .field("swing1Limit", &CharacterJoint::swing1Limit)
      .field("swing2Limit", &CharacterJoint::swing2Limit);
}

}  // namespace sl
