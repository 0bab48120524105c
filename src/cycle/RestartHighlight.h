#pragma once
// RestartHighlight: on the riding overlay's restart button ("Button_R"). While the cycle is
// crashed (its rider thrown, nobody to ride it on) the button pulses in a bright colour and
// grows a little, so a player sees at once how to get going again; otherwise it looks as the
// overlay set it. The cycle is the object tagged "Player" (looked up again once it is gone:
// a level builds its cycle after the overlay starts).
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector3.h"

namespace sl {

class Graphic;
class bicycle_code;
template <class T>
class TypeBuilder;

class RestartHighlight : public Behaviour {
 public:
  Color highlight{1.0f, 0.72f, 0.1f, 0.95f};  // the pulse's brightest colour
  float pulsesPerSecond = 1.5f;
  float grow = 0.15f;                          // extra scale at the top of a pulse

  bool highlighted() const { return highlighted_; }

  void Start() override;
  void Update() override;

  static void reflect(TypeBuilder<RestartHighlight>& t);

 private:
  void restore();

  Ref<Graphic> image_;        // the button's own image
  Ref<bicycle_code> bike_;
  Color normal_;              // the image's colour as set up
  Vector3 normalScale_{1, 1, 1};
  bool highlighted_ = false;
};

}  // namespace sl
