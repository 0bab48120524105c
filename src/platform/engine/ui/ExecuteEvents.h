#pragma once
// Delivery of pointer events to handler components (see PointerHandlers.h).
//
//   GameObject* took = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
//       hit, data, [](IPointerDownHandler& h, PointerEventData& d) { h.OnPointerDown(d); });
//
// A handler counts when its component is not being destroyed and, for a Behaviour, is enabled
// and active. Every counting handler on the chosen object gets the event, in component order.
#include <functional>
#include <vector>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"

namespace sl {

class PointerEventData;

class ExecuteEvents {
 public:
  // The handlers of interface I on `go` itself.
  template <class I>
  static std::vector<I*> handlersOn(GameObject& go) {
    std::vector<I*> out;
    for (Component* c : go.components())
      if (counts(*c))
        if (I* h = dynamic_cast<I*>(c)) out.push_back(h);
    return out;
  }

  template <class I>
  static bool CanHandle(GameObject& go) {
    return !handlersOn<I>(go).empty();
  }

  // The first object from `go` up through its parents with a handler of I; null when none.
  template <class I>
  static GameObject* GetEventHandler(GameObject* go) {
    for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
      if (CanHandle<I>(t->gameObject())) return &t->gameObject();
    return nullptr;
  }

  // Sends the event to the handlers on `go`; true when there was one.
  template <class I>
  static bool Execute(GameObject* go, PointerEventData& data, const std::function<void(I&, PointerEventData&)>& fn) {
    if (!go) return false;
    const std::vector<I*> handlers = handlersOn<I>(*go);  // a copy: handlers may add or remove
    for (I* h : handlers) fn(*h, data);
    return !handlers.empty();
  }

  // Sends the event to the first handler object from `go` upwards; returns that object.
  template <class I>
  static GameObject* ExecuteHierarchy(GameObject* go, PointerEventData& data,
                                      const std::function<void(I&, PointerEventData&)>& fn) {
    GameObject* target = GetEventHandler<I>(go);
    Execute<I>(target, data, fn);
    return target;
  }

 private:
  static bool counts(Component& c);
};

}  // namespace sl
