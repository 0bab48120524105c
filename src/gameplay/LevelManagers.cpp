/*
 * Publishes the first anchor to wake as the shared instance and exposes its start pose and
 * checkpoint list to scene data.
 */
#include "gameplay/LevelManagers.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/scene/Reflect.h"

namespace sl {

void LevelManagers::reflect(TypeBuilder<LevelManagers>& t) {
  t.field("startingPosition", &LevelManagers::startingPosition).field("checkPoints", &LevelManagers::checkPoints);
}

void LevelManagers::Awake() {
  if (!instance) instance = this;
}

}  // namespace sl
