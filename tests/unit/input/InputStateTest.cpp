// Virtual input as the frame loop sees it: events reported between frames, applied by beginFrame.
#include <cmath>

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/input/Input.h"
#include "platform/engine/input/InputState.h"
#include "platform/services/log/Log.h"

namespace sl {
namespace {

constexpr int kUp = toInt(KeyCode::UpArrow), kDown = toInt(KeyCode::DownArrow);
constexpr int kRight = toInt(KeyCode::RightArrow), kLeft = toInt(KeyCode::LeftArrow);

TEST(InputAxis, KeyboardSmoothingFrameByFrame) {
  // 0.1 s frames: sensitivity and gravity 3 units/s move the value 0.3 per frame.
  struct Step {
    const char* what;
    std::vector<int> press, release;  // key codes reported before the frame
    float vertical;                   // GetAxis("Vertical") in that frame
    float raw;                        // GetAxisRaw("Vertical")
  };
  const Step steps[] = {
      {"press Up", {kUp}, {}, 0.3f, 1},
      {"hold", {}, {}, 0.6f, 1},
      {"hold", {}, {}, 0.9f, 1},
      {"capped at 1", {}, {}, 1.0f, 1},
      {"release", {}, {kUp}, 0.7f, 0},
      {"gravity", {}, {}, 0.4f, 0},
      {"gravity", {}, {}, 0.1f, 0},
      {"rests at 0", {}, {}, 0.0f, 0},
      {"press W (alternative key)", {'w'}, {}, 0.3f, 1},
      {"Down as well: both cancel", {kDown}, {}, 0.0f, 0},
      {"release both", {}, {'w', kDown}, 0.0f, 0},
  };
  InputState in;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    for (int k : s.press) in.pressKey(k);
    for (int k : s.release) in.releaseKey(k);
    in.beginFrame(0.1);
    EXPECT_NEAR(in.axis("Vertical"), s.vertical, 1e-5);
    EXPECT_EQ(in.axisRaw("Vertical"), s.raw);
  }
}

TEST(InputAxis, ReversingSnapsThroughZero) {
  InputState in;
  in.pressKey(kRight);
  in.beginFrame(0.1);
  in.beginFrame(0.1);
  EXPECT_NEAR(in.axis("Horizontal"), 0.6f, 1e-5);
  in.releaseKey(kRight);
  in.pressKey('a');  // the alternative left key
  in.beginFrame(0.1);
  EXPECT_NEAR(in.axis("Horizontal"), -0.3f, 1e-5);  // without the snap it would read 0.3
  in.beginFrame(1.0);
  EXPECT_EQ(in.axis("Horizontal"), -1.0f);
}

TEST(InputKeys, DownAndUpLastExactlyOneFrameAndTapsAreNotLost) {
  InputState in;
  in.pressKey(toInt(KeyCode::Space));
  in.beginFrame(0.016);
  EXPECT_TRUE(in.wentDown(32));
  EXPECT_TRUE(in.held(32));
  EXPECT_TRUE(in.anyKeyDown());
  in.pressKey(32);  // key repeat from the OS: no second down
  in.beginFrame(0.016);
  EXPECT_FALSE(in.wentDown(32));
  EXPECT_TRUE(in.held(32));
  in.releaseKey(32);
  in.beginFrame(0.016);
  EXPECT_TRUE(in.wentUp(32));
  EXPECT_FALSE(in.held(32));
  in.beginFrame(0.016);
  EXPECT_FALSE(in.wentUp(32));
  EXPECT_FALSE(in.anyKey());

  // Down and up between two frames: down and held in one frame, up in the next.
  in.pressKey('c');
  in.releaseKey('c');
  in.beginFrame(0.016);
  EXPECT_TRUE(in.wentDown('c'));
  EXPECT_TRUE(in.held('c'));
  EXPECT_FALSE(in.wentUp('c'));
  in.beginFrame(0.016);
  EXPECT_FALSE(in.wentDown('c'));
  EXPECT_TRUE(in.wentUp('c'));
  EXPECT_FALSE(in.held('c'));
}

TEST(InputTouch, TwoFingersAtOnceKeepTheirIdsAndDeltas) {
  InputState in;
  in.pointer(0, PointerPhase::Down, 100, 100);
  in.pointer(1, PointerPhase::Down, 1500, 200);
  in.beginFrame(0.016);
  ASSERT_EQ(in.touchCount(), 2);
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);
  EXPECT_EQ(in.touch(1).fingerId, 1);
  EXPECT_EQ(in.touch(1).deltaPosition.x, 0);
  EXPECT_TRUE(in.held(toInt(KeyCode::Mouse0)));  // the first pointer is also the mouse
  EXPECT_EQ(in.mousePosition().x, 100);

  in.pointer(1, PointerPhase::Move, 1480, 230);
  in.pointer(1, PointerPhase::Move, 1470, 250);  // two moves in one frame add up
  in.beginFrame(0.016);
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(in.touch(1).phase, TouchPhase::Moved);
  EXPECT_EQ(in.touch(1).deltaPosition.x, -30);
  EXPECT_EQ(in.touch(1).deltaPosition.y, 50);
  EXPECT_EQ(in.mousePosition().x, 100);  // finger 1 does not move the mouse

