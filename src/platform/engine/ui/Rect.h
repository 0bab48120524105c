#pragma once
// An axis-aligned rectangle: x, y is the lower left corner (y up, as on screen).
//
//   Rect r = rectTransform->rect();          // local space, the pivot at (0, 0)
//   if (r.Contains(local)) ...
#include "platform/engine/math/Vector2.h"

namespace sl {

struct Rect {
  float x = 0;       // left edge
  float y = 0;       // bottom edge
  float width = 0;   // may be negative when a layout collapses; Contains then fails
  float height = 0;

  static Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
    return {xmin, ymin, xmax - xmin, ymax - ymin};
  }
  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 size() const { return {width, height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Edges included, so a point on the border of two touching rects hits both.
  bool Contains(const Vector2& p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
  bool operator==(const Rect&) const = default;
};

}  // namespace sl
