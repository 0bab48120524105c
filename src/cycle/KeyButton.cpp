/*
 * Turns touches into key presses on the shared input state: Awake resolves the key's name to a
 * code, a press sends that key down once, and lifting the finger or disabling the component lets
 * it go.
 */
#include "cycle/KeyButton.h"

#include "platform/engine/core/ComponentLog.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/input/KeyCode.h"
#include "platform/engine/scene/Reflect.h"
#include "platform/services/log/Log.h"

namespace sl {

void KeyButton::Awake() {
  const std::optional<int> code = keyCodeFromName(key);
  code_ = code.value_or(0);
  if (!code) componentError(*this, "unknown key \"{}\"", key);
}

void KeyButton::OnPointerDown(PointerEventData&) {
  // Code 0 means no usable key, and a second finger on a held button does not press again.
  if (code_ == 0 || held_) return;
  held_ = true;
  Input::state().pressKey(code_);
}

void KeyButton::OnPointerUp(PointerEventData&) { release(); }

void KeyButton::OnDisable() { release(); }

void KeyButton::release() {
  // OnDisable may follow a normal release; without this test it would also let go a key this
  // button never pressed.
  if (!held_) return;
  held_ = false;
  Input::state().releaseKey(code_);
}

void KeyButton::reflect(TypeBuilder<KeyButton>& t) { t.field("key", &KeyButton::key); }

}  // namespace sl
