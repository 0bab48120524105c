/*
 * Reports changes to a ball's centre or radius through shapeChanged(), and works out the scaled
 * radius only when a shape is asked for.
 */
#include "platform/engine/physics/SphereCollider.h"

#include "platform/engine/scene/Reflect.h"

#include <algorithm>
#include <cmath>

namespace sl {

void SphereCollider::setCenter(const Vector3& c) {
  center_ = c;
  shapeChanged();
}

void SphereCollider::setRadius(float r) {
  radius_ = r;
  shapeChanged();
}

ShapeDesc SphereCollider::shapeDesc(const Vector3& scale) const {
  ShapeDesc d;
  d.kind = ShapeKind::Sphere;
  // The absolute values keep mirrored scales from giving a negative radius: 0.5 under (1, -3, 2)
  // becomes 1.5.
  d.radius = std::fabs(radius_) * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
  return d;
}

void SphereCollider::reflect(TypeBuilder<SphereCollider>& t) {
  t.inherit<Collider>()
      .property("center", &SphereCollider::center, &SphereCollider::setCenter)
      .property("radius", &SphereCollider::radius, &SphereCollider::setRadius);
}

}  // namespace sl
