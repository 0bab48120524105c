#pragma once
// RectTransform: the 2D layout of a UI object, a component next to its Transform.
//
// Layout rule (canvas units, y up). The parent's rect is split by the anchors; the object's
// size is the anchor box plus sizeDelta, and its pivot sits at the anchor box's point `pivot`
// moved by anchoredPosition:
//   anchorBox  = parent.min + parent.size * anchorMin .. parent.min + parent.size * anchorMax
//   size       = anchorBox.size + sizeDelta
//   pivotPoint = anchorBox.min + anchorBox.size * pivot + anchoredPosition   (parent local space)
//   rect()     = (-pivot * size, size)                                       (own local space)
// Rotation and scale come from the object's Transform (localRotation, localScale) and apply
// about the pivot. The layout writes the pivot point into Transform.localPosition whenever it is
// redone (see CanvasLayout), so set anchoredPosition, not localPosition, to move a UI object: a
// localPosition set by hand is never drawn and is overwritten at its canvas's next relayout.
//
// The fields are set through setters, which tell the layout that rects must be redone (a value
// set equal to the current one changes nothing).
//
//   rt->setAnchorMin({0, 0}); rt->setAnchorMax({1, 1}); rt->setSizeDelta({0, 0});  // stretch
//   rt->setAnchors({1, 0}, {1, 0}); rt->setPivot({1, 0});                            // lower right
#include "platform/engine/core/Component.h"
#include "platform/engine/math/Math.h"
#include "platform/engine/ui/Rect.h"

namespace sl {

template <class T>
class TypeBuilder;

class RectTransform : public Component {
 public:
  const Vector2& anchorMin() const { return anchorMin_; }
  const Vector2& anchorMax() const { return anchorMax_; }
  const Vector2& pivot() const { return pivot_; }
  const Vector2& sizeDelta() const { return sizeDelta_; }
  const Vector2& anchoredPosition() const { return anchoredPosition_; }
  void setAnchorMin(const Vector2& v) { set(anchorMin_, v); }
  void setAnchorMax(const Vector2& v) { set(anchorMax_, v); }
  void setAnchors(const Vector2& min, const Vector2& max) {
    set(anchorMin_, min);
    set(anchorMax_, max);
  }
  void setPivot(const Vector2& v) { set(pivot_, v); }
  void setSizeDelta(const Vector2& v) { set(sizeDelta_, v); }
  void setAnchoredPosition(const Vector2& v) { set(anchoredPosition_, v); }

  static void reflect(TypeBuilder<RectTransform>& t);

  Rect rect() const;                 // in own local space: the pivot is (0, 0)
  Vector2 size() const { return rect().size(); }
  Matrix4x4 localToScreenMatrix() const;  // own local space -> screen pixels (lower left origin)
  // The rect's corners in screen pixels, clockwise from the lower left: lower left, upper left,
  // upper right, lower right (z is 0 for flat layouts).
  void GetWorldCorners(Vector3 corners[4]) const;
  Rect screenBounds() const;         // the smallest screen rect around the corners

 private:
  // Exact comparison: Vector2's == allows a tiny difference, which must still reach the layout.
  static void set(Vector2& field, const Vector2& v);

  Vector2 anchorMin_{0.5f, 0.5f};     // lower left anchor, fraction of the parent rect
  Vector2 anchorMax_{0.5f, 0.5f};     // upper right anchor, fraction of the parent rect
  Vector2 pivot_{0.5f, 0.5f};         // fraction of the own rect that is the local origin
  Vector2 sizeDelta_{100, 100};       // size minus the anchor box's size (canvas units)
  Vector2 anchoredPosition_{0, 0};    // pivot offset from its anchor point (canvas units)
};

}  // namespace sl
