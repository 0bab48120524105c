/*
 * Presses and drags a slider by finger and sets it from code, checking its value, the anchors of
 * its fill and handle, and which changes reach the listener.
 */
#include "unit/ui/UiFixture.h"

namespace sl::test {
namespace {

class SliderTest : public UiFixture {
 protected:
  // A 400-unit track centred on the screen (x 760..1160), with a fill and a handle.
  void SetUp() override {
    GameObject* canvas = makeCanvas();
    GameObject* go = makeImage("Volume", canvas, {0, 0}, {400, 40});
    GameObject* fill = makeImage("Fill", go, {0, 0}, {0, 0});
    GameObject* handle = makeImage("Handle", go, {0, 0}, {40, 40});
    slider = go->addComponent<Slider>();
    slider->fillRect = fill->getComponent<RectTransform>();
    slider->handleRect = handle->getComponent<RectTransform>();
    // Keeps each notified value in order, so a missing or extra call shows up in the list.
    slider->onValueChanged.AddListener([this](float v) { seen.push_back(v); });
  }
  Slider* slider = nullptr;
  std::vector<float> seen;
};

TEST_F(SliderTest, PressAndDragSetTheValueAndMoveFillAndHandle) {
  slider->minValue = 0;
  slider->maxValue = 10;
  finger(0, PointerPhase::Down, 860, 540);  // a quarter along
  EXPECT_FLOAT_EQ(slider->value(), 2.5f);
  finger(0, PointerPhase::Move, 1060, 545);  // three quarters
  // The pointer has left the track but still holds the slider; the release adds no further call.
  finger(0, PointerPhase::Move, 2000, 545);  // past the end: clamped
  finger(0, PointerPhase::Up, 2000, 545);
  EXPECT_EQ(seen, (std::vector<float>{2.5f, 7.5f, 10.0f}));
  // The anchors' x is the value as a fraction of the range: 10 of 10 gives 1, and 3 of 10 gives
  // 0.3 below.
  EXPECT_EQ(slider->fillRect->anchorMax(), (Vector2{1, 1}));
  EXPECT_EQ(slider->handleRect->anchorMin(), (Vector2{1, 0}));

  slider->wholeNumbers = true;
  slider->setValue(3.4f);
  EXPECT_FLOAT_EQ(slider->value(), 3.0f);
  EXPECT_EQ(slider->fillRect->anchorMax(), (Vector2{0.3f, 1}));
  // Moves the value to 8 silently, so the list still ends at 3.
  slider->SetValueWithoutNotify(8);
  slider->setValue(8);  // no change: no call
  EXPECT_EQ(seen, (std::vector<float>{2.5f, 7.5f, 10.0f, 3.0f}));
}

TEST_F(SliderTest, ANonInteractableSliderIgnoresThePointer) {
  slider->interactable = false;
  finger(0, PointerPhase::Down, 860, 540);
  finger(0, PointerPhase::Up, 860, 540);
  EXPECT_FLOAT_EQ(slider->value(), 0.0f);
  EXPECT_TRUE(seen.empty());
}

}  // namespace
}  // namespace sl::test
