/*
 * Shakes a transform by rewriting its local position every frame while shakeDuration lasts. Awake
 * settles which transform is used before OnEnable records its rest position, and Update places
 * every offset around that stored point, so the shaking never drifts away from it.
 */
#include "gameplay/cameras/CameraShake.h"

#include "platform/engine/core/Random.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/scene/Reflect.h"

namespace sl {

void CameraShake::reflect(TypeBuilder<CameraShake>& t) {
  t.field("camTransform", &CameraShake::camTransform)
      .field("shakeDuration", &CameraShake::shakeDuration)
      .field("shakeAmount", &CameraShake::shakeAmount)
      .field("decreaseFactor", &CameraShake::decreaseFactor)
      .field("originalPos", &CameraShake::originalPos);
}

void CameraShake::Awake() {
  if (!camTransform) camTransform = &transform();
}

void CameraShake::OnEnable() {
  if (Transform* shaken = camTransform.get()) originalPos = shaken->localPosition();
}

void CameraShake::Update() {
  Transform* shaken = camTransform.get();
  if (!shaken) return;
  if (shakeDuration > 0) {
    shaken->setLocalPosition(originalPos + Random::insideUnitSphere() * shakeAmount);
    // With a decreaseFactor of 2, a duration of 0.5 is used up in a quarter of a second.
    shakeDuration -= Time::deltaTime() * decreaseFactor;
  } else {
    shakeDuration = 0;
    shaken->setLocalPosition(originalPos);
  }
}

}  // namespace sl
