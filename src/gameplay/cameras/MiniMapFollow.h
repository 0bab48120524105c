#pragma once
// MiniMapFollow: keeps the minimap's camera over the player and the player's marker under it.
// Every frame after the updates, once `miniMap` has found the player, the camera is put
// `height` metres above the cycle looking straight down with the cycle's heading at the top of
// the map, and the marker (drawn on the "MiniMap" layer only the minimap camera sees) at the
// cycle's position, turned to its heading. Until then both stay where the scene put them.
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

namespace sl {

class GameObject;
class MiniMap;
template <class T>
class TypeBuilder;

class MiniMapFollow : public Behaviour {
 public:
  Ref<MiniMap> miniMap;        // where the player is found
  Ref<GameObject> marker;      // the player's marker; may be unset
  float height = 40.0f;        // metres above the cycle
  float markerLift = 2.0f;     // metres the marker floats above the cycle (over the road)

  void LateUpdate() override;

  static void reflect(TypeBuilder<MiniMapFollow>& t);
};

}  // namespace sl
