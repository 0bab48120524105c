#pragma once
// OffObjectScript: each time its object becomes active, waits `time` seconds of game time and
// then switches the animation controller of `ObjectName` off (`off`) or on. Every activation
// starts its own wait; none is cancelled.
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Coroutine.h"
#include "platform/engine/core/Ref.h"

namespace sl {

class GameObject;
template <class T>
class TypeBuilder;

class OffObjectScript : public Behaviour {
 public:
  float time = 0;               // seconds of scaled game time after the activation
  Ref<GameObject> ObjectName;   // object whose Animator (or, without one, Animation) is switched
  bool off = false;             // true: switch it off; false: switch it on

  void OnEnable() override;

  static void reflect(TypeBuilder<OffObjectScript>& t);

 private:
  Coroutine SwitchLater();
};

}  // namespace sl
