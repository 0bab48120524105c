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

#include <memory>
#include <vector>

#include "app/GameSession.h"
#include "common/PhysicsFloor.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/services/log/Log.h"

namespace {

using sl::bench::bt;

// The level's colliders rebuilt in a plain Bullet world: static boxes and spheres, triggers as
// objects without contact response (so they still cost their overlap tests), and the cycle as
// one dynamic compound body.
class BareLevel {
 public:
  explicit BareLevel(sl::World& world) {
    sl::GameObject* cycle = world.FindWithTag("Player");
    auto compound = std::make_unique<btCompoundShape>();
    for (sl::GameObject* go : world.allObjects()) {
      for (sl::Collider* c : go->getComponents<sl::Collider>()) {
        if (!c->enabled() || !go->activeInHierarchy()) continue;
        const sl::Transform& t = go->transform();
        sl::Vector3 centre;
        btCollisionShape* shape = bare_.shapeOf(*c, centre);
        if (!shape) continue;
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
        bare_.world().addCollisionObject(object.get());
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
      bare_.world().addRigidBody(body_.get());
      bare_.keep(std::move(compound));
    }
    for (int i = 0; i < 50; ++i) step();  // settle on the road
  }
  ~BareLevel() {
    if (body_) bare_.world().removeRigidBody(body_.get());
    for (auto& o : statics_) bare_.world().removeCollisionObject(o.get());
  }
  void step() { bare_.step(); }

 private:
  sl::bench::BareWorld bare_;
  std::vector<std::unique_ptr<btCollisionObject>> statics_;
  std::unique_ptr<btRigidBody> body_;
};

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
  sl::bench::measureFrames(state, session, [&] { return sl::bench::secondsPerStep(bare) * sl::bench::kStepsPerFrame; });
  sl::Log::setConsole(true);
}
BENCHMARK(BM_GamePlayFrame)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

}  // namespace
