#include "cycle/rider/riderSway.h"

#include <algorithm>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/scene/TypeBuilder.h"

namespace sl {

void riderSway::Start() { body_ = gameObject().getComponentInParent<Rigidbody>(); }

void riderSway::Update() {
  const float dt = Time::deltaTime();
  if (!body_ || dt <= 0) return;
  const Transform& cycle = body_->transform();
  const Vector3 velocity = cycle.InverseTransformDirection(body_->velocity());
  const Vector3 accel = primed_ ? (velocity - lastVelocity_) / dt : Vector3::zero;
  lastVelocity_ = velocity;
  primed_ = true;

  // Braking (negative forward acceleration) pitches the body forward (+X), speeding up rocks
  // it back; turning right (positive yaw rate about up) twists it right.
  const float turnRate = Vector3::Dot(body_->angularVelocity(), cycle.up()) * Mathf::Rad2Deg;
  const float pitchGoal = std::clamp(-accel.z * pitchPerAcceleration, -maxPitch, maxPitch);
  const float yawGoal = std::clamp(turnRate * yawPerTurnRate, -maxYaw, maxYaw);

  // Semi-implicit spring steps stay stable at any frame rate we run.
  pitchRate_ += (stiffness * (pitchGoal - pitch_) - damping * pitchRate_) * dt;
  pitch_ = std::clamp(pitch_ + pitchRate_ * dt, -maxPitch, maxPitch);
  yawRate_ += (stiffness * (yawGoal - yaw_) - damping * yawRate_) * dt;
  yaw_ = std::clamp(yaw_ + yawRate_ * dt, -maxYaw, maxYaw);
  transform().setLocalEulerAngles({pitch_, yaw_, 0});
}

void riderSway::reflect(TypeBuilder<riderSway>& t) {
  t.field("pitchPerAcceleration", &riderSway::pitchPerAcceleration)
      .field("maxPitch", &riderSway::maxPitch)
      .field("yawPerTurnRate", &riderSway::yawPerTurnRate)
      .field("maxYaw", &riderSway::maxYaw)
      .field("stiffness", &riderSway::stiffness)
      .field("damping", &riderSway::damping);
}

}  // namespace sl
