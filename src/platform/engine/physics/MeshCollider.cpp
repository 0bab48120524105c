/*
 * Turns a mesh, either set by code or supplied by a program-wide hook, into the shape description
 * that the physics server builds from. The setters store their data and call shapeChanged().
 * shapeDesc() then fetches the mesh, validates it, applies the scale and remembers the last fault
 * so that the log isn't flooded.
 */
#include "platform/engine/core/ComponentLog.h"
#include "platform/engine/physics/MeshCollider.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/scene/Reflect.h"
#include "platform/services/log/Log.h"

namespace sl {
namespace {

// A function-local static is built on first use, so the hook can be installed during start-up in
// any order. One source serves the colliders of all worlds.
MeshCollider::MeshSource& meshSourceHook() {
  static MeshCollider::MeshSource source;
  return source;
}

// The first fault of a mesh, or "" when every triangle indexes a real vertex.
std::string meshFault(const TriangleMesh& mesh) {
  if (mesh.indices.size() % 3 != 0)
    return "triangles: " + std::to_string(mesh.indices.size()) + " indices is not a whole number of triangles";
  for (std::size_t i = 0; i < mesh.indices.size(); ++i) {
    const int v = mesh.indices[i];
    // With 4 vertices the valid indices are 0 to 3, so -1 and 4 both fail here. The size is cast
    // to int so that a negative index isn't turned into a huge unsigned number by the comparison.
    if (v < 0 || v >= static_cast<int>(mesh.vertices.size()))
      return "triangles: element " + std::to_string(i) + " is " + std::to_string(v) + ", outside the " +
             std::to_string(mesh.vertices.size()) + " vertices";
  }
  return "";
}

}  // namespace

void MeshCollider::setMeshSource(MeshSource source) { meshSourceHook() = std::move(source); }

void MeshCollider::setConvex(bool convex) {
  convex_ = convex;
  shapeChanged();
}

void MeshCollider::setVertices(std::vector<Vector3> vertices) {
  vertices_ = std::move(vertices);
  shapeChanged();
}

void MeshCollider::setTriangles(std::vector<int> triangles) {
  triangles_ = std::move(triangles);
  shapeChanged();
}

// Both arrays are in place before the single shapeChanged(), so no shape is described from new
// vertices and old indices.
void MeshCollider::setMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
  vertices_ = std::move(vertices);
  triangles_ = std::move(triangles);
  shapeChanged();
}

// Vertices set by code win over the hook. They are copied into a fresh mesh, so a shape that keeps
// it isn't affected by later setter calls.
std::shared_ptr<const TriangleMesh> MeshCollider::sourceMesh() const {
  if (!vertices_.empty()) {
    auto mesh = std::make_shared<TriangleMesh>();
    mesh->vertices = vertices_;
    mesh->indices = triangles_;
    return mesh;
  }
  return meshSourceHook() ? meshSourceHook()(gameObject()) : nullptr;
}

ShapeDesc MeshCollider::shapeDesc(const Vector3& scale) const {
  ShapeDesc d;
  d.kind = convex_ ? ShapeKind::ConvexHull : ShapeKind::TriangleMesh;
  std::shared_ptr<const TriangleMesh> source = sourceMesh();
  std::string fault = !source ? "no mesh: set vertices and triangles, or give the object a mesh"
                              : meshFault(*source);
  if (!fault.empty()) {
    // The same fault is logged once however often the shape is described. A good mesh clears
    // error_, so a fault that comes back is logged again.
    if (fault != error_) componentError(*this, "{}", fault);
    error_ = fault;
    d.kind = ShapeKind::TriangleMesh;  // an empty mesh: the server stands in a tiny ball
    return d;
  }
  error_.clear();
  // Unscaled (a level's road and banks), the shape shares the mesh rather than holding a copy.
  if (scale.x == 1.0f && scale.y == 1.0f && scale.z == 1.0f) {
    d.mesh = std::move(source);
    return d;
  }
  // The source may be shared with other users, so scaling works on a copy. A vertex (1, 0, 2)
  // under scale (2, 1, 3) becomes (2, 0, 6).
  auto scaled = std::make_shared<TriangleMesh>(*source);
  for (Vector3& v : scaled->vertices) v = Vector3::Scale(v, scale);
  d.mesh = std::move(scaled);
  return d;
}

void MeshCollider::reflect(TypeBuilder<MeshCollider>& t) {
  t.inherit<Collider>()
      .property("convex", &MeshCollider::convex, &MeshCollider::setConvex)
      .property("vertices", &MeshCollider::vertices, &MeshCollider::setVertices)
      .property("triangles", &MeshCollider::triangles, &MeshCollider::setTriangles);
}

}  // namespace sl
