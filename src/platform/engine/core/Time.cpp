/*
 * Gives static access to the current world's clock. Without a world the getters read a constant
 * default state, with a fixed step of 0.02, and the setters do nothing. During a fixed step
 * deltaTime, time and timeAsDouble switch to the fixed values, so shared code can run in either
 * phase.
 */
#include "platform/engine/core/Time.h"

#include <string>

#include "platform/engine/core/World.h"
#include "platform/services/log/Log.h"

namespace sl {
namespace {
const TimeState& state() {
  static const TimeState idle;  // what a program without a world reads
  World* w = World::current();
  return w ? w->time() : idle;
}
}  // namespace

float Time::deltaTime() {
  const TimeState& t = state();
  return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() { return state().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return state().fixedDeltaTime; }
float Time::timeScale() { return state().timeScale; }
float Time::time() {
  const TimeState& t = state();
  return static_cast<float>(t.inFixedStep ? t.fixedTime : t.time);
}
// Skips the narrowing done by time: from 16384 s on, neighbouring floats lie about 0.002 s apart.
double Time::timeAsDouble() {
  const TimeState& t = state();
  return t.inFixedStep ? t.fixedTime : t.time;
}
float Time::unscaledTime() { return static_cast<float>(state().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(state().unscaledTime); }
float Time::fixedTime() { return static_cast<float>(state().fixedTime); }
long Time::frameCount() { return state().frameCount; }
bool Time::inFixedTimeStep() { return state().inFixedStep; }

void Time::setTimeScale(float scale) {
  World* w = World::current();
  if (!w) return;
  w->setTimeScale(scale);
}

void Time::setFixedDeltaTime(float seconds) {
  World* w = World::current();
  if (!w) return;
  // Negated so that NaN is refused too; seconds <= 0 would let it through.
  if (!(seconds > 0.0f)) {
    Log::error("Time.fixedDeltaTime must be positive; " + std::to_string(seconds) + " ignored");
    return;
  }
  w->time().fixedDeltaTime = seconds;
}

}  // namespace sl
