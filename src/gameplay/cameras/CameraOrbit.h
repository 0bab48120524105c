#pragma once
// CameraOrbit: the garage's showcase camera. It turns slowly round a fixed pivot (the target's
// position at start) and zooms out to a field of view of 50; while the player drags with the
// left button held it follows the drag instead and zooms in to 40.
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Math.h"

namespace sl {

class GameObject;
template <class T>
class TypeBuilder;

class CameraOrbit : public Behaviour {
 public:
  static constexpr float kIdleStep = 0.02f;     // idle turn per frame = cameraRotateSpeed x this
  static constexpr float kDragRate = 5.0f;      // how fast the turn follows the drag, per second
  static constexpr float kIdleRate = 10.0f;     // how fast it settles back to the idle turn
  static constexpr float kMaxDrag = 2.0f;       // "Mouse X" is clamped to +-this
  static constexpr float kDraggedFov = 40.0f;   // field of view while dragged ...
  static constexpr float kIdleFov = 50.0f;      // ... and while idle

  Ref<GameObject> target;         // its position at start becomes the pivot
  float speedMod = 0.9f;          // designer value; not used
  Vector3 point;                  // the pivot, captured once at start
  float x = 0;                    // current turn per frame, degrees
  float y = 0;                    // declared; not used
  float cameraRotateSpeed = 5.0f; // turn-rate scale

  void Start() override;
  void Update() override;

  static void reflect(TypeBuilder<CameraOrbit>& t);

 private:
  bool warnedNoCamera_ = false;
};

}  // namespace sl
