// What the ad layer costs the main thread per frame, and one dispatched event.
//
//   BM_AdFrameIdle         every format loaded, nothing on the way: the network's tick and the
//                          drawn layer's check, once a frame (goal: well under 5 us)
//   BM_AdFrameWaterfall    a waterfall running every frame: every request comes back empty at
//                          once (latency 0), so each frame the lockstep pass delivers answers,
//                          their work runs from the dispatcher and the next tier is asked
//                          (goal: under 5 us of the main thread)
//   BM_DispatchedEvent     one action handed to the main-thread dispatcher and run by its tick
//
// Each reports `main_cpu`, the CPU time of the thread that ticks (CLOCK_THREAD_CPUTIME_ID) per
// frame, beside the wall time: a frame that waits for another thread shows wall above it.
#include <time.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include <benchmark/benchmark.h>

#include "ads/AdmobAdsManager.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/World.h"
#include "platform/services/adsdk/AdNetwork.h"
#include "platform/services/adsdk/AdSandboxSystem.h"
#include "platform/services/log/Log.h"
#include "platform/services/settings/Settings.h"

namespace sl {
namespace {

namespace fs = std::filesystem;

void setTiers(std::string& h, std::string& m, std::string& l, const std::string& format) {
  h = "sandbox/" + format + "/high";
  m = "sandbox/" + format + "/medium";
  l = "sandbox/" + format + "/low";
}

double threadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Adds `main_cpu`: the ticking thread's CPU time per iteration over the timed loop.
class MainThreadCpu {
 public:
  explicit MainThreadCpu(benchmark::State& state) : state_(state), start_(threadCpuSeconds()) {}
  ~MainThreadCpu() {
    state_.counters["main_cpu"] = benchmark::Counter(threadCpuSeconds() - start_, benchmark::Counter::kAvgIterations);
  }

 private:
  benchmark::State& state_;
  double start_;
};

// A world with the sandbox and an initialised manager, the network answering from `rules`.
struct AdsBench {
  explicit AdsBench(const std::string& rules) {
    AdmobAdsManager::resetStatics();
    Log::setConsole(false);
    const fs::path config = fs::temp_directory_path() / ("spokeline-bench-ads-" + std::to_string(::getpid()) + ".json");
    std::ofstream(config) << R"({"initLatency": 0, "rules": )" << rules << "}";
    Settings::clear();
    Settings::set("ads.config", config.string());
    Settings::set("device.memory_mb", "4096");
    Settings::set("device.reachability", "lan");
    sandbox = std::make_unique<AdSandboxSystem>(world);
    fs::remove(config);
    GameObject* go = world.createObject("AdmobAdsManager");
    ads = go->addComponent<AdmobAdsManager>();
    AdmobId& ids = ads->TestAdmob_ID;
    setTiers(ids.ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM, ids.ADMOB_INTERTITIAL_AD_ID_MEDIUM_ECPM, ids.ADMOB_INTERTITIAL_AD_ID_LOW_ECPM, "interstitial");
    setTiers(ids.ADMOB_VIDEO_AD_ID_HIGH_ECPM, ids.ADMOB_VIDEO_AD_ID_MEDIUM_ECPM, ids.ADMOB_VIDEO_AD_ID_LOW_ECPM, "video");
    setTiers(ids.ADMOB_BANNER_AD_ID_HIGH__ECPM, ids.ADMOB_BANNER_AD_ID_MEDIUM__ECPM, ids.ADMOB_BANNER_AD_ID_LOW__ECPM, "banner");
    setTiers(ids.ADMOB_MEDIUMBANNER_AD_ID_HIGH__ECPM, ids.ADMOB_MEDIUMBANNER_AD_ID_MEDIUM__ECPM,
             ids.ADMOB_MEDIUMBANNER_AD_ID_LOW__ECPM, "mediumbanner");
    setTiers(ids.ADMOB_REWARDED_AD_ID_High_ECPM, ids.ADMOB_REWARDED_AD_ID_Medium_ECPM, ids.ADMOB_REWARDED_AD_ID_Low_ECPM, "rewarded");
    ads->enableTestAds = true;
    ads->ADMOB_ID = &ids;
    for (int i = 0; i < 10; ++i) world.tick(1.0 / 60);  // initialised, first loads answered
  }
  ~AdsBench() {
    sandbox.reset();
    Settings::clear();
    Log::setConsole(true);
  }

  World world;
  std::unique_ptr<AdSandboxSystem> sandbox;
  AdmobAdsManager* ads = nullptr;
};

void BM_AdFrameIdle(benchmark::State& state) {
  AdsBench bench(R"([{"unit": "*", "latency": 0}])");
  if (!bench.ads->IsInterstitialAdReady()) state.SkipWithError("the interstitial did not load");
  {
    MainThreadCpu cpu(state);
    for (auto _ : state) bench.sandbox->afterUpdate(bench.world);
  }
}
BENCHMARK(BM_AdFrameIdle);

void BM_AdFrameWaterfall(benchmark::State& state) {
  AdsBench bench(R"([{"unit": "*", "fill": false, "latency": 0}])");
  AdmobAdsManager& ads = *bench.ads;
  auto frame = [&] {
    // A new frame of game time, so the answers of the last frame's requests are due.
    bench.world.time().unscaledTime += 1.0 / 60;
    if (AdmobAdsManager::iAdStatus != AdLoadingStatus::Loading) ads.LoadInterstitial();
    if (AdmobAdsManager::rAdStatus != AdLoadingStatus::Loading) ads.LoadRewardedVideo();
    bench.sandbox->afterUpdate(bench.world);
  };
  {
    MainThreadCpu cpu(state);
    for (auto _ : state) frame();
  }
  // The frames measured did answer: a few more, watched, each write both formats' lines.
  LogCapture log;
  for (int i = 0; i < 6; ++i) frame();
  if (log.count("GG >> Admob:iad:NoInventory") < 2 || log.count("GG >> Admob:rad:NoInventory") < 2)
    state.SkipWithError("the waterfall frames answered nothing");
}
BENCHMARK(BM_AdFrameWaterfall);

void BM_DispatchedEvent(benchmark::State& state) {
  AdsBench bench("[]");
  long ran = 0;
  {
    MainThreadCpu cpu(state);
    for (auto _ : state) {
      AdNetwork::RunOnMainThread([&ran] { ++ran; });
      AdNetwork::instance().tick();
    }
  }
  benchmark::DoNotOptimize(ran);
}
BENCHMARK(BM_DispatchedEvent);

}  // namespace
}  // namespace sl
