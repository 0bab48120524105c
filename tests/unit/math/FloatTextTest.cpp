/*
 * Checks the decimal text of floats and rounding to tenths. The two are tied: the rounding cases
 * compare formatFloat(roundToTenths(x)) with literal text, so a result one float away from the
 * wanted one shows up through its extra digits. The formatting tests come first, since the later
 * ones lean on them.
 */
#include "MathTestUtil.h"

#include <cstring>

namespace sl {
namespace {

TEST(FloatText, ShortestRoundTripText) {
  const struct {
    float value;
    const char* text;
  } cases[] = {{12.3f, "12.3"}, {0.0f, "0"}, {5.0f, "5"}, {-0.5f, "-0.5"}, {-0.0f, "-0"},
               {0.1f, "0.1"}, {0.1f + 0.2f, "0.3"}, {0.7f * 1.0000001f, "0.70000005"},
               {1.0f / 3, "0.33333334"}, {100.0f, "100"}, {1234567.0f, "1234567"},
               {12345678.0f, "12345678"}, {1e7f, "1E+07"}, {1.5e10f, "1.5E+10"}, {0.0001f, "0.0001"},
               {0.00001f, "1E-05"}, {-1.25e-7f, "-1.25E-07"}, {3.4028235e38f, "3.4028235E+38"},
               {NAN, "NaN"}, {INFINITY, "Infinity"}, {-INFINITY, "-Infinity"}};
  for (const auto& c : cases) EXPECT_EQ(formatFloat(c.value), c.text);
}

TEST(FloatText, TextReadsBackAsTheSameFloat) {
  for (float v : {0.1f, 79.98f, 1.0f / 7, 123.456f, 3.14159274f, 1e-3f, 65504.5f}) {
    EXPECT_EQ(std::strtof(formatFloat(v).c_str(), nullptr), v) << formatFloat(v);
  }
}

TEST(FloatText, RoundToTenthsHalvesToEvenOnTheVisibleDecimal) {
  const struct {
    float in;
    const char* text;
  } cases[] = {
      {0.25f, "0.2"},  {0.35f, "0.4"},  {0.45f, "0.4"},  {0.15f, "0.2"},   {2.25f, "2.2"},
      {0.34999996f, "0.3"},  // below the half as the player reads it
      {0.35000002f, "0.4"},  {0.66f, "0.7"},  {0.7f, "0.7"},  {0.04f, "0"},  {0.05f, "0"},
      {0.051f, "0.1"}, {12.34f, "12.3"}, {99.95f, "100"}, {-0.25f, "-0.2"}, {-0.04f, "0"},
      {36.0f, "36"},   {0.004f, "0"},   {0.0f, "0"},     {4194304.5f, "4194304.5"},
      {12345.67f, "12345.7"}};
  // A half is judged on the shortest decimal text, not on the stored value: 0.35f is stored
  // slightly below 0.35, yet counts as a tie between 3 and 4 tenths and goes to the even 4. The
  // -0.04f row expects "0", so a zero result loses the sign that formatFloat would print as "-0".
  for (const auto& c : cases) EXPECT_EQ(formatFloat(roundToTenths(c.in)), c.text) << "from " << formatFloat(c.in);
  // The result is the float nearest to n / 10, not n * 0.1f.
  EXPECT_EQ(roundToTenths(0.66f), 0.7f);
  EXPECT_EQ(formatFloat(roundToTenths(0.87f)), "0.9");
  EXPECT_EQ(formatFloat(9 * 0.1f), "0.90000004") << "what multiplying by 0.1 would show";
  EXPECT_EQ(formatFloat(roundToTenths(4.2f)), "4.2");
  EXPECT_EQ(formatFloat(42 * 0.1f), "4.2000003");
  EXPECT_TRUE(std::isnan(roundToTenths(NAN)));
}

}  // namespace
}  // namespace sl
