#include "gameplay/CycleManager.h"

#include <algorithm>
#include <vector>

#include "gameplay/GameManager.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/scene/Reflect.h"
#include "platform/services/log/Log.h"
#include "platform/services/prefs/PlayerPrefs.h"

namespace sl {

void CycleManager::reflect(TypeBuilder<CycleManager>& t) {
  t.field("player", &CycleManager::player)
      .field("countcollision", &CycleManager::countcollision)
      .method("ShowPanel", &CycleManager::ShowPanel);
}

void CycleManager::Start() {
  instance = this;
  player = World::current()->FindWithTag("Player");
  if (GameObject* p = player.get()) {
    const Rigidbody* body = p->getComponent<Rigidbody>();
    Log::info("CycleManager: player " + p->name() + ", kinematic " +
              (body ? (body->isKinematic() ? "true" : "false") : "(no rigid body)"));
  } else {
    Log::warning("CycleManager: no object tagged \"Player\"");
  }
}

void CycleManager::FixedUpdate() {
  // Entries whose exit can no longer come: the object switched off or gone, or the cycle clear
  // of it (one of its colliders was switched off inside, so that collider never reports leaving).
  const GameObject* p = player.get();
  const Vector3 at = p ? p->transform().position() : transform().position();
  std::erase_if(overlaps_, [&](const Overlap& o) {
    const Collider* c = o.track.get();
    if (!c || !c->isActiveAndEnabled()) return true;
    return Vector3::Distance(c->ClosestPointOnBounds(at), at) > kCycleReach;
  });
}

bool CycleManager::enters(Collider& other) {
  for (Overlap& o : overlaps_)
    if (o.track.get() == &other) return ++o.colliders == 1;
  overlaps_.push_back({&other, 1});
  return true;
}

void CycleManager::OnTriggerExit(Collider& other) {
  for (auto it = overlaps_.begin(); it != overlaps_.end(); ++it) {
    if (it->track.get() != &other) continue;
    if (--it->colliders <= 0) overlaps_.erase(it);
    return;
  }
}

void CycleManager::OnTriggerEnter(Collider& other) {
  if (!enters(other)) return;  // another of the cycle's colliders: the cycle is already inside
  contact(other.gameObject());
}

bool CycleManager::failPending() const {
  if (failPending_) return true;
  const GameManager* manager = GameManager::instance.get();
  return manager && (manager->reviveOfferPending() || manager->failed() || manager->won());
}

void CycleManager::contact(GameObject& track) {
  GameManager* manager = GameManager::instance.get();
  const std::string& tag = track.tag();
  if (tag == "coin") {
    track.SetActive(false);
    PlayerPrefs::SetInt("coins", PlayerPrefs::GetInt("coins") + 1);  // coins taken in this attempt
    if (manager) manager->coins_set();
  } else if (tag == "timer") {
    track.SetActive(false);  // a time pickup gives no time
  } else if (tag == "water") {
    if (failPending()) return;  // the attempt is being decided: the cycle lies in the water
    ++countcollision;
    if (manager) manager->splashes_set(countcollision);
    if (countcollision < kWaterContactsBeforeFail) {
      if (manager) manager->RespwanCycle();
    } else {
      failPending_ = true;
      StartCoroutine(ShowPanel("fail"));
    }
  } else if (tag == "checkpoint") {
    if (Transform* start = manager ? manager->StartingPos.get() : nullptr) {
      start->setPosition(track.transform().position());
      start->setEulerAngles(track.transform().eulerAngles());
    }
    track.SetActive(false);  // each checkpoint counts once
  } else if (tag == "Finish") {
    if (manager && (manager->failed() || manager->reviveOfferPending())) return;  // a failed attempt is final
    StartCoroutine(ShowPanel("win"));
  } else {
    return;
  }
  if (!manager) Log::error("CycleManager: \"" + tag + "\" contact without a GameManager");
}

Coroutine CycleManager::ShowPanel(std::string name) {
  if (name == "fail") {
    co_await WaitForSecondsRealtime{kFailDelay};
    failPending_ = false;  // from here the manager's offer or fail panel holds the water off
    if (GameManager* manager = GameManager::instance.get()) manager->FailFunction();
  } else if (name == "win") {
    co_await WaitForSecondsRealtime{kWinDelay};
    if (const GameManager* manager = GameManager::instance.get(); manager && (manager->failed() || manager->reviveOfferPending()))
      co_return;  // failed meanwhile (a time-out): the finish no longer counts
    if (GameObject* p = player.get())
      if (Rigidbody* body = p->getComponent<Rigidbody>()) body->setIsKinematic(true);
    if (GameManager* manager = GameManager::instance.get()) manager->LevelCompleteFunction();
  }
}

}  // namespace sl
