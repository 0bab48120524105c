// The physics components inside a running World: bodies and transforms, triggers, rays.
#include "platform/engine/core/Core.h"
#include "platform/engine/physics/Physics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sl {
namespace {

constexpr double kFrame = 1.0 / 50.0;  // one fixed step per frame

void expectNear(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// Records every trigger callback it gets, as "enter:<other object>" / "exit:<other object>".
class TriggerProbe : public Behaviour {
 public:
  std::vector<std::string> heard;
  void OnTriggerEnter(Collider& other) override { heard.push_back("enter:" + other.gameObject().name()); }
  void OnTriggerExit(Collider& other) override { heard.push_back("exit:" + other.gameObject().name()); }
};

struct SceneFixture : ::testing::Test {
  World world;
  PhysicsWorld physics{world};

  GameObject* ground() {
    GameObject* g = world.createObject("Ground");
    g->transform().setPosition({0, -0.5f, 0});
    g->addComponent<BoxCollider>()->setSize({100, 1, 100});
    return g;
  }
  GameObject* crate(const std::string& name, Vector3 at, Transform* parent = nullptr) {
    GameObject* c = world.createObject(name, parent);
    c->transform().setPosition(at);
    c->addComponent<BoxCollider>();
    return c;
  }
  void run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) world.tick(kFrame);
  }
};

TEST_F(SceneFixture, BodyFallsRestsAndItsTransformFollows) {
  ground();
  GameObject* box = crate("Box", {0, 2, 0});
  auto* rb = box->addComponent<Rigidbody>();
  run(0.3);
  EXPECT_LT(box->transform().position().y, 1.8f);
  EXPECT_LT(rb->velocity().y, -1.0f);
  run(3);
  EXPECT_NEAR(box->transform().position().y, 0.5f, 0.02f);
  EXPECT_EQ(box->transform().position(), rb->position());
}

TEST_F(SceneFixture, MovingTheTransformTeleportsAndKeepsVelocity) {
  GameObject* box = crate("Box", {0, 10, 0});
  auto* rb = box->addComponent<Rigidbody>();
  rb->setUseGravity(false);
  rb->setVelocity({1, 0, 0});
  run(0.2);
  box->transform().setPosition({50, 10, 0});
  run(0.02);
  EXPECT_NEAR(box->transform().position().x, 50.0f + 0.02f, 1e-3f);
  EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-4f);
}

TEST_F(SceneFixture, KinematicSwitchHoldsAndReleases) {
  GameObject* box = crate("Box", {0, 10, 0});
  auto* rb = box->addComponent<Rigidbody>();
  rb->setIsKinematic(true);  // set before the first step, as a level's start pose does
  run(0.5);
  EXPECT_EQ(box->transform().position(), Vector3(0, 10, 0));
  rb->setIsKinematic(false);
  run(0.5);
  EXPECT_LT(box->transform().position().y, 9.0f);
  rb->setIsKinematic(true);
  EXPECT_EQ(rb->velocity(), Vector3::zero);
  const Vector3 held = box->transform().position();
  run(0.5);
  EXPECT_EQ(box->transform().position(), held);
}

// A child collider joins its parent's body: the compound's centre of mass moves towards it.
TEST_F(SceneFixture, ChildCollidersJoinTheBodyAbove) {
  GameObject* frame = crate("Frame", {0, 5, 0});
  auto* rb = frame->addComponent<Rigidbody>();
  EXPECT_EQ(rb->centerOfMass(), Vector3::zero);
  GameObject* weight = crate("Weight", {2, 5, 0}, &frame->transform());
  EXPECT_EQ(weight->getComponent<BoxCollider>()->attachedRigidbody(), rb);
  EXPECT_EQ(rb->centerOfMass(), Vector3(1, 0, 0));
  rb->setCenterOfMass({0, -1, 0});
  EXPECT_EQ(rb->worldCenterOfMass(), Vector3(0, 4, 0));
  world.Destroy(rb);
  run(kFrame);
  EXPECT_EQ(weight->getComponent<BoxCollider>()->attachedRigidbody(), nullptr);  // static again
}

