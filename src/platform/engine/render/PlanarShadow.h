#pragma once
// Shadows without a shadow map, for a scene whose shadows all fall on one level floor (the
// garage's turntable): every caster is drawn again flattened along the sun onto the plane
// y = height, in the colour that floor takes in shade, with the lit program's unlit path.
// No depth program, no map and no lookup variant are built, which spares a program's worth of
// the driver's memory (1-4 MB each on a software rasteriser); the edges are exact, so thin
// parts (spokes) keep crisp shadows.
//
//   PlanarShadow shadow(scene, view);      // nothing to do unless the scene asks for it
//   shadow.append(frustum, instances, shadowRuns);
//   ... upload instances, draw the opaque runs ...
//   PlanarShadow::draw(shadowRuns, buffer); // after the opaque pass, before transparent ones
//
// The shade is opaque: where flattened triangles overlap (wherever casters do) a pixel takes the
// same colour however many cover it, so nothing darkens twice. The floor must hold every shadow
// (one colour, no edge a shadow reaches), which is what the scene setting promises.
#include <cstddef>
#include <vector>

#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/render/DrawList.h"

namespace sl {

class PlanarShadow {
 public:
  PlanarShadow(const RenderScene& scene, const ViewSetup& view);

  bool active() const { return active_; }
  // The flattened casters in the view: their instances appended to `instances`, their runs to
  // `runs` (which holds nothing else).
  void append(const Frustum& frustum, std::vector<InstanceData>& instances, std::vector<Run>& runs) const;
  // Draws `runs` with the bound lit program in the opaque pass's state, after that pass;
  // returns the triangles submitted.
  static size_t draw(const std::vector<Run>& runs, const InstanceBuffer& buffer);

  // Projects points along `sunDirection` (the way light travels; it must point down) onto the
  // plane y = height.
  static Matrix4x4 flattening(const Vector3& sunDirection, float height);
  // Linear colour of a level floor of display colour `floor` where the sun is blocked: what the
  // lit program gives an upward face in full shadow.
  static Color shadeOf(const Color& floor, const SunLight& sun, const Environment& environment);

 private:
  const RenderScene& scene_;
  const ViewSetup& view_;
  bool active_ = false;
  Matrix4x4 flatten_ = Matrix4x4::identity;
};

}  // namespace sl
