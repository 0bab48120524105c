#pragma once
// Plain data shared by the physics server and the physics components: handles, poses, shape
// descriptions, query results. Nothing here touches Bullet.
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector3.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace sl {

// Generational handles into the server: `generation` 0 means "none"; a handle whose slot was
// freed (and maybe reused) reads as dead instead of reaching the wrong object.
template <class Tag>
struct PhysicsHandle {
  std::uint32_t index = 0;       // slot in the server's table
  std::uint32_t generation = 0;  // 0: no object
  explicit operator bool() const { return generation != 0; }
  std::uint64_t key() const { return (std::uint64_t(generation) << 32) | index; }
  friend bool operator==(const PhysicsHandle& a, const PhysicsHandle& b) = default;
  friend bool operator<(const PhysicsHandle& a, const PhysicsHandle& b) { return a.key() < b.key(); }
};
using BodyId = PhysicsHandle<struct BodyTag>;
using ColliderId = PhysicsHandle<struct ColliderTag>;
using JointId = PhysicsHandle<struct JointTag>;

// Position and rotation of a frame in world space (or in a parent frame where stated).
struct Pose {
  Vector3 position;                          // metres
  Quaternion rotation = Quaternion::identity;  // unit quaternion

  Vector3 apply(const Vector3& p) const { return position + rotation * p; }  // local -> outer
  Pose operator*(const Pose& child) const {  // this frame composed with a child pose inside it
    return {apply(child.position), rotation * child.rotation};
  }
  Pose inverse() const {
    const Quaternion inv = Quaternion::Inverse(rotation);
    return {inv * (Vector3{} - position), inv};
  }
};

// Layers that matter to physics; the rest are game data.
inline constexpr int kDefaultLayer = 0;
inline constexpr int kIgnoreRaycastLayer = 2;                            // "Ignore Raycast"
inline constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
inline constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);

enum class ShapeKind { Box, Sphere, Capsule, ConvexHull, TriangleMesh };

// Triangles for mesh colliders, already in the collider's frame (scale baked in).
struct TriangleMesh {
  std::vector<Vector3> vertices;  // points
  std::vector<int> indices;       // three per triangle, into `vertices`
};

// Geometry of one collider in its own frame; sizes are final (the owner's scale applied).
struct ShapeDesc {
  ShapeKind kind = ShapeKind::Box;
  Vector3 halfExtents{0.5f, 0.5f, 0.5f};      // Box
  float radius = 0.5f;                        // Sphere, Capsule
  float height = 2.0f;                        // Capsule: full length including both caps
  int axis = 1;                               // Capsule: 0 X, 1 Y, 2 Z
  std::shared_ptr<const TriangleMesh> mesh;   // ConvexHull, TriangleMesh (static only)
};

struct ColliderDesc {
  ShapeDesc shape;
  Pose pose;                  // in the body's frame; world pose when the collider has no body
  bool isTrigger = false;     // overlaps are reported, nothing collides with it
  int layer = kDefaultLayer;  // the owning object's layer, for ray masks
  std::uint64_t user = 0;     // the component layer's tag for this collider
};

// Rotation and position locks of a body (bits combine).
enum FreezeFlags : std::uint32_t {
  kFreezeNone = 0,
  kFreezePositionX = 1u << 1,
  kFreezePositionY = 1u << 2,
  kFreezePositionZ = 1u << 3,
  kFreezeRotationX = 1u << 4,
  kFreezeRotationY = 1u << 5,
  kFreezeRotationZ = 1u << 6,
  kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
  kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
  kFreezeAll = kFreezePosition | kFreezeRotation,
};

struct BodyDesc {
  Pose pose;                      // world pose of the body's frame (its object's transform)
  float mass = 1.0f;              // kilograms, > 0
  bool kinematic = false;         // moved by code, pushes others, not pushed
  std::uint64_t user = 0;         // the component layer's tag for this body
};

struct RayHit {
  Vector3 point;          // world hit point
  Vector3 normal;         // unit surface normal at the hit, facing the ray
  float distance = 0.0f;  // from the ray origin, metres
  ColliderId collider;    // what was hit
  BodyId body;            // its rigid body, empty for static colliders
};

// Whether a query reports trigger colliders.
enum class QueryTriggers { Ignore, Collide };

// Two colliders that started touching in the last step; at least one of them is a trigger.
struct TriggerPair {
  ColliderId a;  // the lower id of the two
  ColliderId b;
};

}  // namespace sl
