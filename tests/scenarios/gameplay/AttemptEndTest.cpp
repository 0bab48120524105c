// How an attempt ends: one entry of the cycle into a track object is one contact however many of
// its colliders reach it (and in whichever steps), a fail takes the revive offer and the riding
// controls off the screen, the offer is answered only while it is pending, and a failed attempt
// can no longer be won.
#include <gtest/gtest.h>

#include "gameplay/CycleManager.h"
#include "gameplay/GameManager.h"
#include "platform/engine/core/World.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/services/prefs/PlayerPrefs.h"
#include "scenarios/gameplay/GameplayChecks.h"

namespace sl::test {
namespace {

constexpr const char* kWater = "Level0/Water/Water0";

// Moves the frozen cycle into the track object at `path` as a ride does: from `from` (metres
// from the pose where its trigger box is centred on the object's trigger) to `to`, a few
// centimetres a frame, so that its trigger box, body box and rider hull start to overlap the
// object in different physics steps. Once the game moves the cycle itself (a splash's respawn)
// the glide is over: placing it back would keep it in the water the respawn took it out of.
void glideInto(GameplayRun& run, const std::string& path, const Vector3& from, const Vector3& to, int frames = 50) {
  run.player().getComponent<Rigidbody>()->setIsKinematic(true);
  run.driver().rideInto(path);
  const Vector3 centred = run.player().transform().position();
  const Quaternion rotation = run.player().transform().rotation();
  for (int i = 0; i <= frames; ++i) {
    const Vector3 placed = centred + Vector3::Lerp(from, to, static_cast<float>(i) / frames);
    run.driver().place(placed, rotation);
    run.frames(1);
    if (Vector3::Distance(run.player().transform().position(), placed) > 1e-3f) return;
  }
}

// Falls into the river beside the bridge deck from 1.2 m above, bottom first.
void fallIntoTheRiver(GameplayRun& run) {
  const Vector3 side = run.find(kWater)->transform().right() * 10;
  glideInto(run, kWater, side + Vector3{0, 1.2f, 0}, side + Vector3{0, -0.3f, 0});
}

void splashThreeTimes(GameplayRun& run) {
  for (int splash = 1; splash <= 3; ++splash) {
    fallIntoTheRiver(run);
    ASSERT_EQ(run.cycleManager().countcollision, splash);
    EXPECT_EQ(textOf(run, "Canvas/HUD/CollisionCountTxt"), std::to_string(splash));
    run.seconds(0.5);  // frozen at the start under the fade
    ASSERT_TRUE(standsAt(run, *run.manager().StartingPos)) << "splash " << splash << " left the cycle in the river";
    run.seconds(0.6);  // and released there
    EXPECT_FALSE(kinematic(run));
  }
}

TEST(TrackEntry, AFallIntoWaterIsOneContactHoweverItsCollidersArrive) {
  GameplayRun run;
  run.seconds(0.5);
  splashThreeTimes(run);
  fallIntoTheRiver(run);  // the fourth: no respawn, the cycle stays in the river
  run.seconds(0.5);
  EXPECT_EQ(run.cycleManager().countcollision, 4);
  EXPECT_EQ(textOf(run, "Canvas/HUD/CollisionCountTxt"), "4");
  run.seconds(0.6);
  EXPECT_TRUE(run.active("Canvas/RevivePanel"));
  EXPECT_FALSE(run.active("Canvas/FailPanel")) << "a second fail replaced the offer";
  EXPECT_FALSE(run.active("Canvas/CycleControllerPanel")) << "riding controls behind the offer";
  // Bobbing out of the water and back in while the offer is up is not a fifth contact.
  glideInto(run, kWater, Vector3{0, 2, 0}, Vector3{0, -0.3f, 0}, 30);
  run.seconds(1.1);
  EXPECT_EQ(run.cycleManager().countcollision, 4);
  EXPECT_TRUE(run.active("Canvas/RevivePanel"));
}

// The cycle let go above the river falls in under gravity, as off a bridge's edge: every such
// fall is one splash, whichever of its colliders meet the water first and however it lands.
TEST(TrackEntry, EveryFallIntoTheRiverIsOneSplash) {
  GameplayRun run;
  run.seconds(0.5);
  for (int splash = 1; splash <= 3; ++splash) {
    run.player().getComponent<Rigidbody>()->setIsKinematic(true);
    run.driver().rideInto(kWater);
    const Vector3 above = run.player().transform().position() + run.find(kWater)->transform().right() * 10 +
                          Vector3{0, 2.5f, 0};
    run.driver().place(above, run.player().transform().rotation());
    run.player().getComponent<Rigidbody>()->setIsKinematic(false);
    run.seconds(1.0);  // its trigger box falls 1.1 m to the water; the splash takes it to the start
    ASSERT_EQ(run.cycleManager().countcollision, splash);
    ASSERT_TRUE(standsAt(run, *run.manager().StartingPos));
    run.seconds(1.1);  // released there
    EXPECT_FALSE(kinematic(run));
    EXPECT_EQ(run.cycleManager().countcollision, splash) << "a splash counted twice";
  }
}

TEST(TrackEntry, ACycleGlidingThroughTheFinishWinsOnce) {
  GameplayRun run({{"totalcash", 100}});
  run.seconds(0.5);
  const Vector3 back = run.find("Level0/Finish")->transform().forward() * -2.5f;
  glideInto(run, "Level0/Finish", back, Vector3::zero);
  run.seconds(0.5);
  EXPECT_TRUE(run.active("Canvas/CompletePanel"));
  EXPECT_EQ(PlayerPrefs::GetInt("totalcash"), 600);
  EXPECT_FALSE(run.log().contains("already won")) << "the finish was reported more than once";
}

TEST(ReviveOffer, AFailPanelTakesTheOfferAwayAndItsButtonNoLongerRevives) {
  GameplayRun run;
  run.seconds(4);  // the start fade is over
  ASSERT_TRUE(run.manager().CheckPoint);
  run.manager().FailFunction();  // a first fail: the offer
  ASSERT_TRUE(run.active("Canvas/RevivePanel"));
  EXPECT_FALSE(run.active("Canvas/CycleControllerPanel"));
  run.manager().FailFunction();  // a second one while the offer is up: the fail panel
  EXPECT_TRUE(run.active("Canvas/FailPanel"));
  EXPECT_FALSE(run.active("Canvas/RevivePanel"));
  const Vector3 before = run.player().transform().position();
  run.manager().WatchVideoAds();  // a late tap (or a rewarded video ending) revives nothing
  run.seconds(2);
  EXPECT_TRUE(run.manager().failed());
  EXPECT_TRUE(run.active("Canvas/FailPanel"));
  EXPECT_FALSE(run.active("Canvas/FadeInOutPanel"));
  EXPECT_LT(Vector3::Distance(run.player().transform().position(), before), 0.5f) << "respawned";
}

TEST(ReviveOffer, NoThanksFailsAtOnceAndAPendingRespawnStaysFrozen) {
  GameplayRun run;
  run.seconds(4);
  run.touch(kWater);  // a splash: frozen at the start for 1 s under the fade
  ASSERT_TRUE(kinematic(run));
  run.manager().LevelTimervalue = 0.01f;  // and the time runs out meanwhile: the offer
  run.frames(2);
  ASSERT_TRUE(run.active("Canvas/RevivePanel"));
  press(run, "Canvas/RevivePanel/Window/NoThanksBtn");
  EXPECT_TRUE(run.manager().failed());
  EXPECT_FALSE(run.active("Canvas/RevivePanel"));
  EXPECT_TRUE(run.active("Canvas/FailPanel"));
  run.seconds(4.5);  // the respawn's release and its controls would have come by now
  EXPECT_TRUE(kinematic(run));
  EXPECT_FALSE(run.active("Canvas/CycleControllerPanel"));
  EXPECT_TRUE(run.active("Canvas/FailPanel"));
}

TEST(FailedAttempt, TheFinishNoLongerWinsOrPays) {
  GameplayRun run({{"totalcash", 100}, {"level_unlocked", 0}});
  run.seconds(4);
  run.manager().CheckPoint = false;  // no offer: the time-out fails the level
  run.manager().LevelTimervalue = 0.01f;
  run.frames(2);
  ASSERT_TRUE(run.active("Canvas/FailPanel"));
  EXPECT_FALSE(run.active("Canvas/CycleControllerPanel"));
  EXPECT_FALSE(kinematic(run)) << "the cycle stays free after a time-out";
  run.touch("Level0/Finish");
  run.seconds(0.5);
  EXPECT_FALSE(run.active("Canvas/CompletePanel"));
  EXPECT_EQ(PlayerPrefs::GetInt("totalcash"), 100);
  EXPECT_EQ(PlayerPrefs::GetInt("level_unlocked"), 0);
  EXPECT_FALSE(run.manager().won());
}

}  // namespace
}  // namespace sl::test
