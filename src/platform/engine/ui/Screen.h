#pragma once
// The size of the screen the UI lays out for, in pixels (the window's drawable, or the headless
// run's configured size). The loop driver sets it every frame before the UI runs; canvases scale
// from it and game code reads it like the classic engine's Screen:
//
//   if (ped.position.x > Screen::width() / 2) ...   // right half
#include "platform/engine/math/Vector2.h"

namespace sl {

class Screen {
 public:
  static int width();   // pixels, >= 1
  static int height();  // pixels, >= 1
  static Vector2 size() { return {static_cast<float>(width()), static_cast<float>(height())}; }
  // Sizes below 1 are raised to 1 so that layouts never divide by zero (a minimised window).
  static void setSize(int width, int height);
  static constexpr int kDefaultWidth = 1920;   // headless runs unless told otherwise
  static constexpr int kDefaultHeight = 1080;
};

}  // namespace sl
