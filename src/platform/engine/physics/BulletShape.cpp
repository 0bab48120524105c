/*
 * Turns one ShapeDesc into a Bullet collision shape. The constructor picks the Bullet class by
 * kind and repairs sizes that are negative or too small. Meshes take one of three routes: a
 * triangle tree when static and valid, a convex hull when movable, or a tiny sphere when the data
 * cannot be used. The triangle tree reads the mesh's own memory, so the object keeps a share of
 * the mesh.
 */
#include "platform/engine/physics/BulletShape.h"

#include "platform/engine/physics/BulletConvert.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace sl {
namespace {

constexpr float kHullMargin = 0.005f;  // hulls grow by their margin; keep it small

// A degenerate shape still needs a valid Bullet object: a tiny sphere collides with nothing
// noticeable.
std::unique_ptr<btCollisionShape> tinySphere() { return std::make_unique<btSphereShape>(1e-4f); }

std::unique_ptr<btCollisionShape> hullOf(const TriangleMesh* mesh) {
  // Fewer than four points cannot enclose a volume.
  if (!mesh || mesh->vertices.size() < 4) return tinySphere();
  auto hull = std::make_unique<btConvexHullShape>();
  // Passing false puts off the bounds update, which would otherwise run over the points again for
  // each one added; recalcLocalAabb does it once afterwards.
  for (const Vector3& v : mesh->vertices) hull->addPoint(toBt(v), false);
  hull->recalcLocalAabb();
  hull->optimizeConvexHull();
  hull->setMargin(kHullMargin);
  return hull;
}

// Bullet reads vertices through these indices without a bounds check, so one bad index rejects the
// whole mesh. With 3 vertices, the triangle 0, 1, 3 fails.
bool validMesh(const TriangleMesh* mesh) {
  if (!mesh || mesh->indices.size() < 3 || mesh->indices.size() % 3 != 0) return false;
  const int n = static_cast<int>(mesh->vertices.size());
  return std::all_of(mesh->indices.begin(), mesh->indices.end(), [n](int i) { return i >= 0 && i < n; });
}

}  // namespace

BulletShape::BulletShape(const ShapeDesc& desc, bool movable) : desc_(desc), mesh_(desc.mesh) {
  static_assert(sizeof(Vector3) == 3 * sizeof(btScalar), "mesh vertices are handed to Bullet as is");
  switch (desc.kind) {
    case ShapeKind::Box:
      shape_ = std::make_unique<btBoxShape>(toBt(desc.halfExtents).absolute());
      break;
    case ShapeKind::Sphere:
      shape_ = std::make_unique<btSphereShape>(std::max(std::fabs(desc.radius), 1e-4f));
      break;
    case ShapeKind::Capsule: {
      const float r = std::max(std::fabs(desc.radius), 1e-4f);
      // Height 2 with radius 0.5 leaves 1; height 0.6 would leave -0.4, so it becomes 0 and the
      // capsule is a ball.
      const float l = std::max(std::fabs(desc.height) - 2.0f * r, 0.0f);  // between cap centres
      if (desc.axis == 0) shape_ = std::make_unique<btCapsuleShapeX>(r, l);
      else if (desc.axis == 2) shape_ = std::make_unique<btCapsuleShapeZ>(r, l);
      else shape_ = std::make_unique<btCapsuleShape>(r, l);
      break;
    }
    case ShapeKind::ConvexHull:
      shape_ = hullOf(mesh_.get());
      break;
    case ShapeKind::TriangleMesh:
      // Bullet's triangle-tree shape is meant for static geometry only, hence the hull for movable
      // bodies.
      if (movable || !validMesh(mesh_.get())) {
        shape_ = movable ? hullOf(mesh_.get()) : tinySphere();
        break;
      }
      // Bullet stores these pointers rather than copying the arrays, and its interface takes them
      // as non-const, hence the casts.
      arrays_ = std::make_unique<btTriangleIndexVertexArray>(
          static_cast<int>(mesh_->indices.size() / 3), const_cast<int*>(mesh_->indices.data()),
          static_cast<int>(3 * sizeof(int)), static_cast<int>(mesh_->vertices.size()),
          const_cast<btScalar*>(&mesh_->vertices[0].x), static_cast<int>(sizeof(Vector3)));
      shape_ = std::make_unique<btBvhTriangleMeshShape>(arrays_.get(), true);
      break;
  }
}

// Defined here because the unique_ptr members need the complete Bullet types to delete them.
// Members go in reverse order: shape, arrays, then mesh.
BulletShape::~BulletShape() = default;

}  // namespace sl
