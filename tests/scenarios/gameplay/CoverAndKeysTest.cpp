// What the covers say and how they fade, the pause keys, and the overlay's stunt buttons, on
// the real "GamePlay" scene.
#include <gtest/gtest.h>

#include "gameplay/CycleManager.h"
#include "gameplay/GameManager.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/input/KeyCode.h"
#include "platform/engine/input/Touch.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "scenarios/gameplay/GameplayChecks.h"

namespace sl::test {
namespace {

constexpr const char* kCover = "Canvas/FadeInOutPanel";

float coverAlpha(GameplayRun& run) { return run.find(kCover)->getComponent<CanvasGroup>()->alpha; }
std::string coverTitle(GameplayRun& run) { return textOf(run, std::string(kCover) + "/Title"); }
std::string coverMessage(GameplayRun& run) { return textOf(run, std::string(kCover) + "/Message"); }

void tapKey(GameplayRun& run, KeyCode key) {
  Input::state().pressKey(toInt(key));
  run.frames(1);
  Input::state().releaseKey(toInt(key));
  run.frames(1);
}

// The start cover names the level and lifts gradually, ending exactly when GameManager takes it
// away (3.2 s); a splash closes it again gradually with the count of splashes; the respawn
// button's cover says where the cycle went.
TEST(Covers, SayWhatHappensAndFadeInsteadOfCutting) {
  GameplayRun run({{"selectedlevel", 0}});
  run.frames(2);
  EXPECT_EQ(coverTitle(run), "Level 1");
  EXPECT_EQ(coverMessage(run), "Get ready");
  EXPECT_EQ(coverAlpha(run), 1.0f);  // the scene opens on the cover
  run.seconds(2.2);
  EXPECT_EQ(coverAlpha(run), 1.0f);
  run.seconds(0.77);  // 3.0 s: lifting
  ASSERT_TRUE(run.active(kCover));
  EXPECT_GT(coverAlpha(run), 0.02f);
  EXPECT_LT(coverAlpha(run), 0.5f);
  run.seconds(0.3);
  EXPECT_FALSE(run.active(kCover));  // GameManager's timing, unchanged

  for (int splash = 1; splash <= 2; ++splash) {
    run.touch("Level0/Water/Water0");
    ASSERT_TRUE(run.active(kCover));
    EXPECT_EQ(coverTitle(run), "Splash! " + std::to_string(splash) + " of 3");
    EXPECT_EQ(coverMessage(run), "Back to the checkpoint");
    EXPECT_LT(coverAlpha(run), 0.9f) << "closes gradually";
    run.seconds(0.3);
    EXPECT_EQ(coverAlpha(run), 1.0f);
    run.seconds(3.8);
    EXPECT_FALSE(run.active(kCover));
  }

  press(run, "Canvas/HUD/RespwanBtn");
  run.frames(1);
  EXPECT_EQ(coverTitle(run), "Back to the checkpoint");
  EXPECT_EQ(run.cycleManager().countcollision, 2);
}

// Escape and P pause and resume, as the pause and resume buttons do, but only where the pause
// button could be reached: not under the start cover, not with the revive offer up.
TEST(PauseKeys, EscapeAndPPauseAndResumeWhereThePauseButtonCould) {
  GameplayRun run;
  run.frames(5);
  tapKey(run, KeyCode::Escape);
  EXPECT_FALSE(run.manager().paused()) << "under the start cover";
  run.seconds(3.5);
  tapKey(run, KeyCode::Escape);
  EXPECT_TRUE(run.manager().paused());
  EXPECT_TRUE(run.active("Canvas/PausePanel"));
  EXPECT_TRUE(kinematic(run));
  tapKey(run, KeyCode::P);
  EXPECT_FALSE(run.manager().paused());
  EXPECT_FALSE(run.active("Canvas/PausePanel"));
  EXPECT_FALSE(kinematic(run));
  tapKey(run, KeyCode::P);
  EXPECT_TRUE(run.manager().paused());
  tapKey(run, KeyCode::Escape);
  EXPECT_FALSE(run.manager().paused());

  run.manager().FailFunction();  // the revive offer
  run.frames(1);
  ASSERT_TRUE(run.active("Canvas/RevivePanel"));
  tapKey(run, KeyCode::Escape);
  EXPECT_FALSE(run.manager().paused());
  EXPECT_FALSE(run.active("Canvas/PausePanel"));
}

// Pausing leaves the time scale alone, so what moves by itself must hold still on its own while
// the pause panel is up: a drifting water surface had the idle screen redrawn every frame.
TEST(PauseKeys, WaterHoldsStillWhilePaused) {
  GameplayRun run;
  run.seconds(3.5);
  GameObject* surface = run.find("Level0/Water/Surface0");
  ASSERT_NE(surface, nullptr);
  tapKey(run, KeyCode::Escape);
  ASSERT_TRUE(run.manager().paused());
  const Vector3 held = surface->transform().position();
  run.seconds(0.37);  // not a whole period of the drift or the swell
  EXPECT_EQ(surface->transform().position(), held);
  tapKey(run, KeyCode::Escape);
  run.seconds(0.37);
  EXPECT_NE(surface->transform().position(), held) << "and drifts again after resuming";
}

// A finger on a stunt button holds the stunt's key, so the stunt starts as from the keyboard:
// the hop lifts the cycle off the road. Headless screens are 1920 x 1080, one canvas unit a
// pixel: the hop button's centre is (100, 300) from the lower left corner.
TEST(StuntButtons, AFingerOnHopHoldsSpaceAndTheCycleHops) {
  GameplayRun run;
  run.seconds(3.5);  // the start cover takes every press until it lifts
  Rigidbody* body = run.player().getComponent<Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_LT(std::abs(body->velocity().y), 0.2f);
  Input::state().pointer(0, PointerPhase::Down, 100, 300);
  run.frames(2);
  EXPECT_TRUE(Input::GetKey(KeyCode::Space));
  run.frames(6);
  EXPECT_GT(body->velocity().y, 0.5f) << "the hop lifts the cycle";
  Input::state().pointer(0, PointerPhase::Up, 100, 300);
  run.frames(2);
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
}

}  // namespace
}  // namespace sl::test
