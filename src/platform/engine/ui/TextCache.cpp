#include "platform/engine/ui/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

#include "platform/services/log/Log.h"
#include "platform/engine/render/ByteTexture.h"

namespace sl {

namespace {
constexpr int kMinPixels = 4, kMaxPixels = 512;  // sizes beyond this are clamped
}

int TextCache::offPowerOfTwo(int pixels) {
  int side = std::max(pixels, 1);
  while ((side & (side - 1)) == 0) ++side;  // 1, 2, 4, 8, ... take one more
  return side;
}

TextCache::TextCache() {
  ttfReady_ = TTF_Init() == 0;
  if (!ttfReady_) {
    Log::error(std::string("UI text: SDL_ttf does not start: ") + TTF_GetError());
    reported_ = true;
  }
}

TextCache::~TextCache() {
  for (auto& [key, e] : entries_) glDeleteTextures(1, &e.tex.texture);
  for (Face& face : faces_)
    if (face.font) TTF_CloseFont(face.font);
  if (ttfReady_) TTF_Quit();
}

void TextCache::clear() {
  for (auto& [key, e] : entries_) glDeleteTextures(1, &e.tex.texture);
  entries_.clear();
  for (Face& face : faces_) {
    if (face.font) TTF_CloseFont(face.font);
    face = {};
  }
}

TTF_Font* TextCache::font(int pixelSize, bool bold) {
  if (!ttfReady_) return nullptr;
  Face& face = faces_[bold ? 1 : 0];
  if (!face.tried) {
    face.tried = true;
    const char* path = bold ? kBoldFont : kRegularFont;
    face.font = TTF_OpenFont(path, pixelSize);
    if (!face.font && !reported_) {
      Log::error(std::string("UI text: cannot open font ") + path + ": " + TTF_GetError() +
                 " (install fonts-dejavu-core)");
      reported_ = true;
    }
    if (face.font) TTF_SetFontHinting(face.font, TTF_HINTING_LIGHT);
    face.pixelSize = pixelSize;
  }
  if (face.font && face.pixelSize != pixelSize) {
    // Drops the font's glyph cache; texts are rasterised once and kept as textures.
    if (TTF_SetFontSize(face.font, pixelSize) != 0) return nullptr;
    face.pixelSize = pixelSize;
  }
  return face.font;
}

std::pair<int, int> TextCache::measure(const std::string& text, int pixelSize, bool bold) {
  TTF_Font* f = font(std::clamp(pixelSize, kMinPixels, kMaxPixels), bold);
  int w = 0, h = 0;
  if (!f || text.empty() || TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return {0, 0};
  return {w, h};
}

const TextTexture* TextCache::get(const std::string& text, int pixelSize, bool bold, int wrapWidth, LineAlign align) {
  if (text.empty()) return nullptr;
  pixelSize = std::clamp(pixelSize, kMinPixels, kMaxPixels);
  const Key key{text, pixelSize, bold, std::max(wrapWidth, 0), static_cast<int>(align)};
  if (auto it = entries_.find(key); it != entries_.end()) {
    it->second.lastUsed = frame_;
    return &it->second.tex;
  }
  TTF_Font* f = font(pixelSize, bold);
  if (!f) return nullptr;
  TTF_SetFontWrappedAlign(f, align == LineAlign::Left     ? TTF_WRAPPED_ALIGN_LEFT
                             : align == LineAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                         : TTF_WRAPPED_ALIGN_CENTER);
  SDL_Surface* glyphs = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                       static_cast<Uint32>(std::max(wrapWidth, 0)));
  if (!glyphs) {
    Log::warning("UI text: cannot draw \"" + text + "\": " + TTF_GetError());
    return nullptr;
  }
  // Only the glyphs' coverage is kept, one byte a texel: the colour is the text's own, so an
  // RGBA copy of white would take four times the memory for nothing.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(glyphs);
  if (!argb) return nullptr;
  // Kept cropped to the ink: a line's box is mostly empty above and below its glyphs, and every
  // texel of the quad is filled each frame, so the crop saves memory and pixel work alike.
  int left = argb->w, right = -1, top = argb->h, bottom = -1;
  for (int y = 0; y < argb->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const unsigned char*>(argb->pixels) + y * argb->pitch);
    for (int x = 0; x < argb->w; ++x) {
      if ((row[x] >> 24) == 0) continue;
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  if (right < 0) left = right = top = bottom = 0;  // no ink (spaces): one empty texel
  Entry e;
  e.tex.width = argb->w;
  e.tex.height = argb->h;
  e.tex.inkX = left;
  e.tex.inkY = top;
  const int inkWidth = right - left + 1, inkHeight = bottom - top + 1;
  // The software rasteriser builds a shader variant for each mix of power-of-two and other
  // sides among the textures a program samples (about a megabyte each): a side that would be a
  // power of two gets empty texels on the right or below, so every text texture is of one kind
  // (that of the shapes' white texel, 3 by 3).
  e.tex.inkWidth = offPowerOfTwo(inkWidth);
  e.tex.inkHeight = offPowerOfTwo(inkHeight);
  std::vector<unsigned char> coverage(static_cast<size_t>(e.tex.inkWidth) * static_cast<size_t>(e.tex.inkHeight));
  for (int y = 0; y < inkHeight; ++y) {
    const auto* row =
        reinterpret_cast<const Uint32*>(static_cast<const unsigned char*>(argb->pixels) + (y + top) * argb->pitch) + left;
    for (int x = 0; x < inkWidth; ++x)
      coverage[static_cast<size_t>(y * e.tex.inkWidth + x)] = right < 0 ? 0 : static_cast<unsigned char>(row[x] >> 24);
  }
  e.lastUsed = frame_;
  SDL_FreeSurface(argb);
  e.tex.texture = makeByteTexture(e.tex.inkWidth, e.tex.inkHeight, coverage.data(), GL_CLAMP_TO_EDGE);
  ++made_;
  return &entries_.emplace(key, e).first->second.tex;
}

void TextCache::endFrame() {
  ++frame_;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      glDeleteTextures(1, &it->second.tex.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace sl
