/*
 * Copies a scene's colliders into a separate Bullet world and sets a session's frame time against
 * the cost of stepping such a copy. The BareCycleWorld constructor walks the scene once and sorts
 * each shape into the cycle's compound body, its carried trigger or a fixed object; later changes
 * in the scene do not reach the copy. BareWorld owns the shapes, while BareCycleWorld owns the
 * body and objects that point to them.
 */
#include "PhysicsFloor.h"

#include "app/GameSession.h"
#include <algorithm>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/MeshCollider.h"
#include "platform/engine/render/MeshBuilder.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/physics/SphereCollider.h"
#include "platform/engine/physics/WheelCollider.h"

namespace sl::bench {

btTransform pose(const Transform& t) { return btTransform(bt(t.rotation()), bt(t.position())); }

// The Bullet world keeps pointers to these helpers, so the class declares them ahead of world_:
// built before it, destroyed after it.
BareWorld::BareWorld() : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_) {
  world_.setGravity(btVector3(0, -9.81f, 0));
}

// Sizes are scaled here, but `centre` stays unscaled in the object's local space because the
// caller passes it through TransformPoint. It is left untouched when the result is nullptr.
btCollisionShape* BareWorld::shapeOf(const Collider& c, Vector3& centre) {
  const Vector3 scale = c.transform().lossyScale();
  if (auto* box = dynamic_cast<const BoxCollider*>(&c)) {
    const Vector3 s = box->size();
    centre = box->center();
    // Bullet takes half extents: a 2 x 1 x 4 box at scale 1 becomes 1 x 0.5 x 2.
    return keep(std::make_unique<btBoxShape>(btVector3(s.x * scale.x, s.y * scale.y, s.z * scale.z) * 0.5f));
  }
  if (auto* ball = dynamic_cast<const SphereCollider*>(&c)) {
    centre = ball->center();
    return keep(std::make_unique<btSphereShape>(ball->radius() * scale.x));
  }
  if (dynamic_cast<const MeshCollider*>(&c)) {  // the road or ground its object draws
    const MeshRenderer* drawn = c.gameObject().getComponent<MeshRenderer>();
    if (!drawn) return nullptr;
    const MeshData data = MeshBuilder::build(drawn->mesh);
    auto triangles = std::make_unique<btTriangleMesh>();
    auto at = [&](uint32_t i) {
      const float* p = data.vertices[i].position;
      return btVector3(p[0] * scale.x, p[1] * scale.y, p[2] * scale.z);
    };
    for (size_t i = 0; i + 2 < data.indices.size(); i += 3)
      triangles->addTriangle(at(data.indices[i]), at(data.indices[i + 1]), at(data.indices[i + 2]));
    centre = Vector3::zero;
    auto shape = std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true);
    // The shape reads these triangles in place without copying them, so they are stored beside it.
    meshes_.push_back(std::move(triangles));
    return keep(std::move(shape));
  }
  return nullptr;
}

btCollisionShape* BareWorld::keep(std::unique_ptr<btCollisionShape> s) {
  shapes_.push_back(std::move(s));
  return shapes_.back().get();
}

BareCycleWorld::BareCycleWorld(World& world) {
  GameObject* cycle = world.FindWithTag("Player");
  const btTransform root = pose(cycle->transform());
  auto compound = std::make_unique<btCompoundShape>();
  for (GameObject* go : world.allObjects()) {
    if (!go->activeInHierarchy()) continue;
    for (Collider* c : go->getComponents<Collider>()) {
      if (!c->enabled()) continue;
      Vector3 centre;
      btCollisionShape* shape = bare_.shapeOf(*c, centre);
      if (!shape) continue;  // wheels are the rays below
      const btTransform at(bt(go->transform().rotation()), bt(go->transform().TransformPoint(centre)));
      const bool onCycle = go->transform().IsChildOf(cycle->transform());
      if (onCycle && !c->isTrigger()) {
        // Child poses are relative to the body: with an unrotated cycle at x = 10, a collider at x
        // = 11 gets offset 1.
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
      // On a dynamics world this call defaults to Bullet's static group, the one the wheel rays
      // search.
      bare_.world().addCollisionObject(object.get());
      objects_.push_back(std::move(object));
    }
  }
  // With suspension 0.2 and radius 0.3, the ray reaches 0.5 and the spring rests at 0.4.
  for (WheelCollider* w : cycle->getComponentsInChildren<WheelCollider>())
    wheels_.push_back({root.inverse() * btVector3(bt(w->transform().TransformPoint(w->center))), w->suspensionDistance + w->radius,
                       w->radius + w->suspensionDistance * 0.5f});
  const float mass = cycle->getComponent<Rigidbody>()->mass();
  btVector3 inertia;
  compound->calculateLocalInertia(mass, inertia);
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, compound.get(), inertia);
  info.m_startWorldTransform = root;
  body_ = std::make_unique<btRigidBody>(info);
  body_->setActivationState(DISABLE_DEACTIVATION);  // a ridden cycle never sleeps
  bare_.world().addRigidBody(body_.get());
  bare_.keep(std::move(compound));
  for (int i = 0; i < 100; ++i) step();  // settle on its springs
}

// The body and objects are freed before bare_, so they must leave its world first or it would hold
// dangling pointers.
BareCycleWorld::~BareCycleWorld() {
  bare_.world().removeRigidBody(body_.get());
  for (auto& o : objects_) bare_.world().removeCollisionObject(o.get());
}

void BareCycleWorld::step() {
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
    // The body is in the default group, so a wheel's ray cannot hit the cycle it starts in.
    hit.m_collisionFilterMask = btBroadphaseProxy::StaticFilter;
    bare_.world().rayTest(from, to, hit);
    if (!hit.hasHit()) continue;
    const float compression = w.rest - hit.m_closestHitFraction * w.reach;
    const btVector3 v = body_->getVelocityInLocalPoint(from - body_->getCenterOfMassPosition());
    // Spring, damping along the body's up axis, and about half the weight for each of two wheels.
    // Compression 0.1, rising at 0.5 with mass 100, gives 4000 - 2000 + 490 = 2490. The clamp at
    // zero keeps a stretched spring from pulling the cycle down.
    const float push = std::max(0.0f, 40000.0f * compression - 4000.0f * v.dot(-down) + body_->getMass() * 4.9f);
    body_->applyForce(-down * push, from - body_->getCenterOfMassPosition());
  }
  // Moved before the step, so this step's overlap tests see the trigger where the body now is.
  if (trigger_) trigger_->setWorldTransform(t * triggerOffset_);
  bare_.step();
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
  // Asked for only after the frame time is taken, so the floor's own steps stay out of it; by then
  // afterFrame has seen every frame.
  const double floor = floorPerFrame();
  state.counters["frame_us"] = frame * 1e6;
  state.counters["floor_us"] = floor * 1e6;
  state.counters["ratio"] = frame / floor;
}

}  // namespace sl::bench
