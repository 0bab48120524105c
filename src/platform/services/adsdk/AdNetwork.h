#pragma once
// The sandbox ad network: the service behind the ad SDK's objects (InterstitialAd, RewardedAd,
// RewardedInterstitialAd, AppOpenAd, BannerView). It answers requests from an AdsConfig, raises
// the objects' events apart from the calls that caused them (on its own worker thread when
// free-running, in tick()'s lockstep pass otherwise), and runs the SDK's main-thread dispatcher.
// Handlers treat every event as arriving on an SDK thread: game work goes through the dispatcher.
//
//   AdNetwork& net = AdNetwork::instance();
//   net.configure(config, AdClockMode::Lockstep, [&] { return world.time().unscaledTime; });
//   net.Initialize([](const InitializationStatus& s) { ... });   // an SDK event, later
//   AdNetwork::RunOnMainThread([] { ... });                       // runs inside the next tick()
//   net.tick();            // main thread, once a frame (AdSandboxSystem does it)
//
// Two clocks:
//   Lockstep (default): events are due at unscaled game time. tick() delivers every event due
//     by now, in due order, before it drains the dispatcher, so a headless run repeats exactly.
//     Nothing is ever delivered inside the call that caused it: a request answers at the next
//     tick at the earliest, even with latency 0. The pass runs on the thread that ticks: the
//     order is the same as a worker's would be (the main thread would only wait for it), and a
//     frame with answers due costs their work instead of two thread switches. There is no
//     worker thread in this mode.
//   FreeRunning: the worker delivers each event when its real time comes, on its own; tick()
//     only drains the dispatcher. This is the mode of the thread-safety stress tests: the
//     events' handlers run on the worker, concurrently with the game.
//
// Full-screen presentation: presentFullScreen puts the ad on screen (the AdLayer draws it) and
// the app is paused at the next tick and resumed at the tick after it closes, as a phone does
// when an ad's own screen covers the game. One full-screen ad at a time: a second presentation
// while one is up fails to show.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <queue>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "platform/services/adsdk/AdTypes.h"
#include "platform/services/adsdk/AdsConfig.h"

namespace sl {

enum class AdClockMode { Lockstep, FreeRunning };

struct AdapterStatus {
  bool ready = false;        // initialisation state: ready or not ready
  std::string description;   // status text
};

struct InitializationStatus {
  std::vector<std::pair<std::string, AdapterStatus>> adapters;  // class name -> status, in order
};

// What a presentation tells its ad object; each runs on the worker. Null entries are skipped.
struct PresentHooks {
  std::function<void(const AdError&)> failedToShow;
  std::function<void()> opened;
  std::function<void()> impression;
  std::function<void(const AdValue&)> paid;
  std::function<void(const Reward&)> reward;  // rewarded formats only
  std::function<void()> closed;
};

// The full-screen ad on screen, for the layer that draws it and for the run summary.
struct OnScreenAd {
  std::string format;     // "interstitial", "rewarded", ...
  std::string unit;       // its unit id
  double shownAt = 0;     // network time of the presentation
  double duration = 0;    // seconds until it closes by itself
  bool closedByUser = false;
  std::uint64_t serial = 0;  // which presentation this is (stale events check it)
};

// A banner view as the layer draws it.
struct BannerState {
  std::string unit;
  AdSize size;
  AdPosition position = AdPosition::Top;
  bool visible = false;  // shown (a hidden view keeps its place)
  bool loaded = false;   // an ad has arrived: drawn; an empty view draws nothing
};

class AdNetwork {
 public:
  static AdNetwork& instance();
  ~AdNetwork();

  // --- set-up (main thread) -----------------------------------------------------------------------
  // (Re)starts the network: forgets every object, event and action of a previous run.
  void configure(AdsConfig config, AdClockMode mode, std::function<double()> gameClock);
  // The same from the settings "ads.config" (a file; default: everything fills) and "ads.clock"
  // ("lockstep" or "free"; unset: as "services.clock"). False, with `error` naming the file and rule, on a bad config.
  bool configureFromSettings(std::function<double()> gameClock, std::string& error);
  void shutdown();  // stops the worker; pending events and actions are dropped (quitting)
  AdClockMode mode() const { return mode_; }
  void setPauseHandler(std::function<void(bool paused)> handler);  // the app's pause and resume

  // --- the SDK's entry points -------------------------------------------------------------------
  void Initialize(std::function<void(const InitializationStatus&)> onComplete);
  static void RunOnMainThread(std::function<void()> action);  // the main-thread dispatcher

  // --- main thread, once a frame ------------------------------------------------------------------
  void tick();
  std::size_t pendingActions() const;  // dispatcher actions waiting for the next tick

  // --- used by the ad objects ---------------------------------------------------------------------
  double now() const;  // network time: game time (lockstep) or real seconds (free-running)
  void schedule(double delay, std::function<void()> event);  // delivered on the worker
  // Decides a request: logs it with its consent state, draws its fill; returns the rule used.
  AdRule answer(std::string_view format, std::string_view unit, std::string_view bannerKind,
                const AdRequest& request, bool& filled);
  AdRule ruleFor(std::string_view unit, std::string_view bannerKind) const;  // the defaults when none matches
  void presentFullScreen(std::string format, std::string unit, const AdRule& rule, PresentHooks hooks);
  std::uint64_t addBanner(BannerState state);
  void updateBanner(std::uint64_t id, const std::function<void(BannerState&)>& change);
  void removeBanner(std::uint64_t id);

  // --- what is on screen (any thread) ---------------------------------------------------------------
  std::optional<OnScreenAd> onScreen() const;
  std::vector<BannerState> banners() const;  // live views, creation order
  std::uint64_t version() const { return version_.load(); }  // moves whenever the above change
  void closeFullScreen();  // the user taps the ad's close button (main thread)

 private:
  struct Event {
    double due;
    std::uint64_t seq;
    std::function<void()> run;
    bool operator>(const Event& o) const { return due != o.due ? due > o.due : seq > o.seq; }
  };
  AdNetwork() = default;
  void workerLoop();  // free-running only
  void deliverDue(std::unique_lock<std::mutex>& lock, double until);
  void endPresentation(std::uint64_t serial);
  double realNow() const;

  mutable std::mutex mutex_;           // guards everything below but the atomics
  std::condition_variable wake_;       // the free-running worker: new events, or stop
  std::priority_queue<Event, std::vector<Event>, std::greater<>> events_;
  std::uint64_t nextSeq_ = 0;
  bool stopping_ = true;               // not configured yet, or shut down: nothing is delivered
  std::thread worker_;                 // free-running mode only
  std::atomic<double> deliveringAt_{0};  // due time of the event being delivered (now() inside it)

  AdClockMode mode_ = AdClockMode::Lockstep;
  AdsConfig config_;
  std::mt19937 random_{1};                 // fill draws of probability rules
  std::map<int, std::size_t> sequenceAt_;  // next step of each sequence rule, by rule index
  std::function<double()> gameClock_;
  std::chrono::steady_clock::time_point realStart_ = std::chrono::steady_clock::now();

  std::mutex actionsMutex_;
  std::vector<std::function<void()>> actions_;  // dispatcher queue

  std::optional<OnScreenAd> onScreen_;
  std::uint64_t nextSerial_ = 1;
  PresentHooks onScreenHooks_;
  std::map<std::uint64_t, BannerState> banners_;
  std::uint64_t nextBannerId_ = 1;
  std::atomic<std::uint64_t> version_{0};
  std::function<void(bool)> pauseHandler_;
  bool pausedByAd_ = false;  // the pause handler was told an ad covers the app
};

}  // namespace sl
