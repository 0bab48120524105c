/*
 * Maps points between the world, a camera's view space and screen pixels, and builds the matrices
 * for drawing. WorldToScreenPoint goes from view space to -1..1 coordinates, then into the
 * camera's rect and on to pixels; ScreenToWorldPoint takes the same steps backwards, and
 * ScreenPointToDirection builds on it. Fields and transform are read afresh on each call, so the
 * two directions undo each other only for the same screen size and an unchanged camera.
 */
#include "platform/engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/scene/Reflect.h"

namespace sl {

Camera* Camera::main() {
  World* world = World::current();
  if (world == nullptr) return nullptr;
  for (GameObject* go : world->FindGameObjectsWithTag("MainCamera")) {
    for (Camera* cam : go->getComponents<Camera>()) {
      // A disabled camera does not end the search; a later tagged one can still be chosen.
      if (cam->isActiveAndEnabled()) return cam;
    }
  }
  return nullptr;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  return Matrix4x4::View(transform().position(), transform().rotation());
}

Matrix4x4 Camera::projectionMatrix(float aspect) const {
  if (orthographic) {
    // Size 5 at aspect 2 gives a view 20 m wide and 10 m high.
    const float h = orthographicSize, w = orthographicSize * aspect;
    return Matrix4x4::Ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return Matrix4x4::Perspective(fieldOfView, aspect, nearClipPlane, farClipPlane);
}

float Camera::aspectFor(Vector2 screen) const {
  const float w = screen.x * rect.z, h = screen.y * rect.w;
  // Half the width of a 1920 x 1080 screen gives 960 / 1080, about 0.89; a rect without height
  // gives 1 rather than a division by zero.
  return h > 0 ? w / h : 1.0f;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world, Vector2 screen) const {
  const Vector3 v = worldToCameraMatrix().MultiplyPoint3x4(world);
  if (orthographic) {
    const float halfH = orthographicSize, halfW = orthographicSize * aspectFor(screen);
    const float nx = v.x / halfW, ny = v.y / halfH;
    return {(rect.x + rect.z * (nx * 0.5f + 0.5f)) * screen.x, (rect.y + rect.w * (ny * 0.5f + 0.5f)) * screen.y, v.z};
  }
  const float tanY = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
  const float tanX = tanY * aspectFor(screen);
  // Normalised device x, y of the point (w = view depth), then into the camera's rect.
  const float depth = std::abs(v.z) > 1e-6f ? v.z : 1e-6f;
  // At 60 degrees tanY is about 0.577, so a point 10 m ahead and 5.77 m up lands on the rect's top
  // edge. Behind the camera the negative depth flips both signs, so callers must check the
  // returned z.
  const float nx = v.x / (depth * tanX), ny = v.y / (depth * tanY);
  return {(rect.x + rect.z * (nx * 0.5f + 0.5f)) * screen.x, (rect.y + rect.w * (ny * 0.5f + 0.5f)) * screen.y, v.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& p, Vector2 screen) const {
  const float tanY = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
  const float tanX = tanY * aspectFor(screen);
  const float nx = ((p.x / screen.x - rect.x) / rect.z) * 2.0f - 1.0f;
  const float ny = ((p.y / screen.y - rect.y) / rect.w) * 2.0f - 1.0f;
  // In perspective the sideways offset grows with depth; in a parallel view depth only moves the
  // point forward.
  const Vector3 local = orthographic ? Vector3{nx * orthographicSize * aspectFor(screen), ny * orthographicSize, p.z}
                                     : Vector3{nx * tanX * p.z, ny * tanY * p.z, p.z};
  return transform().position() + transform().rotation() * local;
}

Vector3 Camera::ScreenPointToDirection(Vector2 p, Vector2 screen) const {
  return (ScreenToWorldPoint({p.x, p.y, 1.0f}, screen) - transform().position()).normalized();
}

void Camera::reflect(TypeBuilder<Camera>& t) {
  t.field("fieldOfView", &Camera::fieldOfView)
      .field("nearClipPlane", &Camera::nearClipPlane)
      .field("farClipPlane", &Camera::farClipPlane)
      .field("depth", &Camera::depth)
      .field("clearFlags", &Camera::clearFlags,
             {{"Skybox", CameraClearFlags::Skybox}, {"SolidColor", CameraClearFlags::SolidColor},
              {"Depth", CameraClearFlags::Depth}, {"Nothing", CameraClearFlags::Nothing}})
      .field("backgroundColor", &Camera::backgroundColor)
      .field("rect", &Camera::rect)
      .field("orthographic", &Camera::orthographic)
      .field("orthographicSize", &Camera::orthographicSize)
      .field("cullingMask", &Camera::cullingMask)
      .field("renderShadows", &Camera::renderShadows)
      .field("stillPicture", &Camera::stillPicture);
}

}  // namespace sl
