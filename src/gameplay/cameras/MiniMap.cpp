/*
 * Looks up the tagged player once, in a coroutine that waits a fixed delay first.
 */
#include "gameplay/cameras/MiniMap.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/World.h"
#include "platform/engine/scene/Reflect.h"

namespace sl {

void MiniMap::reflect(TypeBuilder<MiniMap>& t) {
  t.field("TrackPath", &MiniMap::TrackPath)
      .field("Player", &MiniMap::Player)
      .field("Player1", &MiniMap::Player1)
      .field("MiniMapCam", &MiniMap::MiniMapCam);
}

void MiniMap::Start() { StartCoroutine(FindPlayer()); }

Coroutine MiniMap::FindPlayer() {
  co_await WaitForSeconds{kFindDelay};
  // A Player already set is kept; if the lookup finds nothing the field stays empty, as it is not
  // repeated.
  if (!Player)
    if (GameObject* tagged = gameObject().world().FindWithTag("Player")) Player = tagged;
}

}  // namespace sl
