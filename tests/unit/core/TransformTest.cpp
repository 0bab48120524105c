// Transform: composing poses up the hierarchy and back, re-parenting, paths.
#include <gtest/gtest.h>

#include "platform/engine/core/Core.h"
#include "platform/services/log/Log.h"

namespace sl {
namespace {

// Checks a transform hierarchy in two ways: against poses worked out by hand, and against the same
// values recomposed from local fields. The chain cases build a parent and child, map a point out
// and back, then write a world pose and read it again. The cache cases read a six-transform tree
// so that its values are cached, make one write, and compare both the fresh values and the change
// stamps with bit masks. The remaining tests cover angles, re-parenting, paths, refused calls and
// lookups by tag or type. Float comparisons go through this helper, one component at a time.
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
    // Position, angles and scale go in as local values on both levels, so nothing here depends on
    // the world setters that the test body exercises later.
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
  // The matrix route must land on the same point as TransformPoint, or the two ways of composing
  // the hierarchy have drifted apart.
  expectNear(child->localToWorldMatrix().MultiplyPoint3x4(c.localPoint), c.worldPoint);
  // Starts from the hand-worked world point, not from the TransformPoint result, so two errors
  // that cancel each other cannot pass.
  expectNear(child->InverseTransformPoint(c.worldPoint), c.localPoint);
  // Setting the world pose and reading it back goes through the parent's inverse.
  const Vector3 target{-2.5f, 4, 9};
  const Quaternion turn = Quaternion::Euler(10, 200, 30);
  child->SetPositionAndRotation(target, turn);
  expectNear(child->position(), target);
  EXPECT_TRUE(child->rotation() == turn);
  // The direction calls leave scale out, so the child's own forward comes back as unit forward
  // even under a scaled parent.
  expectNear(child->InverseTransformDirection(child->forward()), Vector3::forward);
  // The vector calls include scale, and the round trip needs an inverse to exist: a case with a
  // zero scale component would fail here.
  expectNear(child->TransformVector(child->InverseTransformVector(Vector3{1, 2, 3})), Vector3{1, 2, 3});
}

// Within a level the order is scale, rotate, then translate. In the last row the point (0,0,1) is
// scaled to (0,0,3), yawed to (3,0,0) and offset to (3,1,0) by the child; the parent scales that
// to (6,1,0), rolls it to (-1,6,0) and offsets it to (0,6,0). Swapping any two of the parent's
// steps gives another point.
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

// Angles are written negative and read back in the 0 to 360 range. The child's world yaw is -90 -
// 45 = -135, read as 225; turning it 45 about the world's up axis gives 270.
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
  // Keeping the world pose means solving for new local values: under A, at (5,0,0) with yaw 90,
  // the item's local position becomes (-1,1,-4).
  item.setParent(&a, /*worldPositionStays=*/true);
  expectNear(item.position(), {1, 1, 1});
  EXPECT_TRUE(item.rotation() == Quaternion::identity);
  item.setParent(&b, /*worldPositionStays=*/false);
  // The local values are carried over unchanged this time. Local and world position agree only
  // because B was left at the origin, unturned and unscaled.
  expectNear(item.localPosition(), item.position());
  EXPECT_EQ(a.childCount(), 0);
  EXPECT_EQ(b.GetChild(0), &item);
}

TEST(Transform, PathsAndRefusals) {
  World world;
  // Has to exist before the refused calls below, since their messages are looked up in it.
  LogCapture log;
  Transform& canvas = world.createObject("Canvas")->transform();
  Transform& hud = world.createObject("HUD", &canvas)->transform();
  // Gives Canvas a second child, which the child count in the GetChild message relies on.
  world.createObject("Other", &canvas);
  Transform& timer = world.createObject("TimerTxt", &hud)->transform();
  timer.gameObject().SetActive(false);
  EXPECT_EQ(canvas.Find("HUD/TimerTxt"), &timer);  // inactive ones are found by path
  EXPECT_EQ(canvas.Find("HUD/Missing"), nullptr);
  EXPECT_EQ(timer.gameObject().path(), "Canvas/HUD/TimerTxt");
  // A bare name matches below the root level too, while a leading slash anchors the path at a
  // root; that is why "/HUD" finds nothing.
  EXPECT_EQ(world.Find("HUD"), &hud.gameObject());
  EXPECT_EQ(world.Find("/Canvas/HUD"), &hud.gameObject());
  EXPECT_EQ(world.Find("/HUD"), nullptr);
  EXPECT_EQ(world.Find("TimerTxt"), nullptr);  // world lookups see active objects only
  EXPECT_EQ(&timer.root(), &canvas);

  // Would close a loop, since the timer sits below the canvas. The call is refused with a logged
  // message and the canvas stays a root.
  canvas.setParent(&timer);
  EXPECT_EQ(canvas.parent(), nullptr);
  EXPECT_TRUE(log.contains("setParent: \"Canvas/HUD/TimerTxt\" is inside \"Canvas\""));
  EXPECT_EQ(canvas.GetChild(5), nullptr);
  EXPECT_TRUE(log.contains("GetChild(5) on \"Canvas\": it has 2 children"));
}

