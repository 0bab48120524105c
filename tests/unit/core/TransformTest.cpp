// Transform: composing poses up the hierarchy and back, re-parenting, paths.
#include <gtest/gtest.h>

#include "platform/engine/core/Core.h"
#include "platform/services/log/Log.h"

namespace sl {
namespace {

void expectNear(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

struct Pose {
  Vector3 position;
  Vector3 euler;
  Vector3 scale;
};

struct ChainCase {
  const char* name;
  Pose parent, child;
  Vector3 localPoint;  // a point in the child's frame
  Vector3 worldPoint;  // where it lands
};

class Chains : public ::testing::TestWithParam<ChainCase> {
 protected:
  World world;
  Transform* parent = nullptr;
  Transform* child = nullptr;
  void SetUp() override {
    const ChainCase& c = GetParam();
    parent = &world.createObject("Parent")->transform();
    child = &world.createObject("Child", parent)->transform();
    parent->setLocalPosition(c.parent.position);
    parent->setLocalEulerAngles(c.parent.euler);
    parent->setLocalScale(c.parent.scale);
    child->setLocalPosition(c.child.position);
    child->setLocalEulerAngles(c.child.euler);
    child->setLocalScale(c.child.scale);
  }
};

TEST_P(Chains, ComposeAndInvert) {
  const ChainCase& c = GetParam();
  expectNear(child->TransformPoint(c.localPoint), c.worldPoint);
  expectNear(child->localToWorldMatrix().MultiplyPoint3x4(c.localPoint), c.worldPoint);
  expectNear(child->InverseTransformPoint(c.worldPoint), c.localPoint);
  // Setting the world pose and reading it back goes through the parent's inverse.
  const Vector3 target{-2.5f, 4, 9};
  const Quaternion turn = Quaternion::Euler(10, 200, 30);
  child->SetPositionAndRotation(target, turn);
  expectNear(child->position(), target);
  EXPECT_TRUE(child->rotation() == turn);
  expectNear(child->InverseTransformDirection(child->forward()), Vector3::forward);
  expectNear(child->TransformVector(child->InverseTransformVector(Vector3{1, 2, 3})), Vector3{1, 2, 3});
}

INSTANTIATE_TEST_SUITE_P(
    Table, Chains,
    ::testing::Values(
        ChainCase{"Translations", {{1, 2, 3}, {}, Vector3::one}, {{0, 0, 1}, {}, Vector3::one}, {0, 1, 0}, {1, 3, 4}},
        // Yaw 90 turns forward into right in our left-handed world.
        ChainCase{"ParentYaw", {{0, 0, 0}, {0, 90, 0}, Vector3::one}, {{0, 0, 2}, {}, Vector3::one}, {0, 0, 1}, {3, 0, 0}},
        ChainCase{"ParentScale", {{0, 0, 0}, {}, {2, 2, 2}}, {{1, 0, 0}, {}, Vector3::one}, {1, 0, 0}, {4, 0, 0}},
        ChainCase{"PitchThenYaw",
                  {{10, 0, 0}, {0, 90, 0}, Vector3::one},
                  {{0, 0, 0}, {90, 0, 0}, Vector3::one},
                  {0, 0, 1},
                  {10, -1, 0}},
        ChainCase{"ScaledRotatedBoth",
                  {{1, 0, 0}, {0, 0, 90}, {2, 1, 1}},
                  {{0, 1, 0}, {0, 90, 0}, {1, 1, 3}},
                  {0, 0, 1},
                  {0, 6, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Transform, EulerAnglesReadBackNormalisedThroughTheHierarchy) {
  World world;
  Transform& parent = world.createObject("P")->transform();
  Transform& child = world.createObject("C", &parent)->transform();
  parent.setEulerAngles({0, -90, 0});
  child.setLocalEulerAngles({0, -45, 0});
  expectNear(parent.eulerAngles(), {0, 270, 0});
  expectNear(child.localEulerAngles(), {0, 315, 0});
  expectNear(child.eulerAngles(), {0, 225, 0});
  child.Rotate(0, 45, 0, Space::World);
  expectNear(child.eulerAngles(), {0, 270, 0});
}

TEST(Transform, SetParentKeepsWorldOrLocalPose) {
  World world;
  Transform& a = world.createObject("A")->transform();
  Transform& b = world.createObject("B")->transform();
  Transform& item = world.createObject("Item")->transform();
  a.SetPositionAndRotation({5, 0, 0}, Quaternion::Euler(0, 90, 0));
  item.setPosition({1, 1, 1});
  item.setParent(&a, /*worldPositionStays=*/true);
  expectNear(item.position(), {1, 1, 1});
  EXPECT_TRUE(item.rotation() == Quaternion::identity);
  item.setParent(&b, /*worldPositionStays=*/false);
  expectNear(item.localPosition(), item.position());
  EXPECT_EQ(a.childCount(), 0);
  EXPECT_EQ(b.GetChild(0), &item);
}

TEST(Transform, PathsAndRefusals) {
  World world;
  LogCapture log;
  Transform& canvas = world.createObject("Canvas")->transform();
  Transform& hud = world.createObject("HUD", &canvas)->transform();
  world.createObject("Other", &canvas);
  Transform& timer = world.createObject("TimerTxt", &hud)->transform();
  timer.gameObject().SetActive(false);
  EXPECT_EQ(canvas.Find("HUD/TimerTxt"), &timer);  // inactive ones are found by path
  EXPECT_EQ(canvas.Find("HUD/Missing"), nullptr);
  EXPECT_EQ(timer.gameObject().path(), "Canvas/HUD/TimerTxt");
  EXPECT_EQ(world.Find("HUD"), &hud.gameObject());
  EXPECT_EQ(world.Find("/Canvas/HUD"), &hud.gameObject());
  EXPECT_EQ(world.Find("/HUD"), nullptr);
  EXPECT_EQ(world.Find("TimerTxt"), nullptr);  // world lookups see active objects only
  EXPECT_EQ(&timer.root(), &canvas);

  canvas.setParent(&timer);
  EXPECT_EQ(canvas.parent(), nullptr);
  EXPECT_TRUE(log.contains("setParent: \"Canvas/HUD/TimerTxt\" is inside \"Canvas\""));
  EXPECT_EQ(canvas.GetChild(5), nullptr);
  EXPECT_TRUE(log.contains("GetChild(5) on \"Canvas\": it has 2 children"));
}

TEST(Transform, MovesAndTurns) {
  World world;
  Transform& t = world.createObject("T")->transform();
  t.setPosition({0, 0, 0});
  t.Rotate(Vector3::up, 90);
  t.Translate(Vector3::forward * 2);  // own forward, now world right
  expectNear(t.position(), {2, 0, 0});
  t.RotateAround(Vector3::zero, Vector3::up, 90);
  expectNear(t.position(), {0, 0, -2});
  expectNear(t.forward(), Vector3::back);
  t.LookAt(Vector3{0, 0, 5});
  expectNear(t.forward(), Vector3::forward);
}

}  // namespace
}  // namespace sl

namespace sl {
namespace {

struct Marker : Behaviour {};
struct Other : Behaviour {};

TEST(Lookups, ByTagAndTypeSkipInactiveUnlessAsked) {
  World world;
  auto* hidden = world.createObject("Hidden")->addComponent<Marker>();
  hidden->gameObject().SetActive(false);
  GameObject* coinA = world.createObject("CoinA");
  GameObject* coinB = world.createObject("CoinB");
  coinA->setTag("coin");
  coinB->setTag("coin");
  auto* shown = coinB->addComponent<Marker>();
  EXPECT_EQ(world.FindWithTag("coin"), coinA);
  EXPECT_EQ(world.FindGameObjectsWithTag("coin"), (std::vector<GameObject*>{coinA, coinB}));
  EXPECT_EQ(world.FindObjectOfType<Marker>(), shown);
  EXPECT_EQ(world.FindObjectOfType<Marker>(true), hidden);
  EXPECT_EQ(world.FindObjectsOfType<Marker>().size(), 1u);
  EXPECT_EQ(world.FindObjectOfType<Other>(), nullptr);
  EXPECT_EQ(coinB->getComponent<Behaviour>(), shown);
  world.Destroy(coinA);
  EXPECT_EQ(world.FindWithTag("coin"), coinB);  // marked objects are no longer found
}

}  // namespace
}  // namespace sl
