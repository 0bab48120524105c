// The physics floor: what one fixed step of 50 awake bodies on a ground slab costs, in bare
// Bullet and through our server (drag, caps, pose read-back, trigger diff). A level's frame cost
// is read against these figures.
//
//   build/default/bench/bench_physics_floor --benchmark_min_time=2
#include "platform/engine/physics/PhysicsServer.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

namespace {

constexpr int kBodies = 50;
constexpr float kDt = 0.02f;

// 50 unit cubes and spheres in a loose 5 x 10 grid, dropped from 1 m; sleeping is off so every
// step solves every contact (the worst case of the resting scene).
void BM_BareBullet50(benchmark::State& state) {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
  world.setGravity(btVector3(0, -9.81f, 0));
  btBoxShape groundShape(btVector3(50, 0.5f, 50));
  btCollisionObject ground;
  ground.setCollisionShape(&groundShape);
  ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
  world.addCollisionObject(&ground);
  btBoxShape cube(btVector3(0.5f, 0.5f, 0.5f));
  btSphereShape sphere(0.5f);
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  for (int i = 0; i < kBodies; ++i) {
    btCollisionShape* shape = i % 2 ? static_cast<btCollisionShape*>(&sphere) : &cube;
    btVector3 inertia;
    shape->calculateLocalInertia(1.0f, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shape, inertia);
    info.m_startWorldTransform.setOrigin(btVector3((i % 5) * 1.5f, 1.0f, (i / 5) * 1.5f));
    bodies.push_back(std::make_unique<btRigidBody>(info));
    bodies.back()->setActivationState(DISABLE_DEACTIVATION);
    world.addRigidBody(bodies.back().get());
  }
  for (int i = 0; i < 100; ++i) world.stepSimulation(kDt, 0, kDt);  // settle first
  for (auto _ : state) world.stepSimulation(kDt, 0, kDt);
  for (auto& b : bodies) world.removeRigidBody(b.get());
  world.removeCollisionObject(&ground);
}
BENCHMARK(BM_BareBullet50)->Unit(benchmark::kMicrosecond);

// The same scene through the server, plus one static trigger the bodies rest in.
void BM_Server50(benchmark::State& state) {
  sl::PhysicsServer server;
  server.addCollider({}, {.shape = {.kind = sl::ShapeKind::Box, .halfExtents = {50, 0.5f, 50}},
                          .pose = {{0, -0.5f, 0}}});
  server.addCollider({}, {.shape = {.kind = sl::ShapeKind::Box, .halfExtents = {2, 2, 2}},
                          .pose = {{1.5f, 1, 1.5f}}, .isTrigger = true});
  for (int i = 0; i < kBodies; ++i) {
    sl::BodyId b = server.createBody({.pose = {{(i % 5) * 1.5f, 1.0f, (i / 5) * 1.5f}}});
    sl::ShapeDesc shape;
    shape.kind = i % 2 ? sl::ShapeKind::Sphere : sl::ShapeKind::Box;
    server.addCollider(b, {.shape = shape});
    server.setSleepThreshold(b, 0, 0);
  }
  for (int i = 0; i < 100; ++i) server.step(kDt);
  for (auto _ : state) server.step(kDt);
}
BENCHMARK(BM_Server50)->Unit(benchmark::kMicrosecond);

// 50 downward rays (a wheel's ground probe) against that scene.
void BM_Raycast50(benchmark::State& state) {
  sl::PhysicsServer server;
  server.addCollider({}, {.shape = {.kind = sl::ShapeKind::Box, .halfExtents = {50, 0.5f, 50}},
                          .pose = {{0, -0.5f, 0}}});
  for (int i = 0; i < kBodies; ++i) {
    sl::BodyId b = server.createBody({.pose = {{(i % 5) * 1.5f, 0.5f, (i / 5) * 1.5f}}});
    server.addCollider(b, {.shape = {}});
  }
  server.step(kDt);
  sl::RayHit hit;
  for (auto _ : state)
    for (int i = 0; i < kBodies; ++i)
      benchmark::DoNotOptimize(server.raycast({(i % 5) * 1.5f + 0.7f, 3, (i / 5) * 1.5f}, {0, -1, 0}, 5.0f,
                                              sl::kDefaultRaycastLayers, hit));
}
BENCHMARK(BM_Raycast50)->Unit(benchmark::kMicrosecond);

}  // namespace
