#include "platform/engine/render/FrameSignature.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace sl {

namespace {

// A well-tried public-domain 128-bit hash: two 64-bit lanes mixed 16 bytes at a time, and a
// finish that spreads every input bit over both.
constexpr std::uint64_t kC1 = 0x87c37b91114253d5ULL, kC2 = 0x4cf5ad432745937fULL;

std::uint64_t rotl(std::uint64_t x, int r) { return (x << r) | (x >> (64 - r)); }

std::uint64_t fmix(std::uint64_t k) {
  k ^= k >> 33;
  k *= 0xff51afd7ed558ccdULL;
  k ^= k >> 33;
  k *= 0xc4ceb9fe1a85ec53ULL;
  k ^= k >> 33;
  return k;
}

void mixBlock(std::uint64_t& h1, std::uint64_t& h2, std::uint64_t k1, std::uint64_t k2) {
  k1 *= kC1, k1 = rotl(k1, 31), k1 *= kC2, h1 ^= k1;
  h1 = rotl(h1, 27), h1 += h2, h1 = h1 * 5 + 0x52dce729;
  k2 *= kC2, k2 = rotl(k2, 33), k2 *= kC1, h2 ^= k2;
  h2 = rotl(h2, 31), h2 += h1, h2 = h2 * 5 + 0x38495ab5;
}

}  // namespace

void FrameSignature::clear() {
  pendingCount_ = 0;
  size_ = 0;
  h1_ = h2_ = 0;
}

void FrameSignature::addBytes(const void* data, std::size_t count) {
  const auto* p = static_cast<const std::uint8_t*>(data);
  size_ += count;
  while (count > 0) {
    const std::size_t n = std::min(count, kBlock - pendingCount_);
    std::memcpy(pending_.data() + pendingCount_, p, n);
    pendingCount_ += n, p += n, count -= n;
    if (pendingCount_ == kBlock) {
      hashBlock(pending_.data(), kBlock);
      pendingCount_ = 0;
    }
  }
}

void FrameSignature::hashBlock(const std::uint8_t* data, std::size_t count) {
  for (std::size_t i = 0; i < count; i += 16) {
    std::uint64_t k1, k2;
    std::memcpy(&k1, data + i, 8);
    std::memcpy(&k2, data + i + 8, 8);
    mixBlock(h1_, h2_, k1, k2);
  }
}

std::array<std::uint64_t, 2> FrameSignature::digest() const {
  std::uint64_t h1 = h1_, h2 = h2_;
  // What is left, zero-padded to whole blocks of 16; the length below tells the padding apart.
  for (std::size_t i = 0; i < pendingCount_; i += 16) {
    std::uint8_t block[16] = {};
    std::memcpy(block, pending_.data() + i, std::min<std::size_t>(16, pendingCount_ - i));
    std::uint64_t k1, k2;
    std::memcpy(&k1, block, 8);
    std::memcpy(&k2, block + 8, 8);
    mixBlock(h1, h2, k1, k2);
  }
  h1 ^= size_, h2 ^= size_;
  h1 += h2, h2 += h1;
  h1 = fmix(h1), h2 = fmix(h2);
  h1 += h2, h2 += h1;
  return {h1, h2};
}

bool FrameSignature::operator==(const FrameSignature& other) const {
  return size_ == other.size_ && digest() == other.digest();
}

void FrameSignature::add(float value) {
  const double steps = std::nearbyint(static_cast<double>(value) / kFloatStep);
  if (std::abs(steps) < 9.0e18) {  // also false for infinities and NaN
    add(static_cast<std::int64_t>(steps));
  } else {  // out of the integers' range: the value's own bits, behind a marker no step count has
    add(std::numeric_limits<std::int64_t>::min());
    addBytes(&value, sizeof value);
  }
}

}  // namespace sl
