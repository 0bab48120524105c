#pragma once
// One UI object under a screen point, as the event system's raycast reports it.
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Vector2.h"

namespace sl {

class Graphic;

struct RaycastResult {
  Ref<GameObject> gameObject;  // the object whose graphic was hit; empty: nothing
  Ref<Graphic> graphic;        // the graphic itself
  Vector2 screenPosition;      // the point tested, pixels from the lower left
  int sortingOrder = 0;        // of the root canvas it belongs to
  int depth = 0;               // drawing position in that canvas (higher is on top)

  bool isValid() const { return static_cast<bool>(gameObject); }
};

}  // namespace sl
