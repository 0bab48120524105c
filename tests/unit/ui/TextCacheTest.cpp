// Text measured through the cache's fonts: one open font per weight is resized as sizes come,
// so a size asked for after others must measure as it does in a cache that never saw them.
#include "platform/engine/ui/TextCache.h"

#include <gtest/gtest.h>

namespace sl {
namespace {

TEST(TextCacheTest, SizesAndWeightsMeasureAlikeInAnyOrder) {
  const std::string text = "Daily reward";
  TextCache cache;
  const auto small = cache.measure(text, 20, false);
  ASSERT_GT(small.first, 0) << "the UI font is missing (fonts-dejavu-core)";
  const auto boldLarge = cache.measure(text, 40, true);
  const auto large = cache.measure(text, 40, false);
  EXPECT_EQ(cache.measure(text, 20, false), small);
  EXPECT_GT(large.first, small.first * 3 / 2);
  EXPECT_GT(boldLarge.first, large.first);

  TextCache fresh;
  EXPECT_EQ(fresh.measure(text, 40, true), boldLarge);
  EXPECT_EQ(fresh.measure(text, 40, false), large);

  cache.clear();  // closes the fonts; the next measure opens them again at its own size
  EXPECT_EQ(cache.measure(text, 40, false), large);
  EXPECT_EQ(cache.measure(text, 20, false), small);
}

// Text textures are padded off powers of two (the rasteriser compiles a shader variant per
// kind of side), never cut: the padded side holds the ink and is the nearest that qualifies.
TEST(TextCacheTest, TextureSidesAreNeverPowersOfTwo) {
  const struct {
    int ink, side;
  } cases[] = {{0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 5}, {7, 7}, {16, 17}, {63, 63}, {64, 65}, {1024, 1025}};
  for (const auto& c : cases) EXPECT_EQ(TextCache::offPowerOfTwo(c.ink), c.side) << c.ink;
}

}  // namespace
}  // namespace sl
