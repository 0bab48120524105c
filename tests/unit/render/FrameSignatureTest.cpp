// Frame signatures: equal exactly when nothing a pixel could show has changed.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/engine/render/FrameSignature.h"

namespace sl {
namespace {

FrameSignature of(float value) {
  FrameSignature s;
  s.add(value);
  return s;
}

TEST(FrameSignature, FloatsCountAsChangedFromAStepOfA65536thOn) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    float a, b;
    bool same;
  } cases[] = {
      {0.0f, 1e-13f, true},             // rounding noise of a pose recomputed every frame
      {0.0f, -0.0f, true},
      {1.25f, 1.25f + 2e-6f, true},     // a thirtieth of a step
      {1.25f, 1.25f + 1e-4f, false},    // six steps
      {0.5f, 0.5f + 1.0f / 65536, false},
      {1e30f, 1e30f, true},             // beyond the step counts: the bits themselves
      {1e30f, 1.0001e30f, false},
      {inf, inf, true},
      {inf, -inf, false},
      {nan, nan, true},
      {nan, 0.0f, false},
  };
  for (const auto& c : cases) EXPECT_EQ(of(c.a) == of(c.b), c.same) << c.a << " vs " << c.b;
}

TEST(FrameSignature, PartsKeepTheirBoundaries) {
  FrameSignature ab_c, a_bc;
  ab_c.add(std::string_view("ab")), ab_c.add(std::string_view("c"));
  a_bc.add(std::string_view("a")), a_bc.add(std::string_view("bc"));
  EXPECT_FALSE(ab_c == a_bc);

  FrameSignature m1, m2;
  m1.add(Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 30, 0), Vector3::one));
  m2.add(Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 30, 0), Vector3::one));
  EXPECT_TRUE(m1 == m2);
  m2.add(true);
  EXPECT_FALSE(m1 == m2) << "a longer signature is another frame";
}

// A large level's frame runs to hundreds of kilobytes, hashed a block at a time: a change in any
// block, or in the unfinished last one, is another frame; the same inputs again are the same.
TEST(FrameSignature, LongFramesDifferWhereverOneInputChanges) {
  const int count = 5000;  // 20 000 bytes: four whole blocks of 4096 and a partial one
  auto frame = [&](int changed) {
    FrameSignature s;
    for (int i = 0; i < count; ++i) s.add(i == changed ? -1 : i);
    return s;
  };
  const FrameSignature same = frame(-1);
  EXPECT_TRUE(frame(-1) == same);
  for (int changed : {0, 1023, 1024, 3000, count - 1}) EXPECT_FALSE(frame(changed) == same) << "input " << changed;

  FrameSignature reused = frame(7);
  reused.clear();
  for (int i = 0; i < count; ++i) reused.add(i);
  EXPECT_TRUE(reused == same) << "cleared, a signature starts afresh";
  FrameSignature other = frame(3);
  other.swap(reused);
  EXPECT_TRUE(other == same);
  EXPECT_FALSE(reused == same);
}

}  // namespace
}  // namespace sl
