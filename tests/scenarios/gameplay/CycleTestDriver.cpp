/*
 * Moves the cycle by writing its transform, with no riding simulated, so a contact is reported
 * only once the caller has run physics steps. The path form of rideInto looks up its target and
 * hands it to the object form, which lines up trigger centres. attach has to come before any move.
 */
#include "scenarios/gameplay/CycleTestDriver.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/SphereCollider.h"

namespace sl::test {
namespace {

// World centre of the first trigger collider on the object (or below it).
Vector3 triggerCentre(GameObject& go) {
  // A trigger that is neither box nor sphere is passed over; with none left, the object's own
  // position stands in.
  for (Collider* c : go.getComponentsInChildren<Collider>(true)) {
    if (!c->isTrigger()) continue;
    if (auto* box = dynamic_cast<BoxCollider*>(c)) return c->transform().TransformPoint(box->center());
    if (auto* ball = dynamic_cast<SphereCollider*>(c)) return c->transform().TransformPoint(ball->center());
  }
  return go.transform().position();
}

}  // namespace

GameObject& CycleTestDriver::cycle() const {
  GameObject* player = world_ ? world_->FindWithTag("Player") : nullptr;
  if (!player) throw std::runtime_error("no object tagged \"Player\"");
  return *player;
}

void CycleTestDriver::rideInto(const std::string& path) {
  GameObject* target = world_ ? world_->Find("/" + path) : nullptr;
  if (!target) {
    for (GameObject* go : world_->allObjects())  // inactive objects are not found by Find
      if (go->path() == path) target = go;
  }
  if (!target) throw std::runtime_error("no object \"" + path + "\" to ride into");
  rideInto(*target);
}

void CycleTestDriver::rideInto(GameObject& target) {
  GameObject& bike = cycle();
  // The offset holds after the move because the rotation is kept. Root at x 0, trigger at x 0.5
  // and target at x 10 put the root at x 9.5.
  const Vector3 ownCentre = triggerCentre(bike);
  const Vector3 offset = ownCentre - bike.transform().position();
  bike.transform().setPosition(triggerCentre(target) - offset);
}

void CycleTestDriver::place(const Vector3& position, const Quaternion& rotation) {
  cycle().transform().SetPositionAndRotation(position, rotation);
}

}  // namespace sl::test
