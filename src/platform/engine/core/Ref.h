#pragma once
// Ref<T>: a weak handle to a GameObject, Transform or any component. It reads as empty once its
// target has been removed (at the end of the frame in which it was destroyed), never as a
// dangling pointer. Components keep Ref<T> for anything they hold across frames.
//
//   Ref<Rigidbody> body = getComponent<Rigidbody>();
//   if (body) body->AddForce(push);          // false once the body is destroyed
//   if (target == nullptr) ...               // "unset or destroyed"
#include <compare>
#include <cstddef>
#include <type_traits>

#include "platform/engine/core/Assert.h"
#include "platform/engine/core/Object.h"

namespace sl {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : ptr_(target), id_(target ? idOf(target) : ObjectId{}) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : ptr_(other.get()), id_(other.get() ? other.id() : ObjectId{}) {}

  T* get() const { return ObjectRegistry::isLive(id_) ? ptr_ : nullptr; }  // null once removed
  explicit operator bool() const { return ObjectRegistry::isLive(id_); }
  // Following an empty Ref is a bug (test it first, or use get()): it stops the program here
  // rather than reading through null somewhere further on.
  T* operator->() const {
    T* target = get();
    SL_ASSERT(target != nullptr, "an empty Ref<T> was followed");
    return target;
  }
  T& operator*() const { return *operator->(); }
  void reset() { *this = Ref(); }
  ObjectId id() const { return id_; }  // the target's id as captured (stale once removed)

  // Two refs are equal when both are empty or both name the same live object.
  template <class U>
  bool operator==(const Ref<U>& o) const {
    return static_cast<const void*>(get()) == static_cast<const void*>(o.get());
  }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const T* p) const { return get() == p; }

 private:
  static ObjectId idOf(const T* p) { return static_cast<const Object*>(p)->id(); }
  T* ptr_ = nullptr;  // valid only while id_ is live
  ObjectId id_;       // generation-checked identity of the target
};

}  // namespace sl
