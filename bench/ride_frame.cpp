// One headless frame of "GamePlay" on each level with the rider bot riding Cycle0, against the
// physics floor: the same Bullet world stepped bare (the level's static colliders and triggers,
// the cycle's body with its trigger, and two downward wheel rays holding it up on springs), with
// nothing of ours around it. Each level's line carries both figures and their ratio.
//
//   build/default/bench/bench_ride_frame --benchmark_min_time=2
//
// A 60 fps frame holds on average 50/60 of a 0.02 s physics step, so the floor per frame is the
// bare step's cost times 5/6. The ride is measured over its first 50 s (3000 frames after the
// start fade), which every level's ride takes longer than, so no frame of the finish panel counts.
// The cycle's pose and velocities after each of those steps are recorded, and the bare cycle is
// put in each recorded state before its step: it meets the same track objects, pairs and contacts
// as the ridden one, without anything of ours deciding where it goes.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "app/GameSession.h"
#include "common/PhysicsFloor.h"
#include "cycle/bicycle_code.h"
#include "cycle/bot/RiderBot.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/physics/WheelCollider.h"
#include "platform/services/log/Log.h"

namespace {

using sl::bench::bt;
using sl::bench::pose;

// The ridden scene's physics in a plain Bullet world.
class BareRide {
 public:
  explicit BareRide(sl::World& world) {
    sl::GameObject* cycle = world.FindWithTag("Player");
    const btTransform root = pose(cycle->transform());
    auto compound = std::make_unique<btCompoundShape>();
    for (sl::GameObject* go : world.allObjects()) {
      if (!go->activeInHierarchy()) continue;
      for (sl::Collider* c : go->getComponents<sl::Collider>()) {
        if (!c->enabled()) continue;
        sl::Vector3 centre;
        btCollisionShape* shape = bare_.shapeOf(*c, centre);
        if (!shape) continue;  // wheels are the rays below
        const btTransform at(bt(go->transform().rotation()), bt(go->transform().TransformPoint(centre)));
        const bool onCycle = go->transform().IsChildOf(cycle->transform());
        if (onCycle && !c->isTrigger()) {
          compound->addChildShape(root.inverse() * at, shape);
          continue;
        }
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shape);
        object->setWorldTransform(at);
        if (c->isTrigger()) object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        if (onCycle) {
          object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
          trigger_ = object.get();
          triggerOffset_ = root.inverse() * at;
        }
        bare_.world().addCollisionObject(object.get());
        objects_.push_back(std::move(object));
      }
    }
    auto* bike = cycle->getComponent<sl::bicycle_code>();
    for (sl::WheelCollider* w : {bike->coll_frontWheel.get(), bike->coll_rearWheel.get()})
      wheels_.push_back({root.inverse() * btVector3(bt(w->transform().TransformPoint(w->center))), w->suspensionDistance + w->radius,
                         w->radius + w->suspensionDistance * 0.5f});
    const float mass = cycle->getComponent<sl::Rigidbody>()->mass();
    btVector3 inertia;
    compound->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, compound.get(), inertia);
    info.m_startWorldTransform = root;
    body_ = std::make_unique<btRigidBody>(info);
    body_->setActivationState(DISABLE_DEACTIVATION);
    bare_.world().addRigidBody(body_.get());
    bare_.keep(std::move(compound));
    for (int i = 0; i < 100; ++i) step();  // settle on its springs
  }
  ~BareRide() {
    bare_.world().removeRigidBody(body_.get());
    for (auto& o : objects_) bare_.world().removeCollisionObject(o.get());
  }

  // The ridden cycle's state after one step, as the bare body takes it before its own step.
  struct State {
    btTransform pose;
    btVector3 velocity, spin;
  };
  void record(const State& s) { path_.push_back(s); }

  // The next recorded state (when there is a recording), two rays and their spring forces, the
  // trigger carried along, one Bullet step.
  void step() {
    if (!path_.empty()) {
      const State& s = path_[next_++ % path_.size()];
      body_->setWorldTransform(s.pose);
      body_->setInterpolationWorldTransform(s.pose);
      body_->setLinearVelocity(s.velocity);
      body_->setAngularVelocity(s.spin);
    }
    const btTransform& t = body_->getWorldTransform();
    const btVector3 down = t.getBasis() * btVector3(0, -1, 0);
    for (const Wheel& w : wheels_) {
      const btVector3 from = t * w.centre, to = from + down * w.reach;
      btCollisionWorld::ClosestRayResultCallback hit(from, to);
      hit.m_collisionFilterMask = btBroadphaseProxy::StaticFilter;
      bare_.world().rayTest(from, to, hit);
      if (!hit.hasHit()) continue;
      const float compression = w.rest - hit.m_closestHitFraction * w.reach;
      const btVector3 v = body_->getVelocityInLocalPoint(from - body_->getCenterOfMassPosition());
      const float push = std::max(0.0f, 40000.0f * compression - 4000.0f * v.dot(-down) + body_->getMass() * 4.9f);
      body_->applyForce(-down * push, from - body_->getCenterOfMassPosition());
    }
    if (trigger_) trigger_->setWorldTransform(t * triggerOffset_);
    bare_.step();
  }

 private:
  struct Wheel {
    btVector3 centre;  // in the body's frame
    float reach;       // ray length
    float rest;        // spring rest length from the centre
  };
  sl::bench::BareWorld bare_;
  std::vector<std::unique_ptr<btCollisionObject>> objects_;
  std::vector<Wheel> wheels_;
  std::vector<State> path_;
  size_t next_ = 0;
  std::unique_ptr<btRigidBody> body_;
  btCollisionObject* trigger_ = nullptr;
  btTransform triggerOffset_;
};

void BM_RideFrame(benchmark::State& state) {
  sl::Log::setConsole(false);
  sl::RunOptions o;
  o.headless = true;
  o.scene = "GamePlay";
  o.inMemoryPrefs = true;
  o.bot = true;
  o.assetsDir = std::string(SL_SOURCE_DIR) + "/assets";
  o.prefs = {{"selectedlevel", static_cast<int>(state.range(0))}, {"selectedcycle", 0}};
  sl::GameSession session(o);
  if (!session.start()) {
    state.SkipWithError(session.error().c_str());
    return;
  }
  session.runSeconds(4);  // past the start fade: the bot has the cycle rolling
  BareRide bare(session.world());
  sl::Rigidbody* body = session.world().FindWithTag("Player")->getComponent<sl::Rigidbody>();
  auto stepped = [&, last = body->position()]() mutable {  // a frame without a step leaves the pose
    const sl::Vector3 p = body->position();
    if (p.exactlyEquals(last)) return;
    last = p;
    bare.record({btTransform(bt(body->rotation()), bt(p)), bt(body->velocity()), bt(body->angularVelocity())});
  };
  sl::bench::measureFrames(
      state, session, [&] { return sl::bench::secondsPerStep(bare) * sl::bench::kStepsPerFrame; }, stepped);
  if (auto* bot = session.world().FindObjectOfType<sl::RiderBot>()) state.counters["bot_m"] = bot->progress;  // ridden so far
  sl::Log::setConsole(true);
}
BENCHMARK(BM_RideFrame)->DenseRange(0, 4)->Iterations(3000)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace
