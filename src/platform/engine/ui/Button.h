#pragma once
// A pressable UI control: its onClick calls run when it is pressed while usable.
//
//   "components": [{"type": "Button", "fields": {
//       "interactable": true,
//       "onClick": [{"call": "@MenuManager#MenuManager.OnTapLevel", "arg": 3}]}}]
//
// Press() is what a pointer release over the button (or a scripted click) does. A button that
// is inactive in the hierarchy, disabled or not interactable refuses the press and says so in
// the log, so a test or a script can tell a dead button from one that did nothing.
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/scene/CallList.h"
#include "platform/engine/scene/TypeBuilder.h"

namespace sl {

class Button : public Behaviour {
 public:
  bool interactable = true;  // false: greyed out, presses are refused
  CallList onClick;          // run in order on every accepted press

  // Invokes onClick and returns true when the button is active in the hierarchy, enabled and
  // interactable; otherwise writes why it was not pressed and returns false.
  bool Press();
  // Why a press would be refused now ("inactive", "disabled", "not interactable"), or null.
  const char* refusal() const;

  static void reflect(TypeBuilder<Button>& t);
};

}  // namespace sl
