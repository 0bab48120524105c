#pragma once
// The sky's cloud noise baked into a small texture that repeats (RAII). Working the noise out
// per pixel (eight hashes for two octaves) cost a software rasteriser about as much as the
// rest of the sky; two bilinear lookups into the baked lattice give the same clouds for less.
#include <cstdint>
#include <vector>

namespace sl {

// Value noise over a lattice of `period` cells each way that wraps at its edges, sampled at the
// centres of `texelsPerCell` texels a cell, one byte a texel (0..255 for 0..1), row by row from
// the lattice's origin. Sampling it bilinearly and repeating at p / period gives the noise at p,
// the same as the unbounded noise for |p| below period / 2.
std::vector<uint8_t> cloudNoiseTexels(int period, int texelsPerCell);

class CloudNoise {
 public:
  static constexpr int kPeriod = 32;        // lattice cells before the pattern repeats
  static constexpr int kTexelsPerCell = 8;  // enough for the smooth cell interpolation to hold

  CloudNoise();  // needs a current GL context
  ~CloudNoise();
  CloudNoise(const CloudNoise&) = delete;
  CloudNoise& operator=(const CloudNoise&) = delete;

  void bindTexture(int unit) const;  // for sampling as a sampler2D, repeating

 private:
  unsigned texture_ = 0;
};

}  // namespace sl
