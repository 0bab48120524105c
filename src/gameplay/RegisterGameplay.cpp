/*
 * Connects the gameplay code to the engine's registries. Components are added under the strings
 * that scene data uses, with track and camera types left to their own functions; the two flags are
 * registered by address, so a reader can see their current values.
 */
#include "gameplay/RegisterGameplay.h"

#include "gameplay/CoverMessage.h"
#include "gameplay/CycleManager.h"
#include "gameplay/GameManager.h"
#include "gameplay/LevelManagers.h"
#include "gameplay/PauseKeys.h"
#include "gameplay/PickupSpin.h"
#include "gameplay/Waypoint.h"
#include "gameplay/cameras/RegisterCameras.h"
#include "gameplay/track/RegisterTrack.h"
#include "platform/engine/scene/Reflect.h"
#include "platform/engine/scene/StaticsRegistry.h"

namespace sl {

void registerGameplayTypes(TypeRegistry& registry) {
  // Scenes refer to these strings, so a rename here must be matched there.
  registry.add<GameManager>("GameManager");
  registry.add<CycleManager>("CycleManager");
  registry.add<CoverMessage>("CoverMessage");
  registry.add<PauseKeys>("PauseKeys");
  registry.add<PickupSpin>("PickupSpin");
  registry.add<LevelManagers>("LevelManagers");
  registry.add<Waypoint>("Waypoint");
  registerTrackTypes(registry);
  registerCameraTypes(registry);
}

void registerGameplayStatics() {
  StaticsRegistry::add("GameManager.winbool", &GameManager::winbool);
  StaticsRegistry::add("GameManager.lvlwin", &GameManager::lvlwin);
}

}  // namespace sl
