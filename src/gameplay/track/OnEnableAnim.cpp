/*
 * Rotates its object a little each frame about the flagged axes.
 */
#include "gameplay/track/OnEnableAnim.h"

#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/scene/TypeBuilder.h"

namespace sl {

void OnEnableAnim::Update() {
  const float step = speed * Time::deltaTime();
  // With several flags set, each later turn is about axes already moved by the earlier ones, so
  // the order affects the result.
  if (x) transform().Rotate(Vector3::right, step, Space::Self);
  if (y) transform().Rotate(Vector3::up, step, Space::Self);
  if (z) transform().Rotate(Vector3::forward, step, Space::Self);
}

void OnEnableAnim::reflect(TypeBuilder<OnEnableAnim>& t) {
  t.field("x", &OnEnableAnim::x).field("y", &OnEnableAnim::y).field("z", &OnEnableAnim::z).field("speed", &OnEnableAnim::speed);
}

}  // namespace sl
