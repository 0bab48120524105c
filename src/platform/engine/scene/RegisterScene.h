#pragma once
// The engine core's own component types, as scene data names them. The Transform is
// registered so that references can name it ("@Wheel#Transform"); its pose is the object's
// "pose" in data, not a component entry.
namespace sl {

class TypeRegistry;

void registerSceneTypes(TypeRegistry& registry);

}  // namespace sl