  in.pointer(0, PointerPhase::Up, 110, 90);
  in.beginFrame(0.016);
  ASSERT_EQ(in.touchCount(), 2);
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(in.touch(0).deltaPosition.x, 10);
  EXPECT_EQ(in.touch(1).phase, TouchPhase::Stationary);
  EXPECT_TRUE(in.wentUp(toInt(KeyCode::Mouse0)));
  in.beginFrame(0.016);
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.touch(0).fingerId, 1);

  // A tap inside one frame: Began this frame, Ended the next.
  in.pointer(5, PointerPhase::Down, 10, 10);
  in.pointer(5, PointerPhase::Up, 10, 10);
  in.beginFrame(0.016);
  EXPECT_EQ(in.touch(1).phase, TouchPhase::Began);
  in.beginFrame(0.016);
  EXPECT_EQ(in.touch(1).phase, TouchPhase::Ended);

  in.cancelPointers();
  in.beginFrame(0.016);
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Canceled);
  in.beginFrame(0.016);
  EXPECT_EQ(in.touchCount(), 0);

  LogCapture log;
  EXPECT_EQ(in.touch(3).fingerId, 0);
  EXPECT_TRUE(log.contains("touch index 3 out of range"));
}

TEST(InputAxis, ScriptedValueIsHeldUntilChanged) {
  InputState in;
  in.setAxis("Vertical", 0.5f);
  in.beginFrame(0.016);
  for (int frame = 0; frame < 100; ++frame) in.beginFrame(0.016);
  EXPECT_EQ(in.axis("Vertical"), 0.5f);  // not smoothed, not decayed
  EXPECT_EQ(in.axisRaw("Vertical"), 0.5f);
  in.pressKey(kDown);  // the larger magnitude wins
  in.beginFrame(1.0);
  EXPECT_EQ(in.axis("Vertical"), -1.0f);
  in.releaseKey(kDown);
  in.setAxis("Vertical", 2.0f);  // clamped
  in.beginFrame(1.0);
  EXPECT_EQ(in.axis("Vertical"), 1.0f);
  in.setAxis("Vertical", 0);
  in.beginFrame(0.016);
  EXPECT_EQ(in.axis("Vertical"), 0.0f);

  in.setAxis("Throttle", -0.25f);  // an axis of the script's own
  in.beginFrame(0.016);
  EXPECT_EQ(in.axis("Throttle"), -0.25f);
  LogCapture log;
  EXPECT_EQ(in.axis("Nope"), 0.0f);
  EXPECT_EQ(in.axis("Nope"), 0.0f);
  EXPECT_EQ(log.count("no axis named \"Nope\""), 1);
}

TEST(InputAxis, MouseAxesReadThisFramesMovement) {
  InputState in;
  in.mouseMoveTo(100, 100);
  in.beginFrame(0.016);
  in.mouseMoveTo(130, 80);
  in.mouseScroll(0, 2);
  in.beginFrame(0.016);
  EXPECT_NEAR(in.axis("Mouse X"), 3.0f, 1e-5);
  EXPECT_NEAR(in.axis("Mouse Y"), -2.0f, 1e-5);
  EXPECT_NEAR(in.axis("Mouse ScrollWheel"), 0.2f, 1e-5);
  in.beginFrame(0.016);
  EXPECT_EQ(in.axis("Mouse X"), 0.0f);
  EXPECT_EQ(in.mouseScrollDelta().y, 0.0f);
}

TEST(Input, StaticFacadeReadsTheSharedState) {
  Input::reset();
  Input::state().pressKey(toInt(KeyCode::RightShift));
  Input::state().mouseButton(1, true);
  Input::beginFrame(0.016);
  EXPECT_TRUE(Input::GetKey(303));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::RightShift));
  EXPECT_TRUE(Input::GetKey("right shift"));
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_FALSE(Input::GetMouseButton(0));
  LogCapture log;
  EXPECT_FALSE(Input::GetKey("nosuchkey"));
  EXPECT_TRUE(log.contains("unknown key name \"nosuchkey\""));
  Input::reset();
  EXPECT_FALSE(Input::GetKey(303));
}

// Many held pointers stay cheap (a lookup per event, not a walk of every touch), and a pointer
// at a place no screen has is dropped.
TEST(InputTouch, ManyHeldPointersAndNonFinitePlaces) {
  InputState input;
  constexpr int kPointers = 16000;
  for (int id = 0; id < kPointers; ++id) input.pointer(id, PointerPhase::Down, static_cast<float>(id % 1920), 10);
  input.beginFrame(1.0 / 60);
  for (int frame = 0; frame < 30; ++frame) {
    for (int id = 0; id < kPointers; ++id) input.pointer(id, PointerPhase::Move, static_cast<float>(id % 1920), 10.0f + frame);
    input.beginFrame(1.0 / 60);
  }
  ASSERT_EQ(input.touchCount(), kPointers);
  EXPECT_EQ(input.touch(kPointers - 1).fingerId, kPointers - 1);
  EXPECT_EQ(input.touch(kPointers - 1).position.y, 39.0f);

  input.pointer(3, PointerPhase::Move, std::nanf(""), INFINITY);
  input.beginFrame(1.0 / 60);
  EXPECT_EQ(input.touch(3).position.y, 39.0f);
}

}  // namespace
}  // namespace sl
