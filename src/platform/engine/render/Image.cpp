#include "platform/engine/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/services/log/Log.h"

namespace sl {

bool Image::savePNG(const std::string& path) const {
  if (empty()) {
    Log::error("screenshot " + path + ": no frame has been drawn yet");
    return false;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint8_t*>(pixels.data()), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) {
    Log::error("screenshot " + path + ": " + SDL_GetError());
    return false;
  }
  const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  if (!ok) Log::error("screenshot " + path + " could not be written: " + IMG_GetError());
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace sl
