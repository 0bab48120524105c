#pragma once
// How every scene hook finds the ad interface: once, when the hook is created. A scene whose
// manager is missing (started without the first scene, or a broken scene) gets one warning per
// hook, and the hook then does nothing.
#include <string>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/World.h"
#include "platform/services/log/Log.h"

namespace sl {

template <class T>
T* findAdsFor(const Component& hook, const char* hookName) {
  T* found = hook.world().FindObjectOfType<T>();
  if (!found)
    Log::warning(std::string(hookName) + " on \"" + hook.gameObject().path() +
                 "\": no ad manager in the loaded scenes; this hook requests no ads");
  return found;
}

}  // namespace sl
