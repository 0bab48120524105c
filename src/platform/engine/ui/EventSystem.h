#pragma once
// EventSystem: turns the frame's pointers into UI events. One per World, registered as an
// engine system; it runs after Update each frame (afterUpdate), reading Input::state().
//
// Pointers: every touch (finger id 0, 1, ...) on its own, so two fingers can hold two controls;
// the mouse's left button (id -1) only while no finger is down, because the first finger also
// drives the mouse and would otherwise press twice.
//
// Per pointer, per frame:
//   press    the topmost raycast target under it is hit; OnPointerDown goes to the first object
//            from there up that handles it (bubbling); without one, that object is the first
//            click handler above the hit. The first drag handler above the hit is remembered.
//   move     once it has moved pixelDragThreshold pixels from the press, OnBeginDrag, then
//            OnDrag in every frame it moves (the frame of OnBeginDrag too).
//   release  OnPointerUp to the pressed object; OnPointerClick when the click handler above
//            the object now under the pointer is the pressed one (a drag of some other object
//            cancels the click); OnEndDrag when dragging.
// The layout is written into Transform.localPosition before the events (UiLayout), when it was
// redone. A frame without pointers raycasts nothing, so with nothing pressed and no layout
// change a frame costs a look at each root canvas's stamps.
#include <map>
#include <vector>

#include "platform/engine/core/EngineSystem.h"
#include "platform/engine/ui/PointerEventData.h"

namespace sl {

class Canvas;
class InputState;
class World;

class EventSystem : public EngineSystem {
 public:
  EventSystem();   // becomes current
  ~EventSystem() override;
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  static EventSystem* current();  // the last one made and still alive, or null

  int pixelDragThreshold = 10;  // movement in pixels before a press turns into a drag

  void afterUpdate(World& world) override;            // process(world, Input::state())
  void process(World& world, const InputState& input);  // one frame of pointer events

  // True when a UI raycast target is under that pointer (as of the last processed frame). The
  // mouse is only followed while its left button is down.
  bool IsPointerOverGameObject(int pointerId = PointerEventData::kMouseId) const;
  // The pointer's state while it is down (and in the frame it was released), else null.
  const PointerEventData* pointerData(int pointerId) const;
  // Drops every pointer without sending releases (scene loads: the objects are gone).
  void reset() { pointers_.clear(); }

 private:
  void processPointer(World& world, PointerEventData& data, bool pressed, bool released);
  void press(PointerEventData& data, float now);
  void release(PointerEventData& data);
  void drag(PointerEventData& data);

  std::map<int, PointerEventData> pointers_;  // by pointer id, while down (and one frame after)
  std::vector<int> released_;                 // ids to forget at the start of the next frame
  std::vector<Canvas*> canvases_;             // this frame's root canvases (kept: no allocation)
};

}  // namespace sl
