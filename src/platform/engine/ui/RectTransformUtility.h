#pragma once
// Conversions between screen pixels and the local space of a RectTransform.
//
//   Vector2 local;
//   if (RectTransformUtility::ScreenPointToLocalPointInRectangle(*bg, ped.position,
//                                                                ped.pressEventCamera, local)) {
//     const Vector2 uv{local.x / bg->rect().width, local.y / bg->rect().height};
//   }
//
// The camera is the one that pressed (PointerEventData::pressEventCamera). Our canvases draw as
// screen overlays, which no camera projects, so it is always null there and not used.
#include "platform/engine/math/Vector2.h"

namespace sl {

class Camera;
class RectTransform;

class RectTransformUtility {
 public:
  // The point of `rect`'s local space (pivot at the origin, canvas units) under `screenPoint`
  // (pixels from the lower left). False, leaving `localPoint` alone, when the rect is seen
  // edge-on or has collapsed to nothing, so that no point maps back.
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                 const Camera* camera, Vector2& localPoint);
  // True when `screenPoint` lies inside `rect` (edges included).
  static bool RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
                                           const Camera* camera = nullptr);
};

}  // namespace sl
