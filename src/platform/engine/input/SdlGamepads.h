#pragma once
// Gamepads through SDL_GameController, mapped onto the axes and keys the cycle's controls read:
//
//   left stick         "Horizontal" (steer) and "Vertical" (up pedals, down brakes); dead zone 0.19
//   right trigger      Alpha2     full pedal (and the manual stunt)
//   left trigger       X          rear brake
//   right stick        F / V / E / Q   lean forward / back / right / left (past half deflection)
//   A                  Space      bunny hop
//   B                  N          back flip
//   X                  M          turn 180
//   Y                  B          bunny shift right
//   right shoulder     Slash      hold stunt
//   left shoulder      C          reverse
//   back               R          restart
//   left stick press   RightShift full restart (with back)
//   start              Escape
//   d-pad              arrow keys
//
// Every button also presses JoystickButton<n>, n being SDL's button number (A 0, B 1, X 2, Y 3,
// back 4, guide 5, start 6, left stick 7, right stick 8, left shoulder 9, right shoulder 10,
// d-pad up 11, down 12, left 13, right 14).
#include <SDL.h>

#include <map>
#include <memory>

#include "platform/engine/input/InputState.h"

namespace sl {

class SdlGamepads {
 public:
  static constexpr float kDeadZone = 0.19f;    // stick magnitudes below this read 0
  static constexpr float kPressAt = 0.5f;      // trigger or stick deflection that presses a key
  static constexpr float kReleaseAt = 0.4f;    // ...and releases it again (no chatter at the edge)

  explicit SdlGamepads(InputState& state);
  ~SdlGamepads();
  SdlGamepads(const SdlGamepads&) = delete;
  SdlGamepads& operator=(const SdlGamepads&) = delete;

  // Starts SDL's game controller subsystem and opens the pads already plugged in; false (with a
  // warning line) when the subsystem is unavailable. Pads plugged in later open on their event.
  bool open();
  bool handle(const SDL_Event& event);  // controller events; true when consumed
  int count() const { return static_cast<int>(pads_.size()); }

  // Mapping steps, public so tests can drive them without a device.
  void button(int sdlButton, bool down);
  void axis(int sdlAxis, float value);  // value in -1..1 (triggers 0..1)

 private:
  struct Closer {
    void operator()(SDL_GameController* c) const { SDL_GameControllerClose(c); }
  };
  void threshold(int key, float value, bool& pressed);
  void releaseAll();

  InputState& state_;
  bool subsystem_ = false;
  std::map<SDL_JoystickID, std::unique_ptr<SDL_GameController, Closer>> pads_;
  std::map<int, bool> axisKeys_;  // key code -> pressed by an analog axis
  float leftX_ = 0, leftY_ = 0;
};

}  // namespace sl
