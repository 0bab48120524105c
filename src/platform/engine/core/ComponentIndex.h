#pragma once
// The World's per-type lists of components, so that FindObjectsOfType<T> (called every frame by
// the engine's systems) reads a short list instead of testing every component of the scene.
//
// A type gets its list on its first whole-world lookup (one walk of the world); from then on
// every attached component is tested against each list's type once, at attach time. A list keeps
// the lookup order (objects in creation order, then each object's components in order), so a
// lookup through it gives exactly what the walk gives. Removed components stay in their lists,
// flagged, until the end-of-frame compaction, which runs before their memory is freed.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/core/Component.h"

namespace sl {

class GameObject;

class ComponentIndex {
 public:
  // The list for `m`, or null when that type has none yet.
  const std::vector<Component*>* find(ComponentMatcher m) const;
  // The list for `m`, made from `objects` (creation order) if the type has none yet.
  const std::vector<Component*>& listFor(ComponentMatcher m, const std::vector<std::unique_ptr<GameObject>>& objects);
  void added(Component& c);  // a new live component: into every list whose type it is
  void compact();            // drops removed components from every list
  std::size_t listCount() const { return lists_.size(); }

 private:
  struct List {
    ComponentMatcher matcher = nullptr;  // the type test of the list's type
    std::vector<Component*> items;       // live (or just removed) components, lookup order
  };
  static bool lookupOrder(const Component* a, const Component* b);  // object, then component order
  // Lists live behind pointers: a list made while another is read must not move it.
  std::vector<std::unique_ptr<List>> lists_;
};

}  // namespace sl
