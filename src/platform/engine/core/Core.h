#pragma once
// Spokeline engine core: objects, components, the frame, time, coroutines, scenes.
//
//   Object             ids with generations; isDestroyed
//   Ref<T>             weak handle to an object or component; empty once it is removed
//   GameObject         name, tag, layer, SetActive, addComponent/getComponent*, path
//   Transform          hierarchy (setParent, GetChild, Find), local and world pose, Euler angles,
//                      TransformPoint/Direction, Rotate, RotateAround, LookAt
//   Component          base of everything attached to a GameObject
//   Behaviour          enabled switch, callbacks (Awake .. OnDestroy), StartCoroutine, Invoke
//   Coroutine          sl::Coroutine with WaitForSeconds, WaitForSecondsRealtime, NextFrame
//   World              owns objects, runs the frame (tick), Destroy, DontDestroyOnLoad, Find*
//   ConstructionScope  holds back Awake/OnEnable while a loader fills fields
//   EngineSystem       hooks for physics, animation, rendering in the frame
//   Time               deltaTime, timeScale, fixedDeltaTime, time, realtimeSinceStartup
//   SceneManager       build list, LoadScene by name or index, activeScene
//   Resources          prefabs by name: Instantiate, Load
//   Application        Quit, headless, persistentDataPath, OpenURL
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Coroutine.h"
#include "platform/engine/core/World.h"
#include "platform/engine/core/ConstructionScope.h"
#include "platform/engine/core/EngineSystem.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/SceneManager.h"
#include "platform/engine/core/Resources.h"
#include "platform/engine/core/Application.h"
