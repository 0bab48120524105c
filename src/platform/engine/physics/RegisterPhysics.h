#pragma once
// The physics component types, as scene data names them.
namespace sl {

class TypeRegistry;

void registerPhysicsTypes(TypeRegistry& registry);

}  // namespace sl
