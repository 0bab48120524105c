// Riding head on into a post on Level0's start straight, as the player sees it: the rider is
// thrown, the empty cycle comes to rest beside him within two seconds, and the restart button
// glows until the player restarts (build/default/render_game/crash_rest.png).
#include <gtest/gtest.h>

#include "cycle/RestartHighlight.h"
#include "cycle/bicycle_code.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/render/MeshRenderer.h"
#include "render_game/GameWindow.h"

namespace sl::test {
namespace {

TEST(CrashRestShot, AHeadOnHitThrowsTheRiderAndTheCycleComesToRest) {
  GameWindow game(0);
  game.seconds(3.4);  // past the start fade
  GameObject* cycle = game.find("rigid_bike");
  ASSERT_NE(cycle, nullptr);
  auto* bike = cycle->getComponent<bicycle_code>();
  Input::state().setAxis("Vertical", 1);  // ordinary pedalling
  for (int frame = 0; bike->bikeSpeed < 20 && frame < 60 * 8; ++frame) game.frames(1);
  ASSERT_GE(bike->bikeSpeed, 20) << "never reached 20 km/h";
  // A post 5 m ahead, in the cycle's way.
  GameObject* trunk = game.world().createObject("Trunk");
  const Vector3 ahead = cycle->transform().forward();
  trunk->transform().setPosition(cycle->transform().position() + Vector3{ahead.x, 0, ahead.z}.normalized() * 5 +
                                 Vector3{0, 1, 0});
  trunk->SetActive(false);
  trunk->addComponent<BoxCollider>()->setSize({0.6f, 2, 0.6f});
  // Drawn as it collides, so the shot shows what the cycle ran into.
  auto* bark = trunk->addComponent<MeshRenderer>();
  bark->mesh.size[0] = bark->mesh.size[2] = 0.6f;
  bark->mesh.size[1] = 2;
  bark->setColor({0.42f, 0.28f, 0.15f});
  trunk->SetActive(true);
  for (int frame = 0; !bike->crashed && frame < 60 * 2; ++frame) game.frames(1);
  Input::state().setAxis("Vertical", 0);
  ASSERT_TRUE(bike->crashed) << "the hit is a crash";
  game.seconds(2);
  EXPECT_LT(bike->bikeSpeed, 1.0f) << "the empty cycle has come to rest";
  EXPECT_NE(game.find("char_ragDoll(Clone)"), nullptr) << "the rider was thrown";
  game.frames(20);  // towards the top of a pulse
  game.shot("crash_rest");
  GameObject* button = game.find("Canvas/CycleControllerPanel/RiderControls/Button_R");
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->getComponent<RestartHighlight>()->highlighted()) << "the restart button glows";
  Input::reset();
}

}  // namespace
}  // namespace sl::test
