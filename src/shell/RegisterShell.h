#pragma once
namespace sl {
class TypeRegistry;
void registerShellTypes(TypeRegistry& registry);  // the first scene's and the settings panel's scripts
}  // namespace sl
