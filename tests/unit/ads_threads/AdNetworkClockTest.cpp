// The ad network's two clocks, on the bare network: what lockstep promises a headless run (due
// order, never inside the call, the dispatcher after the events) and that a free-running
// network raises its events on a thread of its own. Also run under ThreadSanitizer.
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/services/adsdk/AdNetwork.h"

namespace sl::test {
namespace {

class AdNetworkClock : public ::testing::Test {
 protected:
  ~AdNetworkClock() override { net.shutdown(); }

  // An event that notes its name when delivered; `then` runs inside it.
  std::function<void()> note(std::string name, std::function<void()> then = {}) {
    return [this, name, then] {
      seen.push_back(name);
      if (then) then();
    };
  }

  AdNetwork& net = AdNetwork::instance();
  double gameTime = 0;
  std::vector<std::string> seen;
};

TEST_F(AdNetworkClock, LockstepDeliversWhatIsDueAtTheTickInDueOrderThenTheDispatcher) {
  net.configure(AdsConfig{}, AdClockMode::Lockstep, [this] { return gameTime; });
  net.schedule(0.25, note("b", [this] {
    net.schedule(0, note("b, at once"));
    net.schedule(0.125, note("b + 0.125"));  // counted from b's due time, not from the clock
  }));
  net.schedule(0.5, note("late"));
  net.schedule(0, note("a1", [] { AdNetwork::RunOnMainThread([] {}); }));
  net.schedule(0, note("a2", [this] { AdNetwork::RunOnMainThread([this] { seen.push_back("dispatched"); }); }));
  EXPECT_TRUE(seen.empty()) << "nothing is delivered inside the call that scheduled it";

  net.tick();
  EXPECT_EQ(seen, (std::vector<std::string>{"a1", "a2", "dispatched"}));

  seen.clear();
  gameTime = 0.375;
  net.tick();
  EXPECT_EQ(seen, (std::vector<std::string>{"b", "b, at once", "b + 0.125"}));
  EXPECT_EQ(net.pendingActions(), 0u);

  seen.clear();
  net.shutdown();
  gameTime = 1;
  net.tick();
  EXPECT_TRUE(seen.empty()) << "events in flight are dropped with the run";
}

TEST_F(AdNetworkClock, FreeRunningRaisesEventsOnItsOwnThreadAndTheDispatcherWaitsForTheTick) {
  net.configure(AdsConfig{}, AdClockMode::FreeRunning, [] { return 0.0; });
  std::promise<std::thread::id> raisedOn;
  bool dispatched = false;
  net.schedule(0, [&] {
    AdNetwork::RunOnMainThread([&] { dispatched = true; });
    raisedOn.set_value(std::this_thread::get_id());
  });
  auto raised = raisedOn.get_future();
  ASSERT_EQ(raised.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_NE(raised.get(), std::this_thread::get_id());
  EXPECT_FALSE(dispatched);
  net.tick();
  EXPECT_TRUE(dispatched);
}

}  // namespace
}  // namespace sl::test
