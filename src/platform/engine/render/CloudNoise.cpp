#include "platform/engine/render/CloudNoise.h"

#include <epoxy/gl.h>

#include <cmath>

#include "platform/engine/render/ByteTexture.h"

namespace sl {
namespace {

float fract(float x) { return x - std::floor(x); }

// The lattice's value at a whole-numbered corner: an arithmetic hash (no sin), as the sky
// shader used to work out per pixel.
float hash(float x, float y) {
  float p0 = fract(x * 0.1031f), p1 = fract(y * 0.1031f), p2 = fract(x * 0.1031f);
  const float d = p0 * (p1 + 33.33f) + p1 * (p2 + 33.33f) + p2 * (p0 + 33.33f);
  p0 += d, p1 += d, p2 += d;
  return fract((p0 + p1) * p2);
}

float smooth(float t) { return t * t * (3.0f - 2.0f * t); }

}  // namespace

std::vector<uint8_t> cloudNoiseTexels(int period, int texelsPerCell) {
  const int size = period * texelsPerCell;
  std::vector<uint8_t> texels(static_cast<size_t>(size) * static_cast<size_t>(size));
  // A corner's index stands for the one of the same residue nearest zero, so round the origin,
  // where the sky looks (|p| up to about ten cells), the clouds are those of the unbounded
  // noise; the wrap falls out at the far edge of the layer.
  auto signedIndex = [period](int i) {
    const int r = (i % period + period) % period;
    return static_cast<float>(r >= period / 2 ? r - period : r);
  };
  auto corner = [&](int i, int j) { return hash(signedIndex(i), signedIndex(j)); };
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float px = (static_cast<float>(x) + 0.5f) / static_cast<float>(texelsPerCell);
      const float py = (static_cast<float>(y) + 0.5f) / static_cast<float>(texelsPerCell);
      const int i = static_cast<int>(std::floor(px)), j = static_cast<int>(std::floor(py));
      const float fx = smooth(px - static_cast<float>(i)), fy = smooth(py - static_cast<float>(j));
      const float bottom = corner(i, j) + (corner(i + 1, j) - corner(i, j)) * fx;
      const float top = corner(i, j + 1) + (corner(i + 1, j + 1) - corner(i, j + 1)) * fx;
      const float v = bottom + (top - bottom) * fy;
      texels[static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)] =
          static_cast<uint8_t>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255.0f));
    }
  }
  return texels;
}

CloudNoise::CloudNoise() {
  const int size = kPeriod * kTexelsPerCell;
  const std::vector<uint8_t> texels = cloudNoiseTexels(kPeriod, kTexelsPerCell);
  // No mipmaps: the layer seen edge-on near the horizon is thinned out by the shader anyway,
  // and choosing a level per pixel would cost what the texture saves.
  texture_ = makeByteTexture(size, size, texels.data(), GL_REPEAT);
}

CloudNoise::~CloudNoise() {
  if (texture_ != 0) glDeleteTextures(1, &texture_);
}

void CloudNoise::bindTexture(int unit) const {
  glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
  glBindTexture(GL_TEXTURE_2D, texture_);
}

}  // namespace sl
