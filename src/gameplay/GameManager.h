#pragma once
// GameManager: one attempt at one level of "GamePlay". On creation it builds the level and the
// cycle the menu chose, then it owns the attempt: the countdown and its text, the panels,
// respawning at the last checkpoint, the one-time revive offer, winning, failing, pausing and
// leaving the scene. The cycle's CycleManager reports the track triggers to it through
// GameManager::instance; the bicycle writes SpeedTxt and the music volume.
//
// Where the attempt ends the countdown ends too. It runs from activation and stops on a win,
// on a fail (the revive offer included: the player is deciding) and while paused, so a won level
// cannot fail on time afterwards and a time-out calls FailFunction once, not every frame. An
// accepted revive withdraws the offer's pending fail panel and restarts the countdown (with the
// level's full time when the offer came from a time-out). A win or fail is final: a later
// FailFunction, a second LevelCompleteFunction (no second reward), a finish after a fail and the
// tail of a pending fade (releasing the body, showing the controls) do nothing once the attempt
// is over or while the revive offer waits for an answer. The offer is answered through the
// manager: WatchVideoAds revives (only while an offer is pending), DeclineRevive fails at once;
// a fail panel always takes the offer and the riding controls off the screen.
//
// The HUD counts this attempt: CoinsTxt shows the stored "coins" (set to 0 when the attempt
// starts, one more per pickup), CollisionCountTxt the water contacts so far.
#include <string>
#include <vector>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Coroutine.h"
#include "platform/engine/core/Ref.h"

namespace sl {

class AudioSource;
class Button;
class GameObject;
class Rigidbody;
class Text;
class Transform;
template <class T>
class TypeBuilder;

class GameManager : public Behaviour {
 public:
  static constexpr float kStartReleaseDelay = 0.2f;   // "loading": body released after this
  static constexpr float kRespawnFreeze = 1.0f;       // "collision": frozen under the fade
  static constexpr float kFadeHold = 3.0f;            // cover stays this long after the release
  static constexpr float kReviveOfferTime = 5.0f;     // revive offer turns into the fail panel
  static constexpr float kLeaveDelay = 5.0f;          // restart, home, next wait this long
  static constexpr int kLevelReward = 500;            // coins paid for every won level
  // The cycle's root rides this high above the ground its wheels stand on (tools/cycles sets the
  // cycle's layout to match): a start or a checkpoint marks the ground, the cycle is put this much
  // above it.
  static constexpr float kCycleRootHeight = 0.7f;

  static inline Ref<GameManager> instance;  // the active manager
  static inline bool winbool = false;       // "Next" left a won level in this run (menu reads it)
  static inline bool lvlwin = true;         // true on activation, false on a win in modes 0..2

  Ref<GameObject> CompletePanel;            // level-complete panel
  Ref<GameObject> PausePanel;               // pause panel
  Ref<GameObject> FailPanel;                // level-failed panel
  Ref<GameObject> RevivePanel;              // revive offer panel
  Ref<GameObject> FadeInOutPanel;           // full-screen cover during start and respawn
  Ref<GameObject> LoadingPanel;             // cover while a scene change waits
  Ref<GameObject> CycleControllerPanel;     // the on-screen riding controls
  Ref<GameObject> Player;                   // the cycle root; found by the tag "Player" when unset
  Ref<Text> TimerTxt;                       // countdown "M:S"
  Ref<Text> CoinsTxt;                       // stored "coins" value: coins taken in this attempt
  Ref<Text> CollisionCountTxt;              // water contacts so far ("0" again after a revive)
  Ref<Text> SpeedTxt;                       // speed; written by the bicycle every physics step
  Ref<Text> AirTime;                        // air time; nothing writes it
  std::vector<float> LevelTimer;            // time limit in seconds per level index
  bool TimeStarted = false;                 // the countdown runs (see the class comment)
  bool CheckPoint = false;                  // a revive offer is still available in this attempt
  Ref<Transform> StartingPos;               // respawn pose: the level's startingPosition
  Ref<AudioSource> BGMusic;                 // level music; its volume follows the bicycle's speed
  Ref<AudioSource> CoinSound;               // effect sounds the level logic never plays
  Ref<AudioSource> TimeSound;
  Ref<AudioSource> FailedSound;
  Ref<AudioSource> WinSound;
  float LevelTimervalue = 0;                // remaining seconds; may go below zero
  Ref<Button> RespwanBtn;                   // respawn button; not interactable while respawning

  // --- operations (bound to controls in the scene, or called by CycleManager) ----------------------
  void LevelCompleteFunction();
  void FailFunction();
  void ReviveFunction();
  void WatchVideoAds();
  void DeclineRevive();                   // "No thanks" on the revive offer
  void RespwanCycle();
  void coins_set();
  void splashes_set(int count);           // CollisionCountTxt := count (each water contact)
  void OnTapPause();
  void OnTapResume();
  void OnTapRestart();
  void restart_win_function();
  void OnTapHome();
  void OnTapNext();
  Coroutine Fade(std::string type);

  // --- state the rules above leave implicit ---------------------------------------------------------
  int levelIndex() const { return levelIndex_; }  // the level built (after any fallback)
  int cycleIndex() const { return cycleIndex_; }  // the cycle built (after any fallback)
  bool paused() const { return paused_; }
  bool won() const { return won_; }
  bool failed() const { return failed_; }          // the fail panel was shown
  bool reviveOfferPending() const { return offerPending_; }
  // How many times the cycle was put back at the checkpoint; the cycle watches it to get back on
  // its wheels (a crashed cycle is set upright there, with its rider on it).
  int respawns() const { return respawns_; }

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  static void reflect(TypeBuilder<GameManager>& t);

 private:
  void buildLevelAndCycle();
  int resolveLevelIndex() const;
  int resolveCycleIndex() const;
  float levelTimeLimit() const;
  Rigidbody* cycleBody() const;
  void freezeCycle();
  void releaseCycle();       // from a pending sequence: not while paused or once the attempt ended
  bool attemptOver() const { return won_ || failed_; }
  bool attemptOpen() const { return !attemptOver() && !offerPending_; }  // the player rides on
  void showFailPanel();
  Coroutine LoadSceneAfter(std::string scene, int buildIndex, float delay);
  void leaveScene();

  int levelIndex_ = 0;       // level actually built
  int cycleIndex_ = 0;       // cycle actually built
  bool paused_ = false;      // between OnTapPause and OnTapResume
  bool won_ = false;         // LevelCompleteFunction ran
  bool failed_ = false;      // the fail panel was shown
  bool offerPending_ = false;  // a revive offer is on screen and has not been answered
  int offerSerial_ = 0;      // which offer a pending "FailPanelon" belongs to
  int respawns_ = 0;         // RespwanCycle calls so far
};

}  // namespace sl
