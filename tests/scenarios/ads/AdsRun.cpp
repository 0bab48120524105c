/*
 * Runs the game inside the test process with the ad manager in its first scene, and lets a test
 * drive that run and read back what it did. The constructor resets process-wide state, assembles
 * the session's options and starts it, throwing if the start fails. After that a test advances
 * time with frames, seconds or load, and reads the outcome from the captured log, the summary's
 * statics or objects looked up by path. The destructor ends the session first and only then
 * removes its config folder and clears the settings.
 */
#include "scenarios/ads/AdsRun.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "ads/AdmobAdsManager.h"
#include "gameplay/GameManager.h"
#include "platform/engine/core/World.h"
#include "platform/engine/ui/Button.h"
#include "platform/services/settings/Settings.h"
#include "scenarios/ScenarioRun.h"
#include "shell/Constantss.h"

namespace sl::test {
namespace {

namespace fs = std::filesystem;

// SettingsPanel starts inactive, so its MediumBannerHandler has nothing to react to until a test
// activates the panel.
const char* const kMenuStandIn = R"({"objects": [
  {"name": "MenuAds", "components": [{"type": "Ads_MainMenu"}]},
  {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
    {"name": "SettingsPanel", "active": false, "components": [{"type": "RectTransform"}, {"type": "MediumBannerHandler"}]}]}
]})";

// The folder is built on the first call and shared by each later run in the process, since the
// static is initialised once. Symlinks give the runs the real assets without copying them.
const std::string& adsAssetsDir() {
  static const std::string dir = [] {
    const fs::path real = fs::path(SL_SOURCE_DIR) / "assets";
    const fs::path out = fs::path(makeTempDir("spokeline-ads-assets"));
    // The scenes folder and build.json are left out because the writes below would otherwise
    // follow the links and overwrite the real assets.
    for (const auto& entry : fs::directory_iterator(real))
      if (entry.path().filename() != "scenes" && entry.path().filename() != "build.json")
        fs::create_symlink(entry.path(), out / entry.path().filename());
    fs::create_directory(out / "scenes");
    fs::create_symlink(real / "scenes" / "GamePlay.json", out / "scenes" / "GamePlay.json");
    std::ofstream(out / "scenes" / "AdsFirst.json") << R"({"objects": [{"prefab": "AdmobAdsManager"}]})" << "\n";
    std::ofstream(out / "scenes" / "MainMenu.json") << kMenuStandIn << "\n";
    std::ofstream(out / "build.json") << R"(["AdsFirst", "MainMenu", "GamePlay"])" << "\n";
    return out.string();
  }();
  return dir;
}

}  // namespace

AdsRun::AdsRun(AdsRunOptions options) {
  // One run of the app each: the statics start over.
  AdmobAdsManager::resetStatics();
  // These values outlive a session, so one left by an earlier test in the same process would carry
  // over into this run.
  Constantss::isAdPlaying = false;
  Constantss::adsRemoteConfigStatus = "1";
  GameManager::winbool = false;
  GameManager::lvlwin = true;
  Settings::clear();
  RunOptions o;
  o.headless = true;
  o.inMemoryPrefs = true;
  o.assetsDir = adsAssetsDir();
  o.scene = options.scene.empty() ? "AdsFirst" : options.scene;
  o.prefs = std::move(options.prefs);
  // A phone that shows ads, online; a test's own settings come later and win.
  o.sets = {{"device.memory_mb", "4096"}, {"device.reachability", "lan"}};
  o.sets.insert(o.sets.end(), options.sets.begin(), options.sets.end());
  // With no config, configDir_ stays empty, which is how the destructor knows there is no folder
  // to remove.
  if (!options.config.empty()) {
    configDir_ = makeTempDir("spokeline-ads-config");
    const std::string path = configDir_ + "/ads.json";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // session starts.
    std::ofstream(path) << options.config;
    o.sets.emplace_back("ads.config", path);
  }
  session_ = std::make_unique<GameSession>(o);
  if (!session_->start()) throw std::runtime_error("the ads run did not start: " + session_->error());
}

AdsRun::~AdsRun() {
  // Reset by hand because the member would otherwise be destroyed only after this body, when the
  // config folder and the settings are already gone.
  session_.reset();
  if (!configDir_.empty()) fs::remove_all(configDir_);
  Settings::clear();
}

void AdsRun::frames(long n) { session_->runFrames(n); }
void AdsRun::seconds(double s) { session_->runSeconds(s); }

void AdsRun::load(const std::string& scene) {
  if (!world().sceneManager().requestLoad(scene)) throw std::runtime_error("no scene " + scene);
  frames(2);  // the load happens at the end of the first frame; the second is the scene's own
}

World& AdsRun::world() { return session_->world(); }

AdmobAdsManager& AdsRun::ads() {
  AdmobAdsManager* m = AdmobAdsManager::Instance.get();
  if (!m) throw std::runtime_error("no AdmobAdsManager");
  return *m;
}

// A value from mark() works as `since`: with 12 records logged, mark() gives 12 and the scan
// starts at index 12, the first record written afterwards. A `since` at or past the end gives an
// empty list.
Lines AdsRun::lines(const std::string& fragment, std::size_t since) const {
  Lines out;
  const auto records = log_.records();
  for (std::size_t i = since; i < records.size(); ++i)
    if (records[i].message.find(fragment) != std::string::npos) out.push_back(records[i].message);
  return out;
}

std::size_t AdsRun::mark() const { return log_.records().size(); }
int AdsRun::count(const std::string& fragment) const { return log_.count(fragment); }
nlohmann::json AdsRun::statics() const { return session_->summary()["statics"]; }

// Inactive objects are found too, which lets a test activate a hidden panel. Destroyed ones are
// skipped, and null means no match.
GameObject* AdsRun::find(const std::string& path) const {
  for (GameObject* go : session_->world().allObjects())
    if (!go->isDestroyed() && go->path() == path) return go;
  return nullptr;
}

// False covers a missing object as well as an inactive one, so a mistyped path also reads as
// inactive.
bool AdsRun::active(const std::string& path) const {
  GameObject* go = find(path);
  return go && go->activeInHierarchy();
}

// False when the object or its Button is missing, or when the button itself refuses the press.
// Tests assert on it so that they stop there.
bool AdsRun::press(const std::string& path) {
  GameObject* go = find(path);
  Button* button = go ? go->getComponent<Button>() : nullptr;
  return button && button->Press();
}

}  // namespace sl::test
