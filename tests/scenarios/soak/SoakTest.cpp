// Long rides of random input on every level: nothing may crash, no transform may turn to NaN or
// infinity, and what comes and goes (skid marks, rag dolls, respawns, scene reloads) must not
// pile up. SL_SOAK_SECONDS sets the game time per level (default 600; the sanitizer pass of CI
// uses less).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>

#include <fmt/format.h>

#include "app/GameSession.h"
#include "cycle/bicycle_code.h"
#include "gameplay/GameManager.h"
#include "platform/engine/core/World.h"
#include "platform/engine/input/Input.h"
#include "platform/services/log/Log.h"

namespace sl::test {
namespace {

double soakSeconds() {
  const char* text = std::getenv("SL_SOAK_SECONDS");
  return text ? std::atof(text) : 600.0;
}

long residentKiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * 4;  // 4 KiB pages
}

bool finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool finite(const Quaternion& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// The first object whose transform is not finite, or an empty string.
std::string firstNonFinite(World& world) {
  for (GameObject* o : world.allObjects()) {
    const Transform& t = o->transform();
    if (!finite(t.localPosition()) || !finite(t.localRotation()) || !finite(t.localScale())) return o->path();
  }
  return {};
}

// A rider mashing the controls: axes held for a while, stunt and brake keys tapped and held,
// now and then a restart; the level's own panels are answered so the ride goes on.
class RandomRider {
 public:
  explicit RandomRider(unsigned seed) : rng_(seed) {}

  void act(World& world) {
    InputState& input = Input::state();
    std::uniform_real_distribution<float> axis(-1.0f, 1.0f);
    std::uniform_int_distribution<int> pick(0, 99);
    if (pick(rng_) < 20) input.setAxis("Vertical", pick(rng_) < 70 ? std::abs(axis(rng_)) : axis(rng_));
    if (pick(rng_) < 20) input.setAxis("Horizontal", axis(rng_));
    static const int keys[] = {32, 50, 'x', 'f', 'v', 'e', 'q', 'c', 'r', 303, 306, 308, 47, 'b', 'n', 'm'};
    for (int key : keys) {
      if (pick(rng_) < 3) input.pressKey(key);
      else if (pick(rng_) < 25) input.releaseKey(key);
    }
    if (GameManager* manager = GameManager::instance.get(); manager && pick(rng_) < 2) {
      // Leave a finished or failed attempt the way a player would: restart it.
      if ((manager->FailPanel && manager->FailPanel->activeSelf()) ||
          (manager->CompletePanel && manager->CompletePanel->activeSelf()))
        manager->restart_win_function();
    }
    (void)world;
  }

 private:
  std::mt19937 rng_;
};

TEST(Soak, RandomRidesOnEveryLevelStayFiniteAndBounded) {
  const double seconds = soakSeconds();
  for (int level = 0; level < 5; ++level) {
    SCOPED_TRACE(fmt::format("Level{}", level));
    LogCapture log;
    RunOptions options;
    options.headless = true;
    options.scene = "GamePlay";
    options.inMemoryPrefs = true;
    options.assetsDir = std::string(SL_SOURCE_DIR) + "/assets";
    options.prefs = {{"selectedlevel", level}};
    GameSession session(options);
    ASSERT_TRUE(session.start()) << session.error();
    RandomRider rider(1234u + level);

    session.runSeconds(5);  // settle: start-up fades, first allocations
    const long startKiB = residentKiB();
    std::size_t mostObjects = 0, settledObjects = session.world().allObjects().size();
    float fastest = 0;  // the ride must really ride, or the soak proves nothing
    for (double t = 0; t < seconds; t += 0.5) {
      rider.act(session.world());
      session.runFrames(30);
      ASSERT_FALSE(session.ended());
      const std::string bad = firstNonFinite(session.world());
      ASSERT_TRUE(bad.empty()) << "non-finite transform on " << bad << " at " << t << " s";
      mostObjects = std::max(mostObjects, session.world().allObjects().size());
      if (auto* bike = session.world().FindObjectOfType<bicycle_code>()) fastest = std::max(fastest, bike->bikeSpeed);
    }
    EXPECT_GT(fastest, 10.0f) << "the random rider never got going";
    // Marks fade, rag dolls go on restart, reloads replace the scene: the scene may grow by its
    // transient objects but not without bound, and neither may memory.
    EXPECT_LT(mostObjects, settledObjects + 400) << "objects pile up";
#ifndef __SANITIZE_ADDRESS__
    EXPECT_LT(residentKiB() - startKiB, 64 * 1024) << "memory grows";
#else
    // Under the address sanitizer freed memory waits in its quarantine (up to 256 MB) and every
    // restart rebuilds the level, so resident memory says nothing here; LeakSanitizer checks
    // this build for leaks instead.
    (void)startKiB;
#endif
    EXPECT_EQ(log.count("exception"), 0);
  }
}

}  // namespace
}  // namespace sl::test
