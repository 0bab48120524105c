#pragma once
// Reflection of components: every component declares its fields and data-callable methods once
// in `static void reflect(TypeBuilder<T>&)`, and start-up code registers it by name:
//
//   registry.add<OnEnableAnim>("OnEnableAnim");
//
// The scene loader, the state dump, persistent calls and the UI bindings all read the result.
//
//   TypeRegistry   every registered type; TypeRegistry::global()
//   TypeInfo       one type: name, factory, fields (FieldInfo), methods (MethodInfo), base
//   TypeBuilder<T> what reflect functions use: field, property, method, inherit
//   FieldCodec<V>  how each value type maps to JSON (see FieldCodec.h for the list)
#include "platform/engine/scene/FieldCodec.h"
#include "platform/engine/scene/TypeBuilder.h"
#include "platform/engine/scene/TypeInfo.h"
#include "platform/engine/scene/TypeRegistry.h"
