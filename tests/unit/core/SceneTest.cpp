// Scene loading at the end of the frame, DontDestroyOnLoad, the build list file.
#include <gtest/gtest.h>

#include <fstream>

#include "Recorder.h"

namespace sl::test {
namespace {

using Lines = std::vector<std::string>;

// A world whose scenes are one object each, named after the scene, carrying a Recorder.
struct SceneWorld {
  Journal j;  // outlives the world, whose end still calls OnDisable/OnDestroy
  // Members are destroyed in reverse order, so this has to stay declared below the journal it
  // writes to.
  World world;
  // The builder captures this, so a SceneWorld must stay where it was constructed. List positions
  // are the build indices: Splash 0, MainMenu 1, GamePlay 2.
  SceneWorld() {
    world.sceneManager().setBuildList({"Splash", "MainMenu", "GamePlay"});
    world.sceneManager().setSceneBuilder([this](World& w, const std::string& name, std::string&) {
      // The journal is set after addComponent() returns, yet Awake is still recorded, because
      // scene building holds callbacks back until the whole scene exists.
      w.createObject(name)->addComponent<Recorder>()->journal = &j;  // Awake waits for the scope
      return true;
    });
  }
};

TEST(Scenes, BuildListComesFromAssets) {
  World world;
  ASSERT_TRUE(world.sceneManager().loadBuildList(std::string(SL_SOURCE_DIR) + "/assets/build.json"));
  EXPECT_EQ(world.sceneManager().buildList(), (Lines{"Splash", "MainMenu", "GamePlay"}));
  // The static call names no world, yet it answers from the list just loaded into this one.
  EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 3);
}

// loadNow() builds at once, while LoadScene() only leaves a request. The old scene therefore
// finishes its frame, LateUpdate included, and is disabled and destroyed before the new one
// awakes. MainMenu gets its Start in the second tick. The splash pointer is dead after the first
// tick.
TEST(Scenes, LoadTakesEffectAtTheEndOfTheFrame) {
  SceneWorld s;
  ASSERT_TRUE(s.world.sceneManager().loadNow("Splash"));
  Recorder* splash = s.world.Find("Splash")->getComponent<Recorder>();
  splash->onUpdate = [](Recorder&) { SceneManager::LoadScene("MainMenu"); };
  splash->onLateUpdate = [&](Recorder&) { EXPECT_EQ(s.world.Find("MainMenu"), nullptr); };
  s.world.tick(0.02);
  EXPECT_EQ(s.world.Find("Splash"), nullptr);
  ASSERT_NE(s.world.Find("MainMenu"), nullptr);
  EXPECT_EQ(SceneManager::activeScene().name, "MainMenu");
  EXPECT_EQ(SceneManager::activeScene().buildIndex, 1);
  s.world.tick(0.02);
  EXPECT_EQ(s.j.lines, (Lines{"Splash:Awake", "Splash:OnEnable", "Splash:Start", "Splash:FixedUpdate",
                              "Splash:Update", "Splash:LateUpdate", "Splash:OnDisable", "Splash:OnDestroy",
                              "MainMenu:Awake", "MainMenu:OnEnable", "MainMenu:Start", "MainMenu:FixedUpdate",
                              "MainMenu:Update", "MainMenu:LateUpdate"}));
}

// Marking the root is enough to keep its child too. The loads happen at the end of the first two
// ticks, about 0.04 s in, so the call due at 0.1 s has to outlast both of them. Seven ticks give
// 0.14 s in total.
TEST(Scenes, DontDestroyOnLoadKeepsObjectAndItsRoutines) {
  SceneWorld s;
  s.world.sceneManager().loadNow("Splash");
  GameObject* manager = s.world.createObject("AdManager");
  GameObject* child = s.world.createObject("Banner", &manager->transform());
  s.world.DontDestroyOnLoad(manager);
  auto* r = manager->addComponent<Recorder>();
  int fired = 0;
  r->Invoke(&Recorder::Ping, 0.1f);
  // Set only now, so the Awake and OnEnable that addComponent() already triggered are not in the
  // journal.
  r->journal = &s.j;
  // Index 2 is GamePlay, which lives for one frame before MainMenu replaces it.
  SceneManager::LoadScene(2);
  s.world.tick(0.02);
  SceneManager::LoadScene("MainMenu");
  s.world.tick(0.02);
  for (int i = 0; i < 5; ++i) s.world.tick(0.02);
  EXPECT_EQ(s.world.Find("AdManager"), manager);
  EXPECT_EQ(s.world.Find("AdManager/Banner"), child);
  EXPECT_EQ(s.world.Find("GamePlay"), nullptr);
  EXPECT_NE(s.world.Find("MainMenu"), nullptr);
  for (const auto& line : s.j.lines) fired += line == "AdManager:Ping";
  EXPECT_EQ(fired, 1);  // the delayed call survived the loads
}

// Indices run from 0 to 2, so 3 is the first one out of range. A refused request leaves nothing
// pending, and the current scene would simply stay.
TEST(Scenes, UnknownScenesAreRefused) {
  SceneWorld s;
  LogCapture log;
  SceneManager::LoadScene("Credits");
  SceneManager::LoadScene(3);
  EXPECT_FALSE(s.world.sceneManager().loadPending());
  EXPECT_TRUE(log.contains("LoadScene: scene \"Credits\" is not in the build list"));
  EXPECT_TRUE(log.contains("LoadScene: build index 3 is out of range (3 scenes in the build list)"));
}

// The scene is in the build list, so the failure comes from the builder: it returns false and puts
// its reason in the error string, which the log line repeats.
TEST(Scenes, BuilderFailureIsLoggedWithItsReason) {
  World world;
  LogCapture log;
  world.sceneManager().setBuildList({"Broken"});
  world.sceneManager().setSceneBuilder([](World&, const std::string&, std::string& error) {
    error = "scenes/Broken.json: Canvas/HUD: field \"speed\": expected a number";
    return false;
  });
  EXPECT_FALSE(world.sceneManager().loadNow("Broken"));
  EXPECT_TRUE(log.contains("scene \"Broken\" failed to load: scenes/Broken.json: Canvas/HUD: field \"speed\""));
}

// The name serves both as the test suffix and as part of the file name, so the rows do not
// overwrite each other's files.
struct BadList {
  const char* name;
  const char* text;
  const char* error;
};

class BadBuildLists : public ::testing::TestWithParam<BadList> {};

TEST_P(BadBuildLists, AreReportedAndKeepTheOldList) {
  const std::string path = std::string(SL_BINARY_DIR) + "/bad_build_" + GetParam().name + ".json";
  // The temporary stream closes at the end of this statement, so the text is on disk before
  // loadBuildList() reads it.
  std::ofstream(path) << GetParam().text;
  World world;
  // A list set beforehand shows that a failed load replaces nothing.
  world.sceneManager().setBuildList({"Keep"});
  LogCapture log;
  EXPECT_FALSE(world.sceneManager().loadBuildList(path));
  // Parser errors carry a position joined straight to the path, as in "path:1:12: ...", while the
  // others follow "path: ". The leading '1' tells them apart, so a new row whose text starts with
  // another digit would need this test changed.
  EXPECT_TRUE(log.contains(path + (GetParam().error[0] == '1' ? ":" : ": ") + GetParam().error))
      << log.records().back().message;
  EXPECT_EQ(world.sceneManager().buildList(), Lines{"Keep"});
}

// Positions are line and column: the truncated text has 11 characters, so its error sits at column
// 12. Entry numbers count from zero, so the second "A" in the last row is entry 2.
INSTANTIATE_TEST_SUITE_P(
    Table, BadBuildLists,
    ::testing::Values(BadList{"truncated", "[\"Splash\", ", "1:12: syntax error while parsing value"},
                      BadList{"overflow", "[\"Splash\", 1e400]", "1:12: number overflow parsing '1e400'"},
                      BadList{"object", "{\"scenes\": []}", "expected a non-empty array of scene names"},
                      BadList{"empty", "[]", "expected a non-empty array of scene names"},
                      BadList{"number", "[\"Splash\", 7]", "entry 1 is not a scene name: 7"},
                      BadList{"twice", "[\"A\", \"B\", \"A\"]", "scene \"A\" is listed twice (entry 2)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Scenes, MissingBuildListNamesTheFile) {
  World world;
  LogCapture log;
  EXPECT_FALSE(world.sceneManager().loadBuildList("/nonexistent/build.json"));
  EXPECT_TRUE(log.contains("/nonexistent/build.json: cannot open the scene build list"));
}

// Probe copies its position during Awake. That works only if Instantiate() delays Awake until the
// provider has set the seen pointer and the object has been placed; an earlier Awake would find
// seen null and record nothing.
TEST(Resources, InstantiatePlacesBeforeAwakeAndReportsMissing) {
  World world;
  LogCapture log;
  Vector3 seenAtAwake;
  struct Probe : Behaviour {
    Vector3* seen = nullptr;
    void Awake() override {
      if (seen) *seen = transform().position();
    }
  };
  // The first function says whether a prefab exists and the second builds it. Load() and
  // Instantiate() both turn down "Level9", for which the first returns false.
  world.resources().setPrefabProvider(PrefabProvider{
      [](const std::string& name) { return name == "Coin"; },
      [&](World& w, const std::string& name, Transform* parent, std::string&) {
        GameObject* go = w.createObject(name, parent);
        go->addComponent<Probe>()->seen = &seenAtAwake;
        return go;
      }});
  GameObject* coin = Resources::Instantiate("Coin", Vector3{1, 2, 3}, Quaternion::identity);
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(seenAtAwake, (Vector3{1, 2, 3}));
  EXPECT_TRUE(Resources::Load("Coin"));
  EXPECT_FALSE(Resources::Load("Level9"));
  EXPECT_EQ(Resources::Instantiate("Level9"), nullptr);
  EXPECT_TRUE(log.contains("Resources.Instantiate(\"Level9\"): no prefab of that name"));
}

}  // namespace
}  // namespace sl::test