// Each step starts from the pose the last one left: yaw 90 and two units forward give (2,0,0), and
// a quarter turn about the origin carries that to (0,0,-2) and turns the facing from right to
// back. From there the target at z = 5 lies straight ahead.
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

// --- the world-pose cache ----------------------------------------------------------------------------

// The local-to-world matrix composed from the local fields alone, without any cache.
Matrix4x4 composedFromLocals(const Transform& t) {
  Matrix4x4 m = Matrix4x4::TRS(t.localPosition(), t.localRotation(), t.localScale());
  // Each ancestor multiplies from the left, so its transform applies after those below it. For D
  // this builds G * P * C * D.
  for (const Transform* p = t.parent(); p; p = p->parent())
    m = Matrix4x4::TRS(p->localPosition(), p->localRotation(), p->localScale()) * m;
  return m;
}

// Multiplies rotations alone, parent on the left, down from the root. It is not extracted from the
// matrix because non-uniform scale above a turned level shears the axes.
Quaternion rotationFromLocals(const Transform& t) {
  return t.parent() ? rotationFromLocals(*t.parent()) * t.localRotation() : t.localRotation();
}

// A component-wise product that ignores the turns between levels, the same rule lossyScale is held
// to. With G at (2,2,2), P at one and C at (1,2,3), C gives (2,4,6).
Vector3 scaleFromLocals(const Transform& t) {
  return t.parent() ? Vector3::Scale(scaleFromLocals(*t.parent()), t.localScale()) : t.localScale();
}

// Every world read agrees with composing the locals afresh.
void expectFresh(const Transform& t) {
  // Names the transform in a failure, which would otherwise point only at a line in a shared
  // helper.
  SCOPED_TRACE(t.gameObject().name());
  const Matrix4x4 m = composedFromLocals(t);
  // Three different non-zero components, so a swapped axis or a lost sign shows up.
  const Vector3 q{0.3f, -1.2f, 2.5f};
  expectNear(t.position(), m.MultiplyPoint3x4(Vector3::zero));
  expectNear(t.TransformPoint(q), m.MultiplyPoint3x4(q));
  expectNear(t.TransformVector(q), m.MultiplyVector(q));
  // Compared with the rotation chain, not the matrix, because directions must not pick up scale.
  expectNear(t.TransformDirection(Vector3::forward), rotationFromLocals(t) * Vector3::forward);
  // The input comes from the fresh matrix, so a stale cached inverse cannot cancel out against an
  // equally stale forward matrix.
  expectNear(t.InverseTransformPoint(m.MultiplyPoint3x4(q)), q);
  expectNear(t.InverseTransformVector(m.MultiplyVector(q)), q);
  expectNear(t.InverseTransformDirection(rotationFromLocals(t) * Vector3::forward), Vector3::forward);
  EXPECT_TRUE(t.rotation() == rotationFromLocals(t));
  expectNear(t.lossyScale(), scaleFromLocals(t));
  const Matrix4x4 cached = t.localToWorldMatrix();
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(cached.m[i], m.m[i], 1e-4f) << "element " << i;
}

