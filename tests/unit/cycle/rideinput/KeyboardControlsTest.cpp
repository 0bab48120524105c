// keyboardControls: the pedal axis scaling, full pedal on key 2, the lean keys and the flags.
#include "unit/cycle/rideinput/RiderControlsFixture.h"

namespace sl::test {
namespace {

class KeyboardControlsTest : public RiderControlsFixture {
 protected:
  void shortFrame() {
    Input::beginFrame(0.004);
    world.tick(0.004);
  }
};

TEST_F(KeyboardControlsTest, PedalAxisPeaksUnderFullPedalAndBrakingKeepsTheAxis) {
  struct Case {
    float axis;
    bool key2;
    float vertical;
  };
  const Case cases[] = {
      {1.0f, false, 1.0f / 1.112f},  // ordinary pedalling, about 0.899: not full pedal
      {0.5f, false, 0.5f / 1.112f},
      {-1.0f, false, -1.0f},         // full front brake
      {-0.4f, false, -0.4f},
      {0.0f, true, 1.0f},            // key 2: full pedal
      {-1.0f, true, 1.0f},           // key 2 wins over the brake axis
  };
  for (const Case& c : cases) {
    Input::state().setAxis("Vertical", c.axis);
    if (c.key2) Input::state().pressKey(50);
    frame();
    EXPECT_NEAR(hub->Vertical, c.vertical, 1e-6) << "axis " << c.axis << (c.key2 ? " with key 2" : "");
    EXPECT_LT(c.key2 ? 0.0f : hub->Vertical, 0.9f);
    Input::state().releaseKey(50);
    frame();
  }
  Input::state().setAxis("Horizontal", -0.75f);
  frame();
  EXPECT_FLOAT_EQ(hub->Horizontal, -0.75f);
}

TEST_F(KeyboardControlsTest, LeanKeysStepCapAndHoldWhenBothArePressed) {
  Input::state().pressKey('f');
  frame(3);
  EXPECT_NEAR(hub->VerticalMassShift, 0.3f, 1e-6);
  frame(12);
  EXPECT_FLOAT_EQ(hub->VerticalMassShift, 1.0f);  // capped

  Input::state().releaseKey('f');
  Input::state().pressKey('v');
  frame(4);
  const float held = hub->VerticalMassShift;
  EXPECT_NEAR(held, 0.6f, 1e-6);
  Input::state().pressKey('f');  // F and V together: no change from frame to frame
  for (int i = 0; i < 5; ++i) {
    frame();
    EXPECT_EQ(hub->VerticalMassShift, held);
  }
  Input::state().releaseKey('f');
  Input::state().releaseKey('v');
  frame();
  EXPECT_EQ(hub->VerticalMassShift, 0.0f);  // neither: snaps back

  Input::state().pressKey('q');
  frame(15);
  EXPECT_FLOAT_EQ(hub->HorizontalMassShift, -1.0f);
  Input::state().pressKey('e');
  frame();
  EXPECT_FLOAT_EQ(hub->HorizontalMassShift, -1.0f);
  Input::state().releaseKey('q');
  frame();
  EXPECT_NEAR(hub->HorizontalMassShift, -0.9f, 1e-6);
}

TEST_F(KeyboardControlsTest, HeldKeysSetFlagsAndReverseLastsUntilAPhysicsStep) {
  Input::state().pressKey('x');
  Input::state().pressKey('r');
  Input::state().pressKey(303);  // right shift
  Input::state().pressKey('c');
  frame();
  EXPECT_TRUE(hub->rearBrakeOn);
  EXPECT_TRUE(hub->restartBike);
  EXPECT_TRUE(hub->fullRestartBike);
  EXPECT_TRUE(hub->reverse);
  frame(2);  // C still held, but it went down before a physics step had run since
  EXPECT_FALSE(hub->reverse);
  EXPECT_TRUE(hub->restartBike);
  Input::state().releaseKey('x');
  Input::state().releaseKey('r');
  Input::state().releaseKey(303);
  frame();
  EXPECT_FALSE(hub->rearBrakeOn);
  EXPECT_FALSE(hub->restartBike);
  EXPECT_FALSE(hub->fullRestartBike);
}

// A press (C, or a tap of R) that falls in frames without a physics step stays set until a step
// has run: at 60 fps and 50 Hz one frame in six has none, and the request used to vanish there.
TEST_F(KeyboardControlsTest, APressLastsUntilAPhysicsStepHasSeenIt) {
  struct Key {
    int code;
    bool controlHub::*flag;
  } keys[] = {{'c', &controlHub::reverse}, {'r', &controlHub::restartBike}, {303, &controlHub::fullRestartBike}};
  for (const Key& key : keys) {
    frame();
    Input::state().pressKey(key.code);
    shortFrame();  // short frames: several go by before the next 0.02 s step
    Input::state().releaseKey(key.code);
    const double pressedAt = world.time().fixedTime;
    EXPECT_TRUE(hub->*key.flag) << key.code;
    int frames = 0;
    while (world.time().fixedTime == pressedAt && frames++ < 10) {
      shortFrame();
      if (world.time().fixedTime == pressedAt) EXPECT_TRUE(hub->*key.flag) << key.code << " lost before a step";
    }
    EXPECT_GT(frames, 1) << "the test wants frames without a step after the press";
    EXPECT_FALSE(hub->*key.flag) << key.code << " still set after the step";
  }
}

}  // namespace
}  // namespace sl::test
