/*
 * Aims the shock at its mount each frame, then sets the spring's length from the swing arm's turn.
 */
#include "cycle/rear_suspensionAmmo.h"

#include "platform/engine/core/Transform.h"
#include "platform/engine/scene/Reflect.h"

namespace sl {

void rear_suspensionAmmo::Update() {
  if (Transform* mount = target.get()) transform().LookAt(*mount);
  Transform* spring = ammoSpring.get();
  Transform* arm = pendulumAngle.get();
  if (!spring || !arm) return;
  const Vector3 scale = spring->localScale();
  const float q = arm->localRotation().x;
  // Computed from 1, not from the current scale, so it never accumulates: q = 0.2 gives 0.9. X and
  // Z stay.
  spring->setLocalScale({scale.x, 1.0f - kCompressionPerQuatX * q, scale.z});
}

void rear_suspensionAmmo::reflect(TypeBuilder<rear_suspensionAmmo>& t) {
  t.field("target", &rear_suspensionAmmo::target)
      .field("ammoSpring", &rear_suspensionAmmo::ammoSpring)
      .field("pendulumAngle", &rear_suspensionAmmo::pendulumAngle);
}

}  // namespace sl
