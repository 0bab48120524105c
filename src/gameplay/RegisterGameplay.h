#pragma once
// The gameplay components as scene data names them, and the statics the run summary shows.
namespace sl {

class TypeRegistry;

void registerGameplayTypes(TypeRegistry& registry);
void registerGameplayStatics();  // "GameManager.winbool", "GameManager.lvlwin"

}  // namespace sl
