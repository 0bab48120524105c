/*
 * Update folds the keys into one press per frame, so hitting both together cannot pause and resume
 * at once, then hands the action to the active manager. Resuming skips canPause, which would
 * refuse a paused ride.
 */
#include "gameplay/PauseKeys.h"

#include "gameplay/GameManager.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/scene/Reflect.h"

namespace sl {
namespace {

bool showing(const Ref<GameObject>& panel) {
  const GameObject* p = panel.get();
  return p != nullptr && p->activeInHierarchy();
}

}  // namespace

bool PauseKeys::canPause(const GameManager& m) {
  if (m.paused() || m.won() || m.failed() || m.reviveOfferPending()) return false;
  // The flags do not cover the fade and loading panels, so visibility counts too; an empty panel
  // reference reads as hidden.
  for (const Ref<GameObject>* panel : {&m.FadeInOutPanel, &m.LoadingPanel, &m.CompletePanel, &m.FailPanel,
                                       &m.RevivePanel, &m.PausePanel})
    if (showing(*panel)) return false;
  return true;
}

void PauseKeys::Update() {
  bool pressed = false;
  for (int key : kKeys) pressed = pressed || Input::GetKeyDown(key);
  if (!pressed) return;
  GameManager* manager = GameManager::instance.get();
  if (!manager) return;
  if (manager->paused()) manager->OnTapResume();
  else if (canPause(*manager)) manager->OnTapPause();
}

void PauseKeys::reflect(TypeBuilder<PauseKeys>&) {}

}  // namespace sl
