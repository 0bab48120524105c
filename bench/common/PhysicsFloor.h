#pragma once
// What the frame benches share for their physics floor: a plain Bullet world with nothing of ours
// around it, the level's box and sphere colliders rebuilt in it, the cost of one bare step, and
// the timed frame loop that sets a session's frames against that floor.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector3.h"

namespace sl {
class Collider;
class GameSession;
class Transform;
}  // namespace sl

namespace sl::bench {

constexpr float kStep = 0.02f;                // the game's physics step
constexpr double kStepsPerFrame = 50.0 / 60.0;  // steps a 60 fps frame holds on average

inline btVector3 bt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion bt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
btTransform pose(const Transform& t);  // world rotation and position

// A Bullet world with gravity and the shapes it uses; the owner adds and removes its objects.
class BareWorld {
 public:
  BareWorld();
  btDiscreteDynamicsWorld& world() { return world_; }
  // The collider's box or sphere at its object's scale, kept alive here, and its local centre in
  // `centre`; nullptr for any other collider.
  btCollisionShape* shapeOf(const Collider& c, Vector3& centre);
  btCollisionShape* keep(std::unique_ptr<btCollisionShape> s);
  void step() { world_.stepSimulation(kStep, 0, kStep); }

 private:
  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
};

// Seconds one bare.step() takes, over 3000 of them.
template <class Bare>
double secondsPerStep(Bare& bare) {
  constexpr int kSteps = 3000;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kSteps; ++i) bare.step();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kSteps;
}

// One session frame an iteration, `afterFrame` (if any) after each; then `floorPerFrame` is asked
// for the floor's seconds per frame. Records frame_us, floor_us and their ratio.
void measureFrames(benchmark::State& state, GameSession& session, const std::function<double()>& floorPerFrame,
                   const std::function<void()>& afterFrame = {});

}  // namespace sl::bench
