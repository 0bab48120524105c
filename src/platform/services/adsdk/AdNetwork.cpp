/*
 * Runs ad requests, presentations and banners as timed events in a queue ordered by due time.
 * configure must come first; then either the worker thread or tick delivers what is due, and tick
 * also runs the actions posted for the main thread and reports pauses. Shared state is guarded by
 * mutex_, which is released around handlers so they can call back in. Changes to the ad or banners
 * on display move version_, which tells the drawing layer to look again.
 */
#include "platform/services/adsdk/AdNetwork.h"

#include <exception>

#include <fmt/format.h>

#include "platform/services/log/Log.h"
#include "platform/services/settings/Settings.h"

namespace sl {

AdNetwork& AdNetwork::instance() {
  static AdNetwork network;
  return network;
}

// A std::thread destroyed while still joinable ends the program, so the worker is joined first.
AdNetwork::~AdNetwork() { shutdown(); }

void AdNetwork::configure(AdsConfig config, AdClockMode mode, std::function<double()> gameClock) {
  // The old worker has to be gone before the state it reads is replaced and before a new thread is
  // assigned to worker_.
  shutdown();
  std::lock_guard lock(mutex_);
  config_ = std::move(config);
  mode_ = mode;
  gameClock_ = std::move(gameClock);
  // Reseeding, together with clearing the sequence steps below, makes a restarted run draw the
  // same fills for the same requests.
  random_.seed(config_.seed);
  sequenceAt_.clear();
  events_ = {};
  stopping_ = false;
  onScreen_.reset();
  onScreenHooks_ = {};
  banners_.clear();
  pausedByAd_ = false;
  realStart_ = std::chrono::steady_clock::now();
  {
    std::lock_guard actions(actionsMutex_);
    actions_.clear();
  }
  ++version_;
  // Started with mutex_ still held, so the worker waits at its first lock until the set-up is
  // complete.
  if (mode_ == AdClockMode::FreeRunning) worker_ = std::thread([this] { workerLoop(); });
}

bool AdNetwork::configureFromSettings(std::function<double()> gameClock, std::string& error) {
  AdsConfig config;
  // An unset or empty path keeps the default config. Both error returns come before configure, so
  // a bad setting leaves the network as it was.
  if (auto path = Settings::get("ads.config"); path && !path->empty()) {
    AdsConfigResult loaded = loadAdsConfig(*path);
    if (!loaded.config) {
      error = loaded.error;
      return false;
    }
    config = std::move(*loaded.config);
  }
  // The ad network follows the other services' clock unless told otherwise.
  const std::string clock = Settings::getString("ads.clock", Settings::getString("services.clock", "lockstep"));
  if (clock != "lockstep" && clock != "free") {
    error = fmt::format("--set ads.clock={}: must be \"lockstep\" or \"free\"", clock);
    return false;
  }
  configure(std::move(config), clock == "free" ? AdClockMode::FreeRunning : AdClockMode::Lockstep, std::move(gameClock));
  return true;
}

void AdNetwork::shutdown() {
  {
    std::lock_guard lock(mutex_);
    // Set under the lock, so the worker cannot check the flag and then fall asleep past the
    // notification.
    stopping_ = true;
  }
  wake_.notify_all();
  // Joined with mutex_ free, because the worker needs it to leave its loop. The worker itself must
  // not call this, as a thread cannot join itself.
  if (worker_.joinable()) worker_.join();
  std::lock_guard lock(mutex_);
  events_ = {};  // requests in flight are dropped with the run
  // Where both locks are held, mutex_ is taken first, here as in configure; the opposite order
  // elsewhere could deadlock.
  std::lock_guard actions(actionsMutex_);
  actions_.clear();
}

void AdNetwork::setPauseHandler(std::function<void(bool)> handler) {
  std::lock_guard lock(mutex_);
  pauseHandler_ = std::move(handler);
}

// --- delivery ------------------------------------------------------------------------------------------

namespace {
// Set while this thread runs an event: an event scheduled from inside one counts its delay
// from the delivered event's due time, not from the clock's latest reading.
thread_local bool tDelivering = false;
}  // namespace

double AdNetwork::realNow() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - realStart_).count();
}

// Takes no lock, because schedule and presentFullScreen call it with mutex_ held. For the same
// reason the game clock must not call methods that lock it.
double AdNetwork::now() const {
  if (mode_ == AdClockMode::FreeRunning) return realNow();
  // Keeps chained delays exact: an event due at 2.0 but delivered by a tick at 2.016 that
  // schedules another 0.5 later gets 2.5, not 2.516.
  if (tDelivering) return deliveringAt_.load();
  return gameClock_ ? gameClock_() : 0.0;
}

void AdNetwork::schedule(double delay, std::function<void()> event) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    // A negative delay counts as 0. The sequence number keeps events with equal due times in the
    // order they were scheduled.
    events_.push(Event{now() + std::max(0.0, delay), nextSeq_++, std::move(event)});
  }
  if (mode_ == AdClockMode::FreeRunning) wake_.notify_all();
}

