#pragma once
// CapsuleCollider: a cylinder with round caps around `center` (local), `height` long in total
// (caps included; shorter than 2 * radius gives a ball) along the local X, Y or Z axis.
#include "platform/engine/physics/Collider.h"

namespace sl {

class CapsuleCollider : public Collider {
 public:
  Vector3 center() const { return center_; }
  void setCenter(const Vector3& c);
  float radius() const { return radius_; }
  void setRadius(float r);
  float height() const { return height_; }
  void setHeight(float h);
  int direction() const { return direction_; }
  void setDirection(int axis);  // 0 X, 1 Y, 2 Z; other values are clamped

  static void reflect(TypeBuilder<CapsuleCollider>& t);

 protected:
  ShapeDesc shapeDesc(const Vector3& scale) const override;
  Vector3 shapeCenter() const override { return center_; }

 private:
  Vector3 center_;       // local offset of the capsule's middle
  float radius_ = 0.5f;  // metres, before scaling
  float height_ = 2.0f;  // full length along `direction`, caps included
  int direction_ = 1;    // axis: 0 X, 1 Y, 2 Z
};

}  // namespace sl
