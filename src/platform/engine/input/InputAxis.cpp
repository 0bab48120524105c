/*
 * Moves an axis's smoothed value by a limited step per frame, stopping exactly at its target.
 */
#include "platform/engine/input/InputAxis.h"

#include <algorithm>

namespace sl {
namespace {

float moveTowards(float from, float to, float maxStep) {
  if (from < to) return std::min(from + maxStep, to);
  return std::max(from - maxStep, to);
}

}  // namespace

void InputAxis::step(float raw, float dt) {
  if (raw != 0) {
    // With smoothed 0.9, raw -1, sensitivity 3 and dt 0.1, this call ends at -0.3, not 0.6.
    if (snap && smoothed != 0 && (smoothed > 0) != (raw > 0)) smoothed = 0;
    smoothed = moveTowards(smoothed, raw, sensitivity * dt);
  } else {
    smoothed = moveTowards(smoothed, 0, gravity * dt);
  }
}

}  // namespace sl