// Runs every event due by `until`, in due order, with the lock released around each one.
void AdNetwork::deliverDue(std::unique_lock<std::mutex>& lock, double until) {
  // Checked afresh after each event, since a handler may stop the network or add events. In
  // lockstep, one it adds with delay 0 is still due in this same pass.
  while (!stopping_ && !events_.empty() && events_.top().due <= until) {
    Event event = events_.top();
    events_.pop();
    deliveringAt_ = event.due;
    // Handlers call schedule and other locking methods, and mutex_ is not recursive.
    lock.unlock();
    tDelivering = true;
    // An exception leaving the worker thread would end the program, and here it would also skip
    // resetting tDelivering and retaking the lock.
    try {
      event.run();
    } catch (const std::exception& e) {
      Log::error(fmt::format("ad network: an event handler failed: {}", e.what()));
    } catch (...) {
      Log::error("ad network: an event handler failed");
    }
    tDelivering = false;
    lock.lock();
  }
}

void AdNetwork::workerLoop() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (events_.empty()) {
      wake_.wait(lock, [&] { return stopping_ || !events_.empty(); });
    } else {
      const double due = events_.top().due;
      if (due <= realNow()) {
        deliverDue(lock, realNow());
      } else {
        // Any wake-up simply goes round the loop and reads the top again, so an event that arrives
        // with an earlier due time is served first.
        wake_.wait_for(lock, std::chrono::duration<double>(due - realNow()));
      }
    }
  }
}

// --- requests ------------------------------------------------------------------------------------------

void AdNetwork::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
  // Filled under the lock and carried by the event, so a later change of config does not alter
  // what the callback receives.
  InitializationStatus status;
  double latency;
  {
    std::lock_guard lock(mutex_);
    for (const AdapterInfo& a : config_.adapters) status.adapters.push_back({a.name, {a.ready, a.description}});
    latency = config_.initLatency;
  }
  Log::info(fmt::format("Sandbox ad network: initialising {} adapter(s)", status.adapters.size()));
  schedule(latency, [onComplete = std::move(onComplete), status = std::move(status)] {
    if (onComplete) onComplete(status);
  });
}

AdRule AdNetwork::answer(std::string_view format, std::string_view unit, std::string_view bannerKind,
                         const AdRequest& request, bool& filled) {
  AdRule rule;
  {
    std::lock_guard lock(mutex_);
    // Copied, so the rule can be used after the lock is released; without a match the default
    // AdRule decides.
    if (const AdRule* found = config_.match(unit, bannerKind)) rule = *found;
    switch (rule.fill) {
      case AdFill::Always: filled = true; break;
      case AdFill::Never: filled = false; break;
      // The draw lies in [0, 1), so a probability of 0 does not fill and 1 does. Only these rules
      // use up random numbers.
      case AdFill::Probability: filled = std::uniform_real_distribution<double>(0.0, 1.0)(random_) < rule.fillProbability; break;
      case AdFill::Sequence: {
        // The step belongs to the rule, so all units matching it share one sequence. With {true,
        // false}, successive requests get filled, unfilled, filled. The rule needs at least one
        // step.
        std::size_t& at = sequenceAt_[rule.index];
        filled = rule.fillSequence[at % rule.fillSequence.size()];
        ++at;
        break;
      }
    }
  }
  Log::info(fmt::format("Sandbox ad network: {} request for {} (consent: {})", format, unit, request.consent));
  return rule;
}

AdRule AdNetwork::ruleFor(std::string_view unit, std::string_view bannerKind) const {
  // Only looks up: no random number or sequence step is used, so later fills stay the same.
  std::lock_guard lock(mutex_);
  const AdRule* found = config_.match(unit, bannerKind);
  return found ? *found : AdRule{};
}

// --- the dispatcher and the frame -------------------------------------------------------------------------

void AdNetwork::RunOnMainThread(std::function<void()> action) {
  AdNetwork& net = instance();
  std::lock_guard lock(net.actionsMutex_);
  net.actions_.push_back(std::move(action));
}

std::size_t AdNetwork::pendingActions() const {
  std::lock_guard lock(const_cast<std::mutex&>(actionsMutex_));
  return actions_.size();
}

void AdNetwork::tick() {
  if (mode_ == AdClockMode::Lockstep) {
    std::unique_lock lock(mutex_);
    if (stopping_) return;
    deliverDue(lock, gameClock_ ? gameClock_() : 0.0);
  }
  std::vector<std::function<void()>> due;
  {
    std::lock_guard lock(actionsMutex_);
    // Taken out in one go, so actions run unlocked and one posted by a running action waits for
    // the next tick.
    due.swap(actions_);
  }
  for (auto& action : due) {
    try {
      action();
    } catch (const std::exception& e) {
      Log::error(fmt::format("ad network: a main-thread action failed: {}", e.what()));
    }
  }
  // The app pauses while an ad's screen covers it and resumes when it is gone.
  std::function<void(bool)> handler;
  bool paused;
  {
    std::lock_guard lock(mutex_);
    paused = onScreen_.has_value();
    // The handler hears only changes between ticks; an ad that opens and closes between two of
    // them causes no pause.
    if (paused == pausedByAd_) return;
    pausedByAd_ = paused;
    handler = pauseHandler_;
  }
  // Called on a copy with the lock released, so it may use the network itself.
  if (handler) handler(paused);
}

