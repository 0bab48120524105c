#pragma once
// What the physics server keeps per body, collider and joint. Internal: only the server's .cpp
// files include this.
#include "platform/engine/physics/BulletShape.h"
#include "platform/engine/physics/JointDesc.h"
#include "platform/engine/physics/PhysicsTypes.h"

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace sl {

// Which server table a Bullet collision object belongs to (its user index); the slot index and
// generation sit in user indices 2 and 3.
enum class ObjectKind : int { None = 0, Body = 1, StaticCollider = 2, Trigger = 3 };

// Broad-phase groups: static geometry never tests against static triggers, and triggers never
// touch themselves through their own body.
inline constexpr int kGroupStatic = 1 << 0;
inline constexpr int kGroupBody = 1 << 1;
inline constexpr int kGroupStaticTrigger = 1 << 2;
inline constexpr int kGroupAttachedTrigger = 1 << 3;
inline constexpr int kMaskStatic = kGroupBody | kGroupAttachedTrigger;
inline constexpr int kMaskBody = kGroupStatic | kGroupBody | kGroupStaticTrigger | kGroupAttachedTrigger;
inline constexpr int kMaskStaticTrigger = kGroupBody | kGroupAttachedTrigger;
inline constexpr int kMaskAttachedTrigger = kGroupStatic | kGroupBody | kGroupStaticTrigger | kGroupAttachedTrigger;

struct BodyRecord {
  // settings, as game code set them
  float mass = 1.0f;                       // kilograms
  std::optional<Vector3> centerOverride;   // centre of mass set by code (body frame)
  std::optional<Vector3> inertiaOverride;  // moments set by code, about the centre, body axes
  float drag = 0.0f;                       // linear damping per second
  float angularDrag = 0.05f;               // angular damping per second
  float maxAngularVelocity = 7.0f;         // rad/s
  bool useGravity = true;
  bool kinematic = false;
  std::uint32_t freeze = kFreezeNone;      // FreezeFlags
  std::uint64_t user = 0;                  // component layer's tag

  // state
  Pose pose;                               // body frame after the last step or teleport
  Pose previous;                           // body frame before the last step
  Pose com;                                // centre-of-mass frame (principal axes) in the body frame
  btVector3 inertia{1, 1, 1};              // principal moments for `com`
  std::optional<Pose> moveTarget;          // kinematic: where the next step takes it
  std::vector<ColliderId> solids;          // compound children, in child order
  std::vector<ColliderId> triggers;        // trigger colliders following the body
  std::vector<JointId> joints;             // joints holding this body
  std::vector<BodyId> ignored;             // bodies it passes through (setIgnoreCollision)
  bool shapeDirty = true;                  // the compound's children changed
  bool massDirty = true;                   // mass, centre or inertia must be recomputed

  // Bullet objects; the rigid body refers to the compound, so it is declared after it.
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> rigid;
};

struct ColliderRecord {
  ColliderDesc desc;                              // pose, layer, trigger flag, user tag
  BodyId body;                                    // empty: static collider
  std::unique_ptr<BulletShape> shape;             // never null
  // Static colliders and triggers own a collision object; a body's solid colliders live in its
  // compound instead (childIndex).
  std::unique_ptr<btCollisionObject> object;
  int childIndex = -1;
};

struct JointRecord {
  std::variant<ConeTwistDesc, HingeDesc> desc;    // frames in the body frames
  std::unique_ptr<btTypedConstraint> constraint;  // never null while alive
};

}  // namespace sl
