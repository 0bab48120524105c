#include "platform/engine/physics/TriggerTracker.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace sl {
namespace {

ColliderId fromKey(std::uint64_t key) {
  return ColliderId{static_cast<std::uint32_t>(key & 0xFFFFFFFFu), static_cast<std::uint32_t>(key >> 32)};
}

}  // namespace

void TriggerTracker::update(btCollisionWorld& world, const std::vector<Ghost>& ghosts, const Resolve& resolve) {
  std::vector<std::pair<std::uint64_t, std::uint64_t>> now;
  btManifoldArray manifolds;
  for (const Ghost& g : ghosts) {
    btBroadphasePairArray& pairs = g.object->getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
      // The ghost's cache holds the pair; the world's cache holds the algorithm and its manifolds.
      btBroadphasePair* pair = world.getPairCache()->findPair(pairs[i].m_pProxy0, pairs[i].m_pProxy1);
      if (!pair || !pair->m_algorithm) continue;
      manifolds.resize(0);
      pair->m_algorithm->getAllContactManifolds(manifolds);
      for (int m = 0; m < manifolds.size(); ++m) {
        const btPersistentManifold* manifold = manifolds[m];
        const bool ghostFirst = manifold->getBody0() == g.object;
        const btCollisionObject* other = ghostFirst ? manifold->getBody1() : manifold->getBody0();
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
          const btManifoldPoint& pt = manifold->getContactPoint(p);
          if (pt.getDistance() > 0) continue;
          const ColliderId o = resolve(other, ghostFirst ? pt.m_index1 : pt.m_index0);
          if (!o || o == g.collider) continue;
          const std::uint64_t a = g.collider.key(), b = o.key();
          now.emplace_back(std::min(a, b), std::max(a, b));
        }
      }
    }
  }
  std::sort(now.begin(), now.end());
  now.erase(std::unique(now.begin(), now.end()), now.end());

  began_.clear();
  std::vector<std::pair<std::uint64_t, std::uint64_t>> fresh;
  std::set_difference(now.begin(), now.end(), touching_.begin(), touching_.end(), std::back_inserter(fresh));
  for (const auto& [a, b] : fresh) began_.push_back({fromKey(a), fromKey(b)});
  ended_.clear();
  std::vector<std::pair<std::uint64_t, std::uint64_t>> gone;
  std::set_difference(touching_.begin(), touching_.end(), now.begin(), now.end(), std::back_inserter(gone));
  for (const auto& [a, b] : gone) ended_.push_back({fromKey(a), fromKey(b)});
  touching_ = std::move(now);
}

}  // namespace sl
