/*
 * Describes a box to the physics code: each setter stores its value before calling shapeChanged,
 * and shapeDesc converts the full size to scaled half extents.
 */
#include "platform/engine/physics/BoxCollider.h"

#include "platform/engine/scene/Reflect.h"

#include <cmath>

namespace sl {

void BoxCollider::setCenter(const Vector3& c) {
  center_ = c;
  shapeChanged();
}

void BoxCollider::setSize(const Vector3& s) {
  size_ = s;
  shapeChanged();
}

ShapeDesc BoxCollider::shapeDesc(const Vector3& scale) const {
  ShapeDesc d;
  d.kind = ShapeKind::Box;
  // The absolute value keeps mirrored scales positive: size 2 at scale -3 gives a half extent of
  // 3.
  d.halfExtents = {std::fabs(size_.x * scale.x) * 0.5f, std::fabs(size_.y * scale.y) * 0.5f,
                   std::fabs(size_.z * scale.z) * 0.5f};
  return d;
}

void BoxCollider::reflect(TypeBuilder<BoxCollider>& t) {
  t.inherit<Collider>()
      .property("center", &BoxCollider::center, &BoxCollider::setCenter)
      .property("size", &BoxCollider::size, &BoxCollider::setSize);
}

}  // namespace sl
