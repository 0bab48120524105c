// Callback order, Start timing, activation and destruction.
#include <gtest/gtest.h>

#include <stdexcept>

#include "Recorder.h"

namespace sl::test {
namespace {

using Lines = std::vector<std::string>;

// 1/50 s frames: exactly one fixed step each.
constexpr double kFrame = 0.02;

TEST(Lifecycle, TwoObjectsOverThreeFrames) {
  Journal j;  // outlives the world, whose end still calls OnDisable/OnDestroy
  World world;
  Recorder* a = spawnRecorder(world, j, "A");
  Recorder* b = spawnRecorder(world, j, "B");
  b->onUpdate = [&](Recorder&) {
    if (Time::frameCount() == 3) world.Destroy(&a->gameObject());
  };
  for (int i = 0; i < 3; ++i) {
    j.frameMark();
    world.tick(kFrame);
  }
  const Lines expected = {
      "A:Awake", "A:OnEnable", "B:Awake", "B:OnEnable",
      "|", "A:Start", "B:Start", "A:FixedUpdate", "B:FixedUpdate", "A:Update", "B:Update", "A:LateUpdate", "B:LateUpdate",
      "|", "A:FixedUpdate", "B:FixedUpdate", "A:Update", "B:Update", "A:LateUpdate", "B:LateUpdate",
      // B destroys A in its Update: A gets no more callbacks, then goes at the end of the frame.
      "|", "A:FixedUpdate", "B:FixedUpdate", "A:Update", "B:Update", "B:LateUpdate", "A:OnDisable", "A:OnDestroy",
  };
  EXPECT_EQ(j.lines, expected);
}

// An object created in some phase of frame 1 gets Start before its first FixedUpdate/Update.
struct SpawnCase {
  const char* phase;
  Lines expected;
};

class SpawnDuringFrame : public ::testing::TestWithParam<SpawnCase> {};

TEST_P(SpawnDuringFrame, StartsBeforeItsFirstUpdate) {
  Journal host, j;
  World world;
  Recorder* spawner = spawnRecorder(world, host, "Host");
  bool spawned = false;
  auto spawn = [&](Recorder&) {
    if (!spawned) spawnRecorder(world, j, "C");
    spawned = true;
  };
  const std::string phase = GetParam().phase;
  if (phase == "FixedUpdate") spawner->onFixedUpdate = spawn;
  if (phase == "Update") spawner->onUpdate = spawn;
  if (phase == "LateUpdate") spawner->onLateUpdate = spawn;
  world.tick(kFrame);
  j.frameMark();
  world.tick(kFrame);
  EXPECT_EQ(j.lines, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Phases, SpawnDuringFrame,
    ::testing::Values(
        SpawnCase{"FixedUpdate",
                  {"C:Awake", "C:OnEnable", "C:Start", "C:Update", "C:LateUpdate", "|", "C:FixedUpdate", "C:Update",
                   "C:LateUpdate"}},
        SpawnCase{"Update",
                  {"C:Awake", "C:OnEnable", "|", "C:Start", "C:FixedUpdate", "C:Update", "C:LateUpdate"}},
        SpawnCase{"LateUpdate",
                  {"C:Awake", "C:OnEnable", "|", "C:Start", "C:FixedUpdate", "C:Update", "C:LateUpdate"}}),
    [](const auto& info) { return std::string(info.param.phase); });

TEST(Lifecycle, CreatedInactiveAwakesOnFirstActivation) {
  Journal j;  // outlives the world, whose end still calls OnDisable/OnDestroy
  World world;
  Recorder* r = spawnRecorder(world, j, "Panel", /*active=*/false);
  world.tick(kFrame);
  EXPECT_TRUE(j.lines.empty());
  r->gameObject().SetActive(true);
  EXPECT_EQ(j.lines, (Lines{"Panel:Awake", "Panel:OnEnable"}));
  r->gameObject().SetActive(false);
  r->gameObject().SetActive(true);
  world.tick(kFrame);
  EXPECT_EQ(j.lines, (Lines{"Panel:Awake", "Panel:OnEnable", "Panel:OnDisable", "Panel:OnEnable", "Panel:Start",
                            "Panel:FixedUpdate", "Panel:Update", "Panel:LateUpdate"}));
}

TEST(Lifecycle, ParentActivationReachesChildrenAndDisabledBehavioursOnlyAwake) {
  Journal j;  // outlives the world, whose end still calls OnDisable/OnDestroy
  World world;
  Recorder* parent = spawnRecorder(world, j, "P", /*active=*/false);
  Recorder* child = spawnRecorder(world, j, "Kid", true, &parent->transform());
  child->setEnabled(false);
  EXPECT_FALSE(child->gameObject().activeInHierarchy());
  parent->gameObject().SetActive(true);
  EXPECT_EQ(j.lines, (Lines{"P:Awake", "P:OnEnable", "Kid:Awake"}));
  EXPECT_FALSE(child->isActiveAndEnabled());
  j.lines.clear();
  child->setEnabled(true);
  world.tick(kFrame);
  EXPECT_EQ(j.lines, (Lines{"Kid:OnEnable", "P:Start", "Kid:Start", "P:FixedUpdate", "Kid:FixedUpdate", "P:Update",
                            "Kid:Update", "P:LateUpdate", "Kid:LateUpdate"}));
}

TEST(Lifecycle, ConstructionScopeHoldsCallbacksUntilItCloses) {
  Journal j;  // outlives the world, whose end still calls OnDisable/OnDestroy
  World world;
  {
    ConstructionScope outer(world);
    Recorder* a = spawnRecorder(world, j, "A");  // opens and closes a nested scope
    EXPECT_TRUE(j.lines.empty());
    a->gameObject().setName("A2");
  }
  EXPECT_EQ(j.lines, (Lines{"A2:Awake", "A2:OnEnable"}));
}

TEST(Lifecycle, DestroyEmptiesRefsAtEndOfFrameWithChildren) {
  Journal j;  // outlives the world, whose end still calls OnDisable/OnDestroy
  World world;
  Recorder* parent = spawnRecorder(world, j, "P");
  Recorder* child = spawnRecorder(world, j, "Kid", true, &parent->transform());
  Ref<GameObject> parentRef = &parent->gameObject();
  Ref<Recorder> childRef = child;
  Ref<Transform> childTransform = &child->transform();
  world.tick(kFrame);
  j.lines.clear();

  world.Destroy(&parent->gameObject());
  EXPECT_TRUE(parentRef);  // still there until the end of the frame
  EXPECT_TRUE(parent->isDestroyed());
  world.tick(kFrame);
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(childTransform);
  EXPECT_EQ(childRef.get(), nullptr);
  EXPECT_TRUE(childRef == nullptr);
  EXPECT_EQ(j.lines, (Lines{"P:OnDisable", "Kid:OnDisable", "P:OnDestroy", "Kid:OnDestroy"}));
  EXPECT_TRUE(world.allObjects().empty());
}

TEST(Lifecycle, RefsStayRightWhileTheObjectTableGrows) {
  // Refs read the slot table through a copy of its address: thousands of new objects move the
  // table, and a Ref taken before must still find its live object, and read empty once removed.
  Journal j;  // outlives the world, whose end still calls OnDisable/OnDestroy
  World world;
  Recorder* first = spawnRecorder(world, j, "First");
  Ref<Recorder> firstRef = first;
  std::vector<Ref<GameObject>> later;
  for (int i = 0; i < 5000; ++i) later.emplace_back(world.createObject("Filler"));
  EXPECT_EQ(firstRef.get(), first);
  EXPECT_EQ(later.back().get(), world.allObjects().back());
  world.Destroy(&first->gameObject());
  world.tick(kFrame);
  EXPECT_FALSE(firstRef);
  EXPECT_TRUE(later.front());
}

TEST(Lifecycle, DelayedDestroyWaitsScaledTime) {
  Journal j;  // outlives the world, whose end still calls OnDisable/OnDestroy
  World world;
  Recorder* r = spawnRecorder(world, j, "Coin");
  Ref<Recorder> ref = r;
  world.Destroy(&r->gameObject(), 1.0f);
  for (int i = 0; i < 3; ++i) world.tick(0.25);
  EXPECT_TRUE(ref) << "0.75 s in";
  world.tick(0.25);
  EXPECT_FALSE(ref) << "1 s in";
}

TEST(Lifecycle, DestroyingOneComponentKeepsTheObject) {
  Journal j;  // outlives the world, whose end still calls OnDisable/OnDestroy
  World world;
  Recorder* r = spawnRecorder(world, j, "Obj");
  GameObject& go = r->gameObject();
  Ref<Recorder> ref = r;
  world.Destroy(r);
  world.Destroy(&go.transform());  // refused: a Transform only goes with its object
  world.tick(kFrame);
  EXPECT_FALSE(ref);
  EXPECT_EQ(go.getComponent<Recorder>(), nullptr);
  EXPECT_EQ(go.components().size(), 1u);
  EXPECT_EQ(world.Find("Obj"), &go);
}

TEST(Lifecycle, DestroyImmediateEmptiesRefsAtOnce) {
  Journal j;  // outlives the world, whose end still calls OnDisable/OnDestroy
  World world;
  Recorder* r = spawnRecorder(world, j, "Obj");
  Ref<GameObject> ref = &r->gameObject();
  world.DestroyImmediate(&r->gameObject());
  EXPECT_FALSE(ref);
  EXPECT_EQ(j.lines, (Lines{"Obj:Awake", "Obj:OnEnable", "Obj:OnDisable", "Obj:OnDestroy"}));
  world.tick(kFrame);  // frees it
  EXPECT_TRUE(world.allObjects().empty());
}

TEST(Lifecycle, ThrowingCallbackIsLoggedAndTheFrameGoesOn) {
  Journal j;  // outlives the world, whose end still calls OnDisable/OnDestroy
  World world;
  LogCapture log;
  Recorder* a = spawnRecorder(world, j, "A");
  spawnRecorder(world, j, "B");
  a->onUpdate = [](Recorder&) { throw std::runtime_error("boom"); };
  world.tick(kFrame);
  EXPECT_TRUE(log.contains("Update on \"A\" threw: boom"));
  EXPECT_NE(std::find(j.lines.begin(), j.lines.end(), "B:Update"), j.lines.end());
}

TEST(Lifecycle, ApplicationPauseReachesAwakeBehaviours) {
  Journal j;  // outlives the world, whose end still calls OnDisable/OnDestroy
  World world;
  spawnRecorder(world, j, "A");
  spawnRecorder(world, j, "Never", /*active=*/false);
  j.lines.clear();
  world.setApplicationPaused(true);
  world.setApplicationPaused(false);
  EXPECT_EQ(j.lines, (Lines{"A:Pause", "A:Resume"}));
}

// Where the engine systems' hooks and the delayed calls fall in a frame.
struct JournalSystem : EngineSystem {
  Journal* j = nullptr;
  void fixedStep(World&, float dt) override { j->lines.push_back(dt == 0.02f ? "sys:fixedStep" : "sys:bad dt"); }
  void afterFixedStep(World&) override { j->lines.push_back("sys:afterFixedStep"); }
  void afterUpdate(World&) override { j->lines.push_back("sys:afterUpdate"); }
  void animate(World&, float) override { j->lines.push_back("sys:animate"); }
  void render(World&) override { j->lines.push_back("sys:render"); }
  void onObjectDestroyed(Object& o) override {
    if (dynamic_cast<GameObject*>(&o)) j->lines.push_back("sys:destroyed");
  }
};

TEST(Lifecycle, SystemsHookIntoTheFrameInOrder) {
  Journal j;
  JournalSystem sys;
  sys.j = &j;
  World world;
  world.addSystem(&sys);
  EXPECT_EQ(world.system<JournalSystem>(), &sys);
  Recorder* r = spawnRecorder(world, j, "R");
  world.tick(kFrame);
  j.lines.clear();
  r->Invoke(&Recorder::Ping, 0.0f);
  world.Destroy(&r->gameObject(), 0.01f);
  world.tick(kFrame);
  EXPECT_EQ(j.lines, (Lines{"R:FixedUpdate", "sys:fixedStep", "sys:afterFixedStep", "R:Update", "R:Ping",
                            "sys:afterUpdate", "sys:animate", "R:LateUpdate", "sys:render", "R:OnDisable",
                            "R:OnDestroy", "sys:destroyed"}));
  world.removeSystem(&sys);
  EXPECT_EQ(world.system<JournalSystem>(), nullptr);
}

// Fixed steps per frame: frame time times time scale, with at most 0.3333 s of catch-up.
struct StepCase {
  double dt;
  float timeScale;
  int frames;
  int expectedSteps;
};

class FixedSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(FixedSteps, Count) {
  Journal j;  // outlives the world, whose end still calls OnDisable/OnDestroy
  World world;
  Recorder* r = spawnRecorder(world, j, "R");
  int steps = 0;
  r->onFixedUpdate = [&](Recorder&) {
    ++steps;
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.02f);
  };
  world.setTimeScale(GetParam().timeScale);
  for (int i = 0; i < GetParam().frames; ++i) world.tick(GetParam().dt);
  EXPECT_EQ(steps, GetParam().expectedSteps);
}

INSTANTIATE_TEST_SUITE_P(Table, FixedSteps,
                         ::testing::Values(StepCase{1.0 / 60, 1.0f, 60, 50},  // one second at 60 fps
                                           StepCase{0.02, 1.0f, 10, 10},
                                           StepCase{0.02, 0.5f, 10, 5},
                                           StepCase{0.02, 0.0f, 10, 0},
                                           StepCase{2.0, 1.0f, 1, 16}));  // a long frame: capped

}  // namespace
}  // namespace sl::test
