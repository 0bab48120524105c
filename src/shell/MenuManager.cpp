/*
 * Drives the main menu by switching panels on and off and by keeping the player's choices and
 * unlocks in PlayerPrefs. Button handlers lead from the main panel through cycle, mode and level
 * selection to the loading of "GamePlay", each storing its pick under a text key. The member `i`
 * is the cycle now on view, shared by the arrows, the price display and buying, and UnlockingCycle
 * is the step that brings the buttons in line with it. Stored numbers and scene references can be
 * missing or out of range, so lookups go through helpers that tolerate null or log a warning.
 */
#include "shell/MenuManager.h"

#include <string>

#include "gameplay/GameManager.h"  // GameManager::winbool (a header-only static)
#include "platform/engine/anim/Animator.h"
#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/core/ComponentLog.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/SceneManager.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/FloatText.h"
#include "platform/engine/scene/Reflect.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/device/Device.h"
#include "platform/services/log/Log.h"
#include "platform/services/prefs/PlayerPrefs.h"

namespace sl {
namespace {

void show(GameObject* object, bool visible) {
  // Null is accepted, so a reference left unset in the scene makes the call do nothing.
  if (object) object->SetActive(visible);
}

void show(const Ref<GameObject>& object, bool visible) { show(object.get(), visible); }

GameObject* child(GameObject* parent, int index) {
  // Only the upper bound is tested, so callers must pass an index of 0 or more; the calls here use
  // the constants 0, 1 and 2.
  if (!parent || index >= parent->transform().childCount()) return nullptr;
  return &parent->transform().GetChild(index)->gameObject();
}

void setAnimatorEnabled(GameObject* object, bool on) {
  if (!object) return;
  if (Animator* animator = object->getComponent<Animator>()) animator->setEnabled(on);
}

void setScale(GameObject* object, float s) {
  if (object) object->transform().setLocalScale({s, s, s});
}

// Cycle 3 is stored under "cycleunlock3". Changing this text would cut players off from the
// unlocks they already have.
std::string cycleKey(int index) { return "cycleunlock" + std::to_string(index); }

}  // namespace

void MenuManager::reflect(TypeBuilder<MenuManager>& t) {
  // These strings are independent of the C++ names: renaming a member does not rename its entry,
  // and a new field or handler is not registered until it is added here.
  t.field("MainPanel", &MenuManager::MainPanel)
      .field("ExitPanel", &MenuManager::ExitPanel)
      .field("CycleSelectionPanel", &MenuManager::CycleSelectionPanel)
      .field("LevelSelectionPanel", &MenuManager::LevelSelectionPanel)
      .field("ModeSelectionPanel", &MenuManager::ModeSelectionPanel)
      .field("LoadingPanel", &MenuManager::LoadingPanel)
      .field("Garage", &MenuManager::Garage)
      .field("SettingPanel", &MenuManager::SettingPanel)
      .field("LevelHover", &MenuManager::LevelHover)
      .field("ModeHover", &MenuManager::ModeHover)
      .field("BuyBtn", &MenuManager::BuyBtn)
      .field("SelectBtn", &MenuManager::SelectBtn)
      .field("LowCashPanel", &MenuManager::LowCashPanel)
      .field("CyclesObjects", &MenuManager::CyclesObjects)
      .field("Panels", &MenuManager::Panels)
      .field("Levels", &MenuManager::Levels)
      .field("Modes", &MenuManager::Modes)
      .field("Cycles", &MenuManager::Cycles)
      .field("CycleButtons", &MenuManager::CycleButtons)
      .field("CyclePrice", &MenuManager::CyclePrice)
      .field("CyclePriceTxt", &MenuManager::CyclePriceTxt)
      .field("TotalCashTxt", &MenuManager::TotalCashTxt)
      .field("ClickSound", &MenuManager::ClickSound)
      .field("MovingsSkySpeed", &MenuManager::MovingsSkySpeed)
      .field("i", &MenuManager::i)
      .field("LevelNoColor", &MenuManager::LevelNoColor)
      .method("OnTapPlay", &MenuManager::OnTapPlay)
      .method("BackToMainPanel", &MenuManager::BackToMainPanel)
      .method("OnTapLeft", &MenuManager::OnTapLeft)
      .method("OnTapRight", &MenuManager::OnTapRight)
      .method("OnTapCycleSelect", &MenuManager::OnTapCycleSelect)
      .method("OnTapBuy", &MenuManager::OnTapBuy)
      .method("OnLowCashNO", &MenuManager::OnLowCashNO)
      .method("OnLowCashBuy", &MenuManager::OnLowCashBuy)
      .method("OnTapCycleSelection", &MenuManager::OnTapCycleSelection)
      .method("AfterCycleselection", &MenuManager::AfterCycleselection)
      .method("BackToCycleSelection", &MenuManager::BackToCycleSelection)
      .method("OnTapMode", &MenuManager::OnTapMode)
      .method("OnTapModeSelection", &MenuManager::OnTapModeSelection)
      .method("BackToModeSelection", &MenuManager::BackToModeSelection)
      .method("OnTapLevel", &MenuManager::OnTapLevel)
      .method("OnTapLevelSelection", &MenuManager::OnTapLevelSelection)
      .method("OnTapSetting", &MenuManager::OnTapSetting)
      .method("sound", &MenuManager::sound)
      .method("OnTapExit", &MenuManager::OnTapExit)
      .method("OnTapExitYes", &MenuManager::OnTapExitYes)
      .method("OnTapExitNo", &MenuManager::OnTapExitNo)
      .method("TapToLink", &MenuManager::TapToLink)
      .method("DailyRewards", &MenuManager::DailyRewards)
      .method("SpecialOffers", &MenuManager::SpecialOffers)
      .method("GetCoinsad", &MenuManager::GetCoinsad)
      .method("LevelUnlocking", &MenuManager::LevelUnlocking)
      .method("ModeUnlocking", &MenuManager::ModeUnlocking)
      .method("UnlockingCycle", &MenuManager::UnlockingCycle);
}

// --- opening the menu ---------------------------------------------------------------------------------

void MenuManager::Awake() {
  // Hiding comes first because the branch below shows the opening panel, which may itself be in
  // this list.
  for (const Ref<GameObject>& panel : Panels) show(panel, false);
  // The first menu to wake keeps the static instance; a later one does not replace it.
  if (!instance) instance = this;
  // After a win the menu opens on the level list, refreshed at once so that a newly opened level
  // can be picked.
  if (GameManager::winbool) {
    show(MainPanel, false);
    show(LevelSelectionPanel, true);
    LevelUnlocking();
  } else {
    show(MainPanel, true);
  }
}

void MenuManager::OnEnable() {
  Device::setKeepScreenOn(true);
  // The level list, when a won level sent us there, sits above the main panel in the scene.
  show(MainPanel, true);
  show(entry(Cycles, 0, "Cycles", "OnEnable"), true);
  // This must be stored before UnlockingCycle(0) below, which reads the key and would otherwise
  // offer the first cycle for sale.
  PlayerPrefs::SetInt(cycleKey(0), 1);  // the first cycle is always owned
  AudioListener::setPause(false);
  if (Text* cash = TotalCashTxt.get()) cash->text = std::to_string(PlayerPrefs::GetInt("totalcash"));
  LevelUnlocking();
  // Written on every enable, so the constant overrides an earlier stored value, and written before
  // ModeUnlocking because that reads it back.
  PlayerPrefs::SetInt("mode_unlocked", kModesUnlocked);
  ModeUnlocking();
  showStoredModeMark();
  // Since cycle 0 is owned by now, this also sets `i` to 0 and stores 0 as "selectedcycle".
  UnlockingCycle(0);
}

// --- helpers ----------------------------------------------------------------------------------------------

void MenuManager::click() {
  if (AudioSource* source = ClickSound.get()) source->Play();
}

GameObject* MenuManager::entry(const std::vector<Ref<GameObject>>& table, int index, const char* field,
                               const char* operation) const {
  // An index out of range and an empty reference inside the range both fall through to the same
  // warning, so callers need only test for null.
  if (index >= 0 && index < static_cast<int>(table.size()))
    if (GameObject* object = table[index].get()) return object;
  componentWarning(*this, "{}: {}[{}] does not exist ({} entries)", operation, field, index, table.size());
  return nullptr;
}

void MenuManager::showOnlyCycle(int index) {
  // All cycles are hidden before the lookup, so a bad index leaves none on view; callers with an
  // outside index check it first.
  for (const Ref<GameObject>& cycle : Cycles) show(cycle, false);
  show(entry(Cycles, index, "Cycles", "show cycle"), true);
}

void MenuManager::showStoredModeMark() {
  const int stored = PlayerPrefs::GetInt("selectedmode");
  if (stored < 0 || stored >= static_cast<int>(Modes.size())) return;  // no mode picked that we know
  // Child 0 of a mode is its mark. Setting each one, not just the stored one, clears any mark left
  // from before.
  for (int k = 0; k < static_cast<int>(Modes.size()); ++k) show(child(Modes[k].get(), 0), k == stored);
}

// --- main panel, exit, settings, links ------------------------------------------------------------------

void MenuManager::OnTapPlay() {
  click();
  show(MainPanel, false);
  show(CycleSelectionPanel, true);
  setAnimatorEnabled(CycleSelectionPanel.get(), true);
  // Every visit starts on the first cycle, alone on the turntable, with its own buttons.
  showOnlyCycle(0);
  // Called after the model is shown so that `i`, the buttons and the stored choice all go back to
  // cycle 0 as well.
  UnlockingCycle(0);
}

void MenuManager::OnTapSetting() {
  click();
  show(SettingPanel, true);
}

void MenuManager::sound(float volume) {
  AudioListener::setVolume(volume);
  // The volume is read back from the listener, so the log shows the value in force and not merely
  // the one requested.
  Log::info("Volume " + formatFloat(AudioListener::volume()));
}

void MenuManager::OnTapExit() {
  click();
  show(MainPanel, false);
  show(ExitPanel, true);
}

void MenuManager::OnTapExitYes() {
  click();
  Device::quit();
}

void MenuManager::OnTapExitNo() {
  click();
  show(MainPanel, true);
  show(ExitPanel, false);
}

void MenuManager::TapToLink(std::string link) {
  click();
  Device::openURL(link);  // http and https only, never through a shell; logged when headless
}

void MenuManager::DailyRewards() { click(); }
void MenuManager::SpecialOffers() { click(); }
void MenuManager::GetCoinsad() { click(); }

// --- garage ---------------------------------------------------------------------------------------------------

void MenuManager::BackToMainPanel() {
  click();
  show(CycleSelectionPanel, false);
  show(MainPanel, true);
}

void MenuManager::UnlockingCycle(int num) {
  GameObject* cycleButton = entry(CycleButtons, num, "CycleButtons", "UnlockingCycle");
  // Leaving before `i` changes keeps the previous cycle as the current one when the button is
  // missing.
  if (!cycleButton) return;
  i = num;
  // Exactly 1 means owned; any other stored number shows the Buy button.
  if (PlayerPrefs::GetInt(cycleKey(i)) == 1) {
    show(SelectBtn, true);
    show(BuyBtn, false);
    // Child 1 of the button is hidden once the cycle is owned; OnTapBuy hides the same child at
    // the moment of purchase.
    show(child(cycleButton, 1), false);
    PlayerPrefs::SetInt("selectedcycle", i);
    Log::info("Cycle Selected " + std::to_string(PlayerPrefs::GetInt("selectedcycle")));
  } else {
    show(SelectBtn, false);
    show(BuyBtn, true);
    // Only the upper bound needs a test, as entry() above has already refused a negative index. A
    // missing price leaves the old text in place.
    if (i < static_cast<int>(CyclePrice.size())) {
      if (Text* price = CyclePriceTxt.get()) price->text = std::to_string(CyclePrice[i]);
    } else {
      componentWarning(*this, "UnlockingCycle: CyclePrice[{}] does not exist ({} entries)", i, CyclePrice.size());
    }
    Log::info("iiiiiii " + std::to_string(i));
  }
}

void MenuManager::OnTapLeft() {
  const int count = static_cast<int>(Cycles.size());
  // `i` is a registered field and can be set from outside, so it is checked before it indexes
  // Cycles. The entry() call is there for its warning; its result is not needed.
  if (count == 0 || i < 0 || i >= count) {
    entry(Cycles, i, "Cycles", "OnTapLeft");
    return;
  }
  click();
  show(Cycles[i], false);
  // Steps back with wrap-around: with 5 cycles, 3 goes to 2 and 0 goes to 4.
  i = i <= 0 ? count - 1 : i - 1;
  show(Cycles[i], true);
  UnlockingCycle(i);
  PlayerPrefs::SetInt("selectedcycle", i);
  // The first cycle is never for sale, so the Buy button is hidden whenever its model is actually
  // visible.
  if (GameObject* first = Cycles[0].get(); first && first->activeInHierarchy()) show(BuyBtn, false);
}

void MenuManager::OnTapRight() {
  const int count = static_cast<int>(Cycles.size());
  if (count == 0 || i < 0 || i >= count) {
    entry(Cycles, i, "Cycles", "OnTapRight");
    return;
  }
  click();
  // Steps forward with wrap-around: with 5 cycles, 3 goes to 4, and 4 goes to 0 after Cycles[4] is
  // hidden. The old model must be hidden while its index is still known.
  if (i < count - 1) {
    show(Cycles[i], false);
    ++i;
  } else {
    i = 0;
    show(Cycles[count - 1], false);
  }
  show(Cycles[i], true);
  if (GameObject* first = Cycles[0].get(); first && first->activeInHierarchy()) show(BuyBtn, false);
  PlayerPrefs::SetInt("selectedcycle", i);
  // Running last lets its choice between Select and Buy stand over the hiding above.
  UnlockingCycle(i);
}

void MenuManager::OnTapCycleSelect(int index) {
  // Checked before anything is hidden, so a bad index leaves the present cycle on view.
  if (!entry(Cycles, index, "Cycles", "OnTapCycleSelect")) return;
  showOnlyCycle(index);
  UnlockingCycle(index);
}

void MenuManager::OnTapBuy() {
  // The price is needed for the comparison below, so without one the tap is refused before the
  // click sound or any change.
  if (i < 0 || i >= static_cast<int>(CyclePrice.size())) {
    componentWarning(*this, "OnTapBuy: CyclePrice[{}] does not exist ({} entries)", i, CyclePrice.size());
    return;
  }
  click();
  // Cash equal to the price is enough: with a price of 500, 499 opens the low-cash panel and 500
  // goes on to unlock. The models are hidden while that panel is up, and the two OnLowCash
  // handlers bring them back.
  if (PlayerPrefs::GetInt("totalcash") < CyclePrice[i]) {
    show(LowCashPanel, true);
    show(CyclesObjects, false);
    show(BuyBtn, false);
    return;
  }
  show(BuyBtn, false);
  show(SelectBtn, true);
  // CycleButtons may be shorter than CyclePrice, so it has its own bound; a missing button does
  // not stop the purchase.
  if (i < static_cast<int>(CycleButtons.size())) show(child(CycleButtons[i].get(), 1), false);
  // The value 1 is what UnlockingCycle tests, so the cycle counts as owned on the next visit.
  PlayerPrefs::SetInt(cycleKey(i), 1);
  Log::info("Cycle Unlocked " + std::to_string(i));
  // The bought cycle is the one on the turntable and the one Select will ride.
  PlayerPrefs::SetInt("selectedcycle", i);
}

void MenuManager::OnLowCashNO() {
  click();
  // Reverses the three changes OnTapBuy made when cash was short, so the same cycle is again on
  // offer.
  show(LowCashPanel, false);
  show(CyclesObjects, true);
  show(BuyBtn, true);
}

void MenuManager::OnLowCashBuy() {
  click();
  show(LowCashPanel, false);
  show(CyclesObjects, true);
}

void MenuManager::OnTapCycleSelection() {
  click();
  show(CycleSelectionPanel, false);
  show(LoadingPanel, true);
  // The loading panel stays up until AfterCycleselection runs and replaces it with the mode panel.
  Invoke(&MenuManager::AfterCycleselection, kCycleSelectionDelay);
}

void MenuManager::AfterCycleselection() {
  show(LoadingPanel, false);
  show(ModeSelectionPanel, true);
}

// --- modes and levels ----------------------------------------------------------------------------------------

void MenuManager::BackToCycleSelection() {
  click();
  show(CycleSelectionPanel, true);
  show(ModeSelectionPanel, false);
  const int stored = PlayerPrefs::GetInt("selectedcycle");
  // The stored index may not fit the present list. The panels have already been switched by then,
  // so the player still gets back, with the cycle on view left as it was.
  if (!entry(Cycles, stored, "Cycles", "BackToCycleSelection (stored \"selectedcycle\")")) return;
  showOnlyCycle(stored);
  UnlockingCycle(stored);
}

void MenuManager::ModeUnlocking() {
  const int unlocked = PlayerPrefs::GetInt("mode_unlocked");
  for (int k = 0; k < static_cast<int>(Modes.size()); ++k) {
    // The stored number is the highest open mode, itself included: 1 opens modes 0 and 1. Modes
    // beyond it are skipped, not locked, so their buttons keep the state set in the scene.
    if (k > unlocked) continue;
    if (GameObject* mode = Modes[k].get())
      if (Button* button = mode->getComponent<Button>()) button->interactable = true;
  }
  // Only the highest open mode is enlarged. A stored number beyond the list opens every mode and
  // logs a warning here, with nothing enlarged.
  setScale(entry(Modes, unlocked, "Modes", "ModeUnlocking (stored \"mode_unlocked\")"), kHighlightScale);
}

void MenuManager::OnTapMode(int no) {
  // The lookup comes before the loop, so a bad number leaves the present mark and stored mode
  // untouched.
  GameObject* picked = entry(Modes, no, "Modes", "OnTapMode");
  if (!picked) return;
  for (const Ref<GameObject>& mode : Modes) {
    setAnimatorEnabled(mode.get(), false);
    show(child(mode.get(), 0), false);  // one mark at a time
  }
  click();
  PlayerPrefs::SetInt("selectedmode", no);
  // This has to follow the loop, which switches off the animator and mark of every mode, the
  // picked one included.
  setAnimatorEnabled(picked, true);
  show(child(picked, 0), true);
  LevelUnlocking();
}

void MenuManager::OnTapModeSelection() {
  click();
  show(ModeSelectionPanel, false);
  show(LevelSelectionPanel, true);
  ModeUnlocking();
}

void MenuManager::BackToModeSelection() {
  click();
  show(LevelSelectionPanel, false);
  show(ModeSelectionPanel, true);
}

void MenuManager::LevelUnlocking() {
  const int stored = PlayerPrefs::GetInt("level_unlocked");
  int unlocked = stored;
  if (stored < 0) {
    // This method runs on waking after a win, on enabling and on each mode tap, so the flag limits
    // the warning to one per menu object.
    if (!warnedNegativeUnlock_)
      componentWarning(*this, "stored \"level_unlocked\" {} is negative; level 0 stays open", stored);
    warnedNegativeUnlock_ = true;
    unlocked = 0;
  }
  const int count = static_cast<int>(Levels.size());
  // The stored number is the newest open level, counted from 0: 2 opens levels 0, 1 and 2. The
  // count also bounds the loop, so a larger number opens just the levels that exist.
  for (int k = 0; k < count && k <= unlocked; ++k) {
    GameObject* level = Levels[k].get();
    if (!level) continue;
    if (Button* button = level->getComponent<Button>()) button->interactable = true;
    // The code relies on the child order of a level button: child 0 is hidden once the level is
    // open, child 1 carries the number text, and child 2 is the glow used by OnTapLevel.
    show(child(level, 0), false);
    if (GameObject* number = child(level, 1))
      if (Text* text = number->getComponent<Text>()) text->color = LevelNoColor;
  }
  // The newest open level stands out; once the last level is won there is none.
  if (unlocked < count) setScale(Levels[unlocked].get(), kHighlightScale);
}

void MenuManager::OnTapLevel(int level) {
  GameObject* picked = entry(Levels, level, "Levels", "OnTapLevel");
  if (!picked) return;
  click();
  PlayerPrefs::SetInt("selectedlevel", level);
  for (const Ref<GameObject>& other : Levels) {
    // Every level is cleared first, so at most one keeps its animation and glow whichever was
    // picked before.
    setAnimatorEnabled(other.get(), false);
    show(child(other.get(), 2), false);
  }
  setAnimatorEnabled(picked, true);
  show(child(picked, 2), true);  // the glow round the picked level
}

void MenuManager::OnTapLevelSelection() {
  click();
  show(LevelSelectionPanel, false);
  show(LoadingPanel, true);
  // The coroutine lets the loading panel stay on view for the delay before the scene change
  // begins.
  StartCoroutine(LoadGamePlayAfter(kLevelSelectionDelay));
}

Coroutine MenuManager::LoadGamePlayAfter(float delay) {
  co_await WaitForSeconds{delay};
  SceneManager::LoadScene("GamePlay");
}

}  // namespace sl
