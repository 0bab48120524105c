#pragma once
// One collider's Bullet shape and everything it borrows (a triangle mesh's vertex arrays must
// outlive the shape that indexes them). Internal to the physics server.
#include "platform/engine/physics/PhysicsTypes.h"

#include <memory>

class btCollisionShape;
class btTriangleIndexVertexArray;

namespace sl {

class BulletShape {
 public:
  // `movable`: the shape goes on a rigid body, where a triangle mesh becomes its convex hull.
  BulletShape(const ShapeDesc& desc, bool movable);
  ~BulletShape();
  BulletShape(const BulletShape&) = delete;
  BulletShape& operator=(const BulletShape&) = delete;

  btCollisionShape* get() const { return shape_.get(); }
  const ShapeDesc& desc() const { return desc_; }

 private:
  ShapeDesc desc_;                                      // what was asked for
  std::shared_ptr<const TriangleMesh> mesh_;            // keeps the vertex data alive
  std::unique_ptr<btTriangleIndexVertexArray> arrays_;  // mesh interface over mesh_
  std::unique_ptr<btCollisionShape> shape_;             // never null
};

}  // namespace sl
