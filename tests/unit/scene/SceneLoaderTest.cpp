// A scene with a prefab two levels deep (Level -> Track -> Coin), overrides at both levels and
// references relative to the scene and to each prefab root.
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "platform/engine/scene/SceneData.h"
#include "platform/engine/scene/SceneLoader.h"
#include "platform/engine/ui/Button.h"

namespace sl::test {
namespace {

const std::string kAssets = std::string(SL_SOURCE_DIR) + "/tests/fixtures/scene/assets";

// By full path, inactive objects included (World::Find skips those).
GameObject& at(World& world, const std::string& path) {
  for (GameObject* o : world.allObjects()) {
    if (o->path() == path) return *o;
  }
  ADD_FAILURE() << "no object " << path;
  throw std::runtime_error("no object " + path);
}

class SceneLoaderTest : public ::testing::Test {
 protected:
  World world;
  AssetLibrary assets{kAssets};
  SceneLoader loader{world, assets, testRegistry()};
};

TEST_F(SceneLoaderTest, NestedPrefabsOverridesAndReferencesLand) {
  const int awakeBefore = Spinner::awakeCount;
  const std::vector<GameObject*> roots = loader.loadScene("Level");
  ASSERT_EQ(roots.size(), 3u);
  EXPECT_EQ(roots[1]->name(), "World");

  GameObject& coin1 = at(world, "World/Track/Coins/Coin1");
  GameObject& coin2 = at(world, "World/Track/Coins/Coin2");
  GameObject& mesh1 = at(world, "World/Track/Coins/Coin1/Mesh");
  GameObject& mesh2 = at(world, "World/Track/Coins/Coin2/Mesh");
  GameObject& manager = at(world, "Manager");

  // Prefab data, then the Track's override, then the scene's override.
  auto* s1 = coin1.getComponent<Spinner>();
  auto* s2 = coin2.getComponent<Spinner>();
  ASSERT_TRUE(s1 && s2);
  EXPECT_EQ(s1->speed, 45);
  EXPECT_EQ(s2->speed, 90);
  EXPECT_EQ(s1->mode, Mode::Spin);
  EXPECT_EQ(s2->label, "second");
  EXPECT_EQ(coin1.tag(), "Coin");
  EXPECT_EQ(coin1.layer(), 2);
  EXPECT_FALSE(coin2.activeSelf());
  EXPECT_EQ(mesh1.getComponent<Box>()->size, (Vector3{3, 3, 3}));
  EXPECT_EQ(mesh2.getComponent<Box>()->size, (Vector3{2, 2, 0.2f}));
  EXPECT_EQ(mesh1.transform().localPosition(), (Vector3{0, 0.25f, 0}));
  EXPECT_EQ(mesh1.transform().localScale(), (Vector3{0.5f, 0.5f, 0.1f}));
  EXPECT_EQ(coin1.transform().localPosition(), (Vector3{0, 1, 5}));
  EXPECT_NEAR(at(world, "World/Track/Ramp").transform().localEulerAngles().x, 345, 1e-3);

  // References: each resolved against the file it was written in.
  EXPECT_EQ(s1->target.get(), &mesh1);                   // Coin.json "@Mesh"
  EXPECT_EQ(s2->target.get(), &manager);                 // the scene's override "@Manager"
  EXPECT_EQ(s1->pivot.get(), &coin1.transform());        // "@": the prefab root
  EXPECT_EQ(s1->partner.get(), s2);                      // Track.json "@Coins/Coin2#Spinner"
  auto* ms = manager.getComponent<Spinner>();
  EXPECT_FALSE(ms->enabled());
  EXPECT_EQ(ms->target.get(), &mesh2);
  EXPECT_EQ(ms->partner.get(), s1);                      // "@path": the first Spinner there
  ASSERT_EQ(ms->marks.size(), 2u);
  EXPECT_EQ(ms->marks[0].get(), &at(world, "World/Track/Ramp"));
  EXPECT_FALSE(ms->marks[1]);

  // Fields and references were set before Awake; the inactive Coin2 has not woken.
  EXPECT_EQ(s1->speedAtAwake, 45);
  EXPECT_TRUE(s1->targetAtAwake);
  EXPECT_EQ(s2->speedAtAwake, -1);
  EXPECT_EQ(Spinner::awakeCount - awakeBefore, 2);  // Coin1 and the (disabled) manager's

  // The button's calls were bound to the right components.
  at(world, "Canvas/Play").getComponent<Button>()->Press();
  EXPECT_EQ(manager.getComponent<Tally>()->total, 3);
  EXPECT_EQ(at(world, "World/Track").getComponent<Tally>()->pings, 1);
}

TEST_F(SceneLoaderTest, HooksBuildScenesAndPrefabsAndCallMethodsByName) {
  installSceneData(world, kAssets, testRegistry());
  world.sceneManager().setBuildList({"Level", "Dump"});
  ASSERT_TRUE(world.sceneManager().loadNow("Level"));
  EXPECT_NE(world.Find("Manager"), nullptr);

  // Resources: the prefab's root is "Coin(Clone)" and Awake already sees the pose.
  GameObject* coin = Resources::Instantiate("Coin", Vector3{1, 2, 3}, Quaternion::identity);
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->name(), "Coin(Clone)");
  EXPECT_EQ(coin->transform().position(), (Vector3{1, 2, 3}));
  Transform* mesh = coin->transform().Find("Mesh");
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(coin->getComponent<Spinner>()->target.get(), &mesh->gameObject());
  // A prefab variant: Coin with its own root data; "@#Spinner" is its root's Spinner.
  GameObject* gold = Resources::Instantiate("GoldCoin");
  ASSERT_NE(gold, nullptr);
  EXPECT_EQ(gold->name(), "GoldCoin(Clone)");
  EXPECT_EQ(gold->tag(), "Gold");
  EXPECT_EQ(gold->getComponent<Spinner>()->speed, 180);
  EXPECT_EQ(gold->getComponent<Spinner>()->partner.get(), gold->getComponent<Spinner>());
  EXPECT_EQ(gold->getComponent<Spinner>()->target->name(), "Mesh");
  EXPECT_TRUE(Resources::Load("Track"));
  EXPECT_FALSE(Resources::Load("Ghost"));

  // Invoke("Ping", ...) goes through methodCaller.
  Tally* tally = world.Find("Manager")->getComponent<Tally>();
  EXPECT_TRUE(world.methodCaller(*tally, "Ping"));
  EXPECT_EQ(tally->pings, 1);
  EXPECT_FALSE(world.methodCaller(*tally, "Add"));    // takes an argument
  EXPECT_FALSE(world.methodCaller(*tally, "Nope"));
}

}  // namespace
}  // namespace sl::test
