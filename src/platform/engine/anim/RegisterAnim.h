#pragma once
// The animation module's component types, as scene data names them: "Animator", "Animation".
namespace sl {

class TypeRegistry;

void registerAnimTypes(TypeRegistry& registry);

}  // namespace sl