// The cycle's set-up in miniature: a body whose collider sits on a child (a solid frame, or a
// trigger of its own), passing through a trigger gate twice. Each pass tells the gate and the
// body's object exactly once.
TEST_F(SceneFixture, TriggerEnterFiresOncePerPassOnBothSides) {
  for (bool frameIsTrigger : {false, true}) {
    GameObject* gate = world.createObject("Gate");
    gate->setLayer(kIgnoreRaycastLayer);
    gate->transform().setPosition({5, 0, 0});
    gate->addComponent<BoxCollider>()->setIsTrigger(true);
    auto* gateProbe = gate->addComponent<TriggerProbe>();

    GameObject* cycle = world.createObject("Cycle");
    auto* rb = cycle->addComponent<Rigidbody>();
    rb->setUseGravity(false);
    auto* cycleProbe = cycle->addComponent<TriggerProbe>();
    crate("Frame", {0, 0, 0}, &cycle->transform())->getComponent<BoxCollider>()->setIsTrigger(frameIsTrigger);
    cycleProbe->setEnabled(false);  // disabled scripts still hear triggers

    rb->setVelocity({10, 0, 0});  // 0 -> 10 m through the gate at x = 5
    run(1.0);
    rb->setVelocity({-10, 0, 0});
    run(1.0);
    const std::vector<std::string> twice{"enter:Frame", "exit:Frame", "enter:Frame", "exit:Frame"};
    EXPECT_EQ(gateProbe->heard, twice) << frameIsTrigger;
    EXPECT_EQ(cycleProbe->heard, (std::vector<std::string>{"enter:Gate", "exit:Gate", "enter:Gate", "exit:Gate"}))
        << frameIsTrigger;
    world.DestroyImmediate(gate);
    world.DestroyImmediate(cycle);
  }
}

TEST_F(SceneFixture, TriggerFiresAgainWhenReactivatedInside) {
  GameObject* coin = world.createObject("Coin");
  coin->addComponent<SphereCollider>()->setIsTrigger(true);
  auto* probe = coin->addComponent<TriggerProbe>();
  GameObject* cycle = crate("Cycle", {0, 0, 0});
  cycle->addComponent<Rigidbody>()->setIsKinematic(true);
  run(0.1);
  coin->SetActive(false);
  run(0.1);
  coin->SetActive(true);
  run(0.1);
  EXPECT_EQ(probe->heard, (std::vector<std::string>{"enter:Cycle", "enter:Cycle"}));
}

TEST_F(SceneFixture, RaycastSkipsIgnoreRaycastAndTriggers) {
  GameObject* hidden = crate("Hidden", {3, 0, 0});
  hidden->setLayer(kIgnoreRaycastLayer);
  crate("Trigger", {5, 0, 0})->getComponent<BoxCollider>()->setIsTrigger(true);
  GameObject* wall = crate("Wall", {8, 0, 0});
  auto* rb = wall->addComponent<Rigidbody>();
  rb->setUseGravity(false);

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::right, 100.0f, Physics::DefaultRaycastLayers, hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "Wall");
  EXPECT_EQ(hit.rigidbody(), rb);
  EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::right, hit, 100.0f, Physics::AllLayers, QueryTriggerInteraction::Collide));
  EXPECT_EQ(hit.collider->gameObject().name(), "Hidden");
  hidden->setLayer(0);
  hidden->SetActive(false);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::right, hit, 100.0f, Physics::AllLayers, QueryTriggerInteraction::Collide));
  EXPECT_EQ(hit.collider->gameObject().name(), "Trigger");
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::right, 7.0f));
}

// Carrier > Cycle (a flying body with a box) > Hull (a box of the body), and Track > Slab (a
// static box). After a write by game code and one step, every box must be where its transform
// says, and belong to the body exactly when it is below it.
struct MoveRig : SceneFixture {
  Transform* carrier = nullptr;
  Transform* cycle = nullptr;
  Transform* hull = nullptr;
  Transform* track = nullptr;
  Transform* slab = nullptr;
  Rigidbody* rb = nullptr;
  MoveRig() {
    carrier = &world.createObject("Carrier")->transform();
    cycle = &crate("Cycle", {0, 0, 0}, carrier)->transform();
    hull = &crate("Hull", {0, 0, 3}, cycle)->transform();
    track = &world.createObject("Track")->transform();
    track->setPosition({10, 0, 0});
    slab = &crate("Slab", {10, 0, 0}, track)->transform();
    rb = cycle->gameObject().addComponent<Rigidbody>();
    rb->setUseGravity(false);
    rb->setVelocity({5, 0, 0});  // 10 cm a step: the body writes its transform every step
  }
  void expectPlaced(const Transform& t) {
    SCOPED_TRACE(t.gameObject().name());
    const auto* box = t.gameObject().getComponent<BoxCollider>();
    EXPECT_EQ(box->attachedRigidbody(), t.IsChildOf(*cycle) ? rb : nullptr);
    // Straight down onto the middle of its top face.
    const float half = 0.5f * t.lossyScale().y;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(t.position() + Vector3{0, 50, 0}, Vector3::down, 100.0f, Physics::AllLayers, hit));
    EXPECT_EQ(hit.collider, box);
    EXPECT_NEAR(hit.distance, 50.0f - half, 1e-3f);
    // And sideways onto its -x face, which tells its width.
    ASSERT_TRUE(Physics::Raycast(t.position() - Vector3{0.5f * t.lossyScale().x + 1, 0, 0}, Vector3::right, 1.5f,
                                 Physics::AllLayers, hit));
    EXPECT_EQ(hit.collider, box);
    EXPECT_NEAR(hit.distance, 1.0f, 1e-3f);
  }
};

