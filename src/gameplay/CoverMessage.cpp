/*
 * Picks the cover's wording and works out its opacity while it is up. OnEnable chooses a reason by
 * comparing the cycle's water count with the one kept from the last showing; begin writes the
 * texts and restarts the clock, which Update advances before setting the alpha again. This relies
 * on CycleManager counting a splash before it asks GameManager for the respawn.
 */
#include "gameplay/CoverMessage.h"

#include <algorithm>

#include "gameplay/CycleManager.h"
#include "gameplay/GameManager.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/scene/Reflect.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Text.h"

namespace sl {

void CoverMessage::OnEnable() {
  const int contacts = waterContacts();
  if (!shownBefore_) begin(Reason::Start);
  else begin(contacts > contactsSeen_ ? Reason::Splash : Reason::Respawn);
  shownBefore_ = true;
}

void CoverMessage::begin(Reason reason) {
  reason_ = reason;
  // Kept for the next comparison: a higher count later means a new splash, an equal or lower one
  // the respawn button or a revive, which sets the count back to 0.
  contactsSeen_ = waterContacts();
  shownFor_ = 0;
  hold_ = reason == Reason::Start ? GameManager::kStartReleaseDelay + GameManager::kFadeHold
                                  : GameManager::kRespawnFreeze + GameManager::kFadeHold;
  std::string big, small;
  switch (reason) {
    case Reason::Start:
      big = levelTitle();
      small = "Get ready";
      break;
    case Reason::Splash:
      // The total is 4 - 1 = 3 because the fourth contact fails the attempt instead of respawning.
      big = "Splash! " + std::to_string(contactsSeen_) + " of " +
            std::to_string(CycleManager::kWaterContactsBeforeFail - 1);
      small = "Back to the checkpoint";
      break;
    case Reason::Respawn:
      big = "Back to the checkpoint";
      small = "Get ready";
      break;
  }
  if (Text* t = title.get()) t->text = big;
  if (Text* t = message.get()) t->text = small;
  // Applied at once, or the showing would begin with the alpha left by the previous one.
  applyAlpha();
}

void CoverMessage::Update() {
  // A splash while the cover is already up (GameManager shows it again without a new enable).
  if (waterContacts() > contactsSeen_) begin(Reason::Splash);
  // The level is built in GameManager's Awake; read its index again until the cover lifts.
  if (reason_ == Reason::Start)
    if (Text* t = title.get()) t->text = levelTitle();
  shownFor_ += Time::deltaTime();
  applyAlpha();
}

void CoverMessage::applyAlpha() const {
  CanvasGroup* g = group.get();
  if (!g) return;
  // The scene opens on the cover: only respawns close it gradually.
  const float in = reason_ == Reason::Start ? 1.0f : std::clamp(shownFor_ / kFadeIn, 0.0f, 1.0f);
  const float out = std::clamp((hold_ - shownFor_) / kFadeOut, 0.0f, 1.0f);
  // The smaller ramp wins, so a hold too short for both still changes without a jump. While out is
  // 1, a respawn cover 0.0625 s old has a = 0.25 and an alpha of 0.0625 * 2.5, about 0.16.
  const float a = std::min(in, out);
  g->alpha = a * a * (3 - 2 * a);  // eased at both ends
}

int CoverMessage::waterContacts() const {
  const CycleManager* cycle = CycleManager::instance.get();
  return cycle ? cycle->countcollision : 0;
}

std::string CoverMessage::levelTitle() const {
  const GameManager* manager = GameManager::instance.get();
  const int index = manager ? manager->levelIndex() : 0;
  // A missing or blank name falls through to the number, which counts from one: index 2 reads
  // "Level 3".
  if (index >= 0 && index < static_cast<int>(levelNames.size()) && !levelNames[index].empty()) return levelNames[index];
  return "Level " + std::to_string(index + 1);
}

void CoverMessage::reflect(TypeBuilder<CoverMessage>& t) {
  t.field("title", &CoverMessage::title)
      .field("message", &CoverMessage::message)
      .field("group", &CoverMessage::group)
      .field("levelNames", &CoverMessage::levelNames);
}

}  // namespace sl
