// Coroutines and delayed calls: scaled and real-time waits, nesting, ending with the owner.
#include <gtest/gtest.h>

#include "platform/engine/core/Core.h"
#include "platform/services/log/Log.h"

namespace sl {
namespace {

// Counts live coroutine frames: one lives in each routine below while it is suspended.
struct FrameProbe {
  // One counter for the whole program, so a test compares it with a value read beforehand instead
  // of with zero.
  static inline int alive = 0;
  FrameProbe() { ++alive; }
  ~FrameProbe() { --alive; }
};

class Waiter : public Behaviour {
 public:
  // Stays negative until mark() runs. ResumeWhenDue polls on that sign, and a routine that never
  // resumes leaves exactly the -1 its table row expects.
  double resumedAt = -1;  // unscaled time when the routine finished its wait
  long resumedFrame = -1;
  int steps = 0;          // stages passed in Chain

  Coroutine Scaled(float seconds) {
    FrameProbe probe;
    co_await WaitForSeconds{seconds};
    mark();
  }
  Coroutine Realtime(float seconds) {
    FrameProbe probe;
    co_await WaitForSecondsRealtime{seconds};
    mark();
  }
  // Each NextFrame costs one tick, so n = 3 at 0.125 s per tick ends at 0.375. With n of zero or
  // less the loop is skipped and mark() runs without suspending.
  Coroutine Frames(int n) {
    FrameProbe probe;
    for (int i = 0; i < n; ++i) co_await NextFrame{};
    mark();
  }
  // Awaiting another routine suspends this one until the inner one has finished, so steps goes up
  // only after the inner mark(). The second mark() overwrites the times left by the first.
  Coroutine Chain() {
    co_await Scaled(1.0f);
    ++steps;
    co_await Realtime(0.5f);
    ++steps;
  }
  // The wait comes first so that the exception is raised inside world.tick() and not inside
  // StartCoroutine().
  Coroutine Throws() {
    co_await NextFrame{};
    throw std::runtime_error("lost the plot");
  }
  Coroutine Immediate() {
    ++steps;
    co_return;
  }

  int pings = 0;
  void Ping() { ++pings; }

