#pragma once
// Spokeline scene data: components described once, scenes and prefabs as JSON.
//
//   Reflect.h          TypeRegistry, TypeInfo, TypeBuilder<T> (field, property, method,
//                      inherit), FieldCodec<V> for every field value type
//   CallList.h         persistent calls [{"call": "@Obj#Type.Method", "arg": 3}], invoke()
//   RefPath.h          "@path" / "@path#Type" references
//   AssetLibrary.h     scene and prefab files, parsed once
//   SceneLoader.h      loadScene, instantiate (prefabs); LoadError naming file, object, field
//   SceneData.h        installSceneData(world, assetsDir): SceneBuilder, PrefabProvider,
//                      methodCaller hooks
//   ObjectCloner.h     Instantiate(original): copies of scene objects, "(Clone)"
//   StateDump.h        dumpObjects(world): the summary's "objects"
//   StaticsRegistry.h  the summary's "statics"
//   RegisterScene.h    registerSceneTypes: the core's own types (Transform)
#include "platform/engine/scene/Reflect.h"
#include "platform/engine/scene/CallList.h"
#include "platform/engine/scene/RefPath.h"
#include "platform/engine/scene/AssetLibrary.h"
#include "platform/engine/scene/SceneLoader.h"
#include "platform/engine/scene/SceneData.h"
#include "platform/engine/scene/ObjectCloner.h"
#include "platform/engine/scene/StateDump.h"
#include "platform/engine/scene/StaticsRegistry.h"
#include "platform/engine/scene/RegisterScene.h"
