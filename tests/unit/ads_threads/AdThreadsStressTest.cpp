// The ad manager and the sandbox network with real threads: the network's worker answers at
// once (latency 0, alternating fill, ads that close as soon as they open) while the main
// thread ticks frames, reads readiness and shows whatever is ready, for thousands of load /
// show / close cycles over every format. Built and run under ThreadSanitizer in CI (the `tsan`
// preset); in the other builds it is an ordinary, bounded test.
#include <chrono>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "ads/AdmobAdsManager.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/World.h"
#include "platform/services/adsdk/AdNetwork.h"
#include "platform/services/adsdk/AdSandboxSystem.h"
#include "platform/services/log/Log.h"
#include "platform/services/settings/Settings.h"
#include "shell/Constantss.h"

namespace sl::test {
namespace {

namespace fs = std::filesystem;

constexpr int kCycles = 2000;          // shown-and-closed full-screen ads to reach
constexpr double kWallLimit = 30.0;    // seconds; the run stops there whatever it reached

AdmobId sandboxIds() {
  AdmobId ids;
  auto set = [](std::string& h, std::string& m, std::string& l, const std::string& f) {
    h = "sandbox/" + f + "/high";
    m = "sandbox/" + f + "/medium";
    l = "sandbox/" + f + "/low";
  };
  set(ids.ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM, ids.ADMOB_INTERTITIAL_AD_ID_MEDIUM_ECPM, ids.ADMOB_INTERTITIAL_AD_ID_LOW_ECPM, "interstitial");
  set(ids.ADMOB_VIDEO_AD_ID_HIGH_ECPM, ids.ADMOB_VIDEO_AD_ID_MEDIUM_ECPM, ids.ADMOB_VIDEO_AD_ID_LOW_ECPM, "video");
  set(ids.ADMOB_BANNER_AD_ID_HIGH__ECPM, ids.ADMOB_BANNER_AD_ID_MEDIUM__ECPM, ids.ADMOB_BANNER_AD_ID_LOW__ECPM, "banner");
  set(ids.ADMOB_MEDIUMBANNER_AD_ID_HIGH__ECPM, ids.ADMOB_MEDIUMBANNER_AD_ID_MEDIUM__ECPM, ids.ADMOB_MEDIUMBANNER_AD_ID_LOW__ECPM, "mediumbanner");
  set(ids.ADMOB_REWARDED_AD_ID_High_ECPM, ids.ADMOB_REWARDED_AD_ID_Medium_ECPM, ids.ADMOB_REWARDED_AD_ID_Low_ECPM, "rewarded");
  set(ids.ADMOB_REWARDED_INTERSTITIAL_AD_ID_High_ECPM, ids.ADMOB_REWARDED_INTERSTITIAL_AD_ID_Medium_ECPM,
      ids.ADMOB_REWARDED_INTERSTITIAL_AD_ID_Low_ECPM, "rewardedinterstitial");
  return ids;
}

class AdThreads : public ::testing::Test {
 protected:
  AdThreads() {
    AdmobAdsManager::resetStatics();
    Constantss::isAdPlaying = false;
    Settings::clear();
    dir_ = fs::temp_directory_path() / ("spokeline-ad-threads-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    std::ofstream(dir_ / "ads.json") << R"({"initLatency": 0, "rules": [
        {"unit": "*", "fill": [true, false, true], "latency": 0, "duration": 0}]})";
    Settings::set("ads.config", (dir_ / "ads.json").string());
    Settings::set("ads.clock", "free");
    Settings::set("device.memory_mb", "4096");
    Settings::set("device.reachability", "lan");
    Log::setConsole(false);
  }
  ~AdThreads() override {
    Log::setConsole(true);
    Settings::clear();
    fs::remove_all(dir_);
  }

  AdmobAdsManager* makeManager(World& world) {
    GameObject* go = world.createObject("AdmobAdsManager");
    auto* m = go->addComponent<AdmobAdsManager>();
    m->TestAdmob_ID = sandboxIds();
    m->enableTestAds = true;
    m->ADMOB_ID = &m->TestAdmob_ID;
    return m;
  }

  fs::path dir_;
};

TEST_F(AdThreads, ThousandsOfCyclesOverEveryFormatWhileTheMainThreadTicks) {
  World world;
  AdSandboxSystem sandbox(world);
  ASSERT_TRUE(sandbox.ok()) << sandbox.error();
  AdmobAdsManager* ads = makeManager(world);
  LogCapture log;
  int shows = 0;
  int rewards = 0;
  const auto start = std::chrono::steady_clock::now();
  auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
  long frames = 0;
  while (shows < kCycles && elapsed() < kWallLimit) {
    world.tick(1.0 / 60);
    ++frames;
    // The main thread reads readiness every frame, as the game's hooks do.
    const bool ready[] = {ads->IsInterstitialAdReady(), ads->IsVideoAdReady(), ads->IsRewardedAdReady(),
                          ads->IsRewardedInterstitialAdReady()};
    if (ads->fullScreenAdUp()) continue;
    switch (frames % 4) {
      case 0:
        if (ready[0]) ads->ShowInterstitial(), ++shows;
        else ads->LoadInterstitial();
        break;
      case 1:
        if (ready[1]) ads->ShowVideo(), ++shows;
        else ads->LoadVideo();
        break;
      case 2:
        if (ready[2]) ads->ShowRewardedVideo(RewardUserDelegate([&] { ++rewards; })), ++shows;
        else ads->LoadRewardedVideo();
        break;
      case 3:
        if (ready[3]) ads->ShowRewardedInterstitialAd(RewardUserDelegate([&] { ++rewards; })), ++shows;
        else ads->LoadRewardedInterstitial();
        break;
    }
    if (frames % 7 == 0) {
      ads->ShowSmallAdaptiveBanner(0);
      ads->ShowMediumBanner(4);
      ads->LoadSmallSmartBanner();
    }
    if (frames % 11 == 0) {
      ads->HideSmallAdaptiveBannerEvent();
      ads->HideMediumBannerEvent();
    }
  }
  EXPECT_GE(shows, kCycles) << "in " << frames << " frames and " << elapsed() << " s";
  EXPECT_GT(rewards, 0);
  EXPECT_GT(log.count("Closed"), kCycles / 2);
  // Quitting with requests in flight: the world and the network go while the worker is busy.
  ads->LoadInterstitial();
  ads->LoadRewardedVideo();
  ads->LoadRewardedInterstitial();
}

TEST_F(AdThreads, QuittingWithRequestsInFlightStopsCleanly) {
  for (int run = 0; run < 20; ++run) {
    World world;
    AdSandboxSystem sandbox(world);
    ASSERT_TRUE(sandbox.ok()) << sandbox.error();
    AdmobAdsManager* ads = makeManager(world);
    for (int frame = 0; frame < 3; ++frame) world.tick(1.0 / 60);
    ads->LoadVideo();
    ads->LoadRewardedInterstitial();
    ads->LoadSmallSmartBanner();
  }  // the sandbox shuts the worker down first, then the world goes
  SUCCEED();
}

}  // namespace
}  // namespace sl::test
