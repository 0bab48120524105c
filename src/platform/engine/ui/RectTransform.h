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
// about the pivot. The layout writes the pivot point into Transform.localPosition each frame, so
// set anchoredPosition, not localPosition, to move a UI object.
//
//   rt->anchorMin = {0, 0}; rt->anchorMax = {1, 1}; rt->sizeDelta = {0, 0};   // stretch to fill
//   rt->anchorMin = rt->anchorMax = {1, 0}; rt->pivot = {1, 0};               // lower right corner
#include "platform/engine/core/Component.h"
#include "platform/engine/math/Math.h"
#include "platform/engine/ui/Rect.h"

namespace sl {

template <class T>
class TypeBuilder;

class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};     // lower left anchor, fraction of the parent rect
  Vector2 anchorMax{0.5f, 0.5f};     // upper right anchor, fraction of the parent rect
  Vector2 pivot{0.5f, 0.5f};         // fraction of the own rect that is the local origin
  Vector2 sizeDelta{100, 100};       // size minus the anchor box's size (canvas units)
  Vector2 anchoredPosition{0, 0};    // pivot offset from its anchor point (canvas units)

  static void reflect(TypeBuilder<RectTransform>& t);

  Rect rect() const;                 // in own local space: the pivot is (0, 0)
  Vector2 size() const { return rect().size(); }
  Matrix4x4 localToScreenMatrix() const;  // own local space -> screen pixels (lower left origin)
  // The rect's corners in screen pixels, clockwise from the lower left: lower left, upper left,
  // upper right, lower right (z is 0 for flat layouts).
  void GetWorldCorners(Vector3 corners[4]) const;
  Rect screenBounds() const;         // the smallest screen rect around the corners
};

}  // namespace sl
