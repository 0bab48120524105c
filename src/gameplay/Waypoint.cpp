/*
 * Makes the riding hints settable from scene data by name; the component does no work of its own.
 */
#include "gameplay/Waypoint.h"

#include "platform/engine/scene/Reflect.h"

namespace sl {

void Waypoint::reflect(TypeBuilder<Waypoint>& t) {
  t.field("targetSpeed", &Waypoint::targetSpeed)
      .field("brake", &Waypoint::brake)
      .field("fullPedal", &Waypoint::fullPedal)
      .field("radius", &Waypoint::radius);
}

}  // namespace sl
