/*
 * Sets up one run of the game, drives its frames and takes it down again. start() first prepares
 * process-wide state (log, settings, random seed, services, preferences), then builds the World,
 * the engine servers on top of it and the frame driver on top of both, and finally loads the first
 * scene. The run methods hand frame counts to that driver. The destructor goes the other way and
 * keeps the World alive until the callbacks that point at it are cleared. runGame() wraps this up
 * as the program's flow and turns the outcome into an exit code.
 */
#include "app/GameSession.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include <fmt/format.h>

#include "app/EngineSystems.h"
#include "app/FrameDriver.h"
#include "app/InputScript.h"
#include "app/MeshColliderSource.h"
#include "app/RegisterAll.h"
#include "app/ScriptPlayer.h"
#include "app/Summary.h"
#if SL_HAS_SL_ADS
#include "ads/AdmobAdsManager.h"
#endif
#include "platform/engine/anim/AnimAssets.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/core/World.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/scene/SceneData.h"
#include "platform/engine/scene/TypeRegistry.h"
#include "platform/services/device/Device.h"
#include "platform/services/log/Log.h"
#include "platform/services/prefs/DataDir.h"
#include "platform/services/prefs/PlayerPrefs.h"
#include "platform/services/settings/Settings.h"
#include "platform/services/analyticsdk/AnalyticsService.h"
#include "platform/services/consentsdk/ConsentService.h"
#include "platform/services/worker/MainThreadQueue.h"
#include "platform/services/worker/ServiceWorker.h"
#include "platform/services/settings/SettingsCatalog.h"

#ifndef SL_DEFAULT_ASSETS_DIR
#define SL_DEFAULT_ASSETS_DIR "assets"
#endif

