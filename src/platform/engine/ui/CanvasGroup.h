#pragma once
// CanvasGroup: switches for a whole subtree, as panels fade in and out. Groups nest: alphas
// multiply, and one group that says no to interaction or raycasts is enough.
#include "platform/engine/core/Component.h"

namespace sl {

template <class T>
class TypeBuilder;

class CanvasGroup : public Behaviour {
 public:
  float alpha = 1;             // opacity multiplied into everything drawn below (0..1)
  bool interactable = true;    // buttons and sliders below accept presses
  bool blocksRaycasts = true;  // graphics below can be hit by the pointer at all

  static void reflect(TypeBuilder<CanvasGroup>& t);

  // True when no active, enabled group on `c`'s object or above it turns interaction off.
  static bool allowsInteraction(const Component& c);
};

}  // namespace sl
