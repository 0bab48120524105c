/*
 * Turns pointer events into presses and tints. Down and up events keep a count of the pointers
 * holding the button, which LateUpdate() turns into a colour, while a click and a direct call to
 * Press() both have to pass refusal() before onClick runs.
 */
#include "platform/engine/ui/Button.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/services/log/Log.h"

namespace sl {

const char* Button::refusal() const {
  if (!gameObject().activeInHierarchy()) return "inactive";
  if (!enabled()) return "disabled";
  if (!IsInteractable()) return "not interactable";
  return nullptr;
}

bool Button::IsInteractable() const { return interactable && CanvasGroup::allowsInteraction(*this); }

bool Button::Press() {
  if (const char* why = refusal()) {
    Log::warning("Button \"" + gameObject().path() + "\" was not pressed: " + why);
    return false;
  }
  onClick.invoke();
  return true;
}

Graphic* Button::target() const { return targetGraphic ? targetGraphic.get() : getComponent<Graphic>(); }

void Button::OnDisable() {
  // Held pointers are forgotten here, so their later up events find the count at zero.
  pressedBy_ = 0;
  if (Graphic* g = target()) g->tint = Color::white();
}

void Button::LateUpdate() {
  // Not interactable wins over held, so a button switched off under a finger shows disabledColor.
  if (Graphic* g = target()) g->tint = !IsInteractable() ? disabledColor : pressedBy_ > 0 ? pressedColor : normalColor;
}

void Button::OnPointerDown(PointerEventData&) {
  if (IsInteractable()) ++pressedBy_;
  LateUpdate();
}

void Button::OnPointerUp(PointerEventData&) {
  // A down on a button that was not interactable was never counted, so an up can arrive with
  // nothing to take off.
  if (pressedBy_ > 0) --pressedBy_;
  LateUpdate();
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::reflect(TypeBuilder<Button>& t) {
  t.field("interactable", &Button::interactable)
      .field("onClick", &Button::onClick)
      .field("targetGraphic", &Button::targetGraphic)
      .field("normalColor", &Button::normalColor)
      .field("pressedColor", &Button::pressedColor)
      .field("disabledColor", &Button::disabledColor)
      .method("Press", &Button::Press);
}

}  // namespace sl
