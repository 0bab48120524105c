#pragma once
// Base of every scene object (GameObject) and every component. An Object is addressed by an
// ObjectId: a slot index plus a generation. When the object is removed the slot's generation
// moves on, so an old id (and every Ref<T> holding it) reads as empty instead of pointing at
// freed or reused memory.
//
// Why a process-wide slot table rather than one per World: a Ref must answer "is my target
// alive?" with a single indexed load and no pointer to its World; all objects live on the main
// thread, so one table needs no locking.
#include <cstdint>
#include <vector>

namespace sl {

class World;
class Object;

struct ObjectId {
  std::uint32_t index = 0;       // slot in the object table; 0 is never used ("no object")
  std::uint32_t generation = 0;  // slot generation at creation; stale once the slot moves on
  bool operator==(const ObjectId&) const = default;
};

// The slot table behind ObjectId. Main thread only.
class ObjectRegistry {
 public:
  struct Slot {
    Object* object = nullptr;      // the live object, null when the slot is free
    std::uint32_t generation = 1;  // bumped every time the slot's object is removed
  };
  static ObjectId add(Object* object);  // a fresh id for a new object
  static void remove(ObjectId id);          // the id and all its copies go stale
  // Inline, and without the guard of a function-local static: every Ref read comes here.
  static bool isLive(ObjectId id) {
    return id.index != 0 && id.index < size_ && table_[id.index].generation == id.generation;
  }
  static Object* find(ObjectId id) { return isLive(id) ? table_[id.index].object : nullptr; }
  static std::size_t liveCount();  // objects alive in every world (tests, leak checks)

 private:
  static std::vector<Slot>& slots();
  // The table's storage as last seen by add(), the only place that grows it. Both are
  // constant-initialised, so they read as an empty table before any object exists, whatever the
  // order of static initialisation.
  static inline const Slot* table_ = nullptr;
  static inline std::uint32_t size_ = 0;
};

class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  ObjectId id() const { return id_; }
  int instanceID() const { return static_cast<int>(id_.index); }  // unique among live objects
  World& world() const { return *world_; }
  // True from the moment Destroy is requested (the object stops getting callbacks) and after
  // its removal at the end of the frame. Refs only go empty at the removal.
  bool isDestroyed() const { return destroyRequested_ || removed_; }
  bool isRemoved() const { return removed_; }  // gone: callbacks done, id stale, memory pending

 protected:
  Object() = default;

 private:
  friend class World;
  friend class GameObject;
  friend class ComponentIndex;
  ObjectId id_;               // registered by the World that creates the object
  World* world_ = nullptr;    // owning world, set at creation, never null afterwards
  std::uint64_t serial_ = 0;  // creation order within the world (the order lookups list in)
  bool destroyRequested_ = false;  // Destroy called (or a parent/owner is being destroyed)
  bool removed_ = false;           // OnDestroy done, id released, memory freed at next collect
};

}  // namespace sl
