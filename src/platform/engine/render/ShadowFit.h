#pragma once
// Where the sun's shadow map looks: an orthographic box along the sun's direction that covers
// what the camera sees of the level, up to a shadow distance.
//
// The box's width is the diameter of the sphere around the camera's view slice, which does not
// change as the camera turns, and its corner is snapped to whole shadow-map texels, so a
// moving camera never makes shadow edges crawl. Where the level is narrower than that sphere
// the box shrinks to the level, which sharpens shadows in small scenes. In depth the box spans
// the whole level, so casters behind the camera (towards the sun) still throw their shadows
// into view.
#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/render/Aabb.h"

namespace sl {

struct ShadowView {
  Vector3 position;      // camera position, world
  Quaternion rotation;   // camera rotation, world
  float fieldOfView;     // vertical, degrees
  float aspect;          // width / height
  float nearPlane;       // metres
  float shadowDistance;  // metres from the camera where shadows stop
};

// The sphere round the camera's view slice, in the sun's own space (x, y across the light).
struct SliceSphere {
  Vector3 centre;  // light space
  float radius;    // metres, whole
};

// A map drawn for longer than a frame: a square round `centre` (light space) `margin` metres
// wider on every side than the slice's sphere, so the camera can move that far before the map
// has to be drawn again.
struct ShadowRegion {
  Vector3 centre;
  float margin;
};

struct ShadowFit {
  bool valid = false;            // false when there is nothing to shadow
  Matrix4x4 lightViewProjection; // world -> the shadow pass's clip space
  Matrix4x4 shadowMatrix;        // world -> shadow texture space (x, y, depth in 0..1)
  float texelSize = 0;           // world metres per shadow-map texel
  // The camera's view slice in the shadow pass's clip space: every pixel that takes a lookup
  // lies in it, so a caster whose box there misses it (across the map, or wholly behind it
  // from the sun) throws no shadow the view shows.
  Aabb slice;

  // `sunDirection` is the way the light travels; `level` bounds every caster and receiver.
  // `casters`, when given, bounds what casts shadows: the box then covers no more than their
  // footprint across the light (nothing outside it can be shadowed), still spanning the level
  // in depth.
  // `region`, when given, places the box round its centre, its margin wider (the slice is
  // still the view's own).
  static ShadowFit compute(const Vector3& sunDirection, const ShadowView& view, const Aabb& level,
                           int mapSize, const Aabb* casters = nullptr, const ShadowRegion* region = nullptr);

  // The view slice's sphere in the light space `compute` uses for this sun.
  static SliceSphere sphere(const Vector3& sunDirection, const ShadowView& view);
};

}  // namespace sl
