#include "platform/engine/render/FrameSignature.h"

#include <cmath>
#include <limits>

namespace sl {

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
