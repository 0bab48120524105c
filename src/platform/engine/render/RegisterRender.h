#pragma once
// The render module's component types, as scene data names them: "Camera", "Light",
// "MeshRenderer", "RenderSettings".
namespace sl {

class TypeRegistry;

void registerRenderTypes(TypeRegistry& registry);

}  // namespace sl
