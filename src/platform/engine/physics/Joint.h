#pragma once
// Joint: the base of the joints between a Rigidbody on this object and `connectedBody` (or the
// world when it is empty). The joint frame sits at `anchor` (local to this object) with its
// first axis along `axis`; the connected side takes the same world frame as it is when the
// joint is made (the anchor is found on the connected body automatically unless
// autoConfigureConnectedAnchor is off, then `connectedAnchor` is used).
//
// The joint frames are taken when the joint enters the world (for a prefab copy: its pose as
// built, before game code bends it), so limits count from the rest pose as it was authored; they
// are taken again from the current pose only when code changes anchor, axes or connectedBody.
// The server joint is made at the first physics step at which both bodies are in the world, and
// remade from the same frames whenever one of them comes back (a re-activated limb).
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
  virtual Vector3 secondaryAxis() const = 0;  // the frame's Y axis, local to this object
  // Both bodies are in the world: make the server joint between ownFrame() and connectedFrame().
  virtual JointId create(PhysicsWorld& physics) = 0;
  const Pose& ownFrame() const { return ownFrame_; }              // in this body's frame
  const Pose& connectedFrame() const { return connectedFrame_; }  // in the connected body's frame, or world

 private:
  friend class PhysicsWorld;
  void captureFrames();                   // the frames from the current poses
  void ensure(PhysicsWorld& physics);     // makes the joint when it is missing and can be made
  void drop();                            // destroys the server joint

  PhysicsWorld* physics_ = nullptr;       // null when not registered
  JointId handle_;                        // server joint, empty until made
  Pose ownFrame_;                         // joint frame in this body's frame
  Pose connectedFrame_;                   // joint frame in the connected body's frame (or world)
  struct Placement {                      // the settings the frames were taken from
    const Rigidbody* connected = nullptr;
    Vector3 anchor, axis, secondary, connectedAnchor;
    bool autoConfigure = true;
    bool operator==(const Placement&) const;
  };
  Placement placement() const;
  Placement framedBy_;                    // settings at the last captureFrames
};

}  // namespace sl
