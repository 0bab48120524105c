/*
 * Circles a pivot fixed in Start. Each Update eases the turn x towards the drag or the idle rate
 * and the main camera's field of view towards the matching goal, then rotates by x. Because x
 * carries over between frames, letting go slows the turn gradually.
 */
#include "gameplay/cameras/CameraOrbit.h"

#include "platform/engine/core/ComponentLog.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/scene/Reflect.h"
#include "platform/services/log/Log.h"

namespace sl {

void CameraOrbit::reflect(TypeBuilder<CameraOrbit>& t) {
  t.field("target", &CameraOrbit::target)
      .field("speedMod", &CameraOrbit::speedMod)
      .field("point", &CameraOrbit::point)
      .field("x", &CameraOrbit::x)
      .field("y", &CameraOrbit::y)
      .field("cameraRotateSpeed", &CameraOrbit::cameraRotateSpeed);
}

void CameraOrbit::Start() {
  if (GameObject* pivot = target.get()) {
    point = pivot->transform().position();
  } else {
    componentWarning(*this, "no target; turning round the world origin");
  }
  transform().LookAt(point);
}

void CameraOrbit::Update() {
  const float dt = Time::deltaTime();
  Camera* main = Camera::main();
  if (!main && !warnedNoCamera_) {
    componentWarning(*this, "no main camera to zoom");
    warnedNoCamera_ = true;
  }
  float goal = kIdleFov;
  if (Input::GetMouseButton(0)) {
    // At the default scale the drag aims for at most 2 x 5 = 10 degrees per frame either way; with
    // dt 0.02, x closes a tenth of the gap.
    x = Mathf::Lerp(x, Mathf::Clamp(Input::GetAxis("Mouse X"), -kMaxDrag, kMaxDrag) * cameraRotateSpeed, dt * kDragRate);
    if (main) main->fieldOfView = Mathf::Clamp(main->fieldOfView, kDraggedFov, kIdleFov);
    goal = kDraggedFov;
  } else {
    // Idle goal at the default scale: 5 x 0.02 = 0.1 degrees per frame.
    x = Mathf::Lerp(x, cameraRotateSpeed * kIdleStep, dt * kIdleRate);
  }
  if (main) main->fieldOfView = Mathf::Lerp(main->fieldOfView, goal, dt);
  transform().RotateAround(point, Vector3::up, x);
}

}  // namespace sl
