#include "PhysicsFloor.h"

#include "app/GameSession.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/SphereCollider.h"

namespace sl::bench {

btTransform pose(const Transform& t) { return btTransform(bt(t.rotation()), bt(t.position())); }

BareWorld::BareWorld() : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_) {
  world_.setGravity(btVector3(0, -9.81f, 0));
}

btCollisionShape* BareWorld::shapeOf(const Collider& c, Vector3& centre) {
  const Vector3 scale = c.transform().lossyScale();
  if (auto* box = dynamic_cast<const BoxCollider*>(&c)) {
    const Vector3 s = box->size();
    centre = box->center();
    return keep(std::make_unique<btBoxShape>(btVector3(s.x * scale.x, s.y * scale.y, s.z * scale.z) * 0.5f));
  }
  if (auto* ball = dynamic_cast<const SphereCollider*>(&c)) {
    centre = ball->center();
    return keep(std::make_unique<btSphereShape>(ball->radius() * scale.x));
  }
  return nullptr;
}

btCollisionShape* BareWorld::keep(std::unique_ptr<btCollisionShape> s) {
  shapes_.push_back(std::move(s));
  return shapes_.back().get();
}

void measureFrames(benchmark::State& state, GameSession& session, const std::function<double()>& floorPerFrame,
                   const std::function<void()>& afterFrame) {
  const auto start = std::chrono::steady_clock::now();
  long frames = 0;
  for (auto _ : state) {
    session.runFrames(1);
    if (afterFrame) afterFrame();
    ++frames;
  }
  const double frame = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / frames;
  const double floor = floorPerFrame();
  state.counters["frame_us"] = frame * 1e6;
  state.counters["floor_us"] = floor * 1e6;
  state.counters["ratio"] = frame / floor;
}

}  // namespace sl::bench
