#pragma once
// Spokeline physics, on Bullet. The module's table of contents, and the static queries game
// code uses (they act on the current World's PhysicsWorld).
//
//   PhysicsWorld       the physics of a World (one per World, made by the program); EngineSystem
//   PhysicsServer      the Bullet world behind it: bodies, colliders, joints as handles
//   Rigidbody          mass, drag, centre of mass, kinematic, interpolation, forces, velocities
//   BoxCollider, SphereCollider, CapsuleCollider, MeshCollider   shapes; isTrigger
//   WheelCollider      ray-cast suspension wheel with motor, brake, steering and friction curves
//   CharacterJoint, HingeJoint   rag-doll joints with limits
//   Physics            Raycast against layers, gravity
//
//   RaycastHit hit;
//   if (Physics::Raycast(origin, Vector3::down, 2.0f, Physics::DefaultRaycastLayers, hit))
//     place(hit.point + hit.normal * 0.02f);
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/CapsuleCollider.h"
#include "platform/engine/physics/CharacterJoint.h"
#include "platform/engine/physics/HingeJoint.h"
#include "platform/engine/physics/MeshCollider.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/physics/SphereCollider.h"
#include "platform/engine/physics/WheelCollider.h"

#include <limits>

namespace sl {

class Transform;

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
  Vector3 point;                 // world hit point
  Vector3 normal;                // surface normal there, facing the ray
  float distance = 0.0f;         // from the ray's origin
  Collider* collider = nullptr;  // what was hit (valid this frame)
  Rigidbody* rigidbody() const;  // its body, null for static colliders
  Transform* transform() const;  // the body's transform, else the collider's
};

class Physics {
 public:
  static constexpr int IgnoreRaycastLayer = 1 << kIgnoreRaycastLayer;  // a layer mask
  static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
  static constexpr int AllLayers = ~0;
  static constexpr float Infinity = std::numeric_limits<float>::infinity();

  // Closest hit from `origin` along `direction` within maxDistance, against colliders whose
  // object's layer is in layerMask. Triggers count only if asked (or queriesHitTriggers).
  static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      RaycastHit& hit, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = Infinity,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  static Vector3 gravity();  // (0, -9.81, 0) unless changed
  static void setGravity(const Vector3& g);
  // Whether rays report triggers when a query says UseGlobal. Off: our triggers live on
  // "Ignore Raycast" anyway, and a wheel or camera ray must not stop at a coin.
  static bool queriesHitTriggers();
  static void setQueriesHitTriggers(bool hit);
  static void SyncTransforms();  // apply transform moves now instead of at the next step
  // Two bodies in the world pass through each other (or collide again); nothing happens for a
  // body not in a world yet. Ends with either body.
  static void IgnoreCollision(const Rigidbody& a, const Rigidbody& b, bool ignore = true);
  static bool GetIgnoreCollision(const Rigidbody& a, const Rigidbody& b);
};

}  // namespace sl
