/*
 * Registers the track behaviours, WaterFlow included, with the type registry under the names level
 * data uses, so that each can be found by its name.
 */
#include "gameplay/track/RegisterTrack.h"

#include "gameplay/track/DestroyObject.h"
#include "gameplay/track/OffObjectScript.h"
#include "gameplay/track/OnEnableAnim.h"
#include "gameplay/track/TriggerHandler.h"
#include "gameplay/track/WaterFlow.h"
#include "platform/engine/scene/Reflect.h"

namespace sl {

void registerTrackTypes(TypeRegistry& registry) {
  registry.add<TriggerHandler>("TriggerHandler");
  registry.add<OffObjectScript>("OffObjectScript");
  registry.add<OnEnableAnim>("OnEnableAnim");
  registry.add<DestroyObject>("DestroyObject");
  registry.add<WaterFlow>("WaterFlow");
}

}  // namespace sl
