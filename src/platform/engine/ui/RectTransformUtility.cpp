/*
 * Both queries map a screen point back through the rect's layout matrix, ignoring the camera.
 */
#include "platform/engine/ui/RectTransformUtility.h"

#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UiLayout.h"

namespace sl {

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                              const Camera*, Vector2& localPoint) {
  return UiLayout::screenToLocal(UiLayout::layoutOf(rect.transform()).toScreen, screenPoint, localPoint);
}

// Testing in local space follows a rotated rect's true outline, not its screen bounds. The &&
// matters: when no point maps back, local holds no result to test.
bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
                                                        const Camera*) {
  const RectLayout l = UiLayout::layoutOf(rect.transform());
  Vector2 local;
  return UiLayout::screenToLocal(l.toScreen, screenPoint, local) && l.rect.Contains(local);
}

}  // namespace sl
