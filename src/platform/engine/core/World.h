#pragma once
// The World owns every object and runs the frame. One World is "current" (the last one made,
// or the one made current): the static accessors of Time, SceneManager and Resources read it.
//
// One frame, World::tick(dt), in this order:
//   0. Start for behaviours enabled since the last pass (so Start also precedes FixedUpdate)
//   1. fixed steps: scaled time accumulates (at most maximumDeltaTime of catch-up per frame);
//      per step of fixedDeltaTime (0.02 s): FixedUpdate, each system's fixedStep, then
//      afterFixedStep (trigger callbacks)
//   2. Start for behaviours enabled since (e.g. created in a trigger), Update, due coroutines
//      and delayed calls, each system's afterUpdate
//   3. each system's animate (animation, then IK)
//   4. LateUpdate, each system's render; end of frame: pending destroys, then a requested scene
//      load (destroying every object not kept by DontDestroyOnLoad), then freeing memory
//
// Destroy removes at the end of the frame: the object stops getting callbacks at once, gets
// OnDisable and OnDestroy at the removal (children with their parent), and every Ref to it then
// reads empty. Raw pointers stay valid until the end of the frame and never longer.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/ComponentIndex.h"
#include "platform/engine/core/EngineSystem.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Lifecycle.h"
#include "platform/engine/core/Resources.h"
#include "platform/engine/core/SceneManager.h"
#include "platform/engine/core/Scheduler.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"

namespace sl {

class World {
 public:
  World();   // becomes the current world
  ~World();  // destroys every object (OnDisable, OnDestroy) and stops being current
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World* current();  // the world game code talks to; null when there is none
  void makeCurrent();

  // --- objects -------------------------------------------------------------------------------------
  // A new active object with a Transform, under `parent` keeping the identity local pose.
  GameObject* createObject(std::string name = "GameObject", Transform* parent = nullptr);
  // Destroys a GameObject (with its children) or a component, at the end of this frame, or
  // once `delay` seconds of scaled time have passed. A Transform cannot be destroyed alone.
  void Destroy(Object* object, float delay = 0.0f);
  // Removes at once (callbacks run now); memory is still freed only at the end of the frame.
  void DestroyImmediate(Object* object);
  // Keeps the object's root, and everything below it, across scene loads.
  void DontDestroyOnLoad(GameObject* object);
  void DontDestroyOnLoad(Component* component);

  // --- lookups (active, not destroyed objects, in creation order unless told otherwise) ---------
  // By name, or by path: "a/b" matches an object b whose parent is a; "/a/b" starts at a root.
  GameObject* Find(std::string_view nameOrPath) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    return static_cast<T*>(findComponent(&componentIs<T>, includeInactive));
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    FindObjectsOfType(out, includeInactive);
    return out;
  }
  // The same into `out` (cleared first): for systems that look up every frame without allocating.
  template <class T>
  void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
    out.clear();
    for (Component* c : componentsOfType(&componentIs<T>))
      if (lookupSees(*c, includeInactive)) out.push_back(static_cast<T*>(c));
  }
  Component* findComponent(ComponentMatcher m, bool includeInactive) const;
  std::vector<Component*> findComponents(ComponentMatcher m, bool includeInactive) const;
  // Every live component of the matcher's type, lookup order, inactive and destroyed ones too
  // (filter with lookupSees). Kept by the World from the first call on (see ComponentIndex); the
  // list changes as components come and go, so copy what a walk with callbacks needs.
  const std::vector<Component*>& componentsOfType(ComponentMatcher m) const { return index_.listFor(m, objects_); }
  // Whether the lookups above list `c`: its object is not destroyed, and active unless asked.
  static bool lookupSees(const Component& c, bool includeInactive) {
    const GameObject& go = c.gameObject();
    return !c.isRemoved() && !go.isDestroyed() && (includeInactive || go.activeInHierarchy());
  }
  std::vector<GameObject*> roots() const;       // objects without a parent, creation order
  std::vector<GameObject*> allObjects() const;  // every object not yet removed, creation order

  // --- the frame -----------------------------------------------------------------------------------
  void tick(double unscaledDt);  // one frame; see the order above
  bool inTick() const { return inTick_; }
  TimeState& time() { return time_; }
  const TimeState& time() const { return time_; }
  void setTimeScale(float scale);  // negative is logged and taken as 0

  // --- engine systems ------------------------------------------------------------------------------
  void addSystem(EngineSystem* system);     // not owned; called in the order added
  void removeSystem(EngineSystem* system);
  template <class S>
  S* system() const {
    for (EngineSystem* s : systems_)
      if (auto* found = dynamic_cast<S*>(s)) return found;
    return nullptr;
  }

  // OnApplicationPause(paused) on every awake behaviour, when the state changes (a repeat does
  // nothing). The one path for every source: the window, scripted input, full-screen ads.
  void setApplicationPaused(bool paused);
  bool applicationPaused() const { return paused_; }

  // Calls a method registered by name on a component (installed by the scene loader); false
  // when the component has no such method. Used by Invoke("Name", delay).
  std::function<bool(Component& component, std::string_view method)> methodCaller;
  // Told when a scene or prefab file exists but cannot be built (malformed data, a bad field):
  // the program ends the run with that message rather than riding an empty world. Unset in
  // unit tests, where the failed load is only logged.
  std::function<void(const std::string& message)> dataErrorHandler;

  SceneManager& sceneManager() { return scenes_; }
  Resources& resources() { return resources_; }
  Scheduler& scheduler() { return scheduler_; }
  Lifecycle& lifecycle() { return lifecycle_; }

  // --- used by the engine's own classes -------------------------------------------------------------
  void hierarchyChanged(GameObject& root) { lifecycle_.hierarchyChanged(root); }
  void attach(GameObject& object, std::unique_ptr<Component> component);
  void destroySceneObjects();  // scene unload: every object not kept by DontDestroyOnLoad

 private:
  struct DelayedDestroy {
    Ref<Object> target;  // nothing to do once it is gone
    double due = 0.0;    // game time of the removal request
  };
  void requestDestroy(Object& object);
  void removeNow(Object& object);
  void removeObject(GameObject& root);
  void removeComponent(Component& component);
  void processDestroys();
  void collectGarbage();
  template <class F>
  void forSystems(F&& call);  // index walk: systems added meanwhile wait for the next pass

  TimeState time_;                                   // this world's clock
  std::vector<std::unique_ptr<GameObject>> objects_; // every object, creation order
  std::vector<std::unique_ptr<Object>> graveyard_;   // removed components awaiting freeing
  std::vector<Ref<Object>> pendingDestroy_;          // removals due at the end of this frame
  std::vector<DelayedDestroy> delayedDestroys_;      // Destroy with a delay, not yet due
  std::vector<EngineSystem*> systems_;               // not owned; null entries are removed ones
  mutable ComponentIndex index_;                     // per-type component lists for the lookups
  std::uint64_t nextSerial_ = 0;                     // last creation serial handed out
  Lifecycle lifecycle_{*this};
  Scheduler scheduler_{*this};
  SceneManager scenes_{*this};
  Resources resources_{*this};
  bool inTick_ = false;      // inside tick()
  bool paused_ = false;      // last setApplicationPaused value
  bool garbage_ = false;     // removed objects wait in objects_ or graveyard_
  bool systemsDirty_ = false;  // removeSystem left a null entry
};

}  // namespace sl
