/*
 * Keeps a shape component in step with its PhysicsWorld. Enabling adds it, disabling removes it,
 * and a geometry change in between asks for a reshape. The physics_ pointer decides each path:
 * while it is null, setters only store values and queries fall back on the transform hierarchy.
 */
#include "platform/engine/physics/Collider.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/scene/Reflect.h"

#include <algorithm>

namespace sl {

void Collider::setIsTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  shapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
  // While registered, the body found at the last resolve is used, and null means static; otherwise
  // the parents are searched on each call.
  if (physics_) return body_;
  return getComponentInParent<Rigidbody>();
}

Vector3 Collider::ClosestPointOnBounds(const Vector3& position) const {
  // Corners of the shape's local box, carried to world space, give the world bounds.
  const Vector3 scale = transform().lossyScale();
  const ShapeDesc d = shapeDesc(scale);
  Vector3 half = d.halfExtents;
  if (d.kind == ShapeKind::Sphere) half = {d.radius, d.radius, d.radius};
  if (d.kind == ShapeKind::Capsule) {
    half = {d.radius, d.radius, d.radius};
    // Radius 0.5 and height 2 along Y give half extents (0.5, 1, 0.5).
    half[std::clamp(d.axis, 0, 2)] = std::max(d.height * 0.5f, d.radius);
  }
  // Starts inside out so that the first point sets both corners.
  Vector3 lo = Vector3::positiveInfinity, hi = Vector3::negativeInfinity;
  if ((d.kind == ShapeKind::TriangleMesh || d.kind == ShapeKind::ConvexHull) && d.mesh) {
    for (const Vector3& v : d.mesh->vertices) {
      // No scale is applied here, since shapeDesc has already been given it.
      const Vector3 w = transform().position() + transform().rotation() * v;
      lo = Vector3::Min(lo, w);
      hi = Vector3::Max(hi, w);
    }
  } else {
    const Vector3 c = Vector3::Scale(shapeCenter(), scale);
    for (int i = 0; i < 8; ++i) {
      // The three low bits of i choose the signs: i = 5 gives +x, -y, +z.
      const Vector3 corner{i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z};
      const Vector3 w = transform().position() + transform().rotation() * (c + corner);
      lo = Vector3::Min(lo, w);
      hi = Vector3::Max(hi, w);
    }
  }
  // Still inside out means the mesh had no vertices, so the object's position stands in.
  if (lo.x > hi.x) return transform().position();
  // Clamps each axis separately, so a position already inside the bounds comes back unchanged.
  return Vector3::Max(lo, Vector3::Min(hi, position));
}

void Collider::OnEnable() {
  if (PhysicsWorld* physics = PhysicsWorld::of(world())) physics->add(*this);
  else PhysicsWorld::reportMissing(*this);
}

void Collider::OnDisable() {
  if (physics_) physics_->remove(*this);
}

void Collider::shapeChanged() {
  if (physics_) physics_->reshape(*this);
}

void Collider::reflect(TypeBuilder<Collider>& t) {
  t.property("isTrigger", &Collider::isTrigger, &Collider::setIsTrigger);
}

}  // namespace sl
