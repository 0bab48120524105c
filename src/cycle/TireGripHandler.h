#pragma once
// TireGripHandler: extra tyre grip and downforce on the cycle's rigid body, every physics step.
// The wheels alone let a light cycle drift sideways in fast turns and skip over bumps; this
// pushes against the sideways slide and presses the cycle down in proportion to its forward
// speed. Sits on the cycle root, next to the Rigidbody and bicycle_code.
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

namespace sl {

class Rigidbody;
template <class T>
class TypeBuilder;

class TireGripHandler : public Behaviour {
 public:
  float xVel = 0.0f;          // sideways speed in the cycle's own frame, m/s (measured each step)
  float tireGrip = 500.0f;    // sideways grip factor
  float downforce = 5000.0f;  // downforce factor
  float zVel = 0.0f;          // forward speed in the cycle's own frame, m/s (measured each step)

  static constexpr float kGripScale = -140.0f;  // turns tireGrip into a force against the slide

  void Start() override;
  void FixedUpdate() override;

  static void reflect(TypeBuilder<TireGripHandler>& t);

 private:
  Ref<Rigidbody> body_;  // the cycle's rigid body, on this object
};

}  // namespace sl
