// Water, checkpoints, respawns and the revive offer on the real levels.
#include <gtest/gtest.h>

#include "cycle/bicycle_code.h"
#include "cycle/biker_logic_rigmo.h"
#include "gameplay/CycleManager.h"
#include "gameplay/GameManager.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/services/prefs/PlayerPrefs.h"
#include "scenarios/gameplay/GameplayChecks.h"

namespace sl::test {
namespace {

constexpr const char* kWater = "Level0/Water/Water0";

// One splash that respawns: the cycle is back on `start` at once, frozen under the fade, and
// rides on 1 s later.
void splashAndRespawn(GameplayRun& run, const Transform& start, int expectedCount) {
  run.touch(kWater);
  EXPECT_EQ(run.cycleManager().countcollision, expectedCount);
  EXPECT_TRUE(standsAt(run, start));
  EXPECT_TRUE(kinematic(run));
  EXPECT_TRUE(run.active("Canvas/FadeInOutPanel"));
  EXPECT_FALSE(buttonAt(run, "Canvas/HUD/RespwanBtn").interactable);
  run.seconds(1.05);
  EXPECT_FALSE(kinematic(run));
}

TEST(Water, ThreeSplashesRespawnAtTheCheckpointAndTheFourthOffersTheRevive) {
  GameplayRun run;
  run.seconds(0.5);
  run.touch("Level0/Checkpoints/CP0");
  EXPECT_FALSE(run.active("Level0/Checkpoints/CP0"));  // each checkpoint counts once
  const Transform& checkpoint = run.find("Level0/Checkpoints/CP0")->transform();
  const Transform& start = *run.manager().StartingPos.get();
  EXPECT_NEAR(Vector3::Distance(start.position(), checkpoint.position()), 0, 1e-4);
  EXPECT_LT(Quaternion::Angle(start.rotation(), checkpoint.rotation()), 0.05f);
  EXPECT_GT(checkpoint.eulerAngles().y, 1);  // the course has turned: the orientation matters

  for (int splash = 1; splash <= 3; ++splash) splashAndRespawn(run, start, splash);

  run.touch(kWater);
  EXPECT_EQ(run.cycleManager().countcollision, 4);
  EXPECT_FALSE(standsAt(run, start));  // no respawn this time
  run.seconds(0.9);
  EXPECT_FALSE(run.active("Canvas/RevivePanel"));
  run.seconds(0.15);
  EXPECT_TRUE(run.active("Canvas/RevivePanel"));
  EXPECT_FALSE(run.active("Canvas/FailPanel"));
  run.seconds(5);
  EXPECT_FALSE(run.active("Canvas/RevivePanel"));
  EXPECT_TRUE(run.active("Canvas/FailPanel"));
}

TEST(Water, ReviveResetsTheCountAndTheNextFourthSplashFails) {
  GameplayRun run;
  run.seconds(0.5);
  const Transform& start = *run.manager().StartingPos.get();  // no checkpoint passed: the start
  for (int splash = 1; splash <= 3; ++splash) splashAndRespawn(run, start, splash);
  run.touch(kWater);
  run.seconds(1.1);
  ASSERT_TRUE(run.active("Canvas/RevivePanel"));

  run.manager().WatchVideoAds();  // what the revive button pays once its rewarded video is watched
  EXPECT_FALSE(run.active("Canvas/RevivePanel"));
  EXPECT_EQ(run.cycleManager().countcollision, 0);
  EXPECT_EQ(textOf(run, "Canvas/HUD/CollisionCountTxt"), "0");
  EXPECT_TRUE(standsAt(run, start));
  run.seconds(1.05);
  for (int splash = 1; splash <= 3; ++splash) splashAndRespawn(run, start, splash);
  EXPECT_FALSE(run.active("Canvas/FailPanel"));  // the first offer's fail panel was withdrawn

  run.touch(kWater);
  run.seconds(1.1);
  EXPECT_FALSE(run.active("Canvas/RevivePanel"));  // the one offer is spent
  EXPECT_TRUE(run.active("Canvas/FailPanel"));
  EXPECT_FALSE(run.active("Canvas/CycleControllerPanel"));
}

TEST(Water, RespawnIsAtTheLastCheckpointPassedWithItsOrientation) {
  GameplayRun run({{"selectedlevel", 1}});
  run.seconds(0.5);
  run.touch("Level1/Checkpoints/CP0");
  run.touch("Level1/Checkpoints/CP1");
  run.touch("Level1/Water/Water0");
  EXPECT_TRUE(standsAt(run, run.find("Level1/Checkpoints/CP1")->transform()));
}

// A crashed cycle that falls into the water comes back riding, as a restart would bring it:
// no longer crashed, its centre of mass where ordinary riding has it and the rider on it.
TEST(Water, ARespawnAfterACrashPutsTheRiderBackOnTheCycle) {
  GameplayRun run;
  run.seconds(0.5);
  bicycle_code* bike = run.player().getComponent<bicycle_code>();
  biker_logic_rigmo* rider = run.world().FindObjectOfType<biker_logic_rigmo>();
  ASSERT_NE(bike, nullptr);
  ASSERT_NE(rider, nullptr);
  const Transform& start = *run.manager().StartingPos.get();
  run.driver().place(start.position() + Vector3{0, 1.5f, 0}, start.rotation() * Quaternion::Euler(0, 0, 180));
  run.seconds(0.5);  // upside down: crashed, and the rag doll is out
  ASSERT_TRUE(bike->crashed);
  ASSERT_TRUE(rider->ragdollLaunched);

  splashAndRespawn(run, start, 1);
  EXPECT_FALSE(bike->crashed);
  EXPECT_FALSE(rider->ragdollLaunched);
  EXPECT_EQ(run.world().Find("char_ragDoll(Clone)"), nullptr);
  EXPECT_TRUE(rider->transform().Find("root/Hips")->gameObject().activeSelf());
  const Vector3 centre = bike->body()->centerOfMass();
  EXPECT_FLOAT_EQ(centre.y, bike->normalCoM);
  EXPECT_FLOAT_EQ(centre.z, 0);
  run.seconds(2);  // rides on: nothing crashes it again, no brake holds it
  EXPECT_FALSE(bike->crashed);
  EXPECT_EQ(bike->coll_rearWheel->brakeTorque, 0);
  EXPECT_FALSE(rider->ragdollLaunched);
}

TEST(Respawn, ButtonFreezesUnderTheFadeAndComesBackAfterFourSeconds) {
  GameplayRun run;
  run.seconds(4);  // the start fade is over
  ASSERT_FALSE(run.active("Canvas/FadeInOutPanel"));
  run.driver().place({1, 0.2f, 40}, Quaternion::Euler(0, 30, 0));
  press(run, "Canvas/HUD/RespwanBtn");
  EXPECT_TRUE(standsAt(run, *run.manager().StartingPos.get()));
  EXPECT_TRUE(kinematic(run));
  EXPECT_FALSE(buttonAt(run, "Canvas/HUD/RespwanBtn").interactable);
  run.seconds(1.05);
  EXPECT_FALSE(kinematic(run));
  EXPECT_TRUE(run.active("Canvas/FadeInOutPanel"));
  run.seconds(3);
  EXPECT_FALSE(run.active("Canvas/FadeInOutPanel"));
  EXPECT_TRUE(run.active("Canvas/CycleControllerPanel"));
  EXPECT_TRUE(buttonAt(run, "Canvas/HUD/RespwanBtn").interactable);
}

// The coin counter shows the coins taken in this attempt: the stored "coins" starts again at 0
// and each pickup adds one; the balance is not touched.
TEST(Pickups, TheCoinCounterCountsThePickupsOfThisAttempt) {
  GameplayRun run({{"coins", 7}, {"totalcash", 40}});
  run.seconds(0.5);
  EXPECT_EQ(textOf(run, "Canvas/HUD/CoinsTxt"), "0");
  run.touch("Level0/Coins/Coin0");
  EXPECT_FALSE(run.active("Level0/Coins/Coin0"));
  EXPECT_EQ(textOf(run, "Canvas/HUD/CoinsTxt"), "1");
  run.touch("Level0/Coins/Coin1");
  run.touch("Level0/Coins/Coin1");  // switched off: a second touch takes nothing
  EXPECT_EQ(textOf(run, "Canvas/HUD/CoinsTxt"), "2");
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 2);
  EXPECT_EQ(PlayerPrefs::GetInt("totalcash"), 40);
}

TEST(Pickups, TheSplashCounterFollowsEveryWaterContact) {
  GameplayRun run;
  run.seconds(0.5);
  EXPECT_EQ(textOf(run, "Canvas/HUD/CollisionCountTxt"), "0");
  for (int splash = 1; splash <= 2; ++splash) {
    run.touch(kWater);
    EXPECT_EQ(textOf(run, "Canvas/HUD/CollisionCountTxt"), std::to_string(splash));
    run.seconds(1.1);
  }
}

}  // namespace
}  // namespace sl::test
