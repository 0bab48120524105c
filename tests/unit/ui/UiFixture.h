#pragma once
// A world with a 1920x1080 screen, an event system fed by its own input state, and helpers that
// build UI objects the way scene data would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/core/World.h"
#include "platform/engine/input/InputState.h"
#include "platform/engine/ui/UI.h"

namespace sl::test {

// Records every pointer event it gets, as "down Name", "drag Name 10,20", ...
class PointerRecorder : public Behaviour,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler {
 public:
  std::vector<std::string> events;
  std::vector<PointerEventData> data;  // what came with each event

  void OnPointerDown(PointerEventData& d) override { note("down", d); }
  void OnPointerUp(PointerEventData& d) override { note("up", d); }
  void OnPointerClick(PointerEventData& d) override { note("click", d); }
  void OnBeginDrag(PointerEventData& d) override { note("begin", d); }
  void OnDrag(PointerEventData& d) override { note("drag", d); }
  void OnEndDrag(PointerEventData& d) override { note("end", d); }

 private:
  void note(const char* what, const PointerEventData& d) {
    GameObject* hit = d.pointerCurrentRaycast.gameObject.get();
    events.push_back(std::string(what) + " " + (hit ? hit->name() : "-"));
    data.push_back(d);
  }
};

class UiFixture : public ::testing::Test {
 protected:
  UiFixture() { Screen::setSize(1920, 1080); }
  ~UiFixture() override { Screen::setSize(Screen::kDefaultWidth, Screen::kDefaultHeight); }

  GameObject* makeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    GameObject* go = world.createObject(name);
    go->addComponent<RectTransform>();
    go->addComponent<Canvas>()->sortingOrder = sortingOrder;
    return go;
  }
  // A rect of `size` whose pivot sits `at` from the centre of its parent.
  GameObject* makeRect(const std::string& name, GameObject* parent, Vector2 at, Vector2 size) {
    GameObject* go = world.createObject(name, &parent->transform());
    auto* rt = go->addComponent<RectTransform>();
    rt->setAnchoredPosition(at);
    rt->setSizeDelta(size);
    return go;
  }
  GameObject* makeImage(const std::string& name, GameObject* parent, Vector2 at, Vector2 size) {
    GameObject* go = makeRect(name, parent, at, size);
    go->addComponent<UiImage>();
    return go;
  }

  // Applies what was reported and runs one frame of the event system.
  void frame() {
    input.beginFrame(1.0 / 60);
    events.process(world, input);
  }
  void finger(int id, PointerPhase phase, float x, float y) {
    input.pointer(id, phase, x, y, false);
    frame();
  }

  World world;
  InputState input;
  EventSystem events;
};

}  // namespace sl::test
