#include "platform/engine/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/services/log/Log.h"

namespace sl {
namespace {

// The image library is loaded on the first screenshot, not at start: it brings seven codec
// libraries with it (0.6 MB resident in every run) for the PNGs that only tests and tools ask
// for. Its own name first; the path the build found it at (a development tree) after that.
using SavePng = decltype(&IMG_SavePNG);

SavePng loadSavePng(std::string& error) {
  static void* library = nullptr;
  static SavePng save = nullptr;
  if (save != nullptr) return save;
  for (const char* name : {"libSDL2_image-2.0.so.0", SL_IMAGE_LIBRARY}) {
    if (library == nullptr) library = SDL_LoadObject(name);
  }
  if (library == nullptr) {
    error = std::string("the image library could not be loaded: ") + SDL_GetError();
    return nullptr;
  }
  save = reinterpret_cast<SavePng>(SDL_LoadFunction(library, "IMG_SavePNG"));
  if (save == nullptr) error = std::string("the image library has no PNG writer: ") + SDL_GetError();
  return save;
}

}  // namespace

bool Image::savePNG(const std::string& path) const {
  if (empty()) {
    Log::error("screenshot " + path + ": no frame has been drawn yet");
    return false;
  }
  std::string error;
  const SavePng save = loadSavePng(error);
  if (save == nullptr) {
    Log::error("screenshot " + path + ": " + error);
    return false;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint8_t*>(pixels.data()), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) {
    Log::error("screenshot " + path + ": " + SDL_GetError());
    return false;
  }
  const bool ok = save(surface, path.c_str()) == 0;
  if (!ok) Log::error("screenshot " + path + " could not be written: " + SDL_GetError());
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace sl
