// What one fixed step of a riding scene costs through the whole physics stack: PhysicsWorld's
// transform sync and write-back, two ray-cast wheels, a rag doll's worth of jointed bodies and
// a track of static colliders and coin triggers. Read against bench_physics_floor.
//
//   build/default/bench/bench_physics_cycle --benchmark_min_time=2
#include "platform/engine/core/Core.h"
#include "platform/engine/physics/Physics.h"

#include <benchmark/benchmark.h>

namespace {

using namespace sl;

struct Track {
  World world;
  PhysicsWorld physics{world};
  Rigidbody* bike = nullptr;

  explicit Track(int statics, bool ragdoll) {
    GameObject* ground = world.createObject("Ground");
    ground->transform().setPosition({0, -0.5f, 0});
    ground->addComponent<BoxCollider>()->setSize({400, 1, 4000});
    for (int i = 0; i < statics; ++i) {  // kerbs along the road, and coins on it
      GameObject* kerb = world.createObject("Kerb");
      kerb->transform().setPosition({i % 2 ? 4.0f : -4.0f, 0.25f, 10.0f * i});
      kerb->addComponent<BoxCollider>()->setSize({0.5f, 0.5f, 8});
      GameObject* coin = world.createObject("Coin");
      coin->setLayer(kIgnoreRaycastLayer);
      coin->transform().setPosition({0, 1, 10.0f * i + 5});
      coin->addComponent<SphereCollider>()->setIsTrigger(true);
    }
    GameObject* frame = world.createObject("rigid_bike");
    frame->transform().setPosition({0, 0.5f, 0});
    bike = frame->addComponent<Rigidbody>();
    bike->setMass(80);
    bike->setDrag(0.4f);  // with the motor below: about 5 m/s
    bike->setFreezeRotation(true);
    GameObject* body = world.createObject("Frame", &frame->transform());
    body->transform().setLocalPosition({0, 0.4f, 0});
    body->addComponent<BoxCollider>()->setSize({0.2f, 0.4f, 1.0f});
    for (float z : {-0.55f, 0.55f}) {
      GameObject* hub = world.createObject(z < 0 ? "coll_rear_wheel" : "coll_front_wheel", &frame->transform());
      hub->transform().setLocalPosition({0, 0, z});
      auto* wheel = hub->addComponent<WheelCollider>();
      wheel->radius = 0.35f;
      wheel->suspensionDistance = 0.2f;
      wheel->suspensionSpring = {20000, 2000, 0.5f};
      if (z < 0) wheel->motorTorque = 60;
    }
    if (!ragdoll) return;
    Rigidbody* parent = nullptr;
    for (int i = 0; i < 11; ++i) {  // a chain of limbs standing in for the eleven bones
      GameObject* bone = world.createObject("Bone");
      bone->transform().setPosition({10, 0.5f + 0.4f * i, 0});
      bone->addComponent<CapsuleCollider>()->setHeight(0.4f);
      auto* rb = bone->addComponent<Rigidbody>();
      auto* joint = bone->addComponent<CharacterJoint>();
      joint->connectedBody = parent;
      joint->anchor = {0, -0.2f, 0};
      joint->axis = {0, 1, 0};
      joint->swingAxis = {1, 0, 0};
      parent = rb;
    }
  }
};

void BM_CycleStep(benchmark::State& state) {
  Track track(static_cast<int>(state.range(0)), state.range(1) != 0);
  for (int i = 0; i < 50; ++i) track.world.tick(0.02);
  int frames = 0;
  for (auto _ : state) {
    track.world.tick(0.02);  // one frame holding exactly one fixed step
    if (++frames % 2000 == 0) track.bike->transform().setPosition({0, 0.5f, 0});  // back to the start
  }
  state.counters["speed_m_s"] = track.bike->velocity().magnitude();
}
BENCHMARK(BM_CycleStep)->Args({0, 0})->Args({100, 0})->Args({100, 1})->Unit(benchmark::kMicrosecond);

}  // namespace
