// The generic track behaviours: the spinning pickup, the delayed controller switch, the prop
// that plays out and goes, the task marker switching object groups, and the drifting water.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/RegisterAll.h"
#include "unit/scene/TempAssets.h"
#include "gameplay/track/DestroyObject.h"
#include "gameplay/track/OffObjectScript.h"
#include "gameplay/track/OnEnableAnim.h"
#include "gameplay/track/TriggerHandler.h"
#include "gameplay/track/WaterFlow.h"
#include "platform/engine/anim/AnimAssets.h"
#include "platform/engine/anim/Animation.h"
#include "platform/engine/anim/AnimationSystem.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"
#include "platform/engine/scene/AssetLibrary.h"
#include "platform/engine/scene/SceneLoader.h"
#include "platform/engine/scene/TypeRegistry.h"
#include "platform/engine/ui/Button.h"

namespace sl::test {
namespace {

// Gives each test its own world with animation running, the real asset folder, and a way to step
// whole frames at 60 per second.
class TrackBehavioursTest : public ::testing::Test {
 protected:
  TrackBehavioursTest() {
    // The constructor runs for every test, so registering the same types in the global registry
    // has to tolerate repeats.
    registerAllTypes(TypeRegistry::global());
    AnimAssets::global().setDirectory(SL_SOURCE_DIR "/assets/anim");
    world.addSystem(&animation);
  }
  // The world holds a pointer to animation, and members are destroyed in reverse order, so
  // animation would die before the world. Removing it here keeps the world from reaching a dead
  // system.
  ~TrackBehavioursTest() override { world.removeSystem(&animation); }

  void run(double seconds) {
    // Adding 0.5 rounds to the nearest frame: 1.95 s gives 117 frames. Plain truncation could lose
    // a frame when the product falls just below a whole number.
    const int frames = static_cast<int>(seconds * 60 + 0.5);
    for (int i = 0; i < frames; ++i) world.tick(1.0 / 60);
  }
  static float angleBetween(const Quaternion& a, const Quaternion& b) { return Quaternion::Angle(a, b); }

