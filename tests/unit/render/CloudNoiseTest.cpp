// The sky's baked cloud noise: a texture that repeats must have no seam where it wraps, and
// must keep the spread of values the cloud cover's cut is tuned to.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/engine/render/CloudNoise.h"

namespace sl {
namespace {

TEST(CloudNoise, RepeatsWithoutASeamAndSpansTheCoverRange) {
  const int period = 8, perCell = 8, size = period * perCell;
  const std::vector<uint8_t> t = cloudNoiseTexels(period, perCell);
  ASSERT_EQ(t.size(), static_cast<size_t>(size * size));
  auto at = [&](int x, int y) { return static_cast<int>(t[static_cast<size_t>(((y + size) % size) * size + (x + size) % size)]); };
  // The step between neighbours across the wrap is no larger than the largest step inside.
  int inside = 0, across = 0;
  for (int y = 0; y < size; ++y) {
    for (int x = 1; x < size; ++x) inside = std::max({inside, std::abs(at(x, y) - at(x - 1, y)), std::abs(at(y, x) - at(y, x - 1))});
    across = std::max({across, std::abs(at(0, y) - at(size - 1, y)), std::abs(at(y, 0) - at(y, size - 1))});
  }
  EXPECT_GT(inside, 0);
  EXPECT_LE(across, inside) << "a seam where the texture wraps";
  const auto [lo, hi] = std::minmax_element(t.begin(), t.end());
  EXPECT_LT(*lo, 60);   // clear sky between clouds
  EXPECT_GT(*hi, 195);  // thick cloud
}

}  // namespace
}  // namespace sl
