/*
 * Each physics step measures the body's velocity in the cycle's own frame, then adds a force
 * against the sideways part and one along the cycle's own down axis; without a Rigidbody it does
 * nothing.
 */
#include "cycle/TireGripHandler.h"

#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/scene/Reflect.h"

namespace sl {

void TireGripHandler::Start() {
  xVel = 0.0f;
  zVel = 0.0f;
  body_ = getComponent<Rigidbody>();
}

void TireGripHandler::FixedUpdate() {
  Rigidbody* body = body_.get();
  if (!body) return;
  const float dt = Time::deltaTime();  // the physics step inside FixedUpdate
  const Transform& t = transform();
  const Vector3 local = t.InverseTransformDirection(body->velocity());
  xVel = local.x;
  zVel = local.z;
  // The negative scale turns the push against the slide: 1 m/s to the right with grip 500 and a
  // 0.02 s step gives 1 * -70000 * 0.02 = -1400 along right.
  body->AddForce(t.right() * xVel * (tireGrip * kGripScale) * dt);
  // Abs makes rolling backwards press down as well.
  body->AddForce(t.up() * (-downforce * Mathf::Abs(zVel)) * dt);
}

void TireGripHandler::reflect(TypeBuilder<TireGripHandler>& t) {
  t.field("xVel", &TireGripHandler::xVel)
      .field("tireGrip", &TireGripHandler::tireGrip)
      .field("downforce", &TireGripHandler::downforce)
      .field("zVel", &TireGripHandler::zVel);
}

}  // namespace sl
