// The bot on the real "GamePlay" with the real cycle: after a crash it asks for a restart and
// rides on; after a fall into the water (a respawn at the checkpoint) it finds its place on the
// line again; and it still finishes Level0 in time.
#include <gtest/gtest.h>

#include "app/GameSession.h"
#include "cycle/bicycle_code.h"
#include "cycle/bot/RiderBot.h"
#include "gameplay/CycleManager.h"
#include "gameplay/GameManager.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"
#include "platform/services/log/Log.h"
#include "platform/services/settings/Settings.h"

namespace sl::test {
namespace {

TEST(BotRecovery, RidesOnAfterACrashAndAWaterRespawn) {
  struct SettingsReset {
    ~SettingsReset() { Settings::clear(); }  // --bot sets "bot" for the whole process
  } reset;
  LogCapture log;
  RunOptions o;
  o.headless = true;
  o.scene = "GamePlay";
  o.inMemoryPrefs = true;
  o.bot = true;
  o.assetsDir = SL_SOURCE_DIR "/assets";
  GameSession session(o);
  ASSERT_TRUE(session.start()) << session.error();
  World& world = session.world();
  session.runSeconds(12);
  RiderBot* bot = world.FindObjectOfType<RiderBot>();
  bicycle_code* bike = world.FindObjectOfType<bicycle_code>();
  ASSERT_TRUE(bot && bike);
  ASSERT_TRUE(bot->riding());
  ASSERT_GT(bike->bikeSpeed, 15);

  bike->crashed = true;  // as the rider does when its rag doll goes out
  session.runSeconds(1);
  EXPECT_TRUE(log.contains("RiderBot: restart (crashed)"));
  EXPECT_FALSE(bike->crashed);  // the restart cleared it
  EXPECT_EQ(world.Find("char_ragDoll(Clone)"), nullptr);  // and the rider took its rag doll back

  // Past the bridge's checkpoint, off the deck into the river below.
  while (bot->progress < 115 && session.runFrames(1) == 1) {
  }
  GameObject* water = world.Find("Level0/Water/Water0");
  ASSERT_NE(water, nullptr);
  // 6 m beside the deck (the river runs along the water box's own x).
  bike->transform().setPosition(water->transform().position() + water->transform().right() * 6 + Vector3{0, 0.4f, 0});
  session.runSeconds(2);
  EXPECT_EQ(CycleManager::instance->countcollision, 1);
  EXPECT_LT(bot->progress, 105);  // back at the checkpoint before the bridge, and it knows

  for (int i = 0; i < 90 && !GameManager::instance->won(); ++i) session.runSeconds(1);
  EXPECT_TRUE(GameManager::instance->won());
  EXPECT_GT(GameManager::instance->LevelTimervalue, 0);
  EXPECT_TRUE(log.contains("RiderBot: finished"));
}

}  // namespace
}  // namespace sl::test
