#pragma once
// CycleManager: sits on the player's cycle and turns its trigger contacts with tagged track
// objects into game events for GameManager::instance: "coin", "timer", "water", "checkpoint",
// "Finish" (first match by the other object's tag; other tags are ignored).
//
// A cycle has more than one collider (its body and its trigger), and each may report the same
// track object in the same physics step. Those reports are one contact: only the first counts,
// so one splash is one water contact and one finish pays once.
#include <string>
#include <vector>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Coroutine.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Ref.h"

namespace sl {

class GameObject;
template <class T>
class TypeBuilder;

class CycleManager : public Behaviour {
 public:
  static constexpr int kWaterContactsBeforeFail = 4;  // contacts 1..3 respawn, the 4th fails
  static constexpr float kFailDelay = 1.0f;           // real seconds from the contact to the fail
  static constexpr float kWinDelay = 0.3f;            // real seconds from the finish to the win

  static inline Ref<CycleManager> instance;  // the active one; the revive resets its count

  Ref<GameObject> player;   // the cycle, found by the tag "Player"
  int countcollision = 0;   // water contacts in this attempt; reset by the revive

  // Delayed hand-over in real time: "fail" calls FailFunction after 1 s, "win" freezes the
  // cycle and calls LevelCompleteFunction after 0.3 s; any other name ends at once.
  Coroutine ShowPanel(std::string name);

  void Start() override;
  void OnTriggerEnter(Collider& other) override;

  static void reflect(TypeBuilder<CycleManager>& t);

 private:
  bool firstReportThisStep(const GameObject& other);

  double contactStep_ = -1;             // fixed time of the step the reports below belong to
  std::vector<ObjectId> contactsThisStep_;  // track objects already handled in that step
};

}  // namespace sl
