// SDL events injected in-process, as a device would send them.
#include <gtest/gtest.h>

#include "platform/engine/input/SdlInputSource.h"

namespace sl {
namespace {

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;  // 0..1 across the window, from the top left
  e.tfinger.y = y;
  return e;
}

SDL_Event key(Uint32 type, SDL_Keycode sym) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  return e;
}

struct SdlSourceTest : ::testing::Test {
  InputState state;
  SdlInputSource source{state, nullptr};
  void SetUp() override { source.setScreenSize(1000, 500); }
};

TEST_F(SdlSourceTest, FingersBecomeTouchesFromTheLowerLeftWithSmallIds) {
  source.handle(finger(SDL_FINGERDOWN, 9001, 0.25f, 0.2f));
  source.handle(finger(SDL_FINGERDOWN, 42, 0.75f, 0.9f));
  state.beginFrame(0.016);
  ASSERT_EQ(state.touchCount(), 2);
  EXPECT_EQ(state.touch(0).fingerId, 0);
  EXPECT_EQ(state.touch(1).fingerId, 1);
  EXPECT_FLOAT_EQ(state.touch(0).position.x, 250);
  EXPECT_FLOAT_EQ(state.touch(0).position.y, 400);
  EXPECT_FALSE(state.held(toInt(KeyCode::Mouse0)));  // SDL sends its own mouse events for fingers

  source.handle(finger(SDL_FINGERMOTION, 42, 0.8f, 0.9f));
  source.handle(finger(SDL_FINGERUP, 9001, 0.25f, 0.2f));
  state.beginFrame(0.016);
  EXPECT_EQ(state.touch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(state.touch(1).phase, TouchPhase::Moved);
  EXPECT_FLOAT_EQ(state.touch(1).deltaPosition.x, 50);

  source.handle(finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));  // id 0 is free again
  state.beginFrame(0.016);
  ASSERT_EQ(state.touchCount(), 2);
  EXPECT_EQ(state.touch(1).fingerId, 0);
}

TEST_F(SdlSourceTest, KeysMouseAndFocusLoss) {
  source.handle(key(SDL_KEYDOWN, SDLK_RSHIFT));
  SDL_Event repeat = key(SDL_KEYDOWN, SDLK_RSHIFT);
  repeat.key.repeat = 1;
  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.button = SDL_BUTTON_RIGHT;
  click.button.x = 10;
  click.button.y = 100;
  source.handle(click);
  state.beginFrame(0.016);
  source.handle(repeat);
  state.beginFrame(0.016);
  EXPECT_TRUE(state.held(303));
  EXPECT_FALSE(state.wentDown(303));
  EXPECT_TRUE(state.held(toInt(KeyCode::Mouse1)));
  EXPECT_FLOAT_EQ(state.mousePosition().y, 400);  // 100 from the top of 500

  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  source.handle(focus);
  state.beginFrame(0.016);
  EXPECT_FALSE(state.anyKey());
  EXPECT_TRUE(state.wentUp(303));
}

TEST_F(SdlSourceTest, GamepadStickAndButtonsFeedTheRiderControls) {
  SdlGamepads& pad = source.gamepads();
  pad.axis(SDL_CONTROLLER_AXIS_LEFTY, -1.0f);  // stick fully up
  pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 0.1f);   // inside the dead zone on its own
  pad.button(SDL_CONTROLLER_BUTTON_A, true);
  pad.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.6f);
  state.beginFrame(0.016);
  EXPECT_NEAR(state.axis("Vertical"), 1.0f, 1e-2);  // no keyboard smoothing on a stick
  EXPECT_TRUE(state.wentDown(toInt(KeyCode::Space)));
  EXPECT_TRUE(state.held(toInt(KeyCode::JoystickButton0)));
  EXPECT_TRUE(state.held(toInt(KeyCode::Alpha2)));

  pad.axis(SDL_CONTROLLER_AXIS_LEFTY, 0.0f);
  pad.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.45f);  // between release and press: stays held
  state.beginFrame(0.016);
  EXPECT_EQ(state.axis("Vertical"), 0.0f);              // 0.1 alone is in the dead zone
  EXPECT_TRUE(state.held(toInt(KeyCode::Alpha2)));
  pad.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.1f);
  pad.axis(SDL_CONTROLLER_AXIS_RIGHTY, -0.9f);        // right stick up: lean forward
  state.beginFrame(0.016);
  EXPECT_FALSE(state.held(toInt(KeyCode::Alpha2)));
  EXPECT_TRUE(state.held(toInt(KeyCode::F)));
}

}  // namespace
}  // namespace sl
