#pragma once
// Collider: the base of every shape component. While enabled and active it is in the physics
// world: part of the nearest Rigidbody above it (on its own object or a parent), or a static
// collider when there is none. A trigger collides with nothing and reports overlaps instead:
// OnTriggerEnter(other) goes to the behaviours of both colliders' objects and of their rigid
// bodies' objects, once when the overlap begins.
//
//   auto* box = gameObject().addComponent<BoxCollider>();
//   box->setSize({2, 0.2f, 4});
//   box->setIsTrigger(true);
#include "platform/engine/core/Component.h"
#include "platform/engine/physics/PhysicsTypes.h"

#include <cstdint>

namespace sl {

class PhysicsWorld;
class Rigidbody;
template <class T>
class TypeBuilder;

class Collider : public Behaviour {
 public:
  bool isTrigger() const { return isTrigger_; }
  void setIsTrigger(bool trigger);
  Rigidbody* attachedRigidbody() const;  // the body it moves with; null when static
  Vector3 ClosestPointOnBounds(const Vector3& position) const;  // on the world bounding box

  static void reflect(TypeBuilder<Collider>& t);

 protected:
  Collider() = default;
  void OnEnable() override;
  void OnDisable() override;
  // Subclasses: the shape in the object's own frame, sizes multiplied by `scale` (the object's
  // lossy scale; a mirrored axis is negative), and its centre before scaling.
  virtual ShapeDesc shapeDesc(const Vector3& scale) const = 0;
  virtual Vector3 shapeCenter() const { return {}; }
  virtual bool isWheel() const { return false; }  // wheels ray-cast instead of colliding
  void shapeChanged();                            // a setter changed the geometry

 private:
  friend class PhysicsWorld;

  bool isTrigger_ = false;      // reports overlaps, pushes nothing
  // physics-world bookkeeping, valid while registered
  PhysicsWorld* physics_ = nullptr;  // the world's physics, null when not registered
  ColliderId handle_;                // server collider, empty for wheels
  Rigidbody* body_ = nullptr;        // attached body at the last resolve (registered while set)
  // When the server last had the shape. Static: the transform's worldStamp then. On a body:
  // Transform::stampNow() then, against the localStamp of each level below the body.
  std::uint64_t placed_ = 0;
  Vector3 bodyScale_;                // on a body: the body's lossy scale then (it sizes the shape)
  ShapeDesc shape_;                  // geometry last handed to the server
};

}  // namespace sl
