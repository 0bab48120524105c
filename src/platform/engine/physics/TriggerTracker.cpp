/*
 * Collects the collider pairs in real contact with the ghosts into a sorted set, then compares it
 * with the set kept from the previous call to get the pairs that began and ended. It reads
 * manifolds the world already holds and computes no contacts itself.
 */
#include "platform/engine/physics/TriggerTracker.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace sl {
namespace {

// The low half fills the first field, the high half the second: 0x0000000200000005 gives {5, 2}.
ColliderId fromKey(std::uint64_t key) {
  return ColliderId{static_cast<std::uint32_t>(key & 0xFFFFFFFFu), static_cast<std::uint32_t>(key >> 32)};
}

}  // namespace

void TriggerTracker::update(btCollisionWorld& world, const std::vector<Ghost>& ghosts, const Resolve& resolve) {
  now_.clear();
  for (const Ghost& g : ghosts) {
    btBroadphasePairArray& pairs = g.object->getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
      // The ghost's cache holds the pair; the world's cache holds the algorithm and its manifolds.
      btBroadphasePair* pair = world.getPairCache()->findPair(pairs[i].m_pProxy0, pairs[i].m_pProxy1);
      if (!pair || !pair->m_algorithm) continue;
      // getAllContactManifolds appends, so the previous pair's manifolds must go first.
      manifolds_.resize(0);
      pair->m_algorithm->getAllContactManifolds(manifolds_);
      for (int m = 0; m < manifolds_.size(); ++m) {
        const btPersistentManifold* manifold = manifolds_[m];
        // The ghost may be either body of the manifold, and the shape index must come from the
        // other side.
        const bool ghostFirst = manifold->getBody0() == g.object;
        const btCollisionObject* other = ghostFirst ? manifold->getBody1() : manifold->getBody0();
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
          const btManifoldPoint& pt = manifold->getContactPoint(p);
          if (pt.getDistance() > 0) continue;
          const ColliderId o = resolve(other, ghostFirst ? pt.m_index1 : pt.m_index0);
          if (!o || o == g.collider) continue;
          const std::uint64_t a = g.collider.key(), b = o.key();
          // Smaller key first, so two triggers touching each other give one identical pair from
          // either side.
          now_.emplace_back(std::min(a, b), std::max(a, b));
        }
      }
    }
  }
  std::sort(now_.begin(), now_.end());
  // Several contact points repeat a pair; unique needs the sort above, as does set_difference
  // below.
  now_.erase(std::unique(now_.begin(), now_.end()), now_.end());

  began_.clear();
  diff_.clear();
  std::set_difference(now_.begin(), now_.end(), touching_.begin(), touching_.end(), std::back_inserter(diff_));
  for (const auto& [a, b] : diff_) began_.push_back({fromKey(a), fromKey(b)});
  ended_.clear();
  diff_.clear();
  std::set_difference(touching_.begin(), touching_.end(), now_.begin(), now_.end(), std::back_inserter(diff_));
  for (const auto& [a, b] : diff_) ended_.push_back({fromKey(a), fromKey(b)});
  // Only after both differences: the old set lands in now_, which the next update clears.
  std::swap(touching_, now_);
}

}  // namespace sl
