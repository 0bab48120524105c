#pragma once
// What the frame benches share for their physics floor: a plain Bullet world with nothing of ours
// around it, the level's box, sphere and mesh colliders rebuilt in it, the cost of one bare step, and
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
class World;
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
  // The collider's box, sphere or static triangle mesh at its object's scale, kept alive here,
  // and its local centre in `centre`; nullptr for any other collider.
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
  std::vector<std::unique_ptr<btTriangleMesh>> meshes_;  // the triangles of the mesh shapes
};

// The scene's physics in a plain Bullet world: every active box and sphere collider of the level
// (triggers without contact response, so they still cost their overlap tests), the cycle ("Player")
// as one dynamic compound body with its trigger carried along, and one downward ray a wheel
// holding it up on a spring, as its wheel colliders do.
class BareCycleWorld {
 public:
  explicit BareCycleWorld(World& world);
  ~BareCycleWorld();

  // The ridden cycle's state after one step, as the bare body takes it before its own step.
  struct State {
    btTransform pose;
    btVector3 velocity, spin;
  };
  void record(const State& s) { path_.push_back(s); }

  // The next recorded state (when there is a recording), the wheel rays and their spring forces,
  // the trigger carried along, one Bullet step.
  void step();

 private:
  struct Wheel {
    btVector3 centre;  // in the body's frame
    float reach;       // ray length
    float rest;        // spring rest length from the centre
  };
  BareWorld bare_;
  std::vector<std::unique_ptr<btCollisionObject>> objects_;
  std::vector<Wheel> wheels_;
  std::vector<State> path_;
  size_t next_ = 0;
  std::unique_ptr<btRigidBody> body_;
  btCollisionObject* trigger_ = nullptr;
  btTransform triggerOffset_;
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
