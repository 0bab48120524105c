#include "gameplay/CycleManager.h"

#include <algorithm>

#include "gameplay/GameManager.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/scene/Reflect.h"
#include "platform/services/log/Log.h"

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

bool CycleManager::firstReportThisStep(const GameObject& other) {
  const double step = World::current()->time().fixedTime;
  if (step != contactStep_) {
    contactStep_ = step;
    contactsThisStep_.clear();
  }
  if (std::find(contactsThisStep_.begin(), contactsThisStep_.end(), other.id()) != contactsThisStep_.end())
    return false;
  contactsThisStep_.push_back(other.id());
  return true;
}

void CycleManager::OnTriggerEnter(Collider& other) {
  GameObject& track = other.gameObject();
  if (!firstReportThisStep(track)) return;
  GameManager* manager = GameManager::instance.get();
  const std::string& tag = track.tag();
  if (tag == "coin") {
    track.SetActive(false);
    if (manager) manager->coins_set();
  } else if (tag == "timer") {
    track.SetActive(false);  // a time pickup gives no time
  } else if (tag == "water") {
    ++countcollision;
    if (countcollision < kWaterContactsBeforeFail) {
      if (manager) manager->RespwanCycle();
    } else {
      StartCoroutine(ShowPanel("fail"));
    }
  } else if (tag == "checkpoint") {
    if (Transform* start = manager ? manager->StartingPos.get() : nullptr) {
      start->setPosition(track.transform().position());
      start->setEulerAngles(track.transform().eulerAngles());
    }
    track.SetActive(false);  // each checkpoint counts once
  } else if (tag == "Finish") {
    StartCoroutine(ShowPanel("win"));
  } else {
    return;
  }
  if (!manager) Log::error("CycleManager: \"" + tag + "\" contact without a GameManager");
}

Coroutine CycleManager::ShowPanel(std::string name) {
  if (name == "fail") {
    co_await WaitForSecondsRealtime{kFailDelay};
    if (GameManager* manager = GameManager::instance.get()) manager->FailFunction();
  } else if (name == "win") {
    co_await WaitForSecondsRealtime{kWinDelay};
    if (GameObject* p = player.get())
      if (Rigidbody* body = p->getComponent<Rigidbody>()) body->setIsKinematic(true);
    if (GameManager* manager = GameManager::instance.get()) manager->LevelCompleteFunction();
  }
}

}  // namespace sl
