/*
 * Takes objects from creation, through marked and removed, to freed, and drives the frame in which
 * those stages happen. createObject and attach register an object and enter its components in the
 * index; behaviours also go to the lifecycle. Destroy only marks and queues; processDestroys later
 * drains the queue through removeNow, which runs the callbacks and then flags the objects removed.
 * Memory goes last, in collectGarbage, so raw pointers held by callbacks and list copies outlive
 * the removal itself. The lookups and the system walk have to tolerate these half-dead states,
 * hence their checks for destroyed objects and null entries.
 */
#include "platform/engine/core/World.h"

#include "platform/engine/core/Assert.h"

#include <algorithm>
#include <cmath>

#include "platform/services/log/Log.h"

namespace sl {
namespace {
World* g_current = nullptr;
// A fixed step is taken when the accumulator is within this of a full step, so that sums of
// frame times that should make a whole number of steps do.
constexpr double kStepSlack = 1e-9;

// Appends in pre-order, a parent before its children, and does not clear `out`.
void collectSubtree(GameObject& go, std::vector<GameObject*>& out) {
  out.push_back(&go);
  Transform& t = go.transform();
  for (int i = 0; i < t.childCount(); ++i) collectSubtree(t.GetChild(i)->gameObject(), out);
}
}  // namespace

World::World() { g_current = this; }

World::~World() {
  inTick_ = false;
  // Objects created by OnDestroy callbacks are destroyed in the next round; a few rounds end it.
  for (int round = 0; round < 8; ++round) {
    // A copy, because callbacks run by removeNow may create objects and so grow objects_. A root
    // already removed by an earlier root's callbacks is still in the copy, and removeNow skips it.
    const std::vector<GameObject*> left = roots();
    if (left.empty()) break;
    for (GameObject* go : left) removeNow(*go);
    processDestroys();
  }
  // Set by hand so that the last collection runs even when no removal has raised the flag.
  garbage_ = true;
  collectGarbage();
  // A newer world may have become current meanwhile, and it must stay so. No earlier world is
  // restored.
  if (g_current == this) g_current = nullptr;
}

World* World::current() { return g_current; }
void World::makeCurrent() { g_current = this; }

// --- objects ---------------------------------------------------------------------------------------

GameObject* World::createObject(std::string name, Transform* parent) {
  std::unique_ptr<GameObject> go(new GameObject(std::move(name)));
  go->world_ = this;
  go->id_ = ObjectRegistry::add(go.get());
  auto* transform = new Transform();
  transform->world_ = this;
  transform->id_ = ObjectRegistry::add(transform);
  transform->gameObject_ = go.get();
  transform->transform_ = transform;
  go->transform_ = transform;
  go->components_.push_back(transform);
  // Object and Transform take consecutive serials: 1 and 2 for the first object of a world, 3 and
  // 4 for the next if no component was attached in between.
  go->serial_ = ++nextSerial_;
  transform->serial_ = ++nextSerial_;
  index_.added(*transform);
  GameObject* raw = go.get();
  objects_.push_back(std::move(go));
  if (parent) {
    if (&parent->world() != this)
      Log::error("createObject(\"" + raw->name() + "\"): the parent belongs to another world; made a root");
    else
      transform->setParent(parent, false);
  }
  return raw;
}

// Takes over the component: from here on the object's component list holds it as a raw pointer,
// and removeComponent is what moves it on to the graveyard.
void World::attach(GameObject& go, std::unique_ptr<Component> component) {
  Component* c = component.release();
  c->world_ = this;
  c->id_ = ObjectRegistry::add(c);
  c->gameObject_ = &go;
  c->transform_ = go.transform_;
  go.components_.push_back(c);
  if (go.isRemoved()) {
    // Too late to live: owned by the object and freed with it, never called.
    Log::error("addComponent on \"" + go.name() + "\", which has been destroyed");
    ObjectRegistry::remove(c->id_);
    c->destroyRequested_ = c->removed_ = true;
    return;
  }
  if (go.destroyRequested_) c->destroyRequested_ = true;  // removed with its object
  c->serial_ = ++nextSerial_;
  go.transform_->touchTree();
  index_.added(*c);  // before its Awake, which may look it up
  // Comes last, once the component's links, serial and index entry are all in place for any
  // callback that follows.
  if (Behaviour* b = c->asBehaviour()) lifecycle_.added(*b);
}

void World::Destroy(Object* object, float delay) {
  if (!object || object->isRemoved()) return;
  if (&object->world() != this) {
    Log::error("Destroy: the object belongs to another world");
    return;
  }
  if (auto* t = dynamic_cast<Transform*>(object)) {
    Log::error("Destroy: the Transform of \"" + t->gameObject().path() +
               "\" cannot be destroyed on its own; destroy the GameObject");
    return;
  }
  // Zero, negative and NaN delays all fall through to an ordinary request for this frame.
  if (delay > 0.0f) {
    // Due in scaled time: a delay of 2 asked for at time 10 is due at 12, and waits as long as the
    // time scale is 0. Until then the object is not marked and keeps getting its callbacks.
    delayedDestroys_.push_back({Ref<Object>(object), time_.time + delay});
    return;
  }
  requestDestroy(*object);
}

void World::DestroyImmediate(Object* object) {
  if (!object || object->isRemoved()) return;
  if (auto* t = dynamic_cast<Transform*>(object)) {
    Log::error("DestroyImmediate: the Transform of \"" + t->gameObject().path() +
               "\" cannot be destroyed on its own; destroy the GameObject");
    return;
  }
  removeNow(*object);
}

void World::requestDestroy(Object& object) {
  // Covers a second Destroy of the same object, and a Destroy of a child whose parent was already
  // requested: the child is marked and goes with the parent's single queue entry.
  if (object.destroyRequested_) return;
  pendingDestroy_.emplace_back(&object);
  // Everything that goes with it stops getting callbacks from now on.
  if (auto* go = dynamic_cast<GameObject*>(&object)) {
    std::vector<GameObject*> tree;
    collectSubtree(*go, tree);
    for (GameObject* g : tree) {
      g->destroyRequested_ = true;
      for (Component* c : g->components_) c->destroyRequested_ = true;
    }
  } else {
    object.destroyRequested_ = true;
  }
}

void World::removeNow(Object& object) {
  if (object.isRemoved()) return;
  if (auto* go = dynamic_cast<GameObject*>(&object))
    removeObject(*go);
  else
    removeComponent(static_cast<Component&>(object));
}

void World::removeObject(GameObject& root) {
  // Callbacks below may hang new children under the dying objects; those go too, so walk the
  // subtree again until a walk finds nothing that has not had its callbacks.
  std::vector<GameObject*> tree;
  // removing_ tells which objects have been through here. destroyRequested_ could not, since
  // requestDestroy may have set it long before the removal.
  for (;;) {
    tree.clear();
    collectSubtree(root, tree);
    std::vector<GameObject*> fresh;
    for (GameObject* go : tree) {
      if (go->removing_) continue;
      go->removing_ = true;
      go->destroyRequested_ = true;
      for (Component* c : go->components_) c->destroyRequested_ = true;
      fresh.push_back(go);
    }
    if (fresh.empty()) break;
    // Two passes over the fresh objects, so every OnDisable in the group comes before the first
    // OnDestroy. The component lists are copied because a callback may add or remove components;
    // one removed meanwhile is skipped by isRemoved, and its memory is still there in the
    // graveyard.
    for (GameObject* go : fresh) {
      const std::vector<Component*> components = go->components_;
      for (Component* c : components)
        if (Behaviour* b = c->asBehaviour(); b && !b->isRemoved()) lifecycle_.removeDisable(*b);
    }
    for (GameObject* go : fresh) {
      const std::vector<Component*> components = go->components_;
      for (Component* c : components)
        if (Behaviour* b = c->asBehaviour(); b && !b->isRemoved()) lifecycle_.removeDestroy(*b);
    }
  }
  // The last walk found nothing fresh, so `tree` now holds the whole subtree, late children
  // included. Systems are told while the objects are still registered, linked and not yet flagged
  // removed.
  for (GameObject* go : tree) {
    forSystems([go](EngineSystem& s) {
      for (Component* c : go->components_) s.onObjectDestroyed(*c);
      s.onObjectDestroyed(*go);
    });
  }
  // Touched before the detach, while the root still hangs under its old parent.
  root.transform().touchTree();
  root.transform().detachFromParent();
  for (GameObject* go : tree) {
    for (Component* c : go->components_) {
      ObjectRegistry::remove(c->id_);
      c->removed_ = true;
    }
    ObjectRegistry::remove(go->id_);
    go->removed_ = true;
  }
  garbage_ = true;
}

void World::removeComponent(Component& c) {
  if (&c == c.gameObject_->transform_) return;  // only ever removed with its object
  c.destroyRequested_ = true;
  // Same order as for a whole object: disable, then destroy, and only afterwards are the systems
  // told and the id withdrawn.
  if (Behaviour* b = c.asBehaviour()) {
    lifecycle_.removeDisable(*b);
    lifecycle_.removeDestroy(*b);
  }
  forSystems([&c](EngineSystem& s) { s.onObjectDestroyed(c); });
  ObjectRegistry::remove(c.id_);
  c.removed_ = true;
  c.transform_->touchTree();
  auto& list = c.gameObject_->components_;
  // Ownership moves to the graveyard only if the list still held the component. If a callback
  // above removed the same component, it is already there, and a second entry would free it twice.
  if (auto it = std::find(list.begin(), list.end(), &c); it != list.end()) {
    list.erase(it);
    graveyard_.emplace_back(&c);
  }
  garbage_ = true;
}

void World::processDestroys() {
  if (!delayedDestroys_.empty()) {
    // The small slack absorbs rounding in summed frame times: a removal due at 2.0 is taken at
    // 1.9999995 rather than a frame later.
    const double now = time_.time + 1e-6;
    for (std::size_t i = 0; i < delayedDestroys_.size(); ++i) {
      DelayedDestroy& d = delayedDestroys_[i];
      if (d.due <= now)
        if (Object* o = d.target.get()) requestDestroy(*o);
    }
    // Uses the same `now` as the loop above, so exactly the entries just requested are dropped,
    // along with those whose target has gone by other means.
    std::erase_if(delayedDestroys_, [now](const DelayedDestroy& d) { return !d.target || d.due <= now; });
  }
  // OnDestroy may destroy more; those go in the same end of frame.
  while (!pendingDestroy_.empty()) {
    // Swapped out first, so that callbacks can queue into pendingDestroy_ while this batch is
    // walked. What they add forms the next batch. Refs let an entry read empty if an earlier one
    // removed its target.
    std::vector<Ref<Object>> batch;
    batch.swap(pendingDestroy_);
    for (const Ref<Object>& ref : batch)
      if (Object* o = ref.get()) removeNow(*o);
  }
}

void World::collectGarbage() {
  if (!garbage_) return;
  garbage_ = false;
  scheduler_.dropOrphans();  // coroutine frames go before the objects they belong to
  lifecycle_.compact();
  index_.compact();
  // The dead are moved aside and objects_ is compacted before anything is freed, so no destructor
  // runs while the list has null entries. Survivors keep their creation order, which the lookups
  // rely on.
  std::vector<std::unique_ptr<GameObject>> dead;
  for (auto& go : objects_)
    if (go->removed_) dead.push_back(std::move(go));
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& go) { return !go; });
  // Components removed on their own are freed before the objects they belonged to.
  graveyard_.clear();
  dead.clear();
}

