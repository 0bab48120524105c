// A splash after the first bridge checkpoint of Level0, as the player sees it: under the cover a
// second later (build/default/render_game/respawn_cover.png), and once the cover has lifted
// (respawn_checkpoint.png): the cycle stands on the approach road before the bridge, facing it,
// with the run-up ahead and the riding controls back.
#include <gtest/gtest.h>

#include "gameplay/CycleManager.h"
#include "gameplay/GameManager.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/physics/Rigidbody.h"
#include "render_game/GameWindow.h"

namespace sl::test {
namespace {

TEST(RespawnShot, AfterASplashTheCycleStandsAtTheBridgeCheckpointFacingTheBridge) {
  GameWindow game(0);
  game.seconds(3.4);  // past the start fade
  GameObject* cycle = game.find("rigid_bike");
  GameObject* checkpoint = game.find("Level0/Checkpoints/CP0");
  GameObject* water = game.find("Level0/Water/Water0");
  ASSERT_TRUE(cycle && checkpoint && water);
  // Through the checkpoint, then into the river beside the deck.
  cycle->transform().setPosition(checkpoint->transform().position() + Vector3{0, 0.3f, 0});
  game.frames(3);
  cycle->transform().setPosition(water->transform().position() + water->transform().right() * 10);
  game.frames(3);
  ASSERT_EQ(CycleManager::instance->countcollision, 1);
  game.seconds(1);
  game.shot("respawn_cover");
  EXPECT_TRUE(game.active("Canvas/FadeInOutPanel"));
  game.seconds(3.2);
  game.shot("respawn_checkpoint");
  EXPECT_FALSE(game.active("Canvas/FadeInOutPanel")) << "the cover has lifted";
  EXPECT_TRUE(game.active("Canvas/CycleControllerPanel"));
  EXPECT_FALSE(cycle->getComponent<Rigidbody>()->isKinematic());
  const Vector3 from = checkpoint->transform().position();
  // The checkpoint marks the road; the cycle's root rides above it.
  const Vector3 standing = from + Vector3{0, GameManager::kCycleRootHeight, 0};
  EXPECT_LT(Vector3::Distance(cycle->transform().position(), standing), 0.5f) << "standing on the checkpoint";
  // The bridge lies ahead along the checkpoint's heading, past the run-up ("Bridge0" stands at
  // the foot of its ramp).
  GameObject* deck = game.find("Level0/Track/Bridge0");
  ASSERT_NE(deck, nullptr);
  const Vector3 toDeck = deck->transform().position() - from;
  EXPECT_GT(Vector3::Dot(toDeck, checkpoint->transform().forward()), 12 - 0.01f) << "a run-up before the bridge";
  EXPECT_GT(Vector3::Dot(cycle->transform().forward(), checkpoint->transform().forward()), 0.99f) << "facing the bridge";
}

}  // namespace
}  // namespace sl::test
