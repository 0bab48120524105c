/*
 * Caches, for each component type asked for, the components that pass its type test. listFor
 * builds a list on the first request, added keeps the existing lists current and compact sweeps
 * out removed entries.
 */
#include "platform/engine/core/ComponentIndex.h"

#include <algorithm>

#include "platform/engine/core/GameObject.h"

namespace sl {

// The object's serial decides first: component 9 on object 2 comes before component 5 on object 3.
bool ComponentIndex::lookupOrder(const Component* a, const Component* b) {
  const std::uint64_t ga = a->gameObject().serial_, gb = b->gameObject().serial_;
  return ga != gb ? ga < gb : a->serial_ < b->serial_;
}

const std::vector<Component*>* ComponentIndex::find(ComponentMatcher m) const {
  // The matcher's address is the key that identifies a type's list.
  for (const auto& list : lists_)
    if (list->matcher == m) return &list->items;
  return nullptr;
}

const std::vector<Component*>& ComponentIndex::listFor(ComponentMatcher m,
                                                       const std::vector<std::unique_ptr<GameObject>>& objects) {
  if (const std::vector<Component*>* found = find(m)) return *found;
  auto list = std::make_unique<List>();
  list->matcher = m;
  for (const auto& go : objects) {
    if (go->isRemoved()) continue;
    for (Component* c : go->components())
      if (!c->isRemoved() && m(c)) list->items.push_back(c);
  }
  lists_.push_back(std::move(list));
  return lists_.back()->items;
}

void ComponentIndex::added(Component& c) {
  // A type without a list is passed over here; its first listFor will find this component by
  // walking the objects.
  for (const auto& list : lists_) {
    if (!list->matcher(&c)) continue;
    // Growing or inserting may invalidate iterators into this list, but not the vector reference
    // listFor returned.
    std::vector<Component*>& items = list->items;
    // Nearly always the newest object's newest component; otherwise a component added to an
    // older object goes in its object's place.
    if (items.empty() || lookupOrder(items.back(), &c))
      items.push_back(&c);
    else
      items.insert(std::upper_bound(items.begin(), items.end(), &c, lookupOrder), &c);
  }
}

void ComponentIndex::compact() {
  for (const auto& list : lists_) std::erase_if(list->items, [](const Component* c) { return c->isRemoved(); });
}

}  // namespace sl
