// One headless frame of "GamePlay" on each level, against the physics floor: the same Bullet
// world (every static collider and trigger of the level, the cycle's body) stepped bare, with
// nothing of ours around it. Each level's line carries both figures and their ratio.
//
//   build/default/bench/bench_gameplay_frame --benchmark_min_time=1
//
// A 60 fps frame holds on average 50/60 of a 0.02 s physics step, so the floor per frame is the
// bare step's cost times 5/6. The cycle is kept awake (as a ridden one is) in both worlds.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <memory>
#include <vector>

#include "app/GameSession.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/physics/SphereCollider.h"
#include "platform/services/log/Log.h"

namespace {

constexpr float kStep = 0.02f;
constexpr double kStepsPerFrame = 50.0 / 60.0;

btVector3 bt(const sl::Vector3& v) { return {v.x, v.y, v.z}; }
btQuaternion bt(const sl::Quaternion& q) { return {q.x, q.y, q.z, q.w}; }

// The level's colliders rebuilt in a plain Bullet world: static boxes and spheres, triggers as
// objects without contact response (so they still cost their overlap tests), and the cycle as
// one dynamic compound body.
class BareLevel {
 public:
  explicit BareLevel(sl::World& world) : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_) {
    world_.setGravity(btVector3(0, -9.81f, 0));
    sl::GameObject* cycle = world.FindWithTag("Player");
    auto compound = std::make_unique<btCompoundShape>();
    for (sl::GameObject* go : world.allObjects()) {
      for (sl::Collider* c : go->getComponents<sl::Collider>()) {
        if (!c->enabled() || !go->activeInHierarchy()) continue;
        const sl::Transform& t = go->transform();
        const sl::Vector3 scale = t.lossyScale();
        btCollisionShape* shape = nullptr;
        sl::Vector3 centre;
        if (auto* box = dynamic_cast<sl::BoxCollider*>(c)) {
          const sl::Vector3 s = box->size();
          shape = keep(std::make_unique<btBoxShape>(btVector3(s.x * scale.x, s.y * scale.y, s.z * scale.z) * 0.5f));
          centre = box->center();
        } else if (auto* ball = dynamic_cast<sl::SphereCollider*>(c)) {
          shape = keep(std::make_unique<btSphereShape>(ball->radius() * scale.x));
          centre = ball->center();
        } else {
          continue;
        }
        const btTransform pose(bt(t.rotation()), bt(t.TransformPoint(centre)));
        if (cycle && go->transform().IsChildOf(cycle->transform())) {
          const btTransform root(bt(cycle->transform().rotation()), bt(cycle->transform().position()));
          compound->addChildShape(root.inverse() * pose, shape);
          continue;
        }
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shape);
        object->setWorldTransform(pose);
        if (c->isTrigger()) object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        world_.addCollisionObject(object.get());
        statics_.push_back(std::move(object));
      }
    }
    if (cycle) {
      const float mass = cycle->getComponent<sl::Rigidbody>()->mass();
      btVector3 inertia;
      compound->calculateLocalInertia(mass, inertia);
      btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, compound.get(), inertia);
      info.m_startWorldTransform = btTransform(bt(cycle->transform().rotation()), bt(cycle->transform().position()));
      body_ = std::make_unique<btRigidBody>(info);
      body_->setAngularFactor(0);  // rotation frozen, as the stand-in's
      body_->setActivationState(DISABLE_DEACTIVATION);
      world_.addRigidBody(body_.get());
      shapes_.push_back(std::move(compound));
    }
    for (int i = 0; i < 50; ++i) step();  // settle on the road
  }
  ~BareLevel() {
    if (body_) world_.removeRigidBody(body_.get());
    for (auto& o : statics_) world_.removeCollisionObject(o.get());
  }
  void step() { world_.stepSimulation(kStep, 0, kStep); }

 private:
  btCollisionShape* keep(std::unique_ptr<btCollisionShape> s) {
    shapes_.push_back(std::move(s));
    return shapes_.back().get();
  }
  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btCollisionObject>> statics_;
  std::unique_ptr<btRigidBody> body_;
};

double secondsPerStep(BareLevel& bare) {
  constexpr int kSteps = 3000;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kSteps; ++i) bare.step();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kSteps;
}

void BM_GamePlayFrame(benchmark::State& state) {
  sl::Log::setConsole(false);
  sl::RunOptions o;
  o.headless = true;
  o.scene = "GamePlay";
  o.inMemoryPrefs = true;
  o.assetsDir = std::string(SL_SOURCE_DIR) + "/assets";
  o.prefs = {{"selectedlevel", static_cast<int>(state.range(0))}};
  sl::GameSession session(o);
  if (!session.start()) {
    state.SkipWithError(session.error().c_str());
    return;
  }
  session.runSeconds(4);  // past the start fade: the cycle rides free
  sl::Rigidbody* body = session.world().FindWithTag("Player")->getComponent<sl::Rigidbody>();
  body->setSleepThreshold(0);

  BareLevel bare(session.world());
  const double floorPerFrame = secondsPerStep(bare) * kStepsPerFrame;

  const auto start = std::chrono::steady_clock::now();
  long frames = 0;
  for (auto _ : state) {
    session.runFrames(1);
    ++frames;
  }
  const double frame = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / frames;
  state.counters["frame_us"] = frame * 1e6;
  state.counters["floor_us"] = floorPerFrame * 1e6;
  state.counters["ratio"] = frame / floorPerFrame;
  sl::Log::setConsole(true);
}
BENCHMARK(BM_GamePlayFrame)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

}  // namespace
