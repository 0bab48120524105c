/*
 * Turns the seconds left into the HUD clock's text; 89.7 gives "1:29".
 */
#include "gameplay/CountdownText.h"

#include <cmath>

namespace sl {

std::string formatCountdown(float secondsLeft) {
  if (!(secondsLeft > 0)) return "0:0";  // below zero, zero and NaN
  // Converting infinity to an integer is undefined, so a large finite time replaces it.
  if (std::isinf(secondsLeft)) secondsLeft = 1e9f;
  const long long minutes = static_cast<long long>(std::floor(secondsLeft / 60.0f));
  const long long seconds = static_cast<long long>(std::floor(std::fmod(secondsLeft, 60.0f)));
  return std::to_string(minutes) + ":" + std::to_string(seconds);
}

}  // namespace sl
