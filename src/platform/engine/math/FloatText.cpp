#include "platform/engine/math/FloatText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace sl {

namespace {

// Shortest round-trip digits of |value| (no leading or trailing zeros) and the decimal
// exponent of the first digit: value = d0.d1d2... x 10^exponent.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

Decimal shortestDecimal(float value) {
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
  const std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));  // "1.2345e+01"
  const std::size_t e = text.find('e');
  Decimal d;
  for (char c : text.substr(0, e))
    if (c != '.') d.digits += c;
  d.exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

}  // namespace

std::string formatFloat(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  std::string out = std::signbit(value) ? "-" : "";
  if (value == 0.0f) return out + "0";
  const Decimal d = shortestDecimal(value);
  const int count = static_cast<int>(d.digits.size());
  const int scale = d.exponent + 1;  // digits before the decimal point
  if (scale > std::max(count, 7) || scale < -3) {
    out += d.digits[0];
    if (count > 1) out += "." + d.digits.substr(1);
    const int e = d.exponent;
    out += e < 0 ? "E-" : "E+";
    const int ae = std::abs(e);
    if (ae < 10) out += '0';
    out += std::to_string(ae);
    return out;
  }
  if (scale <= 0) return out + "0." + std::string(static_cast<std::size_t>(-scale), '0') + d.digits;
  if (scale >= count) return out + d.digits + std::string(static_cast<std::size_t>(scale - count), '0');
  return out + d.digits.substr(0, static_cast<std::size_t>(scale)) + "." + d.digits.substr(static_cast<std::size_t>(scale));
}

float roundToTenths(float value) {
  if (!std::isfinite(value) || value == 0.0f) return value == 0.0f ? 0.0f : value;
  const Decimal d = shortestDecimal(value);
  const int count = static_cast<int>(d.digits.size());
  const int keep = d.exponent + 2;  // digits down to and including the tenths place
  if (keep >= count) return value;  // already at most one decimal: it is its own nearest float
  // Digits beyond `keep` are dropped; only floats below 2^22 get here, so n fits easily.
  std::int64_t n = 0;
  for (int i = 0; i < keep; ++i) n = n * 10 + (d.digits[static_cast<std::size_t>(i)] - '0');
  bool up = false;
  if (keep >= 0) {
    const char first = d.digits[static_cast<std::size_t>(keep)];
    const bool more = keep + 1 < count;  // the shortest digits carry no trailing zeros
    up = first > '5' || (first == '5' && (more || (n % 2) == 1));
  }
  if (up) ++n;
  if (n == 0) return 0.0f;
  // n / 10 rounded once to double and again to float is still the float nearest to n / 10:
  // n / 10 is either exact in double or far (relative to 2^-53) from any float half-way point.
  const float r = static_cast<float>(static_cast<double>(n) / 10.0);
  return value < 0.0f ? -r : r;
}

}  // namespace sl
