/*
 * Turns changes in a behaviour's state into its callbacks, each run through guardedCall. Creation,
 * activation changes and the close of a scope lead to refresh(), which compares the wanted state
 * with awoken_ and onEnabled_ and runs what is due. Enabling also queues Start, and the frame
 * loops skip a behaviour until runStarts() has reached it. State flags are set before the callback
 * they stand for, so a nested call from inside it does not run the same callback again.
 */
#include "platform/engine/core/Lifecycle.h"

#include <algorithm>
#include <string>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/services/log/Log.h"

namespace sl {

void Lifecycle::added(Behaviour& b) {
  all_.push_back(&b);
  // The mask decides list membership now, so it has to be set before the behaviour is attached.
  if (b.frameCallbacks_ & Behaviour::kFixedUpdate) fixed_.push_back(&b);
  if (b.frameCallbacks_ & Behaviour::kUpdate) update_.push_back(&b);
  if (b.frameCallbacks_ & Behaviour::kLateUpdate) late_.push_back(&b);
  if (scopeDepth_ > 0) {
    b.constructing_ = true;
    deferred_.emplace_back(&b);
    return;
  }
  refresh(b);
}

void Lifecycle::refresh(Behaviour& b) {
  if (b.constructing_ || b.isDestroyed()) return;
  GameObject& go = b.gameObject();
  // On an inactive object Awake waits: awoken_ stays false until a later refresh finds the object
  // active.
  if (!go.activeInHierarchy_) {
    if (b.onEnabled_) {
      b.onEnabled_ = false;
      guardedCall(b, "OnDisable", [&] { b.OnDisable(); });
    }
    return;
  }
  if (!b.awoken_) {
    b.awoken_ = true;
    guardedCall(b, "Awake", [&] { b.Awake(); });
    if (b.isDestroyed()) return;
  }
  // Read again: Awake may have disabled it or deactivated its object.
  const bool wanted = b.enabled_ && go.activeInHierarchy_;
  if (wanted && !b.onEnabled_) {
    b.onEnabled_ = true;
    // Queued before OnEnable, so behaviours first enabled from inside that callback get their
    // Start after this one.
    queueStart(b);
    guardedCall(b, "OnEnable", [&] { b.OnEnable(); });
  } else if (!wanted && b.onEnabled_) {
    b.onEnabled_ = false;
    guardedCall(b, "OnDisable", [&] { b.OnDisable(); });
  }
}

void Lifecycle::hierarchyChanged(GameObject& root) {
  // Settle every flag first, then run callbacks, so that a callback sees the whole subtree in
  // its new state.
  std::vector<GameObject*> changed;
  const Transform* parent = root.transform().parent();
  settleActive(root, parent ? parent->gameObject().activeInHierarchy_ : true, changed);
  for (GameObject* go : changed) {
    if (go->isRemoved()) continue;
    const std::vector<Component*> components = go->components_;  // callbacks may add or remove
    for (Component* c : components)
      if (Behaviour* b = c->asBehaviour(); b && !b->isRemoved()) refresh(*b);
  }
}

void Lifecycle::settleActive(GameObject& go, bool parentActive, std::vector<GameObject*>& changed) {
  // When the parent goes inactive, a child whose own switch is on changes from true to false and
  // is listed; one already off stays false and is not.
  const bool active = go.activeSelf_ && parentActive;
  if (active != go.activeInHierarchy_) {
    go.activeInHierarchy_ = active;
    changed.push_back(&go);
  }
  for (int i = 0; i < go.transform().childCount(); ++i)
    settleActive(go.transform().GetChild(i)->gameObject(), active, changed);
}

void Lifecycle::removeDisable(Behaviour& b) {
  if (b.onEnabled_) {
    b.onEnabled_ = false;
    guardedCall(b, "OnDisable", [&] { b.OnDisable(); });
  }
}

void Lifecycle::removeDestroy(Behaviour& b) {
  if (b.awoken_ && !b.destroyCalled_) {
    b.destroyCalled_ = true;
    guardedCall(b, "OnDestroy", [&] { b.OnDestroy(); });
  }
}

void Lifecycle::closeScope() {
  // With two scopes open, the first close goes from 2 to 1 and returns; the second reaches 0 and
  // runs the batch.
  if (scopeDepth_ == 0 || --scopeDepth_ > 0) return;
  // A callback below may open a scope of its own; it fills a fresh list.
  std::vector<Ref<Behaviour>> batch;
  batch.swap(deferred_);
  for (const Ref<Behaviour>& ref : batch) {
    Behaviour* b = ref.get();
    if (!b) continue;
    // Cleared one at a time: if an earlier callback refreshes a later member of the batch, that
    // one still waits for its turn.
    b->constructing_ = false;
    refresh(*b);
  }
}

void Lifecycle::queueStart(Behaviour& b) {
  if (b.started_ || b.startQueued_) return;
  b.startQueued_ = true;
  pendingStart_.push_back(&b);
}

void Lifecycle::runStarts() {
  // Starts may enable more behaviours; they join this same pass.
  for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
    Behaviour* b = pendingStart_[i];
    // Cleared even when Start is skipped, otherwise queueStart() would refuse the behaviour when
    // it is enabled again.
    b->startQueued_ = false;
    if (b->started_ || !b->onEnabled_ || b->isDestroyed()) continue;  // re-queued when enabled
    b->started_ = true;
    guardedCall(*b, "Start", [b] { b->Start(); });
  }
  pendingStart_.clear();
}

void Lifecycle::fixedUpdate() {
  for (std::size_t i = 0, n = fixed_.size(); i < n; ++i) {
    Behaviour* b = fixed_[i];
    if (b->onEnabled_ && b->started_ && !b->isDestroyed()) guardedCall(*b, "FixedUpdate", [b] { b->FixedUpdate(); });
  }
}

void Lifecycle::update() {
  for (std::size_t i = 0, n = update_.size(); i < n; ++i) {
    Behaviour* b = update_[i];
    if (b->onEnabled_ && b->started_ && !b->isDestroyed()) guardedCall(*b, "Update", [b] { b->Update(); });
  }
}

void Lifecycle::lateUpdate() {
  for (std::size_t i = 0, n = late_.size(); i < n; ++i) {
    Behaviour* b = late_[i];
    if (b->onEnabled_ && b->started_ && !b->isDestroyed()) guardedCall(*b, "LateUpdate", [b] { b->LateUpdate(); });
  }
}

void Lifecycle::applicationPause(bool paused) {
  for (std::size_t i = 0, n = all_.size(); i < n; ++i) {
    Behaviour* b = all_[i];
    // Needs only Awake, so disabled and not yet started behaviours hear of the pause too.
    if (b->awoken_ && !b->isDestroyed())
      guardedCall(*b, "OnApplicationPause", [b, paused] { b->OnApplicationPause(paused); });
  }
}

void Lifecycle::compact() {
  // Reads through each pointer, so this has to run before the removed behaviours are freed.
  const auto removed = [](const Behaviour* b) { return b->isRemoved(); };
  std::erase_if(all_, removed);
  std::erase_if(fixed_, removed);
  std::erase_if(update_, removed);
  std::erase_if(late_, removed);
  std::erase_if(pendingStart_, removed);
  std::erase_if(deferred_, [](const Ref<Behaviour>& r) { return !r; });
}

}  // namespace sl