// G > P > {C > D, S}, and O elsewhere, all turned and offset; every world value is read (so
// cached) before a write, then every transform must read fresh values after it.
struct Tree {
  // Must stay the first member: the references below are initialised in declaration order, each
  // from this world and a parent bound before it.
  World world;
  Transform& g = world.createObject("G")->transform();
  Transform& p = world.createObject("P", &g)->transform();
  Transform& c = world.createObject("C", &p)->transform();
  Transform& d = world.createObject("D", &c)->transform();
  Transform& s = world.createObject("S", &p)->transform();
  Transform& o = world.createObject("O")->transform();
  Tree() {
    g.SetLocalPositionAndRotation({1, 2, 3}, Quaternion::Euler(0, 40, 0));
    g.setLocalScale({2, 2, 2});
    p.SetLocalPositionAndRotation({0, 1, -1}, Quaternion::Euler(15, 0, 5));
    c.SetLocalPositionAndRotation({0.5f, 0, 2}, Quaternion::Euler(0, -30, 20));
    d.SetLocalPositionAndRotation({0, 0, 1}, Quaternion::Euler(45, 10, 0));
    s.setLocalPosition({-1, 0, 0});
    o.SetLocalPositionAndRotation({-4, 0, 7}, Quaternion::Euler(0, 0, 70));
    o.setLocalScale({1, 3, 1});
  }
  // The order is tied to the bit masks: the transform at index i is the one that bit 1 << i stands
  // for.
  std::vector<Transform*> all() { return {&g, &p, &c, &d, &s, &o}; }
};

// One bit per transform, in the order all() returns them. Adding a transform means extending both.
enum : unsigned { kG = 1, kP = 2, kC = 4, kD = 8, kS = 16, kO = 32 };

// A write sets local fields on one transform but shifts everything below it, so the world mask
// covers the whole subtree while the local mask names only its top.
struct WriteCase {
  const char* name;
  void (*write)(Tree&);
  unsigned worldMoved;  // whose worldStamp changes
  unsigned localMoved;  // whose localStamp changes
};

class CacheAfterWrite : public ::testing::TestWithParam<WriteCase> {};

TEST_P(CacheAfterWrite, ReadsFreshValuesAndStampsWhatMoved) {
  Tree tree;
  const std::vector<Transform*> all = tree.all();
  std::vector<std::uint64_t> world, local;
  for (Transform* t : all) {
    // Fills the caches before the write; without these reads there would be no stale value for the
    // write to expose.
    expectFresh(*t);
    world.push_back(t->worldStamp());
    local.push_back(t->localStamp());
  }
  GetParam().write(tree);
  for (std::size_t i = 0; i < all.size(); ++i) {
    expectFresh(*all[i]);
    // For kC | kD = 12, index 2 tests 12 & 4 and counts as moved, while index 4 tests 12 & 16 and
    // must keep its stamp.
    const bool worldMoved = GetParam().worldMoved & (1u << i), localMoved = GetParam().localMoved & (1u << i);
    // Only growth is required, not a step of one, since a row may write more than once. The
    // equality branch also shows that reading leaves stamps alone.
    if (worldMoved) EXPECT_GT(all[i]->worldStamp(), world[i]) << all[i]->gameObject().name();
    else EXPECT_EQ(all[i]->worldStamp(), world[i]) << all[i]->gameObject().name();
    if (localMoved) EXPECT_GT(all[i]->localStamp(), local[i]) << all[i]->gameObject().name();
    else EXPECT_EQ(all[i]->localStamp(), local[i]) << all[i]->gameObject().name();
  }
}

