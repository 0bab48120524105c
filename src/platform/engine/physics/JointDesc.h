#pragma once
// Joint descriptions for the physics server. A joint holds a frame on `body` onto a frame on
// `connected` (or on the world when `connected` is empty); both frames are given in their body's
// own frame (the object's transform), so that at creation they coincide in world space.
#include "platform/engine/physics/PhysicsTypes.h"

namespace sl {

// A rag-doll joint: twist about the frame's X axis within [lowTwist, highTwist], swing of the X
// axis within an elliptic cone of swing1 (towards -Z/+Z, about Y) and swing2 (about Z).
struct ConeTwistDesc {
  BodyId body;                  // the limb that moves
  BodyId connected;             // the limb it hangs from; empty: the world
  Pose frame;                   // joint frame in body's frame; X = twist axis, Y = swing axis
  Pose connectedFrame;          // the same frame in connected's frame (world when none)
  float lowTwist = -20.0f;      // degrees about X, <= highTwist
  float highTwist = 70.0f;      // degrees about X
  float swing1 = 40.0f;         // degrees, half-angle of the cone about Y
  float swing2 = 40.0f;         // degrees, half-angle of the cone about Z
  bool enableCollision = false; // whether the two bodies still collide with each other
};

// A hinge about the frame's X axis; angle 0 where the two frames coincide.
struct HingeDesc {
  BodyId body;                  // the part that turns
  BodyId connected;             // what it turns on; empty: the world
  Pose frame;                   // hinge frame in body's frame; X = hinge axis
  Pose connectedFrame;          // the same frame in connected's frame (world when none)
  bool useLimits = false;       // limit the angle to [min, max]
  float min = -45.0f;           // degrees
  float max = 45.0f;            // degrees
  bool enableCollision = false; // whether the two bodies still collide with each other
};

}  // namespace sl