struct MoveCase {
  const char* name;
  void (*write)(MoveRig&);
};

class MovedByCode : public MoveRig, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MovedByCode, ReachesThePhysicsByTheNextStep) {
  run(0.1);
  GetParam().write(*this);
  const std::vector<Transform*> all{cycle, hull, slab};
  std::vector<Vector3> placed;
  for (const Transform* t : all) placed.push_back(t->position());
  run(kFrame);
  for (std::size_t i = 0; i < all.size(); ++i) {
    // The step starts from where code put things: what rides on the body flies on 10 cm.
    const Vector3 flown = all[i]->IsChildOf(*cycle) ? Vector3{0.1f, 0, 0} : Vector3::zero;
    expectNear(all[i]->position(), placed[i] + flown);
    expectPlaced(*all[i]);
  }
  EXPECT_NEAR(rb->velocity().x, 5.0f, 1e-4f);  // teleports keep the velocity
}

INSTANTIATE_TEST_SUITE_P(
    Table, MovedByCode,
    ::testing::Values(
        MoveCase{"NothingButTheFlight", [](MoveRig&) {}},
        MoveCase{"StaticMoved", [](MoveRig& r) { r.slab->setLocalPosition({0, 0, 2}); }},
        MoveCase{"StaticParentMoved", [](MoveRig& r) { r.track->setPosition({12, 1, 0}); }},
        MoveCase{"StaticParentScaled", [](MoveRig& r) { r.track->setLocalScale({2, 2, 2}); }},
        MoveCase{"BodyTeleported", [](MoveRig& r) { r.cycle->setPosition({0, 3, 0}); }},
        MoveCase{"BodyParentMoved", [](MoveRig& r) { r.carrier->setPosition({0, 0, -5}); }},
        MoveCase{"ChildOfBodyMoved", [](MoveRig& r) { r.hull->setLocalPosition({0, 1, 3}); }},
        MoveCase{"BodyScaled", [](MoveRig& r) { r.cycle->setLocalScale({2, 2, 2}); }},
        MoveCase{"BodyParentScaled", [](MoveRig& r) { r.carrier->setLocalScale({2, 2, 2}); }},
        MoveCase{"ChildOfBodyMadeStatic", [](MoveRig& r) { r.hull->setParent(r.track, true); }},
        MoveCase{"StaticPutOnTheBody",
                 [](MoveRig& r) {
                   r.slab->setParent(r.cycle, false);
                   r.slab->setLocalPosition({0, 0, -3});
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneFixture, InterpolatedPoseLiesBetweenTheLastTwoSteps) {
  GameObject* box = crate("Box", {0, 10, 0});
  auto* rb = box->addComponent<Rigidbody>();
  rb->setUseGravity(false);
  rb->setVelocity({1, 0, 0});
  rb->setInterpolation(RigidbodyInterpolation::Interpolate);
  world.tick(0.02);
  world.tick(0.01);  // half a step into the next one
  const std::optional<Pose> shown = physics.renderPose(box->transform());
  ASSERT_TRUE(shown);
  EXPECT_NEAR(shown->position.x, box->transform().position().x - 0.01f, 1e-4f);
  rb->setInterpolation(RigidbodyInterpolation::None);
  EXPECT_FALSE(physics.renderPose(box->transform()));
}

}  // namespace
}  // namespace sl
