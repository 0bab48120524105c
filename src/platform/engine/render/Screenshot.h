#pragma once
// PNG of the last frame the renderer showed (overlays included), for --screenshot and tests.
//
//   Screenshot::savePNG("out/level0.png");   // false, with an error line, when it cannot
#include <string>

#include "platform/engine/render/Image.h"

namespace sl {

class Screenshot {
 public:
  static Image capture();                       // empty when no renderer or no frame yet
  static bool savePNG(const std::string& path);
};

}  // namespace sl
