#pragma once
// Registers the game shell's components (menu, first scene, settings panel) with the scene loader.
namespace sl {

class TypeRegistry;

void registerShellTypes(TypeRegistry& registry);

}  // namespace sl
