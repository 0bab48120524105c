/*
 * Gives callers the active renderer's last frame, as an image or as a PNG file.
 */
#include "platform/engine/render/Screenshot.h"

#include "platform/engine/render/Renderer.h"
#include "platform/services/log/Log.h"

namespace sl {

Image Screenshot::capture() {
  Renderer* renderer = Renderer::active();
  return renderer != nullptr ? renderer->lastFrame() : Image{};
}

bool Screenshot::savePNG(const std::string& path) {
  // Tested before capturing, because capture() turns a missing renderer into an empty image.
  if (Renderer::active() == nullptr) {
    Log::error("screenshot " + path + ": there is no renderer (a headless run draws nothing)");
    return false;
  }
  return capture().savePNG(path);
}

}  // namespace sl
