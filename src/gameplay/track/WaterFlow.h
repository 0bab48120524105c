#pragma once
// WaterFlow: makes a rippled water sheet (a "water" mesh) drift along its own Z and rise and
// fall a little, so rivers and pools look alive. The drift wraps after one wavelength, where
// the mesh's ripples repeat, so the sheet never wanders off its bed.
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/math/Vector3.h"

namespace sl {

template <class T>
class TypeBuilder;

class WaterFlow : public Behaviour {
 public:
  float speed = 0.4f;       // drift, metres per second along the object's Z
  float wavelength = 2.5f;  // the mesh's wavelength: the drift wraps after this far
  float swell = 0.03f;      // rise and fall, metres
  float period = 4.0f;      // seconds for one rise and fall

  void Start() override;
  void Update() override;

  static void reflect(TypeBuilder<WaterFlow>& t);

 private:
  Vector3 rest_;        // local position it was placed at
  float elapsed_ = 0;   // scaled seconds since it started
};

}  // namespace sl
