// Which draws pay for the shadow map's lookups: only lit receivers with some part nearer the
// eye than the shadows reach. A box straddling the reach, or one the eye stands in, still
// needs them; everything else is drawn by the program without lookups.
#include <gtest/gtest.h>

#include "platform/engine/render/DrawList.h"

namespace sl {
namespace {

Aabb boxAround(Vector3 centre, float half) {
  Aabb b;
  b.add(centre - Vector3{half, half, half});
  b.add(centre + Vector3{half, half, half});
  return b;
}

TEST(DrawList, OnlyLitReceiversWithinTheShadowsReachAreShadowed) {
  struct Case {
    const char* what;
    Vector3 centre;
    bool lit, receives;
    float reach;
    bool shadowed;
  };
  const Case cases[] = {
      {"eye inside the box", {0, 0, 0}, true, true, 40, true},
      {"near side inside the reach", {0, 0, 44}, true, true, 40, true},   // near face at 39 m
      {"wholly beyond the reach", {0, 0, 46}, true, true, 40, false},     // near face at 41 m
      {"beyond on a diagonal", {30, 0, 30}, true, true, 35, false},      // corner at 35.4 m
      {"within on a diagonal", {30, 0, 30}, true, true, 36, true},
      {"unlit", {0, 0, 10}, false, true, 40, false},
      {"not receiving", {0, 0, 10}, true, false, 40, false},
      {"no shadow map this view", {0, 0, 10}, true, true, 0, false},
  };
  for (const Case& c : cases) {
    DrawItem item;
    item.lit = c.lit;
    item.receiveShadows = c.receives;
    EXPECT_EQ(receivesShadow(item, boxAround(c.centre, 5), Vector3::zero, c.reach), c.shadowed) << c.what;
  }
  EXPECT_FLOAT_EQ(distanceTo(boxAround({0, 0, 0}, 5), {0, 0, 0}), 0.0f);
  EXPECT_FLOAT_EQ(distanceTo(boxAround({0, 0, 0}, 5), {8, -9, 5}), 5.0f);  // 3 and 4 off two faces
}

}  // namespace
}  // namespace sl
