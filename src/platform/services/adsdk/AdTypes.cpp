/*
 * Maps ad positions and sizes to the fixed strings and codes that callers and config rules use,
 * with no state.
 */
#include "platform/services/adsdk/AdTypes.h"

namespace sl {

const char* toString(AdPosition position) {
  switch (position) {
    case AdPosition::Top: return "top";
    case AdPosition::Bottom: return "bottom";
    case AdPosition::TopLeft: return "top-left";
    case AdPosition::TopRight: return "top-right";
    case AdPosition::BottomLeft: return "bottom-left";
    case AdPosition::BottomRight: return "bottom-right";
    case AdPosition::Center: return "centre";
  }
  return "top";
}

AdPosition adPositionFromCode(int code) {
  // 6 is Center, the last enumerator, so this bound must grow with the enum.
  return code >= 0 && code <= 6 ? static_cast<AdPosition>(code) : AdPosition::Top;
}

const char* AdSize::kind() const {
  // The flag wins over the dimensions.
  if (adaptive) return "adaptive";
  return width == 300 && height == 250 ? "medium" : "standard";
}

}  // namespace sl
