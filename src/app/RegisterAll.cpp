/*
 * Fills a type registry by running the register functions of the engine and game modules in turn,
 * and separately hands the addresses of static variables to StaticsRegistry under dotted names,
 * where buildSummary picks them up through dump().
 */
#include "app/RegisterAll.h"

#include "ads/RegisterAds.h"

#include "analytics/RegisterAnalytics.h"
#include "app/MeshColliderSource.h"
#include "cycle/RegisterCycle.h"
#include "gameplay/RegisterGameplay.h"
#include "platform/engine/anim/RegisterAnim.h"
#include "platform/engine/audio/RegisterAudio.h"
#include "platform/engine/physics/RegisterPhysics.h"
#include "platform/engine/render/RegisterRender.h"
#include "platform/engine/scene/RegisterScene.h"
#include "platform/engine/scene/StaticsRegistry.h"
#include "platform/engine/scene/TypeRegistry.h"
#include "platform/engine/ui/RegisterUi.h"
#include "shell/Constantss.h"
#include "shell/RegisterShell.h"

namespace sl {

void registerAllTypes(TypeRegistry& registry) {
  installMeshColliderSource();  // mesh colliders take the shape their object draws (the roads)
  // The name "Transform" stands for the whole set: a registry that already holds it is left as it
  // is, so nothing may add that name before this call. The install above precedes the test and so
  // runs on every call.
  if (registry.find("Transform")) return;  // already done (tests share the global registry)
  registerSceneTypes(registry);
  registerUiTypes(registry);
  registerAnimTypes(registry);
  registerAudioTypes(registry);
  registerPhysicsTypes(registry);
  registerRenderTypes(registry);
  registerCycleTypes(registry);
  registerGameplayTypes(registry);
  registerAnalyticsTypes(registry);
  registerShellTypes(registry);
  registerAdsTypes(registry);
}

void registerAllStatics() {
  // There is no guard here as in registerAllTypes: a second call adds the names again.
  StaticsRegistry::add("Constantss.adsRemoteConfigStatus", &Constantss::adsRemoteConfigStatus);
  StaticsRegistry::add("Constantss.isAdPlaying", &Constantss::isAdPlaying);
  StaticsRegistry::add("Constantss.isGamePaused", &Constantss::isGamePaused);
  StaticsRegistry::add("Constantss.showInterstitial", &Constantss::showInterstitial);
  registerGameplayStatics();
  registerAdsStatics();
}

}  // namespace sl
