#pragma once
// Joint: the base of the joints between a Rigidbody on this object and `connectedBody` (or the
// world when it is empty). The joint frame sits at `anchor` (local to this object) with its
// first axis along `axis`; the connected side takes the same world frame as it is when the
// joint is made (the anchor is found on the connected body automatically unless
// autoConfigureConnectedAnchor is off, then `connectedAnchor` is used).
//
// A joint is made at the first physics step at which both bodies are in the world and remade
// whenever one of them comes back (a rag doll copy, a re-activated limb).
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/physics/PhysicsTypes.h"

namespace sl {

class PhysicsWorld;
class Rigidbody;
template <class T>
class TypeBuilder;

class Joint : public Behaviour {
 public:
  Ref<Rigidbody> connectedBody;           // the other body; empty: fixed to the world
  Vector3 anchor;                         // joint position, local to this object
  Vector3 axis{1, 0, 0};                  // main axis (twist or hinge), local to this object
  bool autoConfigureConnectedAnchor = true;  // find connectedAnchor from the pose at creation
  Vector3 connectedAnchor;                // anchor on the connected body (world point if none)
  bool enableCollision = false;           // whether the two bodies still collide

  bool isConnected() const;               // the server joint exists
  JointId handle() const { return handle_; }

  static void reflect(TypeBuilder<Joint>& t);

 protected:
  Joint() = default;
  void OnEnable() override;
  void OnDisable() override;
  void settingsChanged();                 // a limit changed: remake the joint
  // The joint frame on this body (body frame) and on the connected one (its frame or world).
  void frames(Pose& own, Pose& connected, const Vector3& secondaryAxis) const;
  virtual JointId create(PhysicsWorld& physics) = 0;  // both bodies are in the world

 private:
  friend class PhysicsWorld;
  void ensure(PhysicsWorld& physics);     // makes the joint when it is missing and can be made
  void drop();                            // destroys the server joint

  PhysicsWorld* physics_ = nullptr;       // null when not registered
  JointId handle_;                        // server joint, empty until made
};

}  // namespace sl
