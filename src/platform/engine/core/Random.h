#pragma once
// The engine's one source of random numbers, seeded once per run so a headless run repeats
// exactly (the program seeds it from the setting random.seed, default 1). Game code never asks
// the OS for randomness.
//
//   Vector3 jitter = Random::insideUnitSphere() * shakeAmount;
//   float pick = Random::Range(0.0f, 1.0f);
#include <cstdint>

#include "platform/engine/math/Math.h"

namespace sl {

class Random {
 public:
  static constexpr std::uint32_t kDefaultSeed = 1;

  static void InitState(std::uint32_t seed);   // restarts the sequence
  static float value();                        // in [0, 1)
  static float Range(float min, float max);    // in [min, max)
  static int Range(int min, int max);          // in [min, max); min when max <= min
  static Vector3 insideUnitSphere();           // uniform in the ball of radius 1
  // The setting random.seed when it is a number, else kDefaultSeed (read by the program at start).
  static std::uint32_t seedFromSettings();
};

}  // namespace sl
