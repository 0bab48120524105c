#pragma once
// CycleManager: sits on the player's cycle and turns its trigger contacts with tagged track
// objects into game events for GameManager::instance: "coin", "timer", "water", "checkpoint",
// "Finish" (first match by the other object's tag; other tags are ignored).
//
// A cycle has several colliders (its body, its trigger box, the rider's hull), and each reports
// its own enter when it reaches a track object, often in different physics steps (a cycle falls
// into water trigger box first, body and hull a step or two later). The cycle as a whole enters
// once: a track object counts from the first of the cycle's colliders starting to overlap it
// until the last one stops. An exit that never comes (one of the cycle's colliders switched off
// inside, the object switched off) ends the entry once the object is off or the cycle is clear of
// its bounds. Water is ignored while a fail is pending or decided, so a cycle lying in the river
// after its fourth splash makes no fifth one.
#include <string>
#include <vector>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Coroutine.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/physics/Collider.h"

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
  void FixedUpdate() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  static void reflect(TypeBuilder<CycleManager>& t);

 private:
  static constexpr float kCycleReach = 2.5f;  // metres from the root within which all its colliders lie

  struct Overlap {
    Ref<Collider> track;  // the track object's collider
    int colliders = 0;    // how many of the cycle's colliders overlap it now
  };
  bool enters(Collider& other);  // true for the first of the cycle's colliders
  void contact(GameObject& track);
  bool failPending() const;

  std::vector<Overlap> overlaps_;  // track objects the cycle is inside now
  bool failPending_ = false;       // the fourth splash's ShowPanel("fail") has not run yet
};

}  // namespace sl
