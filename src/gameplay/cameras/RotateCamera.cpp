/*
 * Turns its object by the mouse axes, then overwrites its angles with the main camera's pitch and
 * yaw and a zero roll. When the main camera sits on this same object, only the roll is lost.
 */
#include "gameplay/cameras/RotateCamera.h"

#include "platform/engine/core/ComponentLog.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/scene/Reflect.h"
#include "platform/services/log/Log.h"

namespace sl {

void RotateCamera::reflect(TypeBuilder<RotateCamera>& t) {
  t.field("MouseRotateSpeed", &RotateCamera::MouseRotateSpeed);
}

void RotateCamera::Update() {
  const float step = MouseRotateSpeed * Time::deltaTime();
  // At a speed of 80, an axis value of 0.5 and a 0.02 s frame give 0.8 degrees.
  transform().Rotate(-Input::GetAxis("Mouse Y") * step, Input::GetAxis("Mouse X") * step, 0);
  Camera* main = Camera::main();
  if (!main) {
    // The flag limits the warning to one per component.
    if (!warnedNoCamera_) componentWarning(*this, "no main camera; the roll is left as it is");
    warnedNoCamera_ = true;
    return;
  }
  const Vector3 angles = main->transform().eulerAngles();
  transform().setEulerAngles({angles.x, angles.y, 0});
}

}  // namespace sl
