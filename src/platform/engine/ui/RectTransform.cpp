/*
 * Connects a UI object's layout fields to the cached results of UiLayout. Setters store a value
 * and report the change; rect, matrix and corner queries then ask UiLayout for this transform's
 * layout and keep no copy here.
 */
#include "platform/engine/ui/RectTransform.h"

#include <algorithm>

#include "platform/engine/scene/Reflect.h"
#include "platform/engine/ui/UiLayout.h"

namespace sl {

// Goes through the setters, so values written by reflection also mark the rects as changed.
void RectTransform::reflect(TypeBuilder<RectTransform>& t) {
  t.property("anchorMin", &RectTransform::anchorMin, &RectTransform::setAnchorMin)
      .property("anchorMax", &RectTransform::anchorMax, &RectTransform::setAnchorMax)
      .property("pivot", &RectTransform::pivot, &RectTransform::setPivot)
      .property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::setSizeDelta)
      .property("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::setAnchoredPosition);
}

void RectTransform::set(Vector2& field, const Vector2& v) {
  if (field.x == v.x && field.y == v.y) return;
  field = v;
  UiLayout::rectsChanged();
}

Rect RectTransform::rect() const { return UiLayout::layoutOf(transform()).rect; }

Matrix4x4 RectTransform::localToScreenMatrix() const { return UiLayout::layoutOf(transform()).toScreen; }

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
  const RectLayout l = UiLayout::layoutOf(transform());
  const Rect& r = l.rect;
  corners[0] = l.toScreen.MultiplyPoint3x4({r.xMin(), r.yMin(), 0});
  corners[1] = l.toScreen.MultiplyPoint3x4({r.xMin(), r.yMax(), 0});
  corners[2] = l.toScreen.MultiplyPoint3x4({r.xMax(), r.yMax(), 0});
  corners[3] = l.toScreen.MultiplyPoint3x4({r.xMax(), r.yMin(), 0});
}

// Rotation can put any corner at any extreme, so all four are compared: a 100 by 100 pixel square
// turned 45 degrees gives bounds about 141 pixels wide.
Rect RectTransform::screenBounds() const {
  Vector3 c[4];
  GetWorldCorners(c);
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vector3& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return Rect::MinMaxRect(x0, y0, x1, y1);
}

}  // namespace sl
