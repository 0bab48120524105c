#pragma once
// The World's callback bookkeeping: which behaviours are awake, enabled and started, the flat
// per-callback lists the frame loop walks, and the deferral of callbacks while a
// ConstructionScope is open. Internal to the World.
//
// Why the lists are never rebuilt: each list only grows while a frame runs (new behaviours are
// appended) and is compacted at the end of the frame, after removals. A loop walks indices up to
// the size it saw when it began, so callbacks may create behaviours (skipped until the next
// pass) or destroy them (their memory lives until the compaction; a flag check skips them)
// without invalidating the walk and without any allocation per frame.
#include <cstddef>
#include <vector>

#include "platform/engine/core/Ref.h"

namespace sl {

class Behaviour;
class Component;
class GameObject;
class World;

class Lifecycle {
 public:
  explicit Lifecycle(World& world) : world_(world) {}

  void added(Behaviour& b);             // a new behaviour: into the lists, callbacks or deferral
  void refresh(Behaviour& b);           // bring Awake/OnEnable/OnDisable in line with its state
  void hierarchyChanged(GameObject& root);  // recompute activeInHierarchy below root, refresh
  void removeDisable(Behaviour& b);     // removal: OnDisable if it is enabled
  void removeDestroy(Behaviour& b);     // removal: OnDestroy if Awake ran

  void openScope() { ++scopeDepth_; }
  void closeScope();                    // outermost close: Awake/OnEnable for what was deferred
  bool scopeOpen() const { return scopeDepth_ > 0; }

  void runStarts();                     // Start for every behaviour waiting for it
  void fixedUpdate();
  void update();
  void lateUpdate();
  void applicationPause(bool paused);

  void compact();                       // drop removed behaviours from every list
  std::size_t behaviourCount() const { return all_.size(); }

 private:
  void queueStart(Behaviour& b);
  static void settleActive(GameObject& go, bool parentActive, std::vector<GameObject*>& changed);

  World& world_;
  std::vector<Behaviour*> all_;           // every behaviour, creation order
  std::vector<Behaviour*> fixed_;         // those overriding FixedUpdate
  std::vector<Behaviour*> update_;        // those overriding Update
  std::vector<Behaviour*> late_;          // those overriding LateUpdate
  std::vector<Behaviour*> pendingStart_;  // enabled, not started yet, in enabling order
  std::vector<Ref<Behaviour>> deferred_;  // created inside the open ConstructionScope
  int scopeDepth_ = 0;                    // open ConstructionScopes
};

}  // namespace sl
