/*
 * Holds one screen size for the whole program, at the defaults until setSize is called.
 */
#include "platform/engine/ui/Screen.h"

#include <algorithm>

namespace sl {

namespace {
int gWidth = Screen::kDefaultWidth;
int gHeight = Screen::kDefaultHeight;
}  // namespace

int Screen::width() { return gWidth; }
int Screen::height() { return gHeight; }

// Each side is clamped separately: 1280 by 0 becomes 1280 by 1.
void Screen::setSize(int width, int height) {
  gWidth = std::max(width, 1);
  gHeight = std::max(height, 1);
}

}  // namespace sl
