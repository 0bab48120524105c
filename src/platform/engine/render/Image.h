#pragma once
// Pixels read back from a frame: 8-bit RGBA, top row first (as image files store them).
#include <cstdint>
#include <string>
#include <vector>

namespace sl {

struct Rgba8 {
  uint8_t r = 0, g = 0, b = 0, a = 0;  // 0..255 per channel
};

struct Image {
  int width = 0;                // pixels
  int height = 0;               // pixels
  std::vector<uint8_t> pixels;  // width * height * 4 bytes, row 0 at the top

  bool empty() const { return width <= 0 || height <= 0; }
  // x from the left, y from the top; the caller keeps them inside the image.
  Rgba8 at(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
  }
  // Writes a PNG; on failure logs an error naming the path and SDL's reason, returns false.
  bool savePNG(const std::string& path) const;
};

}  // namespace sl
