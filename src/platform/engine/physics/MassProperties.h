#pragma once
// Mass, centre of mass and inertia of a body made of several collider shapes.
//
// Why we compute this ourselves: a Bullet body sits at its centre of mass with its principal
// axes, so the shapes of a body go into a compound offset by that frame. Bullet's
// btCompoundShape::calculateLocalInertia only looks at the compound's bounding box and ignores
// the parallel-axis term of children away from the centre. Game code moves the centre of mass
// (the cycle shifts it every step to lean the rider), so we build the tensor here: each shape's
// own tensor, turned into the body frame, plus m * (|d|^2 E - d d^T) for its offset d from the
// centre of mass; then the principal axes. Mass is spread by volume (uniform density).
#include "platform/engine/physics/PhysicsTypes.h"

#include <LinearMath/btMatrix3x3.h>
#include <LinearMath/btTransform.h>

#include <optional>
#include <vector>

namespace sl {

// Volume of a shape and its inertia per unit mass about its own centre, in its own axes.
struct ShapeMass {
  float volume = 0.0f;     // cubic metres
  btVector3 inertiaPerKg;  // diagonal of the tensor for a mass of 1 kg
  btVector3 centre;        // centroid in the shape's own frame (non-zero only for hulls)
};

ShapeMass shapeMass(const ShapeDesc& shape);

// One shape placed in the body frame.
struct MassPart {
  ShapeMass mass;
  btTransform pose;  // shape frame inside the body frame
};

struct MassResult {
  btVector3 centreOfMass;     // in the body frame
  btQuaternion principal;     // rotation of the principal axes inside the body frame
  btVector3 inertia;          // principal moments, kg m^2
  btMatrix3x3 tensor;         // full tensor about the centre of mass, body axes
};

// `fixedCentre`: the centre of mass set by game code (else the volume-weighted centroid).
// `keepBodyAxes`: use the body axes as principal axes (diagonal of the tensor); a body with
// frozen rotation axes needs its inertia along its own axes so a zero inverse moment locks them.
// No parts: the inertia of a 1 m cube of the given mass, centred on the centre of mass.
MassResult computeMass(const std::vector<MassPart>& parts, float totalMass,
                       const std::optional<Vector3>& fixedCentre, bool keepBodyAxes);

}  // namespace sl
