#pragma once
// The virtual input as game code reads it, static like the classic engine's:
//
//   float v = Input::GetAxis("Vertical");            // smoothed keyboard/stick/scripted value
//   if (Input::GetKeyDown(KeyCode::Space)) ...       // went down this frame
//   if (Input::GetKey(303)) ...                      // held, by classic code number
//   for (int i = 0; i < Input::touchCount(); ++i) { Touch t = Input::GetTouch(i); ... }
//
// Input sources feed Input::state(); the loop driver calls Input::beginFrame(unscaledDt) once per
// frame before World::tick, so every reader in the frame sees the same snapshot.
#include <string_view>

#include "platform/engine/input/InputState.h"
#include "platform/engine/input/KeyCode.h"
#include "platform/engine/input/Touch.h"

namespace sl {

class Input {
 public:
  // ---- Frame (loop driver) ----
  static InputState& state();            // the process's input state, fed by the sources
  static void beginFrame(double unscaledDt);  // applies the events reported since the last frame
  static void reset();                   // forget everything (between tests and runs)

  // ---- Axes ----
  static float GetAxis(std::string_view name);     // "Horizontal", "Vertical", "Mouse X", ...
  static float GetAxisRaw(std::string_view name);  // without keyboard smoothing

  // ---- Keys (KeyCode or classic code number or key name) ----
  static bool GetKey(KeyCode key);
  static bool GetKey(int code);
  static bool GetKey(std::string_view name);  // "space", "left ctrl"; unknown name: error line
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyDown(int code);
  static bool GetKeyDown(std::string_view name);
  static bool GetKeyUp(KeyCode key);
  static bool GetKeyUp(int code);
  static bool GetKeyUp(std::string_view name);
  static bool anyKey();      // any key or mouse button held
  static bool anyKeyDown();  // any went down this frame

  // ---- Mouse ----
  static bool GetMouseButton(int button);      // 0 left, 1 right, 2 middle
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vector3 mousePosition();              // pixels from the lower left corner, z = 0
  static Vector2 mouseScrollDelta();           // wheel notches this frame

  // ---- Touch ----
  static int touchCount();
  static Touch GetTouch(int index);  // 0 .. touchCount()-1, in the order fingers went down
  static bool touchSupported();      // true: scripted pointers and SDL fingers both arrive
};

}  // namespace sl
