/*
 * Gives game code static access to one shared InputState: calls turn a KeyCode, key name or mouse
 * button into an integer code where needed and forward it to state(). Sources feed that same
 * object, and their events become visible to these queries once beginFrame() has applied them.
 * Names and buttons that match nothing become code 0, which InputState rejects, so they read as
 * not pressed.
 */
#include "platform/engine/input/Input.h"

#include <set>
#include <string>

#include "platform/services/log/Log.h"

namespace sl {
namespace {

// Game code asks by name every frame: an unknown name is reported once, not sixty times a second.
int codeOf(std::string_view name) {
  if (auto code = keyCodeFromName(name)) return *code;
  // The set keeps exact spellings, so "Foo" and "foo" get one error line each.
  static std::set<std::string, std::less<>> reported;
  if (reported.insert(std::string(name)).second) Log::error("Input: unknown key name \"" + std::string(name) + "\"");
  return 0;
}

// Button 2 gives 323 + 2 = 325. Button 7 would land on 330, JoystickButton0, so numbers outside 0
// to 6 give 0 instead.
int mouseCode(int button) { return button >= 0 && button <= 6 ? toInt(KeyCode::Mouse0) + button : 0; }

}  // namespace

InputState& Input::state() {
  // Built on first use, so callers do not depend on the initialisation order of statics.
  static InputState s;
  return s;
}

void Input::beginFrame(double unscaledDt) { state().beginFrame(unscaledDt); }
void Input::reset() { state().reset(); }

float Input::GetAxis(std::string_view name) { return state().axis(name); }
float Input::GetAxisRaw(std::string_view name) { return state().axisRaw(name); }

bool Input::GetKey(KeyCode key) { return state().held(toInt(key)); }
bool Input::GetKey(int code) { return state().held(code); }
bool Input::GetKey(std::string_view name) { return state().held(codeOf(name)); }
bool Input::GetKeyDown(KeyCode key) { return state().wentDown(toInt(key)); }
bool Input::GetKeyDown(int code) { return state().wentDown(code); }
bool Input::GetKeyDown(std::string_view name) { return state().wentDown(codeOf(name)); }
bool Input::GetKeyUp(KeyCode key) { return state().wentUp(toInt(key)); }
bool Input::GetKeyUp(int code) { return state().wentUp(code); }
bool Input::GetKeyUp(std::string_view name) { return state().wentUp(codeOf(name)); }
bool Input::anyKey() { return state().anyKey(); }
bool Input::anyKeyDown() { return state().anyKeyDown(); }

bool Input::GetMouseButton(int button) { return state().held(mouseCode(button)); }
bool Input::GetMouseButtonDown(int button) { return state().wentDown(mouseCode(button)); }
bool Input::GetMouseButtonUp(int button) { return state().wentUp(mouseCode(button)); }

Vector3 Input::mousePosition() {
  const Vector2 p = state().mousePosition();
  return Vector3{p.x, p.y, 0.0f};
}

Vector2 Input::mouseScrollDelta() { return state().mouseScrollDelta(); }

int Input::touchCount() { return state().touchCount(); }
Touch Input::GetTouch(int index) { return state().touch(index); }
bool Input::touchSupported() { return true; }

}  // namespace sl
