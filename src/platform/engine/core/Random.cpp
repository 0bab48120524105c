#include "platform/engine/core/Random.h"

#include <random>

#include "platform/services/settings/Settings.h"

namespace sl {
namespace {

// Main thread only, like everything that reads it. mt19937's output is fixed by the standard, so
// the same seed gives the same numbers on every machine; the float conversion below is ours
// (std::uniform_real_distribution may differ between libraries).
std::mt19937& engine() {
  static std::mt19937 generator(Random::kDefaultSeed);
  return generator;
}

}  // namespace

void Random::InitState(std::uint32_t seed) { engine().seed(seed); }

float Random::value() {
  // 24 random bits: every float in [0, 1) this can give is exact.
  return static_cast<float>(engine()() >> 8) * (1.0f / 16777216.0f);
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

int Random::Range(int min, int max) {
  if (max <= min) return min;
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
  return min + static_cast<int>(engine()() % span);
}

Vector3 Random::insideUnitSphere() {
  // Rejection from the cube: uniform in the ball, about two tries on average.
  for (;;) {
    const Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (p.sqrMagnitude() <= 1.0f) return p;
  }
}

std::uint32_t Random::seedFromSettings() {
  const long long seed = Settings::getInt("random.seed", kDefaultSeed);
  return static_cast<std::uint32_t>(seed);
}

}  // namespace sl
