#pragma once
// MeshCollider: a triangle mesh in the object's local frame (scaled with it). Static track
// pieces use it as is; on a rigid body (or with `convex`) the mesh's convex hull is used.
//
//   auto* ramp = go->addComponent<MeshCollider>();
//   ramp->setMesh({{-1, 0, -2}, {1, 0, -2}, {1, 1, 2}, {-1, 1, 2}, ...}, {0, 1, 2, ...});
//
// Without explicit triangles the mesh comes from `meshSource` (the program installs one that
// builds the object's renderer primitive), so a collider can follow the visible shape.
#include "platform/engine/physics/Collider.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sl {

class GameObject;

class MeshCollider : public Collider {
 public:
  // Supplies the mesh of an object that has no explicit triangles; null when it has none.
  using MeshSource = std::function<std::shared_ptr<const TriangleMesh>(const GameObject&)>;
  static void setMeshSource(MeshSource source);

  bool convex() const { return convex_; }
  void setConvex(bool convex);
  const std::vector<Vector3>& vertices() const { return vertices_; }
  void setVertices(std::vector<Vector3> vertices);
  const std::vector<int>& triangles() const { return triangles_; }
  void setTriangles(std::vector<int> triangles);  // three vertex indices per triangle
  void setMesh(std::vector<Vector3> vertices, std::vector<int> triangles);

  // Why the last shape built was empty ("" when it was fine), e.g. an index out of range.
  const std::string& meshError() const { return error_; }

  static void reflect(TypeBuilder<MeshCollider>& t);

 protected:
  ShapeDesc shapeDesc(const Vector3& scale) const override;

 private:
  std::shared_ptr<const TriangleMesh> sourceMesh() const;

  bool convex_ = false;           // use the convex hull (always so on a rigid body)
  std::vector<Vector3> vertices_; // local points; empty: ask meshSource
  std::vector<int> triangles_;    // three indices into vertices_ per triangle
  mutable std::string error_;     // last validation failure, logged once per change
};

}  // namespace sl
