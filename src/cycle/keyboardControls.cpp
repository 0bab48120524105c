/*
 * Turns key states into the shared input record once per rendered frame. Start looks up the record
 * and the touch overlay; Update writes nothing while the overlay holds a pointer, so the overlay's
 * values stand. Presses that must reach the physics step go through Press, because frames and
 * steps run at different rates.
 */
#include "cycle/keyboardControls.h"

#include <algorithm>

#include "cycle/controlHub.h"
#include "cycle/mobileControls.h"
#include "platform/engine/core/ComponentLog.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/World.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/scene/TypeBuilder.h"
#include "platform/services/log/Log.h"

namespace sl {

void keyboardControls::Start() {
  ctrlHub = World::current()->Find("gameScenario");
  outsideControls = ctrlHub ? ctrlHub->getComponent<controlHub>() : nullptr;
  if (!outsideControls) componentError(*this, "no controlHub on \"gameScenario\"");
  overlay = World::current()->FindObjectOfType<mobileControls>(true);
}

// Moves one step per frame while a key is held and drops straight to 0 on release.
float keyboardControls::lean(float value, bool up, bool down) {
  if (!up && !down) return 0;
  if (up && down) return value;  // the two steps cancel: the lean holds where it is
  return up ? std::min(value + kLeanStep, 1.0f) : std::max(value - kLeanStep, -1.0f);
}

void keyboardControls::Update() {
  controlHub* hub = outsideControls.get();
  if (!hub) return;
  if (const mobileControls* o = overlay.get(); o && o->isActiveAndEnabled() && o->holdsPointer()) return;

  const bool fullPedal = Input::GetKey(KeyCode::Alpha2);
  if (!fullPedal) {
    const float axis = Input::GetAxis("Vertical");
    hub->Vertical = axis / kPedalAxisScale;
    // Undoes the division for negative values, so braking keeps the full axis range.
    if (axis < 0) hub->Vertical *= kPedalAxisScale;
  }
  hub->Horizontal = Input::GetAxis("Horizontal");
  if (fullPedal) hub->Vertical = 1;

  hub->VerticalMassShift = lean(hub->VerticalMassShift, Input::GetKey(KeyCode::F), Input::GetKey(KeyCode::V));
  hub->HorizontalMassShift = lean(hub->HorizontalMassShift, Input::GetKey(KeyCode::E), Input::GetKey(KeyCode::Q));

  const double step = World::current()->time().fixedTime;
  hub->rearBrakeOn = Input::GetKey(KeyCode::X);
  hub->restartBike = restartPress_.held(Input::GetKeyDown(KeyCode::R), step) || Input::GetKey(KeyCode::R);
  hub->fullRestartBike =
      fullRestartPress_.held(Input::GetKeyDown(KeyCode::RightShift), step) || Input::GetKey(KeyCode::RightShift);
  // Without the key-held test used for the restarts, holding C asks for one toggle only.
  hub->reverse = reversePress_.held(Input::GetKeyDown(KeyCode::C), step);
}

// Keeps a tap alive until fixedTime moves on: pressed at 1.00, it stays true in a next frame still
// at 1.00 and ends in the frame that sees 1.02.
bool keyboardControls::Press::held(bool wentDown, double fixedTime) {
  if (wentDown) {
    pending = true;
    at = fixedTime;
  } else if (pending && fixedTime > at) {
    pending = false;  // a step has run since the press
  }
  return pending;
}

void keyboardControls::reflect(TypeBuilder<keyboardControls>&) {}

}  // namespace sl
