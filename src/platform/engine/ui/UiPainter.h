#pragma once
// Drawing in a UI object's local space (canvas units, y up, the pivot at the origin): boxes,
// triangles, arcs, round-capped lines and textured rects, mapped to the screen by the object's
// layout and handed to the batch as quads. Angles are degrees, counter-clockwise.
//
//   UiPainter p(batch);
//   p.setTransform(node.layout.toScreen);
//   p.box(r.center(), r.size() * 0.5f, 0, color, 24);        // a rounded button face
//   p.segment({-10, -10}, {10, 10}, 6, white);                // one stroke of a cross
#include "platform/engine/math/Math.h"
#include "platform/engine/ui/Rect.h"
#include "platform/engine/ui/UiBatch.h"

namespace sl {

class UiPainter {
 public:
  explicit UiPainter(UiBatch& batch) : batch_(batch) {}

  void setTransform(const Matrix4x4& toScreen);  // local -> screen pixels for what follows
  float pixelsPerUnit() const { return pixelsPerUnit_; }

  // A box of half size `half` centred at `center`, turned by `angle`; rounded by `radius`;
  // only its outline when `thickness` > 0; blurred over `softness` units (shadows).
  void box(const Vector2& center, const Vector2& half, float angle, const Color& color, float radius = 0,
           float thickness = 0, float softness = 0);
  // A triangle in the box of half size `half` around `center`, its tip along the turned +x.
  void triangle(const Vector2& center, const Vector2& half, float angle, const Color& color, float rounding = 0);
  // A ring of `width` at `radius` from `center`, from angle `from` counter-clockwise to `to`.
  void arc(const Vector2& center, float radius, float width, float from, float to, const Color& color);
  // A straight stroke from a to b with round ends.
  void segment(const Vector2& a, const Vector2& b, float width, const Color& color);
  // `texture` stretched over `rect` (v = 0 at the top edge, as images are stored).
  void texture(unsigned texture, const Rect& rect, const Color& color);

 private:
  void emit(UiQuad& q, const Vector2& center, const Vector2& extent, float angle, unsigned texture = 0);

  UiBatch& batch_;
  Matrix4x4 toScreen_ = Matrix4x4::identity;
  float pixelsPerUnit_ = 1;  // how many pixels one local unit covers (geometric mean of the axes)
};

}  // namespace sl
