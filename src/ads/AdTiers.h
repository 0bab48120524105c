#pragma once
// The three price tiers of a waterfall and their flags: tier 0 is high, 1 medium, 2 low.
namespace sl::tiers {

constexpr int kHigh = 0;
constexpr int kMedium = 1;
constexpr int kLow = 2;

// The tier the flags name: the first true one, high first; -1 when none is.
inline int current(bool high, bool medium, bool low) { return high ? kHigh : medium ? kMedium : low ? kLow : -1; }
// Sets exactly `tier`'s flag.
inline void setOnly(bool& high, bool& medium, bool& low, int tier) {
  high = tier == kHigh;
  medium = tier == kMedium;
  low = tier == kLow;
}
inline bool flagOf(bool high, bool medium, bool low, int tier) { return tier == kHigh ? high : tier == kMedium ? medium : low; }

}  // namespace sl::tiers
