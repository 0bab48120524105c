/*
 * Describes a capsule to the physics code: setters store the raw values and call shapeChanged, and
 * signs and proportions are only sorted out in shapeDesc.
 */
#include "platform/engine/physics/CapsuleCollider.h"

#include "platform/engine/scene/Reflect.h"

#include <algorithm>
#include <cmath>

namespace sl {

void CapsuleCollider::setCenter(const Vector3& c) {
  center_ = c;
  shapeChanged();
}

void CapsuleCollider::setRadius(float r) {
  radius_ = r;
  shapeChanged();
}

void CapsuleCollider::setHeight(float h) {
  height_ = h;
  shapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
  // shapeDesc uses this value to index the scale vector, so it has to stay within 0 to 2.
  direction_ = std::clamp(axis, 0, 2);
  shapeChanged();
}

ShapeDesc CapsuleCollider::shapeDesc(const Vector3& scale) const {
  ShapeDesc d;
  d.kind = ShapeKind::Capsule;
  d.axis = direction_;
  const Vector3 s{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
  // The caps stay round by taking the larger scale across the axis. With radius 0.5, height 2,
  // axis Y and scale (4, 1, 1), the radius becomes 2 and the height rises from 2 to 4, a ball.
  const float across = direction_ == 0 ? std::max(s.y, s.z) : direction_ == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
  d.radius = std::fabs(radius_) * across;
  d.height = std::max(std::fabs(height_) * s[direction_], 2.0f * d.radius);
  return d;
}

void CapsuleCollider::reflect(TypeBuilder<CapsuleCollider>& t) {
  t.inherit<Collider>()
      .property("center", &CapsuleCollider::center, &CapsuleCollider::setCenter)
      .property("radius", &CapsuleCollider::radius, &CapsuleCollider::setRadius)
      .property("height", &CapsuleCollider::height, &CapsuleCollider::setHeight)
      .property("direction", &CapsuleCollider::direction, &CapsuleCollider::setDirection);
}

}  // namespace sl
