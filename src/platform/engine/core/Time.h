#pragma once
// Frame time. The World owns one TimeState and advances it once per tick; game code reads it
// through the static Time accessors, which look at World::current(). Nothing here reads the
// wall clock: the frame driver passes every frame's duration in (1/fps exactly when headless).
//
//   transform().Rotate(0, speed * Time::deltaTime(), 0);
//   Time::setTimeScale(0);   // pause the game; real-time waits still run
namespace sl {

struct TimeState {
  double time = 0.0;              // scaled game time at the start of this frame, seconds
  double unscaledTime = 0.0;      // unscaled time at the start of this frame
  double fixedTime = 0.0;         // game time of the last fixed step
  float deltaTime = 0.0f;         // scaled duration of this frame (capped, see maximumDeltaTime)
  float unscaledDeltaTime = 0.0f; // this frame's duration as the driver passed it
  float fixedDeltaTime = 0.02f;   // fixed step length, seconds of game time
  float maximumDeltaTime = 0.3333f;  // longest frame counted, and the most fixed-step catch-up
  float timeScale = 1.0f;         // game speed factor; 0 pauses, never negative
  long frameCount = 0;            // frames begun so far (the first frame's callbacks see 1)
  bool inFixedStep = false;       // true while FixedUpdate and the physics step run
  double fixedAccumulator = 0.0;  // scaled time not yet consumed by fixed steps
};

class Time {
 public:
  // Scaled frame time; inside FixedUpdate this is fixedDeltaTime.
  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  static void setFixedDeltaTime(float seconds);  // must be positive; otherwise logged and ignored
  static float timeScale();
  static void setTimeScale(float scale);         // negative values are logged and taken as 0
  static float time();                           // game time; fixedTime inside FixedUpdate
  static double timeAsDouble();
  static float unscaledTime();
  static float realtimeSinceStartup();           // unscaled time since the world started
  static float fixedTime();
  static long frameCount();
  static bool inFixedTimeStep();
};

}  // namespace sl
