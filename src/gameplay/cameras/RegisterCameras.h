#pragma once
// Registers the camera behaviours and the minimap with the scene loader.
namespace sl {

class TypeRegistry;

void registerCameraTypes(TypeRegistry& registry);

}  // namespace sl
