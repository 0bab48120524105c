#pragma once
// riderSway: drives the rider's "fakeCharPhysJoint" node like a sprung joint carried by the cycle.
// The rider copies this node's pitch and yaw (biker_logic_rigmo), so the body rocks back when
// the cycle speeds up, pitches forward under braking and twists a little into turns, then
// settles: a damped spring pulled by the cycle's acceleration and yaw rate, measured from the
// rigid body the node rides on.
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Vector3.h"

namespace sl {

class Rigidbody;
template <class T>
class TypeBuilder;

class riderSway : public Behaviour {
 public:
  float pitchPerAcceleration = 0.9f;  // degrees of forward pitch per m/s^2 of braking
  float maxPitch = 7.0f;              // degrees either way
  float yawPerTurnRate = 0.06f;       // degrees of twist per degree per second of turning
  float maxYaw = 6.0f;                // degrees either way
  float stiffness = 60.0f;            // spring, 1/s^2: settles in about half a second
  float damping = 12.0f;              // damper, 1/s: just under critical for the stiffness

  void Start() override;
  void Update() override;

  static void reflect(TypeBuilder<riderSway>& t);

 private:
  Ref<Rigidbody> body_;    // the cycle's rigid body, the nearest one above this node
  Vector3 lastVelocity_;   // of the body, in its own frame, at the last frame
  bool primed_ = false;    // lastVelocity_ holds a reading
  float pitch_ = 0, pitchRate_ = 0;  // degrees, degrees per second
  float yaw_ = 0, yawRate_ = 0;
};

}  // namespace sl
