#pragma once
// The pointer event interfaces. A component (usually a Behaviour) implements the ones it
// wants; the event system sends each event to the first object, from the hit object up through
// its parents, that has an active component implementing it:
//
//   class mobileControls : public Behaviour, public IPointerDownHandler, public IDragHandler,
//                          public IPointerUpHandler { ... };
//
// Order for one pointer: OnPointerDown at the press; OnBeginDrag once it moves past the drag
// threshold, then OnDrag every frame it moves; at the release OnPointerUp (to the object that
// took the press), OnPointerClick (when released over that same object without a drag) and
// OnEndDrag.
namespace sl {

class PointerEventData;

struct IPointerDownHandler {
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
struct IPointerUpHandler {
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
struct IPointerClickHandler {
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
struct IBeginDragHandler {
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
struct IDragHandler {
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& eventData) = 0;
};
struct IEndDragHandler {
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

}  // namespace sl
