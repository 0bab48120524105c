// App-open ads, the consent service and the analytics service with real threads: every worker
// free-running (the sandbox's, the consent service's, the analytics service's) while the main
// thread ticks frames, returns to the foreground to show app-open ads, and runs consent and
// analytics requests whose completions cross back through the main-thread queue. Built and run
// under ThreadSanitizer in CI with the ad threads test; elsewhere an ordinary, bounded test.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>

#include <gtest/gtest.h>

#include "ads/AdmobAdsManager.h"
#include "analytics/AnalyticsEvents.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/World.h"
#include "platform/services/adsdk/AdSandboxSystem.h"
#include "platform/services/analyticsdk/AnalyticsService.h"
#include "platform/services/consentsdk/ConsentService.h"
#include "platform/services/log/Log.h"
#include "platform/services/settings/Settings.h"
#include "platform/services/worker/MainThreadQueue.h"
#include "platform/services/worker/ServiceWorker.h"
#include "shell/Constantss.h"

namespace sl::test {
namespace {

namespace fs = std::filesystem;

constexpr int kAppOpenShows = 300;  // app-open ads shown and closed to reach
constexpr int kConsentRounds = 300; // update, load and answer rounds to reach
constexpr double kWallLimit = 20.0; // seconds; the run stops there whatever it reached

TEST(ServiceThreads, AppOpenConsentAndAnalyticsCompletionsCrossToTheMainThreadUnderLoad) {
  AdmobAdsManager::resetStatics();
  Constantss::isAdPlaying = false;
  Settings::clear();
  const fs::path dir = fs::temp_directory_path() / ("spokeline-service-threads-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "ads.json") << R"({"initLatency": 0, "rules": [
      {"unit": "*", "fill": [true, true, false], "latency": 0, "duration": 0}]})";
  for (const auto& [k, v] : {std::pair<const char*, std::string>{"ads.config", (dir / "ads.json").string()},
                             {"ads.clock", "free"}, {"device.memory_mb", "4096"}, {"device.reachability", "lan"},
                             {"consent.geography", "eea"}, {"consent.latency_ms", "0"}, {"analytics.latency_ms", "0"}})
    Settings::set(k, v);
  Log::setConsole(false);
  ServiceWorker::setMode(ServiceWorker::Mode::FreeRunning);
  MainThreadQueue::clear();
  AnalyticsService::instance().configure(dir.string());
  ConsentService::instance().configure(dir.string());
  {
    World world;
    AdSandboxSystem sandbox(world);
    ASSERT_TRUE(sandbox.ok()) << sandbox.error();
    GameObject* go = world.createObject("AdmobAdsManager");
    auto* ads = go->addComponent<AdmobAdsManager>();
    LogCapture log;

    int consentRounds = 0;
    bool consentBusy = false;
    AnalyticsService::instance().checkAndFixDependencies([](DependencyStatus) {
      AnalyticsService::instance().setAnalyticsCollectionEnabled(true);
    });
    const auto start = std::chrono::steady_clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    long frames = 0;
    while ((log.count("Closed app open ad") < kAppOpenShows || consentRounds < kConsentRounds) && elapsed() < kWallLimit) {
      world.tick(1.0 / 60);
      MainThreadQueue::drain();
      ++frames;
      // The player leaves and comes back: a loaded app-open ad shows, or one is requested.
      if (!ads->fullScreenAdUp()) {
        world.setApplicationPaused(true);
        world.setApplicationPaused(false);
      }
      if (!consentBusy) {
        consentBusy = true;
        ConsentService::instance().requestConsentInfoUpdate({}, [&](std::optional<FormError>) {
          ConsentService::instance().loadConsentForm([&](std::shared_ptr<ConsentForm>, std::optional<FormError>) {
            ConsentService::instance().answer(consentRounds % 2 == 0);
            ++consentRounds;
            consentBusy = false;
          });
        });
      }
      AdmobAdsManager::LogCustomEvent("frame_" + std::to_string(frames % 3));
    }
    EXPECT_GE(log.count("Closed app open ad"), kAppOpenShows) << "in " << frames << " frames and " << elapsed() << " s";
    EXPECT_GE(consentRounds, kConsentRounds);
    EXPECT_GT(AnalyticsService::instance().writtenLines().size(), 100u);
    ads->LoadAppOpenAd();  // quitting with a request in flight
  }
  ConsentService::instance().shutdown();
  AnalyticsService::instance().shutdown();
  MainThreadQueue::clear();
  ServiceWorker::setMode(ServiceWorker::Mode::Lockstep);
  Log::setConsole(true);
  Settings::clear();
  fs::remove_all(dir);
}

}  // namespace
}  // namespace sl::test
