#include "platform/engine/ui/Button.h"

#include "platform/engine/core/GameObject.h"
#include "platform/services/log/Log.h"

namespace sl {

const char* Button::refusal() const {
  if (!gameObject().activeInHierarchy()) return "inactive";
  if (!enabled()) return "disabled";
  if (!interactable) return "not interactable";
  return nullptr;
}

bool Button::Press() {
  if (const char* why = refusal()) {
    Log::warning("Button \"" + gameObject().path() + "\" was not pressed: " + why);
    return false;
  }
  onClick.invoke();
  return true;
}

void Button::reflect(TypeBuilder<Button>& t) {
  t.field("interactable", &Button::interactable).field("onClick", &Button::onClick).method("Press", &Button::Press);
}

}  // namespace sl
