#pragma once
// What a pointer handler is told about one pointer (a finger, or the mouse's left button). The
// event system keeps one per pointer from press to release, so pressPosition and the pressed
// object stay the same across a drag.
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/ui/RaycastResult.h"

namespace sl {

class Camera;

class PointerEventData {
 public:
  static constexpr int kMouseId = -1;  // pointerId of the mouse's left button; fingers are 0, 1, ...

  int pointerId = kMouseId;      // finger id, or kMouseId
  Vector2 position;              // now, pixels from the lower left corner of the screen
  Vector2 delta;                 // moved since the last frame, pixels
  Vector2 pressPosition;         // where the pointer went down
  // The camera the pressed canvas is drawn with; null for screen-overlay canvases (ours), which
  // RectTransformUtility then does not need. Never kept past the press's release.
  const Camera* pressEventCamera = nullptr;
  RaycastResult pointerCurrentRaycast;  // the topmost UI object under the pointer now
  RaycastResult pointerPressRaycast;    // the one under it when it went down
  Ref<GameObject> pointerPress;         // the object that took the press (down handler, or click
                                        // handler when none), empty when nothing did
  Ref<GameObject> rawPointerPress;      // the object hit at the press, handler or not
  Ref<GameObject> pointerDrag;          // the object receiving drag events
  bool eligibleForClick = false;        // pressed and not yet turned into a drag
  bool dragging = false;                // a drag began and has not ended
  float clickTime = 0;                  // unscaled time of the press

  GameObject* pointerEnter() const { return pointerCurrentRaycast.gameObject.get(); }
  bool IsPointerMoving() const { return delta.sqrMagnitude() > 0; }
};

}  // namespace sl
