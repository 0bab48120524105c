#pragma once
// Behaviour: a component with an `enabled` switch and the engine callbacks. Game scripts derive
// from it and override what they need; every callback is empty by default.
//
// Order within one object's life (see World for the frame order):
//   Awake        once, when the object is first active in the hierarchy (at creation, at the end
//                of a ConstructionScope, or at its first activation)
//   OnEnable     each time it becomes enabled and active (right after Awake the first time)
//   Start        once, before its first FixedUpdate/Update
//   FixedUpdate, Update, LateUpdate   while enabled and active
//   OnDisable    each time it stops being enabled and active, and before OnDestroy
//   OnDestroy    once, when removed (only if Awake ran)
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Coroutine.h"

namespace sl {

class Collider;  // defined by physics

class Behaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // True between OnEnable and OnDisable: enabled, active in the hierarchy and awake.
  bool isActiveAndEnabled() const { return onEnabled_; }
  Behaviour* asBehaviour() override { return this; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider& other) {}
  virtual void OnTriggerExit(Collider& other) {}
  virtual void OnAnimatorIK(int layerIndex) {}
  virtual void OnApplicationPause(bool paused) {}

  // Runs `routine` now up to its first wait; the World resumes it later. Ends with its owner.
  void StartCoroutine(Coroutine routine);
  // Calls this->*method after `delay` seconds of scaled time.
  template <class T>
  void Invoke(void (T::*method)(), float delay) {
    static_assert(std::is_base_of_v<Behaviour, T>, "Invoke takes a method of a Behaviour");
    T* self = dynamic_cast<T*>(this);
    if (!self) {
      invokeMismatch();
      return;
    }
    scheduleCall([self, method] { (self->*method)(); }, delay);
  }
  // Calls the method registered under `method` (through World::methodCaller) after `delay`.
  void Invoke(std::string_view method, float delay);

  // Which per-frame callbacks the concrete class overrides (bits below); the frame loop skips
  // the rest. addComponent<T>() works it out from T; otherwise all are assumed.
  enum : std::uint8_t { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4, kAllFrameCallbacks = 7 };
  std::uint8_t frameCallbacks() const { return frameCallbacks_; }

 private:
  friend class World;
  friend class Lifecycle;
  friend class GameObject;
  void scheduleCall(std::function<void()> call, float delay);
  void invokeMismatch() const;

  bool enabled_ = true;          // the user's switch
  bool awoken_ = false;          // Awake has run
  bool onEnabled_ = false;       // OnEnable ran and OnDisable has not since
  bool started_ = false;         // Start has run
  bool startQueued_ = false;     // waiting in the World's start list
  bool constructing_ = false;    // created inside an open ConstructionScope: no callbacks yet
  bool destroyCalled_ = false;   // OnDestroy has run
  std::uint8_t frameCallbacks_ = kAllFrameCallbacks;  // overridden per-frame callbacks
};

// Runs one callback of `b`; an exception it throws is logged with the callback's name and the
// object's path, and the frame goes on (one faulty script must not stop every other object).
// Engine systems use it for the callbacks they make (OnTriggerEnter, OnAnimatorIK).
//   guardedCall(*b, "OnTriggerEnter", [&] { b->OnTriggerEnter(other); });
void reportCallbackFailure(Behaviour& b, const char* callback, std::exception_ptr error);
template <class F>
void guardedCall(Behaviour& b, const char* callback, F&& call) {
  try {
    call();
  } catch (...) {
    reportCallbackFailure(b, callback, std::current_exception());
  }
}

// Works out at compile time which per-frame callbacks T overrides. `&T::Update` names the class
// that declares the Update it finds; if that is still Behaviour, T does not override it. A
// callback T declares non-public cannot be named here and counts as overridden.
template <class T>
consteval std::uint8_t frameCallbacksOf() {
  std::uint8_t mask = 0;
  if constexpr (requires { &T::FixedUpdate; }) {
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>) mask |= Behaviour::kFixedUpdate;
  } else {
    mask |= Behaviour::kFixedUpdate;
  }
  if constexpr (requires { &T::Update; }) {
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>) mask |= Behaviour::kUpdate;
  } else {
    mask |= Behaviour::kUpdate;
  }
  if constexpr (requires { &T::LateUpdate; }) {
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>) mask |= Behaviour::kLateUpdate;
  } else {
    mask |= Behaviour::kLateUpdate;
  }
  return mask;
}

}  // namespace sl
