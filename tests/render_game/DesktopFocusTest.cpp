// A test's or a script's ride does not follow the desktop's focus: another window opening on the
// same display (another run, under a shared Xvfb) takes the focus at a moment that depends on how
// busy the machine is, and the ride must come out the same.
#include <gtest/gtest.h>

#include <SDL.h>

#include "cycle/bicycle_code.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/World.h"
#include "platform/engine/input/Input.h"
#include "render_game/GameWindow.h"

namespace sl::test {
namespace {

void pushWindowEvent(SDL_WindowEventID id) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = id;
  event.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
  ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

TEST(DesktopFocus, AFixedStepRideKeepsItsKeysAndRunsWhenTheWindowLosesFocus) {
  GameWindow game(0);
  game.seconds(0.5);  // the start released the cycle (its cover is still fading)
  auto* bike = game.find("rigid_bike")->getComponent<bicycle_code>();
  Input::state().pressKey('2');  // full pedal
  game.frames(30);
  const float before = bike->bikeSpeed;
  for (SDL_WindowEventID id : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED}) {
    pushWindowEvent(id);
    game.frames(1);
    EXPECT_TRUE(Input::GetKey('2')) << "window event " << id << " released the held pedal key";
    EXPECT_FALSE(game.world().applicationPaused()) << "window event " << id << " paused the app";
  }
  game.frames(30);
  EXPECT_GT(bike->bikeSpeed, before + 2) << "the cycle kept pedalling";
  Input::reset();
}

}  // namespace
}  // namespace sl::test
