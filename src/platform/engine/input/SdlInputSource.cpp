/*
 * Translates SDL events into calls on one InputState. Keys, mouse and fingers are handled here,
 * and event types not listed go to the gamepad mapper, which writes to the same state. Mouse and
 * finger positions are converted with a window size read afresh for each event, so a resize needs
 * no extra step. A finger keeps its small id from its down event until it lifts or the window
 * loses focus.
 */
#include "platform/engine/input/SdlInputSource.h"

#include <algorithm>

#include "platform/engine/input/SdlKeyMap.h"

namespace sl {

SdlInputSource::SdlInputSource(InputState& state, SDL_Window* window)
    : state_(state), window_(window), gamepads_(state) {}

void SdlInputSource::setScreenSize(int widthPixels, int heightPixels) {
  fallbackW_ = widthPixels;
  fallbackH_ = heightPixels;
}

SdlInputSource::Size SdlInputSource::size() const {
  if (!window_) return {static_cast<float>(fallbackW_), static_cast<float>(fallbackH_), 1.0f};
  int pw = 0, ph = 0, w = 0, h = 0;
  SDL_GetWindowSizeInPixels(window_, &pw, &ph);
  SDL_GetWindowSize(window_, &w, &h);
  // A window 1440 points wide with 2880 pixels gives 2; a zero width gives 1 instead of a division
  // by zero.
  return {static_cast<float>(pw), static_cast<float>(ph), w > 0 ? static_cast<float>(pw) / w : 1.0f};
}

void SdlInputSource::mouseTo(int x, int y) {
  const Size s = size();
  // Scales points to pixels first, then flips y: at 2 pixels per point and 1800 pixels high, y =
  // 100 becomes 1600.
  state_.mouseMoveTo(x * s.pxPerPoint, s.h - y * s.pxPerPoint);
}

// Fingers get the lowest id not in use, as players expect from a phone: the first finger down
// is 0, a second one 1, and a new finger after both lift is 0 again.
int SdlInputSource::pointerId(SDL_TouchID touch, SDL_FingerID finger, bool allocate) {
  const auto key = std::make_pair(touch, finger);
  if (auto it = fingers_.find(key); it != fingers_.end()) return it->second;
  // A move or lift from a finger without an entry, such as one dropped on focus loss, gets -1 and
  // the caller ignores it.
  if (!allocate) return -1;
  // With ids 0 and 2 in use, the search stops at 1.
  int id = 0;
  while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& kv) { return kv.second == id; })) ++id;
  fingers_[key] = id;
  return id;
}

bool SdlInputSource::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Auto-repeat is consumed here, so holding a key presses it once.
      if (e.key.repeat) return true;
      const int code = keyCodeFromSdl(e.key.keysym.sym);
      if (code == 0) return true;
      if (e.type == SDL_KEYDOWN) state_.pressKey(code);
      else state_.releaseKey(code);
      return true;
    }
    case SDL_MOUSEMOTION: mouseTo(e.motion.x, e.motion.y); return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // The position goes first so that the click takes effect where it happened.
      mouseTo(e.button.x, e.button.y);
      // SDL numbers left 1, middle 2, right 3, then the side buttons; ours are left 0, right 1, middle 2.
      static const int kButton[] = {-1, 0, 2, 1, 3, 4};
      // Button 0 and those above 5 map to -1: consumed, but not passed on.
      const int b = e.button.button < 6 ? kButton[e.button.button] : -1;
      if (b >= 0) state_.mouseButton(b, e.type == SDL_MOUSEBUTTONDOWN);
      return true;
    }
    case SDL_MOUSEWHEEL: {
      const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      state_.mouseScroll(flip * e.wheel.preciseX, flip * e.wheel.preciseY);
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const Size s = size();
      // SDL gives finger positions as fractions of the window, so they scale by the pixel size
      // directly, without pxPerPoint.
      const float x = e.tfinger.x * s.w, y = (1.0f - e.tfinger.y) * s.h;
      const int id = pointerId(e.tfinger.touchId, e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (id < 0) return true;
      const PointerPhase phase =
          e.type == SDL_FINGERDOWN ? PointerPhase::Down : e.type == SDL_FINGERUP ? PointerPhase::Up : PointerPhase::Move;
      state_.pointer(id, phase, x, y, /*drivesMouse=*/false);
      // The entry must outlast the lookup above, which needs it for the lift; erasing it frees the
      // id for the next finger.
      if (phase == PointerPhase::Up) fingers_.erase({e.tfinger.touchId, e.tfinger.fingerId});
      return true;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        state_.releaseAllKeys();
        state_.cancelPointers();
        // Later events from the cancelled fingers then find no id and are dropped until a new down
        // event.
        fingers_.clear();
      }
      return false;
    default: return gamepads_.handle(e);
  }
}

}  // namespace sl
