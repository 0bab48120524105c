#pragma once
// The procedural icons, drawn as shapes so they stay sharp at any size and need no image files.
// Each fits the square of side `size` around `center` (local units), in `color`.
#include "platform/engine/math/Math.h"
#include "platform/engine/ui/UiImage.h"

namespace sl {

class UiPainter;

class UiIcons {
 public:
  static void draw(UiPainter& painter, UiIcon icon, const Vector2& center, float size, const Color& color);
};

}  // namespace sl