void World::DontDestroyOnLoad(GameObject* object) {
  if (!object || object->isRemoved()) return;
  // The flag is kept on the root because destroySceneObjects tests roots only; on a child it would
  // have no effect.
  GameObject& root = object->transform().root().gameObject();
  if (&root != object)
    Log::warning("DontDestroyOnLoad: \"" + object->path() + "\" is not a root object; keeping its root \"" +
                 root.name() + "\"");
  root.dontDestroyOnLoad_ = true;
}

void World::DontDestroyOnLoad(Component* component) {
  if (component) DontDestroyOnLoad(&component->gameObject());
}

void World::destroySceneObjects() {
  // Requests already queued are carried out first, for kept objects too. The second call takes
  // what the OnDestroy callbacks of the removed roots asked for.
  processDestroys();
  for (GameObject* go : roots())
    if (!go->dontDestroyOnLoad_) removeNow(*go);
  processDestroys();
}

// --- lookups ---------------------------------------------------------------------------------------

GameObject* World::Find(std::string_view nameOrPath) const {
  const bool rooted = !nameOrPath.empty() && nameOrPath.front() == '/';
  if (rooted) nameOrPath.remove_prefix(1);
  std::vector<std::string_view> names;
  // Splits at slashes: "/a/b" has lost its first slash above and gives "a", then "b". The last
  // name has no slash after it, so npos makes substr run to the end.
  for (std::size_t start = 0;;) {
    const std::size_t slash = nameOrPath.find('/', start);
    names.push_back(nameOrPath.substr(start, slash == std::string_view::npos ? slash : slash - start));
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  for (const auto& go : objects_) {
    if (go->isDestroyed() || !go->activeInHierarchy_ || go->name_ != names.back()) continue;
    // Walk up: every earlier name must be the next parent's.
    const Transform* t = go->transform_;
    bool match = true;
    // Starts at the name before the last and counts down to 0: with three names, i is 1, then 0.
    // The test precedes the decrement, so the unsigned index is never used after wrapping.
    for (std::size_t i = names.size() - 1; i-- > 0;) {
      t = t->parent();
      if (!t || t->gameObject().name() != names[i]) {
        match = false;
        break;
      }
    }
    // t now stands at the object matching the first name, which a rooted path requires to have no
    // parent.
    if (match && rooted && t->parent()) match = false;
    if (match) return go.get();
  }
  return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
  for (const auto& go : objects_)
    if (!go->isDestroyed() && go->activeInHierarchy_ && go->tag_ == tag) return go.get();
  return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (const auto& go : objects_)
    if (!go->isDestroyed() && go->activeInHierarchy_ && go->tag_ == tag) out.push_back(go.get());
  return out;
}

Component* World::findComponent(ComponentMatcher m, bool includeInactive) const {
  // A single lookup stops at the first match, so it only uses a list that already exists.
  if (const std::vector<Component*>* list = index_.find(m)) {
    for (Component* c : *list)
      if (lookupSees(*c, includeInactive)) return c;
    return nullptr;
  }
  // No list exists for this type yet, so walk the objects in creation order and stop at the first
  // match without building one.
  for (const auto& go : objects_) {
    if (go->isDestroyed() || (!includeInactive && !go->activeInHierarchy_)) continue;
    if (Component* c = go->findComponent(m)) return c;
  }
  return nullptr;
}

std::vector<Component*> World::findComponents(ComponentMatcher m, bool includeInactive) const {
  std::vector<Component*> out;
  for (Component* c : componentsOfType(m))
    if (lookupSees(*c, includeInactive)) out.push_back(c);
  return out;
}

// Objects marked for destruction but not yet removed are still listed, as the teardown loops need.
std::vector<GameObject*> World::roots() const {
  std::vector<GameObject*> out;
  for (const auto& go : objects_)
    if (!go->removed_ && !go->transform_->parent()) out.push_back(go.get());
  return out;
}

std::vector<GameObject*> World::allObjects() const {
  std::vector<GameObject*> out;
  out.reserve(objects_.size());
  for (const auto& go : objects_)
    if (!go->removed_) out.push_back(go.get());
  return out;
}

// --- the frame ---------------------------------------------------------------------------------------

template <class F>
void World::forSystems(F&& call) {
  // The count is read once and the list indexed afresh each time, since addSystem may reallocate
  // it during a call. Null entries are systems removed during this frame.
  for (std::size_t i = 0, n = systems_.size(); i < n; ++i)
    if (EngineSystem* s = systems_[i]) call(*s);
}

void World::tick(double unscaledDt) {
  SL_ASSERT(!inTick_, "World::tick re-entered from inside a frame");
  // Written as a negated comparison so that NaN fails it as well; isfinite then catches infinity.
  if (!(unscaledDt >= 0.0) || !std::isfinite(unscaledDt)) {
    Log::error("World::tick: frame time " + std::to_string(unscaledDt) + " is not a duration; taken as 0");
    unscaledDt = 0.0;
  }
  inTick_ = true;
  TimeState& t = time_;
  ++t.frameCount;
  t.unscaledDeltaTime = static_cast<float>(unscaledDt);
  t.unscaledTime += unscaledDt;
  // The cap applies before the time scale: with a maximumDeltaTime of 0.1 and a scale of 2, a 0.5
  // s frame advances game time by 0.2 s. unscaledTime above took the full 0.5.
  const double scaled = std::min(unscaledDt, static_cast<double>(t.maximumDeltaTime)) * t.timeScale;
  t.deltaTime = static_cast<float>(scaled);
  t.time += scaled;

  // 1. fixed steps
  lifecycle_.runStarts();
  // Capped again after scaling, which bounds the number of steps in one frame: in that example
  // only 0.1 s is added, about five steps of 0.02.
  t.fixedAccumulator += std::min(scaled, static_cast<double>(t.maximumDeltaTime));
  // Read once, so a change made inside a step applies from the next frame. It must be above 0, or
  // the loop below would not end.
  const float step = t.fixedDeltaTime;
  while (t.fixedAccumulator + kStepSlack >= step) {
    // With the slack, a step may be taken slightly early; clamping keeps the remainder from going
    // negative. An accumulator of 0.05 gives two steps of 0.02 and carries 0.01 over.
    t.fixedAccumulator = std::max(0.0, t.fixedAccumulator - step);
    t.fixedTime += step;
    t.inFixedStep = true;
    lifecycle_.fixedUpdate();
    forSystems([this, step](EngineSystem& s) { s.fixedStep(*this, step); });
    forSystems([this](EngineSystem& s) { s.afterFixedStep(*this); });
    t.inFixedStep = false;
  }

  // 2. Start, Update, coroutines and delayed calls
  lifecycle_.runStarts();
  lifecycle_.update();
  scheduler_.run();
  forSystems([this](EngineSystem& s) { s.afterUpdate(*this); });

  // 3. animation and IK
  forSystems([this](EngineSystem& s) { s.animate(*this, time_.deltaTime); });

  // 4. LateUpdate, render, end of frame
  lifecycle_.lateUpdate();
  forSystems([this](EngineSystem& s) { s.render(*this); });
  // Destroys come before the load, and collection after both, so objects unloaded by a scene
  // change are freed in this same frame.
  processDestroys();
  scenes_.performPendingLoad();
  collectGarbage();
  // No system walk is under way here, so the null entries can be erased without shifting the list
  // under one.
  if (systemsDirty_) {
    std::erase(systems_, nullptr);
    systemsDirty_ = false;
  }
  inTick_ = false;
}

void World::setTimeScale(float scale) {
  // Negated so that NaN is refused along with negative values. A scale of 0 is valid: scaled time
  // stops while unscaled time runs on.
  if (!(scale >= 0.0f)) {
    Log::error("Time.timeScale cannot be " + std::to_string(scale) + "; set to 0");
    scale = 0.0f;
  }
  time_.timeScale = scale;
}

// --- systems and pause ---------------------------------------------------------------------------------

void World::addSystem(EngineSystem* system) {
  if (system && std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}

void World::removeSystem(EngineSystem* system) {
  auto it = std::find(systems_.begin(), systems_.end(), system);
  // The null check matters because the list may hold null entries, which a search for null would
  // find.
  if (it == systems_.end() || !system) return;
  if (inTick_) {
    *it = nullptr;  // the frame may be walking the list
    systemsDirty_ = true;
  } else {
    systems_.erase(it);
  }
}

void World::setApplicationPaused(bool paused) {
  // Window focus, minimising and scripted pause lines all come here: a repeat of the state the
  // app is already in (focus lost, then minimised) is not a second pause.
  if (paused == paused_) return;
  // Stored before the callbacks run, so they read the new state and a repeated call from one of
  // them returns at once.
  paused_ = paused;
  lifecycle_.applicationPause(paused);
}

}  // namespace sl
