#pragma once
// camSwitcher: the chase camera behind the cycle. It follows the object tagged "Player" (looked
// for again every frame until one exists), swings round to the cycle's heading, rides a fixed
// height above it, rolls with the cycle's lean by a tenth, and widens its field of view while the
// rider pedals (narrowing while braking), drifting back to 60 degrees without input.
//
// Sits on the camera rig; `backCamera` is the camera it drives. `aroundCamera` is an optional
// second camera that is kept off while the chase camera runs.
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/physics/PhysicsTypes.h"

namespace sl {

class Camera;
class GameObject;
class Transform;
class controlHub;
template <class T>
class TypeBuilder;

class camSwitcher : public Behaviour {
 public:
  Ref<Camera> backCamera;           // the chase camera (setting; else the first one on the rig)
  Ref<Camera> aroundCamera;         // kept disabled while the chase camera runs; may be unset
  Ref<Transform> cameraTarget;      // the cycle root, found by the tag "Player"
  Ref<Camera> currentCamera;        // the camera being driven (always backCamera)
  float dist = 3.0f;                // metres behind the target
  float height = 1.0f;              // metres above the target; also the pitch, 10 degrees per unit
  float currentTargetAngle = 0.0f;  // camera roll, degrees, a tenth of the target's roll
  Ref<GameObject> ctrlHub;          // "gameScenario"
  Ref<controlHub> outsideControls;  // its input record (Vertical widens the view)

  // Field of view: pedalling widens it by 20 degrees a second, braking narrows it; it is held
  // within [kMinFov, kMaxFov] and drifts back towards kRestFov at kFovDrift degrees a second.
  static constexpr float kFovPerInput = 20.0f;
  static constexpr float kMinFov = 50.0f;
  static constexpr float kMaxFov = 85.0f;
  static constexpr float kRestFov = 60.0f;
  static constexpr float kFovDrift = 10.0f;
  static constexpr float kYawRate = 3.0f;      // fraction of the heading gap closed per second
  static constexpr float kHeightRate = 10.0f;  // fraction of the height gap closed per second
  static constexpr float kPitchPerHeight = 10.0f;  // degrees of pitch per metre of height
  static constexpr float kRollShare = 10.0f;   // the camera rolls by the cycle's roll / this

  // One frame of the field-of-view rule (pure: used by LateUpdate, open to tests).
  static float nextFieldOfView(float fov, float vertical, float dt);
  // The roll rule: the new camera roll for a target roll of `z` degrees in [0, 360), keeping
  // `current` at exactly 0 and 180.
  static float rollFor(float z, float current);

  void Start() override;
  void Update() override;
  void LateUpdate() override;

  static void reflect(TypeBuilder<camSwitcher>& t);

 private:
  void takePlayer();         // cameraTarget := the object tagged "Player", when there is one
  void assertChaseCamera();  // chase camera on, the second camera off
  Pose targetPose(const Transform& target) const;  // where the cycle is drawn this frame
};

}  // namespace sl
