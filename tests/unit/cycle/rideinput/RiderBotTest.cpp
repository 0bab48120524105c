// RiderBot wiring: dormant unless the setting is on; riding, it takes the record over from the
// player's sources, finds the cycle on the line (again after a jump) and asks for a restart,
// held for a while, when the cycle makes no progress.
#include "unit/cycle/rideinput/RiderControlsFixture.h"

#include "cycle/bot/RiderBot.h"
#include "platform/engine/core/Transform.h"
#include "platform/services/log/Log.h"
#include "platform/services/settings/Settings.h"

namespace sl::test {
namespace {

class RiderBotTest : public RiderControlsFixture {
 protected:
  RiderBotTest() { Settings::clear(); }
  ~RiderBotTest() override { Settings::clear(); }

  // A straight line north along x = 0 with a point every 10 m, a cycle at its start, the bot.
  void build(bool botSetting) {
    if (botSetting) Settings::set("bot", "1");
    GameObject* points = world.createObject("Waypoints");
    for (int i = 0; i < 6; ++i)
      world.createObject("WP" + std::to_string(i), &points->transform())->transform().setPosition({0, 0.3f, 10.0f * i});
    cycle = world.createObject("rigid_bike");
    cycle->setTag("Player");
    cycle->transform().setPosition({0.5f, 0, 2});
    bot = world.Find("gameScenario")->addComponent<RiderBot>();
    addOverlay();
  }

  GameObject* cycle = nullptr;
  RiderBot* bot = nullptr;
};

TEST_F(RiderBotTest, StaysDormantWithoutTheSetting) {
  build(false);
  frame(10);
  EXPECT_FALSE(bot->enabled());
  EXPECT_FALSE(bot->riding());
  EXPECT_TRUE(keyboard->enabled());
  Input::state().setAxis("Vertical", 1);
  frame();
  EXPECT_NEAR(hub->Vertical, 1 / 1.112f, 1e-6);  // the player's keys still ride
}

TEST_F(RiderBotTest, TakesTheRecordOverAndFollowsTheCycleAlongTheLine) {
  build(true);
  frame(3);
  ASSERT_TRUE(bot->riding());
  EXPECT_FALSE(keyboard->enabled());
  EXPECT_FALSE(overlay->enabled());
  EXPECT_EQ(hub->Vertical, 1);                 // at rest, far below the cruise speed: full pedal
  EXPECT_LT(hub->Horizontal, 0);               // right of the line: steer left
  EXPECT_NEAR(bot->progress, 2, 1e-3);

  cycle->transform().setPosition({0, 0, 31});  // the game moved it (a respawn)
  frame(2);
  EXPECT_NEAR(bot->progress, 31, 1e-3);
  EXPECT_EQ(bot->segment, 3);
}

TEST_F(RiderBotTest, AsksForAHeldRestartWhenTheCycleMakesNoProgress) {
  build(true);
  LogCapture log;
  frame(186);  // 3.1 s: stuckTime (3 s) passed without moving
  EXPECT_TRUE(hub->restartBike);
  EXPECT_FALSE(hub->fullRestartBike);
  EXPECT_EQ(bot->restarts, 1);
  EXPECT_TRUE(log.contains("RiderBot: restart (stuck at 2 m)"));
  frame(6);  // still held: the rider's frame update and the physics both see it
  EXPECT_TRUE(hub->restartBike);
  frame(12);  // 3.4 s: released after restartHold
  EXPECT_FALSE(hub->restartBike);
  EXPECT_GT(hub->Vertical, 0);  // and it rides on

  frame(60 * 7);  // two more fruitless restarts: the third goes back to the start
  EXPECT_EQ(bot->restarts, 3);
  EXPECT_TRUE(log.contains("RiderBot: full restart (stuck at 2 m)"));
}

}  // namespace
}  // namespace sl::test
