#pragma once
// A view into the scene. Every enabled camera on an active object draws each frame, in order of
// `depth` (lowest first, creation order among equals), into its `rect` of the screen.
//
//   Camera* cam = Camera::main();        // the enabled camera tagged "MainCamera"
//   cam->fieldOfView = Mathf::Lerp(cam->fieldOfView, 50, dt);
//
// The camera looks along its object's +Z (forward), +Y up; projections are left-handed like
// the world.
#include "platform/engine/core/Component.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector4.h"

namespace sl {

template <class T>
class TypeBuilder;

enum class CameraClearFlags {
  Skybox,      // the sky gradient behind the scene
  SolidColor,  // backgroundColor behind the scene
  Depth,       // draw over what cameras of lower depth drew (only depth is cleared)
  Nothing,     // clear nothing
};

class Camera : public Behaviour {
 public:
  float fieldOfView = 60.0f;      // vertical, degrees, 1..179
  float nearClipPlane = 0.3f;     // metres, > 0
  float farClipPlane = 1000.0f;   // metres, > nearClipPlane
  float depth = 0.0f;             // drawing order: lower first
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;  // what is behind the scene
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};       // for SolidColor
  Vector4 rect{0, 0, 1, 1};       // viewport x, y, width, height as fractions (origin lower left)
  bool orthographic = false;      // parallel projection (a map seen from above) instead of perspective
  float orthographicSize = 5.0f;  // orthographic: half the view's height in metres
  int cullingMask = -1;           // bit n set: objects on layer n are drawn (-1: every layer)
  bool renderShadows = true;      // false: this view draws without the sun's shadows (a minimap)
  // Orthographic: what stands still is drawn once into a picture the view reuses, only what
  // moves is drawn over it each frame (a minimap).
  bool stillPicture = false;

  // The enabled camera tagged "MainCamera" in the current world (the first one created), or
  // null.
  static Camera* main();

  // World <-> screen, for a screen of `screen` pixels (origin lower left, as pointer events).
  // WorldToScreenPoint's z is the distance in front of the camera (negative: behind it).
  Vector3 WorldToScreenPoint(const Vector3& world, Vector2 screen) const;
  // The world point at screen position (x, y) and z metres in front of the camera.
  Vector3 ScreenToWorldPoint(const Vector3& screenPoint, Vector2 screen) const;
  // The unit direction of the ray from the camera through a screen position.
  Vector3 ScreenPointToDirection(Vector2 screenPoint, Vector2 screen) const;

  Matrix4x4 worldToCameraMatrix() const;                 // the view matrix
  Matrix4x4 projectionMatrix(float aspect) const;        // aspect = width / height
  float aspectFor(Vector2 screen) const;                 // of this camera's rect on that screen
  bool drawsLayer(int layer) const { return layer >= 0 && layer < 32 && ((cullingMask >> layer) & 1) != 0; }

  static void reflect(TypeBuilder<Camera>& t);
};

}  // namespace sl