// --- presentation ------------------------------------------------------------------------------------------

void AdNetwork::presentFullScreen(std::string format, std::string unit, const AdRule& rule, PresentHooks hooks) {
  std::string refusal;
  {
    std::lock_guard lock(mutex_);
    if (!rule.show) refusal = rule.showFailure;
    else if (onScreen_) refusal = "Another ad is already showing";
  }
  if (!refusal.empty()) {
    Log::info(fmt::format("Sandbox ad network: {} {} failed to show: {}", format, unit, refusal));
    // Even a refusal arrives as an event, so the caller is not called back from inside its own
    // call.
    schedule(0, [hooks, refusal] {
      if (hooks.failedToShow) hooks.failedToShow(AdError{0, refusal});
    });
    return;
  }
  // An ad watched to its end runs its full duration; otherwise it closes after closeAfter and
  // earns nothing.
  const double duration = rule.watchedToEnd() ? rule.duration : rule.closeAfter;
  std::uint64_t serial;
  {
    std::lock_guard lock(mutex_);
    serial = nextSerial_++;
    onScreen_ = OnScreenAd{format, unit, now(), duration, false, serial};
    onScreenHooks_ = hooks;
  }
  ++version_;
  Log::info(fmt::format("Sandbox ad network: showing {} {} for {} s", format, unit, duration));
  // Scheduled before the closing event, so opened still comes first when the duration is 0.
  schedule(0, [hooks, rule] {
    if (hooks.opened) hooks.opened();
    if (rule.impression && hooks.impression) hooks.impression();
    if (rule.paid && hooks.paid) hooks.paid(AdValue{"USD", 1500});
  });
  const bool earns = rule.watchedToEnd() && rule.reward;
  schedule(duration, [this, hooks, earns, serial] {
    {
      std::lock_guard lock(mutex_);
      // This timed close stands down once the user has closed the ad or another presentation has
      // taken its place, so closed is not raised twice.
      if (!onScreen_ || onScreen_->serial != serial || onScreen_->closedByUser) return;  // the user's close came first
    }
    if (earns && hooks.reward) hooks.reward(Reward{});
    // The reward comes before closed, and the screen is freed before closed runs, so that handler
    // can present the next ad.
    endPresentation(serial);
    if (hooks.closed) hooks.closed();
  });
}

void AdNetwork::endPresentation(std::uint64_t serial) {
  {
    std::lock_guard lock(mutex_);
    // The serial keeps a late event from ending a newer presentation.
    if (!onScreen_ || onScreen_->serial != serial) return;
    onScreen_.reset();
    onScreenHooks_ = {};
  }
  ++version_;
}

void AdNetwork::closeFullScreen() {
  PresentHooks hooks;
  std::uint64_t serial;
  {
    std::lock_guard lock(mutex_);
    if (!onScreen_ || onScreen_->closedByUser) return;
    // Stops a second tap and the timed close at once, while the ad keeps its place until the event
    // below runs; until then another presentation is refused. This path raises no reward.
    onScreen_->closedByUser = true;
    hooks = onScreenHooks_;
    serial = onScreen_->serial;
  }
  Log::info("Sandbox ad network: the user closed the ad");
  schedule(0, [this, hooks, serial] {
    endPresentation(serial);
    if (hooks.closed) hooks.closed();
  });
}

std::optional<OnScreenAd> AdNetwork::onScreen() const {
  std::lock_guard lock(mutex_);
  return onScreen_;
}

// --- banners ---------------------------------------------------------------------------------------------

std::uint64_t AdNetwork::addBanner(BannerState state) {
  std::uint64_t id;
  {
    std::lock_guard lock(mutex_);
    // Ids only grow, so the map's key order is also creation order.
    id = nextBannerId_++;
    banners_.emplace(id, std::move(state));
  }
  ++version_;
  return id;
}

void AdNetwork::updateBanner(std::uint64_t id, const std::function<void(BannerState&)>& change) {
  {
    std::lock_guard lock(mutex_);
    auto it = banners_.find(id);
    if (it == banners_.end()) return;
    // Runs with mutex_ held, so the change must not call back into methods that lock it.
    change(it->second);
  }
  ++version_;
}

void AdNetwork::removeBanner(std::uint64_t id) {
  {
    std::lock_guard lock(mutex_);
    banners_.erase(id);
  }
  ++version_;
}

std::vector<BannerState> AdNetwork::banners() const {
  std::lock_guard lock(mutex_);
  // Copies, so the drawing layer can go through them without holding the lock.
  std::vector<BannerState> out;
  out.reserve(banners_.size());
  for (const auto& [id, state] : banners_) out.push_back(state);
  return out;
}

}  // namespace sl
