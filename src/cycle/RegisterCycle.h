#pragma once
// The bicycle simulation's component types, as scene data names them.
namespace sl {

class TypeRegistry;

void registerCycleTypes(TypeRegistry& registry);

}  // namespace sl
