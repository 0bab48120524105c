#pragma once
// MiniMap: finds the player for the minimap one second after the level starts (the cycle is
// built by then). What the minimap shows is scene data: its camera and marker are moved by
// MiniMapFollow, which reads `Player` from here.
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Coroutine.h"
#include "platform/engine/core/Ref.h"

namespace sl {

class GameObject;
template <class T>
class TypeBuilder;

class MiniMap : public Behaviour {
 public:
  static constexpr float kFindDelay = 1.0f;  // seconds of scaled time before the lookup

  Ref<GameObject> TrackPath;   // scene data; not used by the logic
  Ref<GameObject> Player;      // the object tagged "Player", once found
  Ref<GameObject> Player1;     // scene data (the marker); not used by the logic
  Ref<GameObject> MiniMapCam;  // scene data (the minimap camera); not used by the logic

  void Start() override;

  static void reflect(TypeBuilder<MiniMap>& t);

 private:
  Coroutine FindPlayer();
};

}  // namespace sl
