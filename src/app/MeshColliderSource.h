#pragma once
// Mesh colliders without triangles of their own take the primitive their object draws: the
// physics module knows nothing of render meshes, so the program connects the two.
namespace sl {

void installMeshColliderSource();

}  // namespace sl
