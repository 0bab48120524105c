#pragma once
// DestroyObject: a prop that plays out and goes (the deer). When it first runs it sets the
// playback speed of its clip player's "deer_died" state and removes its object 5 s later.
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

namespace sl {

class Animation;
template <class T>
class TypeBuilder;

class DestroyObject : public Behaviour {
 public:
  static constexpr float kLifetime = 5;  // seconds of game time from start to removal

  Ref<Animation> anim;         // the object's own clip player, looked up at start (may stay empty)
  float animationSpeed = 1;    // playback speed of the "deer_died" state

  void Start() override;

  static void reflect(TypeBuilder<DestroyObject>& t);
};

}  // namespace sl
