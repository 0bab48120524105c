#pragma once
// Finds the UI graphics under a screen point: every active, enabled raycast-target graphic of
// every root canvas whose rect contains the point and that no CanvasGroup hides from raycasts.
// Results come topmost first: later canvases in drawing order (sortingOrder, then creation)
// before earlier ones, and within a canvas what is drawn later (deeper, later sibling) first.
#include <vector>

#include "platform/engine/math/Vector2.h"
#include "platform/engine/ui/RaycastResult.h"

namespace sl {

class World;

class UiRaycaster {
 public:
  static std::vector<RaycastResult> RaycastAll(World& world, const Vector2& screenPoint);
  static RaycastResult Raycast(World& world, const Vector2& screenPoint);  // the topmost, or invalid
};

}  // namespace sl
