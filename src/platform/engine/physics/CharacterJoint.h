#pragma once
// CharacterJoint: a rag-doll joint (shoulder, hip, neck). The limb twists about `axis` within
// [lowTwistLimit, highTwistLimit] and swings that axis within a cone of swing1Limit (about
// `swingAxis`) by swing2Limit (about the axis across both). Degrees.
#include "platform/engine/physics/Joint.h"

namespace sl {

class CharacterJoint : public Joint {
 public:
  Vector3 swingAxis{0, 1, 0};   // local to this object
  float lowTwistLimit = -20.0f; // degrees about `axis`
  float highTwistLimit = 70.0f; // degrees about `axis`
  float swing1Limit = 40.0f;    // degrees about `swingAxis`
  float swing2Limit = 40.0f;    // degrees about the third axis

  static void reflect(TypeBuilder<CharacterJoint>& t);

 protected:
  Vector3 secondaryAxis() const override { return swingAxis; }
  JointId create(PhysicsWorld& physics) override;
};

}  // namespace sl
