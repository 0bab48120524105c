/*
 * Gives MeshCollider a source that builds collision triangles from the mesh in the MeshRenderer on
 * the same object; without such a renderer it returns null.
 */
#include "app/MeshColliderSource.h"

#include <memory>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/physics/MeshCollider.h"
#include "platform/engine/physics/PhysicsTypes.h"
#include "platform/engine/render/MeshBuilder.h"
#include "platform/engine/render/MeshRenderer.h"

namespace sl {

void installMeshColliderSource() {
  MeshCollider::setMeshSource([](const GameObject& object) -> std::shared_ptr<const TriangleMesh> {
    const auto* renderer = object.getComponent<MeshRenderer>();
    if (!renderer) return nullptr;
    const MeshData data = MeshBuilder::build(renderer->mesh);
    auto mesh = std::make_shared<TriangleMesh>();
    mesh->vertices.reserve(data.vertices.size());
    // Vertices are copied in order, position alone, so the indices below still refer to the right
    // ones.
    for (const MeshVertex& v : data.vertices) mesh->vertices.push_back({v.position[0], v.position[1], v.position[2]});
    mesh->indices.assign(data.indices.begin(), data.indices.end());
    return mesh;
  });
}

}  // namespace sl
