#pragma once
// The generic track behaviours level data attaches to objects: TriggerHandler, OffObjectScript,
// OnEnableAnim and DestroyObject.
namespace sl {

class TypeRegistry;

void registerTrackTypes(TypeRegistry& registry);

}  // namespace sl
