#pragma once
// Numbers as the player sees them.
//
//   formatFloat(12.3f)                  // "12.3"  (shortest text that reads back as the float)
//   formatFloat(roundToTenths(0.66f))   // "0.7", never "0.70000005"
#include <string>

namespace sl {

// Shortest round-trip text of a float, in the classic engine's style: plain decimal for
// ordinary magnitudes ("0", "5", "-0.5", "12.3", "1234567", "0.0001"), scientific with a
// signed two-digit exponent once the decimal point would sit more than max(7, digits) places
// right of the first digit or more than 3 zeros behind the point ("1E+07", "1.5E-05").
// Negative zero prints "-0"; "NaN", "Infinity" and "-Infinity" for the rest.
std::string formatFloat(float value);

// The float nearest to n / 10, where n is the value in tenths rounded half to even.
//
// Which value is rounded: the decimal the player would see, i.e. the shortest round-trip text
// of `value`, not the binary float. 0.35f is really 0.3499999940395355, and rounding that
// binary value (or 0.35f * 10 in double) would give 0.3, while the player sees "0.35" and
// expects the half to go to the even tenth, 0.4. Working on the decimal digits also needs no
// tolerance: 0.34999996f reads "0.34999996" and gives 0.3.
//   0.25 -> 0.2, 0.35 -> 0.4, 0.45 -> 0.4, 0.04 -> 0, 12.34 -> 12.3, -0.25 -> -0.2.
// A result of zero is +0 (a rounded reading has no sign); NaN and infinities pass through.
float roundToTenths(float value);

}  // namespace sl
