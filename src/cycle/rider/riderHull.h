#pragma once
// riderHull: on the cycle's "RiderHull", the box that stands for the rider's body in collisions
// (an overturned cycle lies on it). It is there only while the rider is: when the rag doll takes
// over, the animated body is hidden and the hull's colliders are switched off with it, or the
// turning cycle would sweep its hull through the rag doll it has just thrown; a restart shows the
// body and the hull comes back.
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

namespace sl {

class GameObject;
template <class T>
class TypeBuilder;

class riderHull : public Behaviour {
 public:
  Ref<GameObject> riderBody;  // the rider's animated body ("char_anim/root/Hips"); empty: hull always on

  // Before every physics step, so the hull leaves in the step the rag doll enters.
  void FixedUpdate() override;

  static void reflect(TypeBuilder<riderHull>& t);
};

}  // namespace sl
