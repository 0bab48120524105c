#pragma once
// Registers every component type and every summary static the game has. Called once per
// program (and by tests that build real scenes).
namespace sl {

class TypeRegistry;

void registerAllTypes(TypeRegistry& registry);
void registerAllStatics();

}  // namespace sl