// World setters on C still end up as a change to C's local fields, hence the same masks as the
// local ones. Re-parenting with the world pose kept also counts as a move of C and D.
INSTANTIATE_TEST_SUITE_P(
    Table, CacheAfterWrite,
    ::testing::Values(
        WriteCase{"LocalPosition", [](Tree& t) { t.c.setLocalPosition({3, -1, 0}); }, kC | kD, kC},
        WriteCase{"LocalRotation", [](Tree& t) { t.c.setLocalRotation(Quaternion::Euler(5, 80, 0)); }, kC | kD, kC},
        WriteCase{"LocalEuler", [](Tree& t) { t.c.setLocalEulerAngles({0, 0, 90}); }, kC | kD, kC},
        // D is turned under a non-uniform C now: its points go through its own level.
        WriteCase{"LocalScale", [](Tree& t) { t.c.setLocalScale({1, 2, 3}); }, kC | kD, kC},
        WriteCase{"LocalPositionAndRotation",
                  [](Tree& t) { t.c.SetLocalPositionAndRotation({1, 1, 1}, Quaternion::Euler(0, 90, 0)); }, kC | kD, kC},
        WriteCase{"WorldPosition", [](Tree& t) { t.c.setPosition({4, 5, 6}); }, kC | kD, kC},
        WriteCase{"WorldRotation", [](Tree& t) { t.c.setRotation(Quaternion::Euler(30, 0, 0)); }, kC | kD, kC},
        WriteCase{"WorldPositionAndRotation",
                  [](Tree& t) { t.c.SetPositionAndRotation({0, 0, 0}, Quaternion::identity); }, kC | kD, kC},
        WriteCase{"RotateSelf", [](Tree& t) { t.c.Rotate(0, 30, 0); }, kC | kD, kC},
        WriteCase{"RotateWorld", [](Tree& t) { t.c.Rotate(Vector3::up, 30, Space::World); }, kC | kD, kC},
        WriteCase{"RotateAround", [](Tree& t) { t.c.RotateAround(Vector3::zero, Vector3::right, 45); }, kC | kD, kC},
        WriteCase{"Translate", [](Tree& t) { t.c.Translate({0, 0, 2}); }, kC | kD, kC},
        WriteCase{"LookAt", [](Tree& t) { t.c.LookAt(Vector3{9, 9, 9}); }, kC | kD, kC},
        WriteCase{"ParentMoved", [](Tree& t) { t.p.setLocalPosition({0, 5, 0}); }, kP | kC | kD | kS, kP},
        // The second write meets C still dirty from the first (only P was read between them).
        WriteCase{"ParentMovedTwiceChildUnread",
                  [](Tree& t) {
                    t.p.setLocalPosition({0, 5, 0});
                    (void)t.p.position();
                    // P is clean again after the read while the levels below are not, so this
                    // write has to mark P anew even though its children are already marked.
                    t.p.setLocalRotation(Quaternion::Euler(0, 0, 60));
                  },
                  kP | kC | kD | kS, kP},
        WriteCase{"GrandparentTurned", [](Tree& t) { t.g.setLocalRotation(Quaternion::Euler(90, 0, 0)); },
                  kG | kP | kC | kD | kS, kG},
        // Non-uniform scale above turned levels: everything below is sheared.
        WriteCase{"GrandparentScaled", [](Tree& t) { t.g.setLocalScale({1, 2, 0.5f}); }, kG | kP | kC | kD | kS, kG},
        WriteCase{"ReparentKeepingWorldPose", [](Tree& t) { t.c.setParent(&t.o, true); }, kC | kD, kC},
        WriteCase{"ReparentKeepingLocalPose", [](Tree& t) { t.c.setParent(&t.o, false); }, kC | kD, kC},
        WriteCase{"MiddleLevelToRoot", [](Tree& t) { t.p.setParent(nullptr, false); }, kP | kC | kD | kS, kP},
        WriteCase{"RootUnderAnotherKeepingLocalPose", [](Tree& t) { t.o.setParent(&t.s, false); }, kO, kO},
        // Until the end of the frame a removed subtree is readable, and its top is a root.
        WriteCase{"SubtreeDestroyedImmediately", [](Tree& t) { t.world.DestroyImmediate(&t.c.gameObject()); }, kC | kD, kC},
        WriteCase{"SameValues",
                  [](Tree& t) {
                    // Writing back equal values, or setting the parent it already has, must count
                    // as no change, so both masks are empty.
                    t.c.setLocalPosition(t.c.localPosition());
                    t.c.setLocalRotation(t.c.localRotation());
                    t.c.setLocalScale(t.c.localScale());
                    t.c.setParent(&t.p);
                  },
                  0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sl

namespace sl {
namespace {

struct Marker : Behaviour {};
// Never attached to an object, so a lookup for it has to come back null.
struct Other : Behaviour {};

TEST(Lookups, ByTagAndTypeSkipInactiveUnlessAsked) {
  World world;
  // Created before the visible marker, so the default search passes only if it skips inactive
  // objects, and the search that includes them returns this one.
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
  // Asking for the base type finds the derived component.
  EXPECT_EQ(coinB->getComponent<Behaviour>(), shown);
  world.Destroy(coinA);
  EXPECT_EQ(world.FindWithTag("coin"), coinB);  // marked objects are no longer found
}

}  // namespace
}  // namespace sl