  World world;
  AnimationSystem animation;
  AssetLibrary assets{SL_SOURCE_DIR "/assets"};
};

TEST_F(TrackBehavioursTest, SpinTurnsAQuarterPerSecondAboutItsOwnVerticalAxis) {
  GameObject* coin = world.createObject("Coin");
  const Quaternion tilted = Quaternion::Euler(30, 0, 0);  // leaning forward: own Y is not world Y
  coin->transform().setRotation(tilted);
  auto* spin = coin->addComponent<OnEnableAnim>();
  spin->y = true;
  spin->speed = 90;

  run(1);
  // The tilt stands on the left, so the 90 degree turn is applied about the coin's own axis. With
  // the factors swapped it would be a turn about world Y.
  EXPECT_LT(angleBetween(coin->transform().rotation(), tilted * Quaternion::AngleAxis(90, Vector3::up)), 0.05f);
  EXPECT_LT(Vector3::Distance(coin->transform().up(), tilted * Vector3::up), 1e-4f);  // the spin axis holds

  world.setTimeScale(0.5f);  // scaled time: half the rate
  // Two seconds at half rate and 90 degrees per second add another 90, which makes 180 in total.
  run(2);
  EXPECT_LT(angleBetween(coin->transform().rotation(), tilted * Quaternion::AngleAxis(180, Vector3::up)), 0.05f);
}

TEST_F(TrackBehavioursTest, WaterDriftsAlongItsOwnAxisAndNeverMoreThanAWavelengthFromWhereItLay) {
  GameObject* river = world.createObject("River");
  river->transform().setPosition({10, -0.35f, 5});
  river->transform().setRotation(Quaternion::Euler(0, 90, 0));  // its Z runs along world X
  auto* flow = river->addComponent<WaterFlow>();
  flow->speed = 0.5f;
  flow->wavelength = 2.5f;
  flow->swell = 0.03f;
  float furthest = 0;
  for (int second = 0; second < 12; ++second) {
    run(1);
    // The river is turned 90 degrees about Y, so drift along its own Z shows up in off.x, the
    // swell in off.y, and off.z must stay at zero.
    const Vector3 off = river->transform().position() - Vector3{10, -0.35f, 5};
    EXPECT_NEAR(off.z, 0, 1e-4f) << "only along its own axis";
    EXPECT_GE(off.x, -1e-4f);
    EXPECT_LT(off.x, 2.5f) << "wraps after a wavelength";
    EXPECT_LE(std::abs(off.y), 0.03f + 1e-5f) << "a gentle swell";
    furthest = std::max(furthest, off.x);
  }
  EXPECT_GT(furthest, 2.0f) << "it moves";
  // Twelve seconds at 0.5 make 6 units; taking away two wavelengths of 2.5 leaves 1.
  EXPECT_NEAR(river->transform().position().x - 10, std::fmod(12 * 0.5f, 2.5f), 1e-3f);
}

TEST_F(TrackBehavioursTest, ControllerSwitchesTwoSecondsAfterEachActivation) {
  struct Case {
    bool off;
    bool startsEnabled;
  };
  // Each case starts the animator in the state opposite to the one the script should leave: off
  // false ends enabled, off true ends disabled.
  for (const Case c : {Case{false, false}, Case{true, true}}) {
    GameObject* deer = world.createObject("Deer");
    auto* animator = deer->addComponent<Animator>();
    animator->setEnabled(c.startsEnabled);
    GameObject* marker = world.createObject("Marker");
    marker->SetActive(false);
    auto* script = marker->addComponent<OffObjectScript>();
    script->time = 2;
    script->ObjectName = deer;
    script->off = c.off;

    // The second round shows that the delay starts afresh with each activation and does not fire
    // only once.
    for (int activation = 0; activation < 2; ++activation) {
      marker->SetActive(true);
      // 117 frames stop three short of the 120 that make two seconds; the six that follow carry
      // the script past the switch.
      run(1.95);
      EXPECT_EQ(animator->enabled(), c.startsEnabled) << "off " << c.off << ", activation " << activation;
      run(0.1);
      EXPECT_EQ(animator->enabled(), !c.off) << "off " << c.off << ", activation " << activation;
      // Puts marker and animator back as they were, so the next activation has something to
      // change.
      marker->SetActive(false);
      animator->setEnabled(c.startsEnabled);
    }
  }
}

TEST_F(TrackBehavioursTest, DeerPlaysItsDeathAtTheGivenSpeedAndGoesAfterFiveSeconds) {
  SceneLoader loader(world, assets);
  GameObject* deer = loader.instantiate("Deer");
  ASSERT_NE(deer, nullptr);
  deer->getComponent<DestroyObject>()->animationSpeed = 2;  // the fall (3.4 s to 4.4 s of clip) is over by 2.2 s
  // A Ref reads empty once its object is destroyed, whereas the raw deer pointer would dangle and
  // could not be tested.
  Ref<GameObject> alive = deer;
  Ref<Transform> body = deer->transform().Find("Body");

  run(0.1);
  Animation* anim = deer->getComponent<Animation>();
  ASSERT_EQ(deer->getComponent<DestroyObject>()->anim.get(), anim);
  EXPECT_TRUE(anim->IsPlaying("deer_died"));
  EXPECT_FLOAT_EQ((*anim)["deer_died"].speed, 2);

  // 2.4 s have now passed, which at speed 2 is 4.8 s into the clip and beyond the fall. At speed 1
  // it would be 2.4 s, before the fall begins at 3.4 s.
  run(2.3);
  EXPECT_GT(body->localEulerAngles().z, 80);  // on its side already: at speed 1 it would still stand
  // Brings the total to 4.95 s, with the deer still present; the next 0.1 s crosses five seconds.
  // The doubled clip speed does not shorten this lifetime.
  run(2.55);
  ASSERT_TRUE(alive);
  run(0.1);
  EXPECT_FALSE(alive);
}

TEST_F(TrackBehavioursTest, AnObjectInBothGroupsEndsOff) {
  GameObject* both = world.createObject("Both");
  GameObject* shown = world.createObject("Shown");
  shown->SetActive(false);
  GameObject* hidden = world.createObject("Hidden");
  GameObject* gone = world.createObject("Gone");
  auto* task = world.createObject("Task")->addComponent<TriggerHandler>();
  // The object called both is in each list, and ending inactive shows that disabling has the last
  // word. The entry for gone is empty by the time of the call and must be passed over.
  task->enabledObjects = {both, shown, gone};
  task->disableobjects = {hidden, both};
  world.Destroy(gone);
  run(1.0 / 60);  // the removal happens at the end of the frame: the entry then reads empty

  task->CpEnabaleDisable();
  EXPECT_FALSE(both->activeSelf());
  EXPECT_TRUE(shown->activeSelf());
  EXPECT_FALSE(hidden->activeSelf());
}

TEST_F(TrackBehavioursTest, SceneDataCallsTheSwitchFromAButton) {
  // Deletes its folder when it goes out of scope, so it is declared before the library that reads
  // from it.
  TempAssets files;
  // Gate starts inactive and Sign active, so both checks at the end need the button's call to have
  // acted. The call names its target as object path, component type and method.
  files.write("scenes/Task.json", R"({"objects": [
    {"name": "Gate", "active": false},
    {"name": "Sign"},
    {"name": "Task", "components": [{"type": "TriggerHandler", "fields": {
       "textMsg": "Jump the gap", "challangeno": 2, "enabledObjects": ["@Gate"], "disableobjects": ["@Sign"]}}]},
    {"name": "Go", "components": [{"type": "Button", "fields": {
       "onClick": [{"call": "@Task#TriggerHandler.CpEnabaleDisable"}]}}]}]})");
  AssetLibrary taskAssets(files.dir());
  // The loader is a temporary that is gone after this statement, so the button's bound call has to
  // work without it.
  SceneLoader(world, taskAssets).loadScene("Task");
  ASSERT_TRUE(world.Find("Go")->getComponent<Button>()->Press());
  EXPECT_TRUE(world.Find("Gate"));  // Find sees active objects only
  EXPECT_FALSE(world.Find("Sign"));
}

}  // namespace
}  // namespace sl::test
