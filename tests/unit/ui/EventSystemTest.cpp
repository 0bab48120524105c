/*
 * Sends simulated finger and mouse input at a small canvas tree and checks which objects hear
 * about it, in what order and with what data. The first fixture records pointer events on a panel
 * behind a button-sized image, so hits, bubbling, dragging and raycast order can be read from a
 * list of strings. The second puts a real Button in the same place and follows a press to its
 * click count, its tint and the log. Positions are screen pixels, and an object at {0, 0} sits at
 * (960, 540).
 */
#include "unit/ui/UiFixture.h"

#include "platform/services/log/Log.h"

namespace sl::test {
namespace {

using Events = std::vector<std::string>;

class EventSystemTest : public UiFixture {
 protected:
  // A panel with a recorder, holding a button-sized image with a label over it.
  void SetUp() override {
    canvas = makeCanvas();
    panel = makeImage("Panel", canvas, {0, 0}, {800, 600});
    // The recorder sits on the panel alone, so whatever it hears about the button has bubbled up
    // from there.
    recorder = panel->addComponent<PointerRecorder>();
    button = makeImage("Button_X", panel, {-200, 0}, {200, 100});  // screen 660..860 x 490..590
    GameObject* label = makeRect("Label", button, {0, 0}, {200, 100});
    label->addComponent<Text>()->text = "X";  // texts let presses through
  }
  GameObject* canvas = nullptr;
  GameObject* panel = nullptr;
  GameObject* button = nullptr;
  PointerRecorder* recorder = nullptr;
};

// The recorded names are those of the object hit, while the recorder that writes them belongs to
// the panel above it.
TEST_F(EventSystemTest, APressOnAChildBubblesToTheFirstHandlerAbove) {
  finger(0, PointerPhase::Down, 700, 520);
  finger(0, PointerPhase::Up, 700, 520);
  EXPECT_EQ(recorder->events, (Events{"down Button_X", "up Button_X", "click Button_X"}));
  const PointerEventData& d = recorder->data.front();
  EXPECT_EQ(d.pointerId, 0);
  EXPECT_EQ(d.position, (Vector2{700, 520}));
  EXPECT_EQ(d.pressEventCamera, nullptr);
  const PointerEventData& atRelease = recorder->data[1];  // the press is recorded after OnPointerDown
  // pointerPress is the object that handled the press, rawPointerPress the one the ray hit; they
  // differ here because the button has no handler of its own.
  EXPECT_EQ(atRelease.pointerPress.get(), panel);
  EXPECT_EQ(atRelease.rawPointerPress.get(), button);

  // Outside everything nothing is told; on the panel itself the panel is the hit.
  recorder->events.clear();
  finger(0, PointerPhase::Down, 10, 10);
  finger(0, PointerPhase::Up, 10, 10);
  // The panel spans 560..1360 x 240..840, so this point is on it but clear of the button. The
  // finger stays down, hence a lone "down".
  finger(0, PointerPhase::Down, 1200, 700);
  EXPECT_EQ(recorder->events, (Events{"down Panel"}));
}

TEST_F(EventSystemTest, ADragDeliversPositionsAfterTheThreshold) {
  finger(0, PointerPhase::Down, 700, 520);
  finger(0, PointerPhase::Move, 705, 520);  // inside the 10 pixel threshold: no drag yet
  // About 36 pixels from the press point, past the threshold: this one move gives both "begin" and
  // the first "drag".
  finger(0, PointerPhase::Move, 730, 540);
  finger(0, PointerPhase::Move, 760, 560);
  finger(0, PointerPhase::Up, 760, 560);
  // The release is still over the button, so the click comes even after a drag, between "up" and
  // "end".
  EXPECT_EQ(recorder->events, (Events{"down Button_X", "begin Button_X", "drag Button_X", "drag Button_X",
                                      "up Button_X", "click Button_X", "end Button_X"}));
  const PointerEventData& first = recorder->data[2];
  EXPECT_EQ(first.position, (Vector2{730, 540}));
  // The delta counts from the previous move at (705, 520), not from the press, although that move
  // started no drag.
  EXPECT_EQ(first.delta, (Vector2{25, 20}));
  EXPECT_EQ(first.pressPosition, (Vector2{700, 520}));
  EXPECT_TRUE(first.dragging);
  EXPECT_EQ(recorder->data[3].position, (Vector2{760, 560}));
  EXPECT_EQ(recorder->data[3].delta, (Vector2{30, 20}));
}

TEST_F(EventSystemTest, TheMouseIsAPointerWhileNoFingerIsDown) {
  input.mouseMoveTo(700, 520);
  input.mouseButton(0, true);
  frame();
  // Sixty pixels in one frame, so the drag begins and delivers its first position in that same
  // frame.
  input.mouseMoveTo(760, 520);
  frame();
  input.mouseButton(0, false);
  frame();
  EXPECT_EQ(recorder->events, (Events{"down Button_X", "begin Button_X", "drag Button_X", "up Button_X",
                                      "click Button_X", "end Button_X"}));
  EXPECT_EQ(recorder->data.front().pointerId, PointerEventData::kMouseId);
}

// The fingers' events are interleaved on purpose: finger 0 is released in the middle of finger 1's
// drag, and neither recorder may see the other's pointer id.
TEST_F(EventSystemTest, TwoFingersHoldTwoControlsAtOnce) {
  GameObject* right = makeImage("Right", canvas, {700, 0}, {300, 300});  // screen 1510..1810
  auto* rightRecorder = right->addComponent<PointerRecorder>();
  finger(0, PointerPhase::Down, 700, 520);
  finger(1, PointerPhase::Down, 1600, 540);
  finger(1, PointerPhase::Move, 1650, 560);
  finger(0, PointerPhase::Up, 700, 520);
  finger(1, PointerPhase::Move, 1700, 580);
  finger(1, PointerPhase::Up, 1700, 580);
  EXPECT_EQ(recorder->events, (Events{"down Button_X", "up Button_X", "click Button_X"}));
  EXPECT_EQ(rightRecorder->events,
            (Events{"down Right", "begin Right", "drag Right", "drag Right", "up Right", "click Right", "end Right"}));
  for (const PointerEventData& d : rightRecorder->data) EXPECT_EQ(d.pointerId, 1);
  for (const PointerEventData& d : recorder->data) EXPECT_EQ(d.pointerId, 0);
}

TEST_F(EventSystemTest, TheTopmostTargetWinsAndGroupsCanLetPressesThrough) {
  // A later canvas with a higher order covers the whole screen.
  GameObject* cover = makeCanvas("Cover", 5);
  GameObject* fade = makeImage("Fade", cover, {0, 0}, {1920, 1080});
  auto* group = cover->addComponent<CanvasGroup>();
  EXPECT_EQ(UiRaycaster::Raycast(world, {700, 520}).gameObject.get(), fade);
  // A group on the canvas object takes everything below it out of the raycast, so the hit falls
  // through to the lower canvas.
  group->blocksRaycasts = false;
  EXPECT_EQ(UiRaycaster::Raycast(world, {700, 520}).gameObject.get(), button);
  fade->getComponent<UiImage>()->raycastTarget = false;
  // The group blocks again, which leaves the image's own raycastTarget as the only reason the
  // press passes through.
  group->blocksRaycasts = true;
  EXPECT_EQ(UiRaycaster::Raycast(world, {700, 520}).gameObject.get(), button);
  // Within a canvas the later sibling is on top; an inactive one is not there at all.
  GameObject* over = makeImage("Over", panel, {-200, 0}, {50, 50});
  EXPECT_EQ(UiRaycaster::Raycast(world, {760, 540}).gameObject.get(), over);
  over->SetActive(false);
  EXPECT_EQ(UiRaycaster::Raycast(world, {760, 540}).gameObject.get(), button);
  // Results run from the topmost down: the button, then the panel. The fade, the inactive image
  // and the label are all left out.
  const std::vector<RaycastResult> all = UiRaycaster::RaycastAll(world, {760, 540});
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[1].gameObject.get(), panel);
}

class ButtonTest : public UiFixture {
 protected:
  // The button covers 860..1060 x 490..590, so a press at (960, 540) lands in its middle.
  void SetUp() override {
    GameObject* canvas = makeCanvas();
    panel = makeImage("Panel", canvas, {0, 0}, {800, 600});
    go = makeImage("Play", panel, {0, 0}, {200, 100});
    button = go->addComponent<Button>();
    button->onClick.AddListener([this] { ++clicks; });
  }
  void tap() {
    finger(0, PointerPhase::Down, 960, 540);
    finger(0, PointerPhase::Up, 960, 540);
  }
  GameObject* panel = nullptr;
  GameObject* go = nullptr;
  Button* button = nullptr;
  int clicks = 0;
};

TEST_F(ButtonTest, ATapClicksAndTintsWhilePressed) {
  auto* image = go->getComponent<UiImage>();
  finger(0, PointerPhase::Down, 960, 540);
  // The tint is compared only after a LateUpdate, here and after the release.
  button->LateUpdate();
  EXPECT_EQ(image->tint, button->pressedColor);
  finger(0, PointerPhase::Up, 960, 540);
  button->LateUpdate();
  EXPECT_EQ(image->tint, button->normalColor);
  EXPECT_EQ(clicks, 1);
  // Released somewhere else: no click.
  finger(0, PointerPhase::Down, 960, 540);
  // This point is off both the button and the panel, so the release no longer meets the button
  // that was pressed.
  finger(0, PointerPhase::Move, 300, 100);
  finger(0, PointerPhase::Up, 300, 100);
  EXPECT_EQ(clicks, 1);
}

// Goes through three causes in turn: the button's own flag, a group above it, and an inactive
// object. Each has to leave the click count at 0.
TEST_F(ButtonTest, ADeadButtonIsNotPressedAndSaysWhy) {
  LogCapture log;
  button->interactable = false;
  tap();
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(log.contains("Button \"Canvas/Panel/Play\" was not pressed: not interactable"));
  button->LateUpdate();
  EXPECT_EQ(go->getComponent<UiImage>()->tint, button->disabledColor);

  button->interactable = true;
  auto* group = panel->addComponent<CanvasGroup>();
  group->interactable = false;
  // The button's own flag is true again, so the refusal comes from the group on its parent. The
  // log count of 2 is the earlier tap plus this direct call.
  EXPECT_FALSE(button->Press());
  EXPECT_EQ(log.count("was not pressed: not interactable"), 2);

  group->interactable = true;
  go->SetActive(false);
  tap();  // the press lands on the panel behind
  // A tap cannot reach an inactive button, so Press is called directly to get the "inactive"
  // message.
  EXPECT_FALSE(button->Press());
  EXPECT_TRUE(log.contains("Button \"Canvas/Panel/Play\" was not pressed: inactive"));
  EXPECT_EQ(clicks, 0);
  go->SetActive(true);
  // With both causes gone, Press runs the click listeners without any pointer, giving the first
  // and only click.
  EXPECT_TRUE(button->Press());
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace sl::test
