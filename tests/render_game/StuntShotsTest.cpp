// A wheelie and a nose dive on Level0's start straight, seen from the side the way a player
// watching a replay would (the chase camera sits straight behind the cycle, where neither shows):
// build/default/render_game/wheelie_side.png and nose_dive_side.png.
#include <gtest/gtest.h>

#include <string>

#include "cycle/bicycle_code.h"
#include "gameplay/cameras/SmoothFollow.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/physics/WheelCollider.h"
#include "platform/engine/render/Camera.h"
#include "render_game/GameWindow.h"

namespace sl::test {
namespace {

constexpr double kPastStartFade = 3.4;

// Degrees of nose up (negative: nose down), from the cycle's pitch in [0, 360).
float noseUp(const GameObject& cycle) {
  const float pitch = cycle.transform().eulerAngles().x;
  return pitch > 180 ? 360 - pitch : -pitch;
}

// Stops the chase camera and puts the main camera 4.5 m off the cycle's right side, level with
// the rider, then draws and saves the frame.
void sideShot(GameWindow& game, const GameObject& cycle, const std::string& name) {
  Camera* camera = Camera::main();
  ASSERT_NE(camera, nullptr);
  if (auto* follow = camera->gameObject().getComponent<SmoothFollow>()) follow->setEnabled(false);
  const Transform& bike = cycle.transform();
  const Vector3 side = Vector3{bike.right().x, 0, bike.right().z}.normalized();
  camera->transform().setPosition(bike.position() + side * 4.5f + Vector3{0, 0.3f, 0});
  camera->transform().LookAt(bike.position() + Vector3{0, -0.2f, 0});
  game.frames(1);
  game.shot(name);
}

TEST(StuntShots, AWheelieAndANoseDiveSeenFromTheSide) {
  {
    GameWindow game(0);
    game.seconds(kPastStartFade);
    GameObject* cycle = game.find("rigid_bike");
    ASSERT_NE(cycle, nullptr);
    auto* bike = cycle->getComponent<bicycle_code>();
    Input::state().pressKey('2');  // full pedal
    for (int frame = 0; bike->bikeSpeed < 25 && frame < 60 * 8; ++frame) game.frames(1);
    ASSERT_GE(bike->bikeSpeed, 25) << "never reached 25 km/h";
    Input::state().pressKey('v');  // lean back
    game.seconds(2.5);
    EXPECT_GE(noseUp(*cycle), 5.0f) << "full pedal with a lean back holds the nose up";
    EXPECT_FALSE(bike->coll_frontWheel->isGrounded()) << "the front wheel is off the road";
    EXPECT_FALSE(bike->crashed);
    sideShot(game, *cycle, "wheelie_side");
    Input::reset();
  }
  {
    GameWindow game(0);
    game.seconds(kPastStartFade);
    GameObject* cycle = game.find("rigid_bike");
    auto* bike = cycle->getComponent<bicycle_code>();
    Input::state().pressKey('2');
    for (int frame = 0; bike->bikeSpeed < 25 && frame < 60 * 8; ++frame) game.frames(1);
    ASSERT_GE(bike->bikeSpeed, 25) << "never reached 25 km/h";
    Input::state().releaseKey('2');
    // Both brakes to shift the weight forward, then the front alone: the rear wheel lifts.
    Input::state().pressKey('x');
    Input::state().setAxis("Vertical", -1);
    game.seconds(0.6);
    Input::state().releaseKey('x');
    // Watched until the rear wheel is well up (the rider goes over the bars soon after).
    for (int frame = 0; frame < 90 && !bike->crashed && noseUp(*cycle) > -18.0f; ++frame) game.frames(1);
    EXPECT_LE(noseUp(*cycle), -18.0f) << "hard front braking tips the nose down";
    EXPECT_FALSE(bike->coll_rearWheel->isGrounded()) << "the rear wheel is off the road";
    EXPECT_FALSE(bike->crashed);
    sideShot(game, *cycle, "nose_dive_side");
    Input::reset();
  }
}

}  // namespace
}  // namespace sl::test
