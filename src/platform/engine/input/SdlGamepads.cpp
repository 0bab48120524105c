/*
 * Turns SDL game controller events into key presses, key releases and two named axes on the
 * InputState it is given. Device events open and close pads, while button and axis events go on to
 * the mapping steps, which keep the stick position and the keys held by analog input. That state
 * belongs to the object and not to a pad, so several connected pads act together as one device. No
 * pad is opened until open() has started SDL's controller subsystem.
 */
#include "platform/engine/input/SdlGamepads.h"

#include <cmath>
#include <string>

#include "platform/engine/input/KeyCode.h"
#include "platform/services/log/Log.h"

namespace sl {
namespace {

// 0 means the button has no game key, as with the right stick press; button() can still send its
// JoystickButton code.
int gameKeyFor(int sdlButton) {
  switch (sdlButton) {
    case SDL_CONTROLLER_BUTTON_A: return toInt(KeyCode::Space);
    case SDL_CONTROLLER_BUTTON_B: return toInt(KeyCode::N);
    case SDL_CONTROLLER_BUTTON_X: return toInt(KeyCode::M);
    case SDL_CONTROLLER_BUTTON_Y: return toInt(KeyCode::B);
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return toInt(KeyCode::Slash);
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return toInt(KeyCode::C);
    case SDL_CONTROLLER_BUTTON_BACK: return toInt(KeyCode::R);
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return toInt(KeyCode::RightShift);
    case SDL_CONTROLLER_BUTTON_START: return toInt(KeyCode::Escape);
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return toInt(KeyCode::UpArrow);
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return toInt(KeyCode::DownArrow);
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return toInt(KeyCode::LeftArrow);
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return toInt(KeyCode::RightArrow);
    default: return 0;
  }
}

// Sint16 runs from -32768 to 32767, so each side has its own divisor and both ends land exactly on
// -1 and 1.
float normalisedAxis(Sint16 v) { return v < 0 ? v / 32768.0f : v / 32767.0f; }

}  // namespace

SdlGamepads::SdlGamepads(InputState& state) : state_(state) {}

SdlGamepads::~SdlGamepads() {
  // The pads must close while the subsystem is still running. Left to the member destructors, they
  // would close after SDL_QuitSubSystem.
  pads_.clear();
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlGamepads::open() {
  // SDL counts subsystem starts, so a repeated call must not add one that the destructor's single
  // quit would leave open.
  if (subsystem_) return true;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    Log::warning(std::string("Input: gamepads unavailable (") + SDL_GetError() + ")");
    return false;
  }
  subsystem_ = true;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    // The map key is the instance id, not the index i, because removal events name a pad by its
    // instance id.
    if (SDL_GameController* c = SDL_GameControllerOpen(i))
      pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))].reset(c);
  }
  return true;
}

bool SdlGamepads::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      if (!subsystem_) return true;
      // For an added device, `which` is a device index; for a removed one it is the instance id.
      SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which);
      if (!c) return true;
      const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
      // SDL counts opens of the same device, so this close only drops the extra reference and the
      // stored pad stays open.
      if (pads_.count(id)) SDL_GameControllerClose(c);  // already opened at start-up
      else {
        pads_[id].reset(c);
        Log::info(std::string("Input: gamepad connected: ") + (SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "?"));
      }
      return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED:
      // A button held while the pad is unplugged may never report its release. Because the held
      // state is shared, this also lets go of what another pad holds.
      if (pads_.erase(e.cdevice.which)) releaseAll();
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: button(e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN); return true;
    case SDL_CONTROLLERAXISMOTION: axis(e.caxis.axis, normalisedAxis(e.caxis.value)); return true;
    default: return false;
  }
}

void SdlGamepads::button(int sdlButton, bool down) {
  // A (0) presses Space and JoystickButton0; guide (5) has no game key and presses JoystickButton5
  // alone.
  const int codes[2] = {gameKeyFor(sdlButton), sdlButton >= 0 && sdlButton < 20 ? toInt(KeyCode::JoystickButton0) + sdlButton : 0};
  for (int code : codes) {
    if (code == 0) continue;
    if (down) state_.pressKey(code);
    else state_.releaseKey(code);
  }
}

// Acts only on a change of state: 0.5 presses, a dip to 0.45 keeps the key down, and 0.39 releases
// it. `pressed` refers to an entry of axisKeys_, so it lasts between events.
void SdlGamepads::threshold(int key, float value, bool& pressed) {
  if (!pressed && value >= kPressAt) {
    pressed = true;
    state_.pressKey(key);
  } else if (pressed && value < kReleaseAt) {
    pressed = false;
    state_.releaseKey(key);
  }
}

void SdlGamepads::axis(int sdlAxis, float value) {
  switch (sdlAxis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
    case SDL_CONTROLLER_AXIS_LEFTY: {
      (sdlAxis == SDL_CONTROLLER_AXIS_LEFTX ? leftX_ : leftY_) = value;
      // Radial dead zone, rescaled so the value still starts from 0 at its edge.
      const float m = std::hypot(leftX_, leftY_);
      // With the stick at (0.6, 0), the length becomes 0.41 / 0.81, about 0.51. A corner at (1, 1)
      // is capped to length 1, about 0.71 on each axis. The dead zone test also keeps a centred
      // stick from dividing by zero.
      const float k = m < kDeadZone ? 0.0f : std::min(1.0f, (m - kDeadZone) / (1 - kDeadZone)) / m;
      // Both axes are sent whichever one moved, since the scale depends on the two together.
      state_.setGamepadAxis("Horizontal", leftX_ * k);
      state_.setGamepadAxis("Vertical", -leftY_ * k);  // SDL's y grows downwards
      break;
    }
    case SDL_CONTROLLER_AXIS_RIGHTX:
      // Each direction has its own key and sees the value with its own sign, so a flick from right
      // to left releases E and presses Q in one event.
      threshold(toInt(KeyCode::E), value, axisKeys_[toInt(KeyCode::E)]);
      threshold(toInt(KeyCode::Q), -value, axisKeys_[toInt(KeyCode::Q)]);
      break;
    case SDL_CONTROLLER_AXIS_RIGHTY:
      threshold(toInt(KeyCode::F), -value, axisKeys_[toInt(KeyCode::F)]);
      threshold(toInt(KeyCode::V), value, axisKeys_[toInt(KeyCode::V)]);
      break;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: threshold(toInt(KeyCode::Alpha2), value, axisKeys_[toInt(KeyCode::Alpha2)]); break;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: threshold(toInt(KeyCode::X), value, axisKeys_[toInt(KeyCode::X)]); break;
    default: break;
  }
}

void SdlGamepads::releaseAll() {
  for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) button(b, false);
  for (auto& [key, pressed] : axisKeys_)
    if (pressed) {
      // A flag left true would make threshold() ignore the next press.
      pressed = false;
      state_.releaseKey(key);
    }
  // Otherwise the next event on one stick axis would be combined with an old value of the other.
  leftX_ = leftY_ = 0;
  state_.setGamepadAxis("Horizontal", 0);
  state_.setGamepadAxis("Vertical", 0);
}

}  // namespace sl
