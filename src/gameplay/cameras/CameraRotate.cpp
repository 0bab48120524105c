/*
 * Orbits a camera round a target with drag, zoom and an idle turn. Init derives angles and
 * distances from the current pose; LateUpdate then changes the desired yaw, pitch and distance
 * from input, eases the actual rotation and distance towards them, and places the camera from the
 * result. Position is computed last because it depends on both eased values. Pinching acts apart
 * from this, on the field of view instead of the distance.
 */
#include "gameplay/cameras/CameraRotate.h"

#include "platform/engine/core/ComponentLog.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/scene/Reflect.h"
#include "platform/services/log/Log.h"

namespace sl {

// Scene values for the angles, current and desired distances, rotations and position do not last:
// Init overwrites them from the transform and averageDistance.
void CameraRotate::reflect(TypeBuilder<CameraRotate>& t) {
  t.field("targetObject", &CameraRotate::targetObject)
      .field("targetOffset", &CameraRotate::targetOffset)
      .field("averageDistance", &CameraRotate::averageDistance)
      .field("maxDistance", &CameraRotate::maxDistance)
      .field("minDistance", &CameraRotate::minDistance)
      .field("xSpeed", &CameraRotate::xSpeed)
      .field("ySpeed", &CameraRotate::ySpeed)
      .field("yMinLimit", &CameraRotate::yMinLimit)
      .field("yMaxLimit", &CameraRotate::yMaxLimit)
      .field("zoomSpeed", &CameraRotate::zoomSpeed)
      .field("panSpeed", &CameraRotate::panSpeed)
      .field("zoomDampening", &CameraRotate::zoomDampening)
      .field("rotateOnOff", &CameraRotate::rotateOnOff)
      .field("xDeg", &CameraRotate::xDeg)
      .field("yDeg", &CameraRotate::yDeg)
      .field("currentDistance", &CameraRotate::currentDistance)
      .field("desiredDistance", &CameraRotate::desiredDistance)
      .field("currentRotation", &CameraRotate::currentRotation)
      .field("desiredRotation", &CameraRotate::desiredRotation)
      .field("rotation", &CameraRotate::rotation)
      .field("position", &CameraRotate::position)
      .field("idleTimer", &CameraRotate::idleTimer)
      .field("idleSmooth", &CameraRotate::idleSmooth)
      .field("ZoomMinBound", &CameraRotate::ZoomMinBound)
      .field("ZoomMaxBound", &CameraRotate::ZoomMaxBound)
      .field("cam", &CameraRotate::cam);
}

// Wraps by one turn at most before clamping, so 370 with limits -80 and 80 gives 10, while 800
// becomes 440 and ends at 80.
float CameraRotate::ClampAngle(float angle, float min, float max) {
  if (angle < -360.0f) angle += 360.0f;
  if (angle > 360.0f) angle -= 360.0f;
  return Mathf::Clamp(angle, min, max);
}

void CameraRotate::Start() { Init(); }

void CameraRotate::OnEnable() {
  // Start covers the first activation; every later one re-initialises (toggling resets the view).
  if (initialised_) Init();
}

void CameraRotate::Init() {
  initialised_ = true;
  Transform& self = transform();
  // The pivot made here stays in targetObject, so a later Init reuses it while it exists.
  if (!targetObject) {
    GameObject* made = gameObject().world().createObject("Cam Target");
    made->transform().setPosition(self.position() + self.forward() * averageDistance);
    targetObject = &made->transform();
  }
  // If there is no camera to find, only pinchZoom is affected: it returns early.
  if (!cam) cam = getComponent<Camera>();
  currentDistance = desiredDistance = averageDistance;
  rotation = currentRotation = desiredRotation = self.rotation();
  const Vector3 angles = self.eulerAngles();  // both in [0, 360)
  xDeg = angles.y;
  // The sign matters for the pitch limits: with -80 and 80, an unsigned 350 would clamp to 80 and
  // tip the view over.
  yDeg = Mathf::DeltaAngle(0.0f, angles.x);  // signed: 350 reads as -10
  // Sets the field only; the transform moves at the end of LateUpdate.
  position = targetObject->position() - (rotation * Vector3::forward * currentDistance + targetOffset);
}

void CameraRotate::LateUpdate() {
  const Transform* centre = targetObject.get();
  if (!centre) {
    if (!warnedNoTarget_) componentWarning(*this, "its target is gone; the camera stays");
    warnedNoTarget_ = true;
    return;
  }
  Transform& self = transform();
  // This chord is tested before the plain drag, and it leaves the rotation and the idle timer as
  // they are.
  if (Input::GetMouseButton(2) && Input::GetKey(kLeftAlt) && Input::GetKey(kLeftControl)) {
    desiredDistance -= Input::GetAxis("Mouse Y") * kStep * static_cast<float>(zoomSpeed) * kDesktopZoomShare *
                       Mathf::Abs(desiredDistance);
  } else if (Input::GetMouseButton(0)) {
    xDeg = Mathf::Repeat(xDeg + Input::GetAxis("Mouse X") * xSpeed * kStep, 360.0f);
    yDeg -= Input::GetAxis("Mouse Y") * ySpeed * kStep;
    // Yaw wraps freely but pitch stops at its limits, and must do so before the quaternion is
    // built from it.
    yDeg = ClampAngle(yDeg, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));
    desiredRotation = Quaternion::Euler(yDeg, xDeg, 0);
    currentRotation = self.rotation();
    rotation = Quaternion::Lerp(currentRotation, desiredRotation, kStep * zoomDampening);
    self.setRotation(rotation);
    // Any drag frame restarts the idle wait and makes the next idle turn ramp up from rest.
    idleTimer = idleSmooth = 0;
  } else {
    idleTimer += kStep;
    // A rotateOnOff of zero or less switches the idle turn off.
    if (idleTimer > rotateOnOff && rotateOnOff > 0) {
      // Each step adds a share of the value reached so far, so the turn starts gently and gathers
      // pace until the cap of 1, where yaw advances by xSpeed * kIdleTurn per call.
      idleSmooth = Mathf::Clamp(idleSmooth + (idleSmooth + kStep) * kIdleRamp, 0.0f, 1.0f);
      xDeg = Mathf::Repeat(xDeg + xSpeed * kIdleTurn * idleSmooth, 360.0f);
    }
    yDeg = ClampAngle(yDeg, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));
    desiredRotation = Quaternion::Euler(yDeg, xDeg, 0);
    // Eases with twice the drag branch's factor, so the view settles faster once the button is
    // released.
    rotation = Quaternion::Lerp(self.rotation(), desiredRotation, 2.0f * kStep * zoomDampening);
    self.setRotation(rotation);
  }
  pinchZoom();
  // Scaling by the distance makes a wheel notch move a far camera more than a near one.
  desiredDistance -= Input::GetAxis("Mouse ScrollWheel") * kStep * static_cast<float>(zoomSpeed) * Mathf::Abs(desiredDistance);
  // Clamped after both distance inputs, so the easing below never aims outside the allowed range.
  desiredDistance = Mathf::Clamp(desiredDistance, minDistance, maxDistance);
  currentDistance = Mathf::Lerp(currentDistance, desiredDistance, kStep * zoomDampening);
  // Backs away from the target along the eased view direction, which keeps the target in line with
  // the view when targetOffset is zero.
  position = centre->position() - (rotation * Vector3::forward * currentDistance + targetOffset);
  self.setPosition(position);
}

// Two fingers: the change of the distance between them since the last frame. Pinching out
// (fingers apart) narrows the view.
void CameraRotate::pinchZoom() {
  if (!Input::touchSupported() || Input::touchCount() != 2) return;
  Camera* view = cam.get();
  if (!view) return;
  const Touch a = Input::GetTouch(0), b = Input::GetTouch(1);
  // Last frame's finger positions are rebuilt from the deltas, so no state is kept between frames.
  const float before = ((a.position - a.deltaPosition) - (b.position - b.deltaPosition)).magnitude();
  const float now = (a.position - b.position).magnitude();
  // Fingers going from 100 to 120 apart change the view by -20 * zoomSpeed before the bounds
  // apply.
  view->fieldOfView = Mathf::Clamp(view->fieldOfView + (before - now) * static_cast<float>(zoomSpeed), ZoomMinBound, ZoomMaxBound);
}

}  // namespace sl