 private:
  // Unscaled time lets every row be judged on one clock: a 3 s scaled wait at half speed reads 6.0
  // here.
  void mark() {
    resumedAt = world().time().unscaledTime;
    resumedFrame = world().time().frameCount;
  }
};

Waiter* makeWaiter(World& world) { return world.createObject("Waiter")->addComponent<Waiter>(); }

struct WaitCase {
  const char* name;
  int kind;         // 0 scaled, 1 realtime, 2 frames
  float amount;     // seconds, or frames
  float timeScale;
  double expected;  // unscaled time of resumption; negative: not within 10 s
};

class Waits : public ::testing::TestWithParam<WaitCase> {};

// Ticks of 0.125 s are exact in binary, so the sums carry no rounding error and can be compared as
// doubles. 80 ticks make the 10 s limit, and the loop stops at the first resumption.
TEST_P(Waits, ResumeWhenDue) {
  const WaitCase& c = GetParam();
  World world;
  Waiter* w = makeWaiter(world);
  world.setTimeScale(c.timeScale);
  if (c.kind == 0) w->StartCoroutine(w->Scaled(c.amount));
  if (c.kind == 1) w->StartCoroutine(w->Realtime(c.amount));
  if (c.kind == 2) w->StartCoroutine(w->Frames(static_cast<int>(c.amount)));
  for (int i = 0; i < 80 && w->resumedAt < 0; ++i) world.tick(0.125);
  EXPECT_DOUBLE_EQ(w->resumedAt, c.expected);
}

// At scale 0.5 a tick adds 0.0625 s of game time, so 3 s takes 48 ticks, which is 6.0 s unscaled.
// The names become test name suffixes and must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Table, Waits,
    ::testing::Values(WaitCase{"ScaledAtFullSpeed", 0, 3.0f, 1.0f, 3.0},
                      WaitCase{"ScaledAtHalfSpeedTakesTwice", 0, 3.0f, 0.5f, 6.0},
                      WaitCase{"ScaledNeverWhilePaused", 0, 3.0f, 0.0f, -1.0},
                      WaitCase{"RealtimeIgnoresPause", 1, 0.5f, 0.0f, 0.5},
                      WaitCase{"RealtimeIgnoresSpeed", 1, 0.5f, 4.0f, 0.5},
                      WaitCase{"ZeroWaitStillTakesAFrame", 0, 0.0f, 1.0f, 0.125},
                      WaitCase{"ThreeFrames", 2, 3.0f, 1.0f, 0.375}),
    [](const auto& info) { return std::string(info.param.name); });

// The second wait is counted from the very tick that ended the first. If it began a tick later,
// the last time would be 1.625 instead of 1.5.
TEST(Coroutine, NestedRoutinesRunInTurn) {
  World world;
  Waiter* w = makeWaiter(world);
  w->StartCoroutine(w->Chain());
  for (int i = 0; i < 8; ++i) world.tick(0.125);  // 1 s
  EXPECT_EQ(w->steps, 1);
  EXPECT_DOUBLE_EQ(w->resumedAt, 1.0);
  for (int i = 0; i < 4; ++i) world.tick(0.125);  // 0.5 s more
  EXPECT_EQ(w->steps, 2);
  EXPECT_DOUBLE_EQ(w->resumedAt, 1.5);
  EXPECT_EQ(world.scheduler().coroutineCount(), 0u);
}

// No tick is run here: StartCoroutine() itself executes the body, and a routine that finishes
// there leaves nothing in the scheduler.
TEST(Coroutine, RunsAtOnceUpToItsFirstWait) {
  World world;
  Waiter* w = makeWaiter(world);
  w->StartCoroutine(w->Immediate());
  EXPECT_EQ(w->steps, 1);
  EXPECT_EQ(world.scheduler().coroutineCount(), 0u);
}

// One tick is far short of the 5 s wait, so the frame can only have gone because its owner did.
// Destroy takes effect at the end of the tick, after which w must not be used.
TEST(Coroutine, EndsWithItsOwner) {
  World world;
  Waiter* w = makeWaiter(world);
  const int before = FrameProbe::alive;
  w->StartCoroutine(w->Scaled(5.0f));
  EXPECT_EQ(FrameProbe::alive, before + 1);
  world.Destroy(&w->gameObject());
  world.tick(0.125);
  EXPECT_EQ(FrameProbe::alive, before);
  EXPECT_EQ(world.scheduler().coroutineCount(), 0u);
}

// Deactivating the object does not hold the wait back: two ticks of 0.125 s still complete it on
// time.
TEST(Coroutine, KeepsRunningWhileItsObjectIsInactive) {
  World world;
  Waiter* w = makeWaiter(world);
  w->StartCoroutine(w->Scaled(0.25f));
  w->gameObject().SetActive(false);
  for (int i = 0; i < 2; ++i) world.tick(0.125);
  EXPECT_DOUBLE_EQ(w->resumedAt, 0.25);
}

// The exception does not escape world.tick(). It ends the routine, which leaves the scheduler, and
// its text is logged with the object's name.
TEST(Coroutine, ExceptionIsLoggedWithTheObject) {
  World world;
  LogCapture log;
  Waiter* w = makeWaiter(world);
  w->StartCoroutine(w->Throws());
  world.tick(0.125);
  EXPECT_TRUE(log.contains("coroutine on \"Waiter\" stopped: lost the plot"));
  EXPECT_EQ(world.scheduler().coroutineCount(), 0u);
}

// Delayed calls, by member and by registered name, in scaled time.
class DelayedCalls : public ::testing::TestWithParam<bool> {};

// At half speed a tick is worth 0.0625 s: 15 ticks give 0.9375 and the 16th reaches 1.0. The last
// 16 ticks cover another full delay, which would expose a repeating call.
TEST_P(DelayedCalls, CallOnceWhenDue) {
  const bool byName = GetParam();
  World world;
  // Calls by name are resolved through this hook. Returning false means the component has no such
  // method, which UnknownNameIsLogged relies on.
  world.methodCaller = [](Component& c, std::string_view method) {
    auto* w = dynamic_cast<Waiter*>(&c);
    if (!w || method != "Ping") return false;
    w->Ping();
    return true;
  };
  Waiter* w = makeWaiter(world);
  world.setTimeScale(0.5f);
  if (byName)
    w->Invoke("Ping", 1.0f);
  else
    w->Invoke(&Waiter::Ping, 1.0f);
  for (int i = 0; i < 15; ++i) world.tick(0.125);  // 0.9375 s of game time
  EXPECT_EQ(w->pings, 0);
  world.tick(0.125);
  EXPECT_EQ(w->pings, 1);
  for (int i = 0; i < 16; ++i) world.tick(0.125);
  EXPECT_EQ(w->pings, 1);
}

INSTANTIATE_TEST_SUITE_P(Both, DelayedCalls, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "ByName" : "ByMember"; });

TEST(DelayedCall, UnknownNameIsLogged) {
  World world;
  LogCapture log;
  world.methodCaller = [](Component&, std::string_view) { return false; };
  Waiter* w = makeWaiter(world);
  w->Invoke("Nope", 0.0f);
  world.tick(0.125);
  EXPECT_TRUE(log.contains("Invoke(\"Nope\") on \"Waiter\": no such method on the component"));
}

// The owner goes at the end of the first tick, at 0.125 s, before the call falls due at 0.5 s. The
// remaining ticks run well past that time.
TEST(DelayedCall, DroppedWithItsOwner) {
  World world;
  Waiter* w = makeWaiter(world);
  w->Invoke(&Waiter::Ping, 0.5f);
  world.Destroy(&w->gameObject());
  for (int i = 0; i < 8; ++i) world.tick(0.125);
  EXPECT_EQ(world.scheduler().callCount(), 0u);
}

}  // namespace
}  // namespace sl
