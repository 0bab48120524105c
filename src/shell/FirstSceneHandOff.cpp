/*
 * Starts a coroutine with the scene that waits `delay` seconds and then loads `buildIndex`, both
 * being registered for reflection.
 */
#include "shell/FirstSceneHandOff.h"

#include "platform/engine/core/SceneManager.h"
#include "platform/engine/scene/Reflect.h"

namespace sl {

void FirstSceneHandOff::reflect(TypeBuilder<FirstSceneHandOff>& t) {
  t.field("buildIndex", &FirstSceneHandOff::buildIndex).field("delay", &FirstSceneHandOff::delay);
}

void FirstSceneHandOff::Start() { StartCoroutine(HandOff()); }

Coroutine FirstSceneHandOff::HandOff() {
  co_await WaitForSeconds{delay};
  SceneManager::LoadScene(buildIndex);
}

}  // namespace sl
