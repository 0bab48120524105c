#pragma once
// keyboardControls: copies the virtual input (axes "Vertical" and "Horizontal" and a few keys)
// into the rider's input record every frame.
//
//   key 2 held      full pedal (Vertical = 1)
//   F / V held      lean forward / back, 0.1 per frame up to +-1; neither: 0
//   E / Q held      lean right / left, the same way
//   X, R, RShift    rear brake, restart, full restart (while held)
//   C pressed       reverse request
//
// A press is a request the physics must see: it lasts until a physics step has run after it
// (frames without a step, one in six at 60 fps and 50 Hz, would otherwise lose it). So the
// reverse request of C, and a tap of R (with Right Shift) shorter than that, stay set until a
// step has been through them.
//
// The pedal axis is scaled so that ordinary pedalling peaks just under the full-pedal threshold
// (1 / 1.112, about 0.899 < 0.9); braking keeps the full axis value.
//
// While the on-screen overlay (mobileControls) holds a pointer, this source leaves the record to
// it: otherwise a resting keyboard would zero the stick's values every frame between drags.
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

namespace sl {

class GameObject;
class controlHub;
class mobileControls;
template <class T>
class TypeBuilder;

class keyboardControls : public Behaviour {
 public:
  static constexpr float kPedalAxisScale = 1.112f;  // axis / this = ordinary pedal, under 0.9
  static constexpr float kLeanStep = 0.1f;          // lean change per frame while a key is held

  void Start() override;
  void Update() override;

  static void reflect(TypeBuilder<keyboardControls>& t);

 private:
  static float lean(float value, bool up, bool down);  // one frame of a lean key pair

  Ref<GameObject> ctrlHub;             // "gameScenario"
  Ref<controlHub> outsideControls;     // its input record
  Ref<mobileControls> overlay;         // the on-screen controls of this scene, if any

  // A key press that waits for the next physics step to see it.
  struct Press {
    bool pending = false;
    double at = 0;                     // fixed time of the last step before the press
    bool held(bool wentDown, double fixedTime);  // true from the press until a step has run
  };
  Press reversePress_, restartPress_, fullRestartPress_;
};

}  // namespace sl
