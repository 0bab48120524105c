/*
 * Runs one attempt at a level, from building it to leaving the scene. Awake creates the level and
 * the cycle, Update runs the clock, and CycleManager and the buttons call in with splashes, fails,
 * wins and taps. Waits run as coroutines while the rest of the game goes on, so what they do on
 * waking depends on flags that may have changed meanwhile. won_, failed_, offerPending_, paused_
 * and TimeStarted are shared by all these paths and decide which calls still count. The cycle is
 * held still by making its rigid body kinematic.
 */
#include "gameplay/GameManager.h"

#include <string>

#include "gameplay/CountdownText.h"
#include "gameplay/CycleManager.h"
#include "gameplay/LevelManagers.h"
#include "gameplay/LevelReward.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Resources.h"
#include "platform/engine/core/SceneManager.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/scene/Reflect.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/log/Log.h"
#include "platform/services/prefs/PlayerPrefs.h"

namespace sl {
namespace {

// An empty reference is skipped here and in write, so callers can name panels and texts that the
// scene data leaves unset.
void show(const Ref<GameObject>& panel, bool visible) {
  if (GameObject* go = panel.get()) go->SetActive(visible);
}

void write(const Ref<Text>& text, std::string value) {
  if (Text* t = text.get()) t->text = std::move(value);
}

// The level and the cycle keep their prefabs' root names ("Level2", "rigid_bike"): the cycle's
// parts find their root by that name, and paths in logs and summaries read as in the prefab.
void stripCloneSuffix(GameObject* instance) {
  static const std::string kSuffix = "(Clone)";
  if (!instance) return;
  const std::string& name = instance->name();
  // The strict size test leaves an object named just "(Clone)" alone, as its name would become
  // empty. "Level2(Clone)" has 13 characters, and dropping 7 leaves "Level2".
  if (name.size() > kSuffix.size() && name.ends_with(kSuffix)) instance->setName(name.substr(0, name.size() - kSuffix.size()));
}

}  // namespace

void GameManager::reflect(TypeBuilder<GameManager>& t) {
  t.field("CompletePanel", &GameManager::CompletePanel)
      .field("PausePanel", &GameManager::PausePanel)
      .field("FailPanel", &GameManager::FailPanel)
      .field("RevivePanel", &GameManager::RevivePanel)
      .field("FadeInOutPanel", &GameManager::FadeInOutPanel)
      .field("LoadingPanel", &GameManager::LoadingPanel)
      .field("CycleControllerPanel", &GameManager::CycleControllerPanel)
      .field("Player", &GameManager::Player)
      .field("TimerTxt", &GameManager::TimerTxt)
      .field("CoinsTxt", &GameManager::CoinsTxt)
      .field("CollisionCountTxt", &GameManager::CollisionCountTxt)
      .field("SpeedTxt", &GameManager::SpeedTxt)
      .field("AirTime", &GameManager::AirTime)
      .field("LevelTimer", &GameManager::LevelTimer)
      .field("TimeStarted", &GameManager::TimeStarted)
      .field("CheckPoint", &GameManager::CheckPoint)
      .field("StartingPos", &GameManager::StartingPos)
      .field("BGMusic", &GameManager::BGMusic)
      .field("CoinSound", &GameManager::CoinSound)
      .field("TimeSound", &GameManager::TimeSound)
      .field("FailedSound", &GameManager::FailedSound)
      .field("WinSound", &GameManager::WinSound)
      .field("LevelTimervalue", &GameManager::LevelTimervalue)
      .field("RespwanBtn", &GameManager::RespwanBtn)
      .method("LevelCompleteFunction", &GameManager::LevelCompleteFunction)
      .method("FailFunction", &GameManager::FailFunction)
      .method("ReviveFunction", &GameManager::ReviveFunction)
      .method("WatchVideoAds", &GameManager::WatchVideoAds)
      .method("DeclineRevive", &GameManager::DeclineRevive)
      .method("RespwanCycle", &GameManager::RespwanCycle)
      .method("coins_set", &GameManager::coins_set)
      .method("OnTapPause", &GameManager::OnTapPause)
      .method("OnTapResume", &GameManager::OnTapResume)
      .method("OnTapRestart", &GameManager::OnTapRestart)
      .method("restart_win_function", &GameManager::restart_win_function)
      .method("OnTapHome", &GameManager::OnTapHome)
      .method("OnTapNext", &GameManager::OnTapNext)
      .method("Fade", &GameManager::Fade);
}

// --- scene start -------------------------------------------------------------------------------------

void GameManager::Awake() {
  if (!instance) instance = this;
  PlayerPrefs::SetInt("coins", 0);  // the counter shows the coins taken in this attempt
  // Reads the count back from PlayerPrefs, so it has to follow the reset.
  coins_set();
  buildLevelAndCycle();
  show(FadeInOutPanel, true);
  // The body is looked up when the wait ends, not here, so Player may still be unset at this
  // point.
  StartCoroutine(Fade("loading"));
}

void GameManager::OnEnable() {
  if (!Player) Player = World::current()->FindWithTag("Player");
  // The clock runs from here on, including the time the opening cover is up.
  TimeStarted = true;
  lvlwin = true;
}

// A level needs both a LevelTimer entry and a prefab. With 10 entries a stored 10 is out of range,
// while a stored 9 without its prefab gets the other warning; both end at level 0, which is not
// checked itself.
int GameManager::resolveLevelIndex() const {
  const int stored = PlayerPrefs::GetInt("selectedlevel");
  const int levels = static_cast<int>(LevelTimer.size());
  if (stored >= 0 && stored < levels && Resources::Load("Level" + std::to_string(stored))) return stored;
  if (stored < 0 || stored >= levels)
    Log::warning("GameManager: stored \"selectedlevel\" " + std::to_string(stored) + " is outside LevelTimer (" +
                 std::to_string(levels) + " levels); playing level 0");
  else
    Log::warning("GameManager: no resource \"Level" + std::to_string(stored) + "\" for the stored \"selectedlevel\"; playing level 0");
  return 0;
}

// There is no table of cycles to bound the index, so the prefab's existence decides; a negative
// value is refused before the lookup.
int GameManager::resolveCycleIndex() const {
  const int stored = PlayerPrefs::GetInt("selectedcycle");
  if (stored >= 0 && Resources::Load("Cycle" + std::to_string(stored))) return stored;
  Log::warning("GameManager: no resource \"Cycle" + std::to_string(stored) + "\" for the stored \"selectedcycle\"; riding cycle 0");
  return 0;
}

// The order matters: the level index selects the time limit, and the level supplies StartingPos,
// on which the cycle is then placed.
void GameManager::buildLevelAndCycle() {
  levelIndex_ = resolveLevelIndex();
  const std::string levelName = "Level" + std::to_string(levelIndex_);
  GameObject* level = Resources::Instantiate(levelName);  // at its own pose
  stripCloneSuffix(level);

  // The new level is searched first, inactive objects included; the rest of the scene is the
  // fallback when the level has no anchor or could not be made.
  LevelManagers* anchor = level ? level->getComponentInChildren<LevelManagers>(true) : nullptr;
  if (!anchor) anchor = World::current()->FindObjectOfType<LevelManagers>(true);
  if (anchor && anchor->startingPosition)
    StartingPos = anchor->startingPosition;
  else
    Log::error("GameManager: level " + std::to_string(levelIndex_) + " has no LevelManagers with a startingPosition");

  LevelTimervalue = levelTimeLimit();

  cycleIndex_ = resolveCycleIndex();
  const std::string cycle = "Cycle" + std::to_string(cycleIndex_);
  Transform* start = StartingPos.get();
  // RespwanCycle adds the same height, so a respawned cycle stands above its start just as the
  // first one did. Without a start the cycle is still built, above the origin.
  const Vector3 lift{0, kCycleRootHeight, 0};
  GameObject* built = start ? Resources::Instantiate(cycle, start->position() + lift, start->rotation())
                            : Resources::Instantiate(cycle, lift, Quaternion::identity);
  stripCloneSuffix(built);
}

// An empty LevelTimer also ends here, with level 0 and a limit of 0: the clock drops below zero as
// soon as time passes, and Update calls FailFunction.
float GameManager::levelTimeLimit() const {
  if (levelIndex_ >= 0 && levelIndex_ < static_cast<int>(LevelTimer.size())) return LevelTimer[levelIndex_];
  Log::error("GameManager: LevelTimer has no entry for level " + std::to_string(levelIndex_));
  return 0;
}

// --- every frame ---------------------------------------------------------------------------------------

void GameManager::Update() {
  // The tag search is repeated until a cycle is found, and again if the known one is destroyed.
  if (!Player || Player->isDestroyed()) {
    if (GameObject* tagged = World::current()->FindWithTag("Player")) Player = tagged;
  }
  if (TimeStarted && !paused_) LevelTimervalue -= Time::deltaTime();
  write(TimerTxt, formatCountdown(LevelTimervalue));
  // A frame that takes the clock from 0.01 to -0.01 shows "0:0" and fails at once. FailFunction
  // clears TimeStarted, which stops both the countdown and this call in later frames.
  if (TimeStarted && LevelTimervalue < 0) FailFunction();
}

// --- the cycle's body ------------------------------------------------------------------------------------

Rigidbody* GameManager::cycleBody() const {
  GameObject* player = Player.get();
  return player ? player->getComponent<Rigidbody>() : nullptr;
}

void GameManager::freezeCycle() {
  if (Rigidbody* body = cycleBody()) body->setIsKinematic(true);
}

void GameManager::releaseCycle() {
  // A wait started by Fade can end after the player has paused or the attempt has been decided;
  // the cycle must then stay frozen.
  if (paused_ || !attemptOpen()) return;
  if (Rigidbody* body = cycleBody()) body->setIsKinematic(false);
}

// --- timed panel sequences --------------------------------------------------------------------------------

Coroutine GameManager::Fade(std::string type) {
  // The cycle is released while the cover is still up, and kFadeHold passes before the cover goes.
  // CoverMessage adds up the same two waits to time its fade, so a change in this sequence has to
  // be made there too.
  if (type == "loading") {
    co_await WaitForSeconds{kStartReleaseDelay};
    releaseCycle();
    co_await WaitForSeconds{kFadeHold};
    show(FadeInOutPanel, false);
  } else if (type == "collision") {
    co_await WaitForSeconds{kRespawnFreeze};
    releaseCycle();
    co_await WaitForSeconds{kFadeHold};
    show(FadeInOutPanel, false);
    // The attempt may have been decided during the waits, and the controls must not come back over
    // its panel.
    if (attemptOpen()) show(CycleControllerPanel, true);
    if (Button* button = RespwanBtn.get()) button->interactable = true;
  } else if (type == "FailPanelon") {
    // The serial tells offers apart. If offer 1 is answered and offer 2 opens before the first
    // wait ends, offerPending_ is true again, but 1 differs from 2 and the old wait leaves the new
    // offer alone.
    const int offer = offerSerial_;
    co_await WaitForSeconds{kReviveOfferTime};
    if (!offerPending_ || offer != offerSerial_) co_return;  // answered meanwhile
    showFailPanel();
  }
}

// --- respawn and revive -----------------------------------------------------------------------------------

void GameManager::RespwanCycle() {
  // Disabled until Fade("collision") finishes, so a second tap cannot start another respawn on top
  // of this one.
  if (Button* button = RespwanBtn.get()) button->interactable = false;
  freezeCycle();
  GameObject* player = Player.get();
  Transform* start = StartingPos.get();
  if (player && start) {
    // CycleManager moves StartingPos to each checkpoint it takes, so this returns the cycle to the
    // latest one, or to the level's start before the first. The body is already kinematic and
    // stays so until the fade releases it.
    player->transform().SetPositionAndRotation(start->position() + Vector3{0, kCycleRootHeight, 0}, start->rotation());
    ++respawns_;
  } else {
    Log::warning(std::string("GameManager: RespwanCycle without ") + (player ? "a StartingPos" : "a Player"));
  }
  show(CycleControllerPanel, true);
  show(FadeInOutPanel, true);
  // Runs even when nothing could be moved, since this sequence lifts the cover and enables the
  // button again.
  StartCoroutine(Fade("collision"));
}

void GameManager::FailFunction() {
  if (won_) {
    Log::info("GameManager: FailFunction after the level was won is ignored");
    return;
  }
  TimeStarted = false;  // the attempt is decided (or the player is deciding on the revive)
  // CheckPoint is good for one offer: the first fail spends it, and the next goes straight to the
  // fail panel. ReviveFunction returns while its wait is still running, so the flag is cleared at
  // once.
  if (CheckPoint) {
    ReviveFunction();
    CheckPoint = false;
  } else {
    showFailPanel();
  }
}

void GameManager::showFailPanel() {
  offerPending_ = false;  // a fail panel ends any offer still on screen
  show(RevivePanel, false);
  show(FailPanel, true);
  show(CycleControllerPanel, false);
  failed_ = true;
}

void GameManager::ReviveFunction() {
  show(RevivePanel, true);
  show(CycleControllerPanel, false);
  offerPending_ = true;
  // Raised before the coroutine starts, which takes the new number as its own.
  ++offerSerial_;
  StartCoroutine(Fade("FailPanelon"));
}

void GameManager::WatchVideoAds() {
  // Catches a tap that comes after the offer has expired or been declined, which would otherwise
  // revive a failed attempt.
  if (!offerPending_) {
    Log::info("GameManager: WatchVideoAds without a revive offer on screen is ignored");
    return;
  }
  show(RevivePanel, false);
  offerPending_ = false;  // the pending "FailPanelon" of this offer now ends without a panel
  failed_ = false;
  if (CycleManager* cycle = CycleManager::instance.get()) {
    // The full allowance returns: three more splashes respawn and the fourth fails.
    cycle->countcollision = 0;
  } else {
    Log::warning("GameManager: WatchVideoAds without a CycleManager to reset");
  }
  write(CollisionCountTxt, "0");
  // A fail by water keeps the time that was left. After a time-out the full limit is restored, or
  // Update would fail the revived attempt again straight away.
  if (LevelTimervalue <= 0) LevelTimervalue = levelTimeLimit();  // the offer came from a time-out
  TimeStarted = true;
  RespwanCycle();
}

void GameManager::DeclineRevive() {
  // Clearing offerPending_ in showFailPanel also makes the offer's running wait end without doing
  // anything.
  if (!offerPending_) return;
  showFailPanel();
}

// --- win ----------------------------------------------------------------------------------------------------

void GameManager::LevelCompleteFunction() {
  // Several finish contacts can each start a ShowPanel("win"), so this may be called again after
  // the win; the reward must be applied once.
  if (won_) {
    Log::info("GameManager: the level is already won; no second reward");
    return;
  }
  if (!attemptOpen()) {
    Log::info("GameManager: LevelCompleteFunction after a fail is ignored");
    return;
  }
  won_ = true;
  // Stops the clock, so no time-out can follow the win.
  TimeStarted = false;
  if (Player) freezeCycle();
  show(CompletePanel, true);
  show(CycleControllerPanel, false);
  // Passes the index of the level that was built, which differs from the stored "selectedlevel"
  // when resolveLevelIndex fell back to 0.
  if (LevelReward::apply(PlayerPrefs::GetInt("selectedmode"), levelIndex_)) lvlwin = false;
}

// The coin count lives in PlayerPrefs, where CycleManager raises it before calling; the splash
// count is handed over as an argument instead.
void GameManager::coins_set() { write(CoinsTxt, std::to_string(PlayerPrefs::GetInt("coins"))); }

void GameManager::splashes_set(int count) { write(CollisionCountTxt, std::to_string(count)); }

// --- pause -------------------------------------------------------------------------------------------------

void GameManager::OnTapPause() {
  freezeCycle();
  // Besides stopping the countdown in Update, this makes releaseCycle refuse, so a respawn wait
  // that ends during the pause does not set the cycle moving.
  paused_ = true;
  show(PausePanel, true);
}

void GameManager::OnTapResume() {
  paused_ = false;
  // A cycle frozen by a finished attempt stays frozen when the pause panel closes.
  if (!attemptOver())
    if (Rigidbody* body = cycleBody()) body->setIsKinematic(false);
  Time::setTimeScale(1);
  show(PausePanel, false);
  show(CycleControllerPanel, true);
}

// --- leaving the scene -------------------------------------------------------------------------------------

void GameManager::leaveScene() {
  // LoadSceneAfter waits in scaled time, so with a time scale of 0 its delay would not end.
  Time::setTimeScale(1);
  show(LoadingPanel, true);
}

// A scene name takes precedence and buildIndex serves when there is none; callers that give a name
// pass -1, which is then not read. The delay leaves the loading panel on screen before the switch.
Coroutine GameManager::LoadSceneAfter(std::string scene, int buildIndex, float delay) {
  co_await WaitForSeconds{delay};
  if (scene.empty())
    SceneManager::LoadScene(buildIndex);
  else
    SceneManager::LoadScene(scene);
}

void GameManager::OnTapRestart() {
  leaveScene();
  StartCoroutine(LoadSceneAfter("", SceneManager::activeScene().buildIndex, kLeaveDelay));
}

void GameManager::restart_win_function() {
  leaveScene();
  // Loads without the kLeaveDelay wait that OnTapRestart uses.
  SceneManager::LoadScene(SceneManager::activeScene().buildIndex);
}

void GameManager::OnTapHome() {
  leaveScene();
  StartCoroutine(LoadSceneAfter("MainMenu", -1, kLeaveDelay));
}

void GameManager::OnTapNext() {
  show(CompletePanel, false);
  leaveScene();
  // Next leads to the same menu as OnTapHome; this flag and the hidden win panel are what differ.
  winbool = true;
  StartCoroutine(LoadSceneAfter("MainMenu", -1, kLeaveDelay));
}

}  // namespace sl
