#pragma once
// CameraRotate: a drag-to-orbit camera round a target, with a mouse-wheel and Ctrl+Alt+middle
// drag zoom of the distance, a two-finger pinch zoom of the field of view, and a slow auto-turn
// once the player has left it alone for `rotateOnOff` seconds.
//
// Its rates are per frame: the drag, idle and smoothing steps use the fixed step 0.02 as a
// constant, so it turns half as fast at 30 frames a second as at 60.
//
// The start angles are read from the camera's rotation as signed angles (yaw kept in [0, 360),
// pitch in [-180, 180]), so a camera set up at yaw 270 or pitched down stays where it was put;
// reading them as unsigned angles between axes would swing a camera at yaw 270 round by 180.
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Math.h"

namespace sl {

class Camera;
class Transform;
template <class T>
class TypeBuilder;

class CameraRotate : public Behaviour {
 public:
  static constexpr float kStep = 0.02f;           // the fixed step used as a per-frame rate
  static constexpr float kDesktopZoomShare = 0.125f;
  static constexpr float kIdleRamp = 0.005f;      // how fast the auto-turn eases in
  static constexpr float kIdleTurn = 0.001f;      // auto-turn degrees per frame per xSpeed
  static constexpr int kLeftAlt = 308, kLeftControl = 306;

  Ref<Transform> targetObject;     // orbit centre; a "Cam Target" object is made when unset
  Vector3 targetOffset;            // added to the orbit centre
  float averageDistance = 5.0f;    // start distance, metres
  float maxDistance = 20.0f;
  float minDistance = 0.6f;
  float xSpeed = 200.0f;           // horizontal drag rate
  float ySpeed = 200.0f;           // vertical drag rate
  int yMinLimit = -80;             // lowest pitch, degrees
  int yMaxLimit = 80;              // highest pitch, degrees
  int zoomSpeed = 40;              // distance and field-of-view zoom rate
  float panSpeed = 0.3f;           // designer value; not used
  float zoomDampening = 5.0f;      // smoothing rate of distance and rotation
  float rotateOnOff = 1.0f;        // idle seconds (of 0.02 steps) before the auto-turn; <= 0: never
  float xDeg = 0;                  // yaw, degrees, kept in [0, 360)
  float yDeg = 0;                  // pitch, degrees
  float currentDistance = 0;
  float desiredDistance = 0;
  Quaternion currentRotation;
  Quaternion desiredRotation;
  Quaternion rotation;
  Vector3 position;                // where the camera is put
  float idleTimer = 0;             // seconds (of 0.02 steps) since the last drag
  float idleSmooth = 0;            // auto-turn ramp, 0..1
  float ZoomMinBound = 0.1f;       // pinch field-of-view limits, degrees
  float ZoomMaxBound = 179.9f;
  Ref<Camera> cam;                 // whose field of view the pinch changes; its own when unset

  // Clamps `angle` into [min, max] after bringing it within one turn of 0.
  static float ClampAngle(float angle, float min, float max);

  void Start() override;
  void OnEnable() override;
  void LateUpdate() override;

  static void reflect(TypeBuilder<CameraRotate>& t);

 private:
  void Init();
  void pinchZoom();
  bool initialised_ = false;
  bool warnedNoTarget_ = false;
};

}  // namespace sl
