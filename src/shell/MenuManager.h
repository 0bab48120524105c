#pragma once
// MenuManager: the "MainMenu" scene. Main panel, exit confirmation, settings, the garage (browse,
// buy with coins, select a cycle), the mode list, the level list and the hand-over to
// "GamePlay". Every screen is a panel of the scene that is shown or hidden; nothing is built at
// run time. It reads and writes the stored progress ("totalcash", "cycleunlock" + i,
// "selectedcycle", "selectedmode", "mode_unlocked", "selectedlevel", "level_unlocked") and reads
// GameManager::winbool, which sends a return from a won level straight to the level list.
//
// Designer tables are checked where they are indexed: a bad level, mode or cycle index (from a
// tap's bound argument, the store or a short table) does nothing and writes one warning naming
// the field. Stored values are never rewritten to make them fit.
//
// Where the menu keeps the garage honest (the rest follows the menu's rules as they stand):
// - Opening the garage from the main panel shows exactly the first cycle with its buttons, and
//   returning from the mode list shows exactly the stored cycle, so a second visit never
//   overlaps two cycles or leaves neither button.
// - A successful buy stores the bought cycle as "selectedcycle", so the cycle shown is the one
//   that will be ridden. Buying tests the balance against the price and deducts nothing.
// - A stored "level_unlocked" at or past the number of levels opens every level and highlights
//   none; a negative one opens level 0 (warned once).
// - Picking a mode hides the other modes' selection marks; picking a level lights only its glow.
#include <string>
#include <vector>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Coroutine.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Color.h"

namespace sl {

class AudioSource;
class GameObject;
class Slider;
class Text;
template <class T>
class TypeBuilder;

class MenuManager : public Behaviour {
 public:
  static constexpr float kCycleSelectionDelay = 8.0f;  // loading cover after the garage's select
  static constexpr float kLevelSelectionDelay = 5.0f;  // loading cover before "GamePlay" loads
  static constexpr float kHighlightScale = 1.05f;      // the newest open level and mode stand out
  static constexpr int kModesUnlocked = 2;             // every opening stores "mode_unlocked" = 2

  static inline Ref<MenuManager> instance;  // the active menu manager

  Ref<GameObject> MainPanel;             // main panel
  Ref<GameObject> ExitPanel;             // exit confirmation
  Ref<GameObject> CycleSelectionPanel;   // garage screen; its Animator is switched on when it opens
  Ref<GameObject> LevelSelectionPanel;   // level list
  Ref<GameObject> ModeSelectionPanel;    // mode list
  Ref<GameObject> LoadingPanel;          // loading cover
  Ref<GameObject> Garage;                // garage scenery (not switched by the menu)
  Ref<GameObject> SettingPanel;          // settings (volume slider)
  Ref<GameObject> LevelHover;            // designer decoration (not switched by the menu)
  Ref<GameObject> ModeHover;             // designer decoration (not switched by the menu)
  Ref<GameObject> BuyBtn;                // the garage's buy button
  Ref<GameObject> SelectBtn;             // the garage's select button
  Ref<GameObject> LowCashPanel;          // shown when the balance is below the price
  Ref<GameObject> CyclesObjects;         // the cycle display group; hidden behind the low-cash panel
  std::vector<Ref<GameObject>> Panels;   // hidden when the menu is created
  std::vector<Ref<GameObject>> Levels;   // level buttons in order: child 0 lock cover, 1 number, 2 glow
  std::vector<Ref<GameObject>> Modes;    // mode buttons in order (three): child 0 selection mark
  std::vector<Ref<GameObject>> Cycles;   // the 3D display of each cycle; one shown at a time
  std::vector<Ref<GameObject>> CycleButtons;  // one per cycle; child 1 its lock icon
  std::vector<int> CyclePrice;           // price in coins per cycle (a minimum balance)
  Ref<Text> CyclePriceTxt;               // price of the cycle shown
  Ref<Text> TotalCashTxt;                // coin balance
  Ref<AudioSource> ClickSound;           // played by almost every control
  float MovingsSkySpeed = 0;             // designer value; the menu does not use it
  int i = 0;                             // index of the cycle shown in the garage
  Color LevelNoColor = Color::white();   // number colour of an open level

  // --- main panel, exit, settings, links --------------------------------------------------------
  void OnTapPlay();
  void OnTapSetting();
  void sound(float volume);
  void OnTapExit();
  void OnTapExitYes();
  void OnTapExitNo();
  void TapToLink(std::string link);
  void DailyRewards();
  void SpecialOffers();
  void GetCoinsad();

  // --- garage -------------------------------------------------------------------------------------
  void BackToMainPanel();
  void OnTapLeft();
  void OnTapRight();
  void OnTapCycleSelect(int index);
  void OnTapBuy();
  void OnLowCashNO();
  void OnLowCashBuy();
  void OnTapCycleSelection();
  void AfterCycleselection();

  // --- modes and levels ------------------------------------------------------------------------------
  void BackToCycleSelection();
  void OnTapMode(int no);
  void OnTapModeSelection();
  void BackToModeSelection();
  void OnTapLevel(int level);
  void OnTapLevelSelection();

  // --- refreshes ---------------------------------------------------------------------------------------
  void LevelUnlocking();
  void ModeUnlocking();
  void UnlockingCycle(int num);

  void Awake() override;
  void OnEnable() override;

  static void reflect(TypeBuilder<MenuManager>& t);

 private:
  void click();
  Coroutine LoadGamePlayAfter(float delay);
  // The entry of `table` at `index`, or null with one warning naming `field` and `operation`.
  GameObject* entry(const std::vector<Ref<GameObject>>& table, int index, const char* field,
                    const char* operation) const;
  void showOnlyCycle(int index);       // every cycle hidden, then Cycles[index] shown
  void showStoredModeMark();           // the mark of the stored "selectedmode", when it is a mode

  bool warnedNegativeUnlock_ = false;  // "level_unlocked" < 0 is reported once per menu
};

}  // namespace sl
