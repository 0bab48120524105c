#pragma once
// A named virtual axis and its keyboard smoothing.
//
// Keyboard axes read -1, 0 or 1 raw. The smoothed value walks towards the raw value at
// `sensitivity` units per second and falls back to 0 at `gravity` units per second once the
// keys are released; pressing the opposite direction first snaps it to 0 (so a reversal does
// not have to travel back through the old direction). Values within `dead` of 0 read 0.
#include <string>

namespace sl {

enum class AxisKind { Keys, MouseX, MouseY, MouseWheel, Scripted };

struct InputAxis {
  std::string name;         // "Horizontal", "Vertical", "Mouse X", ...
  AxisKind kind = AxisKind::Keys;
  int negative = 0;         // key codes (0: none): main and alternative keys
  int positive = 0;
  int altNegative = 0;
  int altPositive = 0;
  float sensitivity = 3;    // units per second towards the pressed direction; mouse: scale per pixel
  float gravity = 3;        // units per second back to 0 when released
  float dead = 0.001f;      // smaller magnitudes read 0
  bool snap = true;         // reversing jumps to 0 first

  float smoothed = 0;       // current smoothed keyboard value (state)

  // Moves `smoothed` one frame of `dt` seconds towards `raw` (-1, 0 or 1) by the rules above.
  void step(float raw, float dt);
};

}  // namespace sl
