#pragma once
// The UI module's component types, registered by the program at start-up.
namespace sl {

class TypeRegistry;

void registerUiTypes(TypeRegistry& registry);

}  // namespace sl
