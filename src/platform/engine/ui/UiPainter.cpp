/*
 * Turns shapes in local units into quads for the batch. box, triangle, arc and texture drop empty
 * or fully transparent input, fill a UiQuad and pass it to emit, which turns the corners, maps
 * them to the screen and adds the quad; segment goes through box. setTransform affects only later
 * calls, as both the mapping and the edge padding use its values.
 */
#include "platform/engine/ui/UiPainter.h"

#include <algorithm>
#include <cmath>

namespace sl {

namespace {
constexpr float kEdgePixels = 2;  // quads reach this far past a shape so its soft edge fits
constexpr float kDegToRad = 0.017453292519943295f;
}  // namespace

void UiPainter::setTransform(const Matrix4x4& toScreen) {
  toScreen_ = toScreen;
  const float det = toScreen(0, 0) * toScreen(1, 1) - toScreen(0, 1) * toScreen(1, 0);
  // Axis scales of 4 and 9 give 6. The floor below keeps the padding's divisions finite when the
  // matrix is collapsed or holds NaN.
  pixelsPerUnit_ = std::sqrt(std::abs(det));
  if (!(pixelsPerUnit_ > 1e-6f)) pixelsPerUnit_ = 1e-6f;
}

void UiPainter::emit(UiQuad& q, const Vector2& center, const Vector2& extent, float angle, unsigned texture) {
  const float c = std::cos(angle * kDegToRad), s = std::sin(angle * kDegToRad);
  const Vector2 corners[4] = {{-extent.x, -extent.y}, {-extent.x, extent.y}, {extent.x, extent.y}, {extent.x, -extent.y}};
  for (int i = 0; i < 4; ++i) {
    const Vector2 k = corners[i];
    const Vector2 p = center + Vector2{k.x * c - k.y * s, k.x * s + k.y * c};
    const Vector3 screen = toScreen_.MultiplyPoint3x4({p.x, p.y, 0});
    q.screen[i] = {screen.x, screen.y};
    // The corner is stored unturned, so the angle shows only in the screen position and the
    // shape's parameters stay in its own axes.
    q.local[i] = k;
  }
  batch_.add(q, texture);
}

void UiPainter::box(const Vector2& center, const Vector2& half, float angle, const Color& color, float radius,
                    float thickness, float softness) {
  if (half.x <= 0 || half.y <= 0 || color.a <= 0) return;
  UiQuad q;
  q.kind = UiShapeKind::RoundBox;
  q.color = color;
  q.half = half;
  q.radius = radius;
  q.thickness = thickness;
  q.softness = softness;
  // At 4 pixels per unit the edge takes 0.5 units, so softness 10 pads each side by 10.5; q.half
  // keeps the shape's true size.
  const float pad = softness + kEdgePixels / pixelsPerUnit_;
  emit(q, center, half + Vector2{pad, pad}, angle);
}

void UiPainter::triangle(const Vector2& center, const Vector2& half, float angle, const Color& color, float rounding) {
  if (half.x <= 0 || half.y <= 0 || color.a <= 0) return;
  UiQuad q;
  q.kind = UiShapeKind::Triangle;
  q.color = color;
  // Rounding grows a shape outwards: shrink the triangle first so it keeps its size.
  q.half = {std::max(half.x - rounding, 0.01f), std::max(half.y - rounding, 0.01f)};
  q.radius = rounding;
  const float pad = kEdgePixels / pixelsPerUnit_;
  emit(q, center, half + Vector2{pad, pad}, angle);
}

void UiPainter::arc(const Vector2& center, float radius, float width, float from, float to, const Color& color) {
  if (radius <= 0 || width <= 0 || color.a <= 0) return;
  while (to < from) to += 360;
  UiQuad q;
  q.kind = UiShapeKind::Arc;
  q.color = color;
  q.radius = radius;
  q.thickness = width;
  q.angle0 = from * kDegToRad;
  q.angle1 = to * kDegToRad;
  // The band is centred on radius: radius 30 and width 10 reach out to 35 before the edge padding.
  const float e = radius + width * 0.5f + kEdgePixels / pixelsPerUnit_;
  q.half = {e, e};
  emit(q, center, {e, e}, 0);
}

void UiPainter::segment(const Vector2& a, const Vector2& b, float width, const Color& color) {
  const Vector2 d = b - a;
  const float length = d.magnitude();
  const float angle = std::atan2(d.y, d.x) / kDegToRad;
  const float r = width * 0.5f;
  // Adding r to the half length centres the round caps on a and b: a stroke 100 long and 10 wide
  // becomes a box of half size 55 by 5, and equal ends leave a dot.
  box((a + b) * 0.5f, {length * 0.5f + r, r}, angle, color, r);
}

void UiPainter::texture(unsigned texture, const Rect& rect, const Color& color) {
  if (texture == 0 || rect.width <= 0 || rect.height <= 0 || color.a <= 0) return;
  UiQuad q;
  q.kind = UiShapeKind::Texture;
  q.color = color;
  q.half = rect.size() * 0.5f;
  // The order must match emit's corners: lower left, upper left, upper right, lower right.
  q.uv[0] = {0, 1};  // lower left corner shows the image's last row
  q.uv[1] = {0, 0};
  q.uv[2] = {1, 0};
  q.uv[3] = {1, 1};
  emit(q, rect.center(), rect.size() * 0.5f, 0, texture);
}

}  // namespace sl
