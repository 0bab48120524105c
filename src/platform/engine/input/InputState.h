#pragma once
// Everything the virtual input knows about one frame: keys, axes, mouse and touches.
//
// Input sources (SdlInputSource, the headless input script, tests) report events at any time;
// beginFrame(dt), called by the loop driver before the frame's updates, applies them in the order
// reported. That makes "went down" and "went up" last exactly one frame, whoever fed the event.
//
// A key (or finger) that goes down and up between two frames is still seen: it reads down and
// held in the first frame, and up in the next. A quick tap is therefore never lost, and a
// scripted press and release at the same instant behaves like a real short press.
//
// Axes combine their sources by the largest magnitude: the smoothed keyboard value, the gamepad
// stick and a scripted value (setAxis), which is held until it is changed (0 takes it away).
#include <array>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/input/InputAxis.h"
#include "platform/engine/input/KeyCode.h"
#include "platform/engine/input/Touch.h"

namespace sl {

class InputState {
 public:
  InputState();  // the standard axes: "Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse ScrollWheel"

  // ---- Sources: reported now, applied at the next beginFrame() ----
  void pressKey(int code);    // unknown codes are ignored
  void releaseKey(int code);
  void mouseMoveTo(float x, float y);     // pixels from the lower left corner
  void mouseButton(int button, bool down);  // 0 left, 1 right, 2 middle (codes Mouse0..)
  void mouseScroll(float dx, float dy);   // wheel notches; +y away from the user
  // A finger or scripted pointer. With `drivesMouse`, the first pointer down also acts as the
  // mouse (position and left button) until it lifts, as on a phone; SDL fingers pass false
  // because SDL already sends mouse events of its own for them.
  void pointer(int id, PointerPhase phase, float x, float y, bool drivesMouse = true);
  void cancelPointers();                              // every touch Canceled (window lost focus)
  void releaseAllKeys();                              // every held key goes up (focus lost)
  void setAxis(std::string_view name, float value);   // scripted value, held; clamped to [-1, 1]
  void setGamepadAxis(std::string_view name, float value);  // held stick value, clamped

  // ---- Frame ----
  void beginFrame(double dt);  // applies what was reported; one-frame flags start over
  void reset();                // nothing held, nothing pending, axes at rest

  // ---- Readers (what game code sees this frame) ----
  float axis(std::string_view name) const;     // smoothed; 0 and an error line for an unknown axis
  float axisRaw(std::string_view name) const;  // unsmoothed (-1, 0, 1 from keys)
  bool hasAxis(std::string_view name) const;
  bool held(int code) const;
  bool wentDown(int code) const;
  bool wentUp(int code) const;
  bool anyKey() const;      // some key or mouse button held
  bool anyKeyDown() const;  // some key or mouse button went down this frame
  Vector2 mousePosition() const { return mouse_; }
  Vector2 mouseDelta() const;  // pixels moved since the last frame
  Vector2 mouseScrollDelta() const { return scroll_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& touch(int index) const;  // in the order fingers went down; bad index: error line, empty touch
  const std::vector<Touch>& touches() const { return touches_; }
  long frame() const { return frame_; }  // beginFrame() calls so far

 private:
  enum class EventType { KeyDown, KeyUp, MouseMove, Scroll, Pointer, CancelPointers, ReleaseKeys, Axis, Gamepad };
  struct Event {
    EventType type;
    int code = 0;      // key code or pointer id
    float x = 0, y = 0;  // position, scroll or axis value (x)
    PointerPhase phase = PointerPhase::Down;
    bool drivesMouse = false;
    std::string axis;  // axis name for Axis and Gamepad
  };
  struct Sources {  // per-axis contributions besides the keyboard
    float gamepad = 0;
    float scripted = 0;
  };

  void applyKeyDown(int code);
  void applyKeyUp(int code);
  void apply(const Event& e);
  void applyPointer(const Event& e);
  void applyAxisValue(const Event& e);
  Touch* findTouch(int id);
  const InputAxis* findAxis(std::string_view name) const;
  float keyRaw(const InputAxis& a) const;
  float combine(const InputAxis& a, float keyboardValue) const;

  std::vector<Event> pending_;            // reported since the last beginFrame
  std::vector<Event> deferred_;           // ups of things that went down in the same frame
  std::array<bool, kKeyCodeLimit> held_{};
  std::array<bool, kKeyCodeLimit> down_{};
  std::array<bool, kKeyCodeLimit> up_{};
  std::vector<InputAxis> axes_;
  std::map<std::string, Sources, std::less<>> sources_;
  mutable std::set<std::string, std::less<>> reportedUnknown_;  // unknown axis names already logged
  Vector2 mouse_{0, 0};
  Vector2 mousePrev_{0, 0};
  Vector2 scroll_{0, 0};
  int mousePointer_ = -1;                 // pointer id acting as the mouse, -1 for none
  std::vector<Touch> touches_;            // this frame's touches, in the order they went down
  std::unordered_map<int, std::size_t> touchIndex_;  // finger id -> index in touches_ (many held pointers stay linear)
  float dt_ = 0;
  long frame_ = 0;
};

}  // namespace sl
