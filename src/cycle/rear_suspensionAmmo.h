#pragma once
// rear_suspensionAmmo: the rear shock absorber of a full-suspension frame. The shock body turns
// to keep pointing at its mount on the swing arm, and the spring visual shortens as the swing arm
// rises, so the shock looks compressed whenever the rear wheel is pushed up.
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

namespace sl {

class Transform;
template <class T>
class TypeBuilder;

class rear_suspensionAmmo : public Behaviour {
 public:
  Ref<Transform> target;         // the mount the shock points at (on the swing arm)
  Ref<Transform> ammoSpring;     // the spring visual, squashed along its local Y
  Ref<Transform> pendulumAngle;  // the swing arm, whose local X turn compresses the spring

  // How much the spring shortens per unit of the swing arm's quaternion x (about half its angle
  // in radians for small turns).
  static constexpr float kCompressionPerQuatX = 0.5f;

  void Update() override;

  static void reflect(TypeBuilder<rear_suspensionAmmo>& t);
};

}  // namespace sl
