#pragma once
// BoxCollider: a box of `size` around `center`, both in the object's local frame (scaled with it).
#include "platform/engine/physics/Collider.h"

namespace sl {

class BoxCollider : public Collider {
 public:
  Vector3 center() const { return center_; }
  void setCenter(const Vector3& c);
  Vector3 size() const { return size_; }
  void setSize(const Vector3& s);  // full extents, metres

  static void reflect(TypeBuilder<BoxCollider>& t);

 protected:
  ShapeDesc shapeDesc(const Vector3& scale) const override;
  Vector3 shapeCenter() const override { return center_; }

 private:
  Vector3 center_;                 // local offset of the box's middle
  Vector3 size_ = Vector3::one;    // full extents along the local axes
};

}  // namespace sl
