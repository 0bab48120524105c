#pragma once
// Finds which trigger overlaps began in a step.
//
// Why this way: Bullet reports ongoing contact, not its beginning. Each trigger is a
// btPairCachingGhostObject (no contact response) whose pair cache, fed by btGhostPairCallback,
// lists the objects whose bounds overlap it. Bounds overlap long before shapes touch, so a pair
// counts as touching only when one of its manifold points has distance <= 0. The touching set
// is diffed against the previous step's: a pair that is new there began this step, which gives
// exactly one enter per overlap, and another after leaving and coming back.
#include "platform/engine/physics/PhysicsTypes.h"

#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>

#include <functional>
#include <utility>
#include <vector>

class btCollisionWorld;
class btPairCachingGhostObject;

namespace sl {

class TriggerTracker {
 public:
  struct Ghost {
    ColliderId collider;               // the trigger collider
    btPairCachingGhostObject* object;  // its ghost
  };
  // Maps a touched collision object and the shape index a contact reports on its side to the
  // collider it stands for (the child of a compound, or the object itself); empty if none.
  using Resolve = std::function<ColliderId(const btCollisionObject* object, int shapeIndex)>;

  void update(btCollisionWorld& world, const std::vector<Ghost>& ghosts, const Resolve& resolve);
  const std::vector<TriggerPair>& began() const { return began_; }  // sorted by (a, b)
  const std::vector<TriggerPair>& ended() const { return ended_; }  // touching before, not now
  std::size_t touchingCount() const { return touching_.size(); }

 private:
  using Key = std::pair<std::uint64_t, std::uint64_t>;  // the two colliders' keys, a < b
  std::vector<Key> touching_;  // sorted
  std::vector<Key> now_, diff_;  // this step's touching set and a difference, reused
  btManifoldArray manifolds_;    // one pair's contact manifolds, reused
  std::vector<TriggerPair> began_;
  std::vector<TriggerPair> ended_;
};

}  // namespace sl
