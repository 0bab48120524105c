#pragma once
// CameraShake: while `shakeDuration` is above zero the shaken transform jumps to a random point
// within `shakeAmount` of its rest position every frame, and the duration runs down at
// `decreaseFactor` per second; then it rests at `originalPos` again. The offsets come from the
// engine's seeded random source, so headless runs repeat exactly.
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Math.h"

namespace sl {

class Transform;
template <class T>
class TypeBuilder;

class CameraShake : public Behaviour {
 public:
  Ref<Transform> camTransform;  // what shakes; its own transform when unset
  float shakeDuration = 0;      // seconds of shaking left
  float shakeAmount = 0.7f;     // radius of the offsets, metres
  float decreaseFactor = 1.0f;  // how fast the duration runs down
  Vector3 originalPos;          // local rest position, taken on every activation

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  static void reflect(TypeBuilder<CameraShake>& t);
};

}  // namespace sl
