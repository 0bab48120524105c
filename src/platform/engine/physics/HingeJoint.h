#pragma once
// HingeJoint: turns about `axis` only (elbows, knees, a door); with useLimits the angle stays
// within [limits.min, limits.max] degrees, 0 being the pose at creation.
#include "platform/engine/physics/Joint.h"

namespace sl {

struct JointLimits {
  float min = 0.0f;  // degrees
  float max = 0.0f;  // degrees
};

class HingeJoint : public Joint {
 public:
  bool useLimits = false;  // hold the angle within `limits`
  JointLimits limits;      // degrees

  float angle() const;     // current angle, degrees (0 when not connected)

  static void reflect(TypeBuilder<HingeJoint>& t);

 protected:
  Vector3 secondaryAxis() const override;  // any axis across the hinge
  JointId create(PhysicsWorld& physics) override;
};

}  // namespace sl
