/*
 * Turns touches or the mouse button into down, up, click and drag calls on UI objects. process()
 * first updates the Transforms of the root canvases, then hands each pointer to processPointer(),
 * which raycasts at its position and runs press(), drag() or release(). One PointerEventData per
 * pointer id carries the pressed and dragged objects from frame to frame. The id of a released
 * pointer waits in released_ until the next process() call.
 */
#include "platform/engine/ui/EventSystem.h"

#include "platform/engine/core/World.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/ExecuteEvents.h"
#include "platform/engine/ui/PointerHandlers.h"
#include "platform/engine/ui/UiLayout.h"
#include "platform/engine/ui/UiRaycaster.h"

namespace sl {

namespace {

EventSystem* gCurrent = nullptr;

void down(IPointerDownHandler& h, PointerEventData& d) { h.OnPointerDown(d); }
void up(IPointerUpHandler& h, PointerEventData& d) { h.OnPointerUp(d); }
void click(IPointerClickHandler& h, PointerEventData& d) { h.OnPointerClick(d); }
void beginDrag(IBeginDragHandler& h, PointerEventData& d) { h.OnBeginDrag(d); }
void dragged(IDragHandler& h, PointerEventData& d) { h.OnDrag(d); }
void endDrag(IEndDragHandler& h, PointerEventData& d) { h.OnEndDrag(d); }

}  // namespace

EventSystem::EventSystem() { gCurrent = this; }

EventSystem::~EventSystem() {
  // The newest instance is the current one. Destroying an older one changes nothing, and
  // destroying the current one leaves null, not its predecessor.
  if (gCurrent == this) gCurrent = nullptr;
}

EventSystem* EventSystem::current() { return gCurrent; }

void EventSystem::afterUpdate(World& world) { process(world, Input::state()); }

void EventSystem::process(World& world, const InputState& input) {
  // Erasing waits until now so that pointerData() still answers after a release, and so that the
  // loop over pointers_ below never loses the entry it stands on.
  for (int id : released_) pointers_.erase(id);
  released_.clear();
  Canvas::rootCanvases(world, canvases_);
  for (Canvas* c : canvases_) UiLayout::applyToTransforms(*c);

  // A finger the input forgot without lifting it (input reset) is released where it was.
  for (auto& [id, data] : pointers_) {
    // The mouse is not in the touch list, so without this line a held button would be released
    // here on the next frame.
    if (id == PointerEventData::kMouseId) continue;
    bool present = false;
    for (const Touch& t : input.touches()) present = present || t.fingerId == id;
    if (!present) processPointer(world, data, false, true);
  }
  if (input.touchCount() > 0) {
    for (const Touch& t : input.touches()) {
      PointerEventData& data = pointers_[t.fingerId];
      data.pointerId = t.fingerId;
      data.position = t.position;
      data.delta = t.deltaPosition;
      const bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
      processPointer(world, data, t.phase == TouchPhase::Began, ended);
    }
    // While there are touches the mouse is not read at all.
    return;
  }
  const int button = toInt(KeyCode::Mouse0);
  const bool pressed = input.wentDown(button), released = input.wentUp(button);
  // An entry still present here was not released last frame. Letting it through means a press
  // whose up event was missed still gets its release.
  if (!pressed && !input.held(button) && !released && !pointers_.count(PointerEventData::kMouseId)) return;
  PointerEventData& data = pointers_[PointerEventData::kMouseId];
  data.pointerId = PointerEventData::kMouseId;
  // data.position still holds the last position here, so the difference must be taken before it is
  // overwritten. On a press there is no earlier movement to measure, hence the zero.
  data.delta = input.mousePosition() - data.position;
  if (pressed) data.delta = Vector2::zero;
  data.position = input.mousePosition();
  processPointer(world, data, pressed, released || !input.held(button));
}

void EventSystem::processPointer(World& world, PointerEventData& data, bool pressed, bool released) {
  data.pointerCurrentRaycast = UiRaycaster::Raycast(world, data.position);
  const float now = static_cast<float>(world.time().unscaledTime);
  // A button that goes down and up within one frame runs press() and then release(), which can
  // still click. Movement in the frame of a release is not sent as a drag.
  if (pressed) press(data, now);
  if (!pressed && !released) drag(data);
  if (released) {
    release(data);
    released_.push_back(data.pointerId);
  }
}

void EventSystem::press(PointerEventData& data, float now) {
  GameObject* hit = data.pointerCurrentRaycast.gameObject.get();
  data.eligibleForClick = true;
  data.dragging = false;
  data.delta = Vector2::zero;
  data.pressPosition = data.position;
  data.pressEventCamera = nullptr;  // overlay canvases have no camera
  data.pointerPressRaycast = data.pointerCurrentRaycast;
  data.clickTime = now;
  GameObject* took = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(hit, data, down);
  // When nothing took the down event, the object that handles clicks is remembered instead, so
  // release() can still match it.
  if (!took) took = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
  data.pointerPress = took;
  data.rawPointerPress = hit;
  data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
}

void EventSystem::drag(PointerEventData& data) {
  GameObject* target = data.pointerDrag.get();
  if (!target || !data.IsPointerMoving()) return;
  if (!data.dragging) {
    const float threshold = static_cast<float>(pixelDragThreshold);
    // Measured from where the press began, not from the last frame, and compared as squares. With
    // a threshold of 10, a move of (6, 7) gives 85 and waits, while (6, 8) gives 100 and starts
    // the drag.
    if ((data.position - data.pressPosition).sqrMagnitude() < threshold * threshold) return;
    ExecuteEvents::Execute<IBeginDragHandler>(target, data, beginDrag);
    data.dragging = true;
  }
  // A press that turned into a drag of another object is no longer a click.
  if (GameObject* pressedGo = data.pointerPress.get(); pressedGo && pressedGo != target) {
    // The up goes out now, while the object is still known: once pointerPress is cleared,
    // release() can neither send it an up nor click it. An object that takes both press and drag
    // skips this block and may still be clicked.
    ExecuteEvents::Execute<IPointerUpHandler>(pressedGo, data, up);
    data.eligibleForClick = false;
    data.pointerPress.reset();
    data.rawPointerPress.reset();
  }
  // Read again because the handlers called above receive data and may have reset it.
  if (GameObject* t = data.pointerDrag.get()) ExecuteEvents::Execute<IDragHandler>(t, data, dragged);
}

void EventSystem::release(PointerEventData& data) {
  GameObject* pressedGo = data.pointerPress.get();
  ExecuteEvents::Execute<IPointerUpHandler>(pressedGo, data, up);
  GameObject* over = data.pointerCurrentRaycast.gameObject.get();
  GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
  // Pressing a button, sliding off it and lifting gives an up without a click, since the click
  // handler under the pointer is no longer the pressed object.
  if (pressedGo && pressedGo == clickHandler && data.eligibleForClick)
    ExecuteEvents::Execute<IPointerClickHandler>(pressedGo, data, click);
  if (data.dragging)
    if (GameObject* d = data.pointerDrag.get()) ExecuteEvents::Execute<IEndDragHandler>(d, data, endDrag);
  // The entry outlives this call, so its press and drag state is cleared here and not left to the
  // erase.
  data.eligibleForClick = false;
  data.dragging = false;
  data.pointerPress.reset();
  data.rawPointerPress.reset();
  data.pointerDrag.reset();
}

// A mouse that only hovers has no entry, so the answer is false even over a graphic.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  const PointerEventData* d = pointerData(pointerId);
  return d && d->pointerCurrentRaycast.isValid();
}

// The result must not be kept: it dangles once process() erases the entry after a release.
const PointerEventData* EventSystem::pointerData(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : &it->second;
}

}  // namespace sl
