#pragma once
// SphereCollider: a ball of `radius` around `center` (local); the radius grows with the
// largest axis of the object's scale.
#include "platform/engine/physics/Collider.h"

namespace sl {

class SphereCollider : public Collider {
 public:
  Vector3 center() const { return center_; }
  void setCenter(const Vector3& c);
  float radius() const { return radius_; }
  void setRadius(float r);

  static void reflect(TypeBuilder<SphereCollider>& t);

 protected:
  ShapeDesc shapeDesc(const Vector3& scale) const override;
  Vector3 shapeCenter() const override { return center_; }

 private:
  Vector3 center_;       // local offset of the ball's middle
  float radius_ = 0.5f;  // metres, before scaling
};

}  // namespace sl
