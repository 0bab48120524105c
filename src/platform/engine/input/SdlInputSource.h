#pragma once
// Feeds SDL's events (keyboard, mouse, fingers, gamepads) into an InputState.
//
//   SdlInputSource source(Input::state(), window);
//   while (SDL_PollEvent(&e)) source.handle(e);   // then Input::beginFrame(dt)
//
// Positions become pixels from the lower left corner of the window's drawable area. SDL turns
// touches into mouse events by itself (SDL_HINT_TOUCH_MOUSE_EVENTS), so fingers feed touches only
// and the mouse follows SDL's own events. Losing the window focus releases every key and cancels
// every touch, so nothing stays stuck down.
#include <SDL.h>

#include <map>

#include "platform/engine/input/InputState.h"
#include "platform/engine/input/SdlGamepads.h"

namespace sl {

class SdlInputSource {
 public:
  // `window` may be null (tests): positions then use the size given by setScreenSize.
  SdlInputSource(InputState& state, SDL_Window* window);
  SdlInputSource(const SdlInputSource&) = delete;
  SdlInputSource& operator=(const SdlInputSource&) = delete;

  bool handle(const SDL_Event& event);  // true when the event was an input event
  void setScreenSize(int widthPixels, int heightPixels);
  SdlGamepads& gamepads() { return gamepads_; }

 private:
  struct Size {
    float w, h;        // drawable size in pixels
    float pxPerPoint;  // SDL reports mouse positions in window points
  };
  Size size() const;
  void mouseTo(int x, int y);
  int pointerId(SDL_TouchID touch, SDL_FingerID finger, bool allocate);

  InputState& state_;
  SDL_Window* window_ = nullptr;
  int fallbackW_ = 1280, fallbackH_ = 720;
  std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingers_;  // SDL finger -> our small id
  SdlGamepads gamepads_;
};

}  // namespace sl
