#pragma once
// An engine server's hooks into the frame (physics, animation, rendering, the ad dispatcher).
// Servers own their library handles; the World only calls these at fixed points of the frame
// (see World::tick). Register with World::addSystem; the World does not own them.
namespace sl {

class World;
class Object;

struct EngineSystem {
  virtual ~EngineSystem() = default;
  virtual void fixedStep(World& world, float dt) {}    // after each fixed step's FixedUpdates
  virtual void afterFixedStep(World& world) {}         // after every system's fixedStep
  virtual void afterUpdate(World& world) {}            // after Update, coroutines and calls
  virtual void animate(World& world, float dt) {}      // animation, then the IK pass
  virtual void render(World& world) {}                 // after LateUpdate
  // A GameObject or component is being removed: its callbacks have run, its memory is still
  // there; drop any reference to it.
  virtual void onObjectDestroyed(Object& object) {}
};

}  // namespace sl
