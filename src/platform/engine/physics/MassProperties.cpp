#include "platform/engine/physics/MassProperties.h"

#include "platform/engine/physics/BulletConvert.h"

#include <algorithm>
#include <cmath>

namespace sl {
namespace {

constexpr float kPi = 3.14159265358979f;

ShapeMass boxMass(const btVector3& h, const btVector3& centre) {
  ShapeMass m;
  m.volume = 8.0f * h.x() * h.y() * h.z();
  m.inertiaPerKg = btVector3(h.y() * h.y() + h.z() * h.z(), h.x() * h.x() + h.z() * h.z(),
                             h.x() * h.x() + h.y() * h.y()) / 3.0f;
  m.centre = centre;
  return m;
}

// Solid capsule: a cylinder of length L between two hemispheres of radius r. Each hemisphere has
// 83/320 m r^2 about its own centroid, which sits 3r/8 from the flat face.
ShapeMass capsuleMass(float r, float fullHeight, int axis) {
  const float l = std::max(fullHeight - 2.0f * r, 0.0f);
  const float cylVolume = kPi * r * r * l;
  const float sphVolume = 4.0f / 3.0f * kPi * r * r * r;
  const float volume = cylVolume + sphVolume;
  const float fc = volume > 0 ? cylVolume / volume : 0.0f;  // mass fractions
  const float fs = volume > 0 ? sphVolume / volume : 0.0f;
  const float along = fc * r * r / 2.0f + fs * 0.4f * r * r;
  const float across = fc * (l * l / 12.0f + r * r / 4.0f) + fs * (0.4f * r * r + l * l / 4.0f + 3.0f * l * r / 8.0f);
  ShapeMass m;
  m.volume = volume;
  m.inertiaPerKg = btVector3(across, across, across);
  m.inertiaPerKg[axis] = along;
  m.centre = btVector3(0, 0, 0);
  return m;
}

}  // namespace

ShapeMass shapeMass(const ShapeDesc& shape) {
  switch (shape.kind) {
    case ShapeKind::Box:
      return boxMass(toBt(shape.halfExtents).absolute(), btVector3(0, 0, 0));
    case ShapeKind::Sphere: {
      ShapeMass m;
      const float r = std::fabs(shape.radius);
      m.volume = 4.0f / 3.0f * kPi * r * r * r;
      m.inertiaPerKg = btVector3(0.4f * r * r, 0.4f * r * r, 0.4f * r * r);
      m.centre = btVector3(0, 0, 0);
      return m;
    }
    case ShapeKind::Capsule:
      return capsuleMass(std::fabs(shape.radius), std::fabs(shape.height), std::clamp(shape.axis, 0, 2));
    case ShapeKind::ConvexHull:
    case ShapeKind::TriangleMesh: {
      // Hulls on moving bodies are rare here (track pieces are static): their bounding box is a
      // close enough stand-in for mass purposes.
      if (!shape.mesh || shape.mesh->vertices.empty()) return boxMass(btVector3(0, 0, 0), btVector3(0, 0, 0));
      btVector3 lo = toBt(shape.mesh->vertices[0]), hi = lo;
      for (const Vector3& v : shape.mesh->vertices) {
        lo.setMin(toBt(v));
        hi.setMax(toBt(v));
      }
      return boxMass((hi - lo) * 0.5f, (hi + lo) * 0.5f);
    }
  }
  return {};
}

MassResult computeMass(const std::vector<MassPart>& parts, float totalMass,
                       const std::optional<Vector3>& fixedCentre, bool keepBodyAxes) {
  float volume = 0.0f;
  btVector3 centroid(0, 0, 0);
  for (const MassPart& p : parts) {
    volume += p.mass.volume;
    centroid += p.pose(p.mass.centre) * p.mass.volume;
  }
  MassResult r;
  r.centreOfMass = fixedCentre ? toBt(*fixedCentre) : (volume > 0 ? centroid / volume : btVector3(0, 0, 0));

  btMatrix3x3 tensor(0, 0, 0, 0, 0, 0, 0, 0, 0);
  if (volume <= 0) {
    const float i = totalMass / 6.0f;  // a 1 m cube
    tensor = btMatrix3x3(i, 0, 0, 0, i, 0, 0, 0, i);
  }
  for (const MassPart& p : parts) {
    if (volume <= 0) break;
    const float m = totalMass * p.mass.volume / volume;
    const btMatrix3x3& rot = p.pose.getBasis();
    btMatrix3x3 own = rot.scaled(p.mass.inertiaPerKg * m) * rot.transpose();  // R diag R^T
    const btVector3 d = p.pose(p.mass.centre) - r.centreOfMass;
    const float dd = d.dot(d);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) own[i][j] += m * ((i == j ? dd : 0.0f) - d[i] * d[j]);
    tensor = btMatrix3x3(tensor[0] + own[0], tensor[1] + own[1], tensor[2] + own[2]);
  }
  r.tensor = tensor;

  btMatrix3x3 principal = btMatrix3x3::getIdentity();
  btMatrix3x3 diag = tensor;
  if (!keepBodyAxes) diag.diagonalize(principal, 1e-5f, 20);
  principal.getRotation(r.principal);
  r.inertia = btVector3(diag[0][0], diag[1][1], diag[2][2]);
  // A zero moment (a flat box, a point-sized set) would make the body spin freely.
  const float floor = std::max(totalMass * 1e-6f, 1e-9f);
  r.inertia.setMax(btVector3(floor, floor, floor));
  return r;
}

}  // namespace sl
