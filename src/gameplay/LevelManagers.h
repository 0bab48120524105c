#pragma once
// LevelManagers: the anchor every level carries. GameManager starts the cycle at
// startingPosition and uses that very transform as its respawn point, so the checkpoints the
// rider passes move it.
#include <vector>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

namespace sl {

class GameObject;
class Transform;
template <class T>
class TypeBuilder;

class LevelManagers : public Behaviour {
 public:
  static inline Ref<LevelManagers> instance;  // the first one created (until it is destroyed)

  Ref<Transform> startingPosition;            // start pose of the cycle, then the respawn point
  std::vector<Ref<GameObject>> checkPoints;   // the level's checkpoints, for the designers

  void Awake() override;

  static void reflect(TypeBuilder<LevelManagers>& t);
};

}  // namespace sl
