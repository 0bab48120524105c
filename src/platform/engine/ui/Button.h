#pragma once
// A pressable UI control: its onClick calls run when it is pressed while usable.
//
//   "components": [{"type": "Button", "fields": {
//       "interactable": true,
//       "onClick": [{"call": "@MenuManager#MenuManager.OnTapLevel", "arg": 3}]}}]
//
// Press() is what a pointer release over the button (or a scripted click) does. A button that
// is inactive in the hierarchy, disabled or not interactable (itself, or through a CanvasGroup
// above it) refuses the press and says so in the log, so a test or a script can tell a dead
// button from one that did nothing.
//
// Looks: the target graphic (the Graphic on the button's own object unless set) is tinted by
// normalColor, pressedColor while a pointer holds the button, or disabledColor when it is not
// interactable. The tint multiplies the graphic's own colour, which stays as the data set it.
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/scene/CallList.h"
#include "platform/engine/scene/TypeBuilder.h"
#include "platform/engine/ui/PointerHandlers.h"

namespace sl {

class Graphic;

class Button : public Behaviour, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
 public:
  bool interactable = true;  // false: greyed out, presses are refused
  CallList onClick;          // run in order on every accepted press
  Ref<Graphic> targetGraphic;                            // tinted; empty: the Graphic on this object
  Color normalColor = Color::white();                    // tint at rest
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};         // tint while held
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};        // tint when not interactable

  // Invokes onClick and returns true when the button is active in the hierarchy, enabled and
  // interactable; otherwise writes why it was not pressed and returns false.
  bool Press();
  // Why a press would be refused now ("inactive", "disabled", "not interactable"), or null.
  const char* refusal() const;
  bool IsInteractable() const;  // interactable and allowed by every CanvasGroup above
  Graphic* target() const;      // the graphic the looks apply to, or null

  void OnDisable() override;
  void LateUpdate() override;  // applies the tint for this frame's state
  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerClick(PointerEventData& eventData) override;

  static void reflect(TypeBuilder<Button>& t);

 private:
  int pressedBy_ = 0;  // pointers holding the button down now
};

}  // namespace sl
