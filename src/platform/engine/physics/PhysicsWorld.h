#pragma once
// PhysicsWorld: the physics of one World, plugged into its frame as an EngineSystem. It owns the
// PhysicsServer and keeps the scene's rigid bodies, colliders, wheels and joints in step with it.
// The program makes one next to each World (it registers itself and leaves on destruction):
//
//   World world;
//   PhysicsWorld physics(world);
//
// Each fixed step (after every FixedUpdate):
//   1. transforms moved by game code since the last step go in: a moved body is teleported,
//      a moved collider re-placed, a changed scale re-applied (Transform's change stamps say
//      what moved, one compare per body and static collider);
//   2. wheels cast their rays and push their forces; joints waiting for their bodies are made;
//   3. one server step;
//   4. moving bodies' poses are written to their Transforms, parents before children.
// After the step (afterFixedStep) OnTriggerEnter / OnTriggerExit go out.
//
// The renderer draws interpolating bodies with renderPose, between the last two steps.
#include "platform/engine/core/EngineSystem.h"
#include "platform/engine/physics/PhysicsServer.h"

#include <optional>
#include <unordered_map>
#include <vector>

namespace sl {

class Collider;
class Component;
class Joint;
class Rigidbody;
class Transform;
class WheelCollider;
class World;

class PhysicsWorld : public EngineSystem {
 public:
  explicit PhysicsWorld(World& world);  // adds itself to the world's systems
  ~PhysicsWorld() override;             // takes every component out first
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  static PhysicsWorld* of(World& world);  // the world's physics, null when it has none
  static void reportMissing(const Component& c);  // one warning per run: no PhysicsWorld

  PhysicsServer& server() { return server_; }
  const PhysicsServer& server() const { return server_; }
  World& world() const { return world_; }

  // Interpolated world pose of an interpolating Rigidbody's transform (between the last two
  // steps, by the part of a step the frame's time has run into); nullopt for anything else.
  std::optional<Pose> renderPose(const Transform& transform) const;
  float interpolationAlpha() const;  // 0 at a step, towards 1 just before the next

  // Brings the server in line with transforms moved by game code (a query made between steps
  // sees the scene as it is now). Runs by itself before each step.
  void syncTransforms();

  Collider* colliderFor(ColliderId id) const;  // the component of a server collider

  // --- registration, called by the components ----------------------------------------------------
  void add(Rigidbody& body);
  void remove(Rigidbody& body);
  void add(Collider& collider);
  void remove(Collider& collider);
  void reshape(Collider& collider);  // geometry or trigger flag changed
  void teleport(Rigidbody& body);    // the body's transform was set through it: apply now
  void add(Joint& joint);
  void remove(Joint& joint);

  // --- EngineSystem --------------------------------------------------------------------------------
  void fixedStep(World& world, float dt) override;
  void afterFixedStep(World& world) override;

 private:
  void resolveAttachments();
  Rigidbody* bodyAbove(const Collider& collider) const;
  void attach(Collider& c, Rigidbody* body);  // (re)creates the server collider
  void detach(Collider& c);
  void placeCollider(Collider& c);
  void markPlaced(Collider& c);                     // the server has its shape as it is now
  bool movedOnBody(const Collider& c) const;       // its place in the body may differ from the server's
  void writeBack();
  void dispatchTriggers();

  World& world_;
  PhysicsServer server_;
  std::vector<Rigidbody*> bodies_;      // registered, parents before children once sorted
  std::vector<Collider*> colliders_;    // registered shapes and wheels, in order of adding
  std::vector<WheelCollider*> wheels_;  // the wheels among them
  std::vector<Joint*> joints_;          // registered joints
  std::unordered_map<std::uint64_t, Collider*> byHandle_;  // server collider key -> component
  bool attachmentsDirty_ = false;       // a body or collider came or went
  bool bodiesUnsorted_ = false;         // bodies_ needs the parent-first order
  std::vector<Rigidbody*> wroteBack_;   // writeBack's bodies of this step (kept to save allocating)
};

}  // namespace sl