namespace sl {
namespace {

// An explicit option wins, then an assets folder under the working directory that holds a
// build.json, then the path compiled in.
std::string assetsDirFor(const RunOptions& options) {
  if (!options.assetsDir.empty()) return options.assetsDir;
  if (std::filesystem::exists("assets/build.json")) return "assets";  // run from the repository
  return SL_DEFAULT_ASSETS_DIR;
}

// The scene to start with: by name, or by build index when the text is a number.
bool firstSceneName(const SceneManager& scenes, const std::string& scene, std::string& name, std::string& error) {
  const auto& list = scenes.buildList();
  if (scene.empty()) {
    if (list.empty()) {
      error = "the build list is empty: no first scene to load";
      return false;
    }
    name = list.front();
    return true;
  }
  // Text made of digits alone is read as an index, even if a scene bears that name. With 5 scenes
  // in the list, "4" picks the last and "5" is refused; a number too large for size_t fails in
  // from_chars and gets the same message.
  if (scene.find_first_not_of("0123456789") == std::string::npos) {
    std::size_t index = 0;
    const auto [end, ec] = std::from_chars(scene.data(), scene.data() + scene.size(), index);
    if (ec != std::errc() || index >= list.size()) {
      error = fmt::format("--scene {}: no scene at that build index ({} in the build list)", scene, list.size());
      return false;
    }
    name = list[index];
    return true;
  }
  if (scenes.buildIndexOf(scene) < 0) {
    error = fmt::format("--scene {}: not in the build list", scene);
    return false;
  }
  name = scene;
  return true;
}

}  // namespace

GameSession::GameSession(RunOptions options) : options_(std::move(options)) {}

GameSession::~GameSession() {
  // The driver holds references to the servers and the World, and the servers were built on the
  // World, so they go in reverse order of creation.
  driver_.reset();
  systems_.reset();
  // started_ is set at the top of start(), so a set-up that failed halfway is cleaned up too,
  // while a session that never started leaves the process-wide state alone. The two clock
  // callbacks hold a raw World pointer and must be gone before world_.reset().
  if (started_) {
    Log::setClock({});
    Device::setElapsedTimeProvider({});
    Device::setQuitHandler({});
  }
  if (started_) {
    ConsentService::instance().shutdown();
    AnalyticsService::instance().shutdown();
    MainThreadQueue::clear();
  }
  world_.reset();
  if (started_) {
    Log::closeJsonLines();
    PlayerPrefs::close();
  }
}

// Returns false so that start() can stop with a single return statement.
bool GameSession::fail(int code, std::string message) {
  exitCode_ = code;
  error_ = std::move(message);
  Log::error(error_);
  return false;
}

bool GameSession::start() {
  started_ = true;
  // Opened before the settings are checked, so that their warnings reach the file.
  if (!options_.logFile.empty() && !Log::openJsonLines(options_.logFile))
    return fail(2, "--log " + options_.logFile + ": cannot open the file for writing");
  for (const auto& [key, value] : options_.sets) {
    // Kept even when unknown: the reader may be newer than this table; the warning says so.
    if (auto warning = SettingsCatalog::check(key, value)) Log::warning(*warning);
    Settings::set(key, value);
  }
  // Comes after the loop, so it wins over a "bot" value given among the sets. The seed is read
  // from the settings and therefore has to wait for both.
  if (options_.bot) Settings::set("bot", "1");
  Random::InitState(Random::seedFromSettings());

  InputScript script;
  if (!options_.inputFile.empty()) {
    std::string message;
    if (!InputScript::load(options_.inputFile, script, message)) return fail(2, message);
  }
  // Made even without an input file, because runFrames() dereferences script_; the script is then
  // simply empty.
  script_ = std::make_unique<ScriptPlayer>(std::move(script));

#if SL_HAS_SL_ADS
  // One session is one run of the app: the ad statics (tier flags, statuses, tier events) start
  // over, as they do when the process starts.
  AdmobAdsManager::resetStatics();
#endif
  Application::setHeadless(options_.headless);
  Application::setTargetFrameRate(options_.fps);
  // The quit request outlives a session. One left from an earlier run would make FrameDriver::run
  // stop after a single frame.
  Application::clearQuitRequest();
  Device::setHeadless(options_.headless);
  Device::setQuitHandler([] { Application::Quit(); });  // the menu's exit ends the frame loop
  Input::reset();

  // The services' workers follow the game clock whenever frames have a fixed length, so such
  // runs repeat exactly; a player's window runs them on real time ("services.clock=free" asks
  // for that anywhere, e.g. the thread tests).
  const bool freeRunning = Settings::getString("services.clock", options_.fixedSteps() ? "lockstep" : "free") == "free";
  ServiceWorker::setMode(freeRunning ? ServiceWorker::Mode::FreeRunning : ServiceWorker::Mode::Lockstep);
  MainThreadQueue::clear();
  std::string serviceDir;
  if (options_.inMemoryPrefs) {
    PlayerPrefs::openInMemory();
  } else {
    const std::filesystem::path dataDir = options_.dataDir.empty() ? DataDir::defaultPath() : std::filesystem::path(options_.dataDir);
    if (!DataDir::ensure(dataDir)) return fail(2, "cannot use the data folder " + dataDir.string());
    Application::setPersistentDataPath(dataDir.string());
    PlayerPrefs::open(dataDir);
    serviceDir = dataDir.string();
  }
  AnalyticsService::instance().configure(serviceDir);
  ConsentService::instance().configure(serviceDir);
  // Written once the store is open, so these replace values it already holds under the same keys.
  for (const auto& [key, value] : options_.prefs) PlayerPrefs::SetInt(key, value);

  world_ = std::make_unique<World>();
  World* world = world_.get();
  Log::setClock([world](double& time, long& frame) {
    time = world->time().unscaledTime;
    frame = world->time().frameCount;
  });
  Device::setElapsedTimeProvider([world] { return world->time().unscaledTime; });
  world->dataErrorHandler = [this](const std::string& message) {
    // The first message is kept; later failures do not overwrite it.
    if (dataError_.empty()) dataError_ = message;
    Application::Quit();  // the frame ends, then the run: riding on would show an empty level
  };
  Device::startClock();

  // Types, statics, the mesh source and the scene data go in before loadNow() below builds the
  // first scene.
  registerAllTypes(TypeRegistry::global());
  registerAllStatics();
  installMeshColliderSource();
  const std::string assets = assetsDirFor(options_);
  if (!world->sceneManager().loadBuildList(assets + "/build.json"))
    return fail(2, "cannot read the build list " + assets + "/build.json");
  installSceneData(*world, assets);
  AnimAssets::global().setDirectory(assets + "/anim");

  systems_ = std::make_unique<EngineSystems>(*world, options_);
  if (!systems_->ok()) return fail(2, systems_->error());
  driver_ = std::make_unique<FrameDriver>(*world, *systems_, options_);

  std::string scene, message;
  if (!firstSceneName(world->sceneManager(), options_.scene, scene, message)) return fail(2, message);
  if (!world->sceneManager().loadNow(scene)) return fail(2, "the first scene \"" + scene + "\" could not be loaded");
  return true;
}

// Returns 0 when start() never got as far as the driver, or once the run has ended. Fewer frames
// than asked for, say 42 of 60, means that something stopped the driver; without a limit, its
// return always means that.
long GameSession::runFrames(std::optional<long> frames) {
  if (!driver_ || ended_) return 0;
  long ran = driver_->run(frames, *script_);
  if (!frames || ran < *frames) ended_ = true;
  return ran;
}

long GameSession::runSeconds(double seconds) {
  // Rounds up, since a frame that starts inside the span counts: 1.01 s at 60 fps is 60.6, so 61
  // frames. The small subtraction absorbs floating-point noise: 0.07 * 100 comes out just above 7
  // and must give 7 frames, not 8.
  return runFrames(static_cast<long>(std::ceil(seconds * options_.fps - 1e-9)));
}

long GameSession::runToLimit() {
  // A frame limit takes precedence when both limits are given.
  if (options_.frames) return runFrames(*options_.frames);
  if (options_.seconds) return runSeconds(*options_.seconds);
  return runFrames(std::nullopt);
}

// These dereference without a check, so call them after start() has succeeded.
World& GameSession::world() { return *world_; }
EngineSystems& GameSession::systems() { return *systems_; }

nlohmann::ordered_json GameSession::summary() const { return buildSummary(*world_); }

int runGame(const RunOptions& options) {
  int exitCode = 0;
  {
    GameSession session(options);
    if (!session.start()) return session.exitCode();
    session.runToLimit();
    if (!session.dataError().empty()) return 2;  // already on the console and in the log
    // A failed screenshot does not skip the summary; either failure gives exit code 1.
    if (!options.screenshotFile.empty() && !session.systems().saveScreenshot(options.screenshotFile)) exitCode = 1;
    if (!options.summaryFile.empty() && !writeSummary(session.summary(), options.summaryFile)) exitCode = 1;
  }  // the session closes the log last, so its teardown lines are in it too
  // Checked after the session has closed the log, so a write that failed during teardown counts
  // too. The message goes to stderr because the log can no longer carry it.
  if (!options.logFile.empty() && Log::jsonLinesLost()) {
    std::fprintf(stderr, "error: --log %s: the log file is incomplete (a write failed)\n", options.logFile.c_str());
    exitCode = 1;
  }
  return exitCode;
}

}  // namespace sl
