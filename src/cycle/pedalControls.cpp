#include "cycle/pedalControls.h"

#include <cmath>

#include "cycle/bicycle_code.h"
#include "cycle/biker_logic_rigmo.h"
#include "cycle/controlHub.h"
#include "platform/engine/core/ComponentLog.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/scene/TypeBuilder.h"
#include "platform/services/log/Log.h"

namespace sl {

using namespace pedal;

void pedalControls::Start() {
  World& world = gameObject().world();
  ctrlHub = world.Find("gameScenario");
  outsideControls = ctrlHub ? ctrlHub->getComponent<controlHub>() : nullptr;
  GameObject* player = world.FindWithTag("Player");
  linkToBike = player ? player->getComponent<bicycle_code>() : nullptr;
  GameObject* rider = world.Find("char_anim");
  linkToRider = rider ? rider->getComponent<biker_logic_rigmo>() : nullptr;

  // The scene owes us these; say which one is missing instead of failing silently later.
  if (!outsideControls) componentError(*this, "no controlHub on a \"gameScenario\" object");
  if (!linkToBike) componentError(*this, "no bicycle_code on an object tagged \"Player\"");
  if (!linkToRider) componentError(*this, "no biker_logic_rigmo on a \"char_anim\" object");
}

void pedalControls::Update() {
  if (Input::GetKeyDown(KeyCode::Space)) StartCoroutine(StuntBunnyHope());
  if (Input::GetKeyDown(KeyCode::N)) StartCoroutine(StuntBackFlip360());
  if (Input::GetKeyDown(KeyCode::M)) StartCoroutine(StuntTurnLeft180());
  if (Input::GetKeyDown(KeyCode::B)) StartCoroutine(StuntBunnyShiftRight());
  if (Input::GetKeyDown(KeyCode::Slash)) StartCoroutine(StuntHoldForOneSecond());
  if (Input::GetKeyDown(KeyCode::Alpha2)) StuntManual();
}

void pedalControls::FixedUpdate() {
  const float V = outsideControls ? outsideControls->Vertical : 0.0f;
  const float H = outsideControls ? outsideControls->Horizontal : 0.0f;
  const float s = linkToBike ? linkToBike->bikeSpeed : 0.0f;

  if (V > 0) {
    turnCrank(s * kCrankDegreesPerKmh);
    if (energy < kEnergyMax) energy += kEnergyGain;
    if (CoM) {
      Vector3 marker = CoM->localPosition();
      // The body rolls with the sideways sway of the previous stroke...
      if (veloMan && std::fabs(marker.x) < kSwayLimit) {
        Vector3 e = veloMan->localEulerAngles();
        e.z = marker.x * kSwayDegreesPerMetre;
        veloMan->setLocalEulerAngles(e);
      }
      // ...and the marker sways between -0.02 and +0.02 once per crank turn.
      marker.x = std::fabs(transform().localRotation().x) / kSwayScale - kSwayOffset;
      CoM->setLocalPosition(marker);
    }
  } else {
    EnergyWaste();
  }

  if (veloMan) {
    Vector3 p = veloMan->localPosition();
    p.x = H / kSteerShiftScale;
    veloMan->setLocalPosition(p);
  }
}

void pedalControls::EnergyWaste() {
  if (energy > 0) {
    // Runs on at the speed less what the drained energy no longer carries (backwards below it).
    const float s = linkToBike ? linkToBike->bikeSpeed : 0.0f;
    turnCrank((s - (kEnergyMax - energy)) * kCrankDegreesPerKmh);
    energy -= kEnergyWaste;
  }
}

void pedalControls::turnCrank(float degrees) {
  transform().Rotate(Vector3{degrees, 0, 0}, Space::Self);
  if (pedalRight) pedalRight->transform().Rotate(Vector3{degrees, 0, 0}, Space::Self);
  if (pedalLeft) pedalLeft->transform().Rotate(Vector3{-degrees, 0, 0}, Space::Self);
}

void pedalControls::StuntManual() { playRider("manual"); }

Coroutine pedalControls::StuntBunnyHope() {
  playRider("bannyhope");
  pushForce(Vector3::up * kHopLift);
  co_await WaitForSeconds{kHopLiftWait};
  pushTorque(crankRight() * kHopNoseUp);
  co_await WaitForSeconds{kHopNoseUpWait};
  pushTorque(crankRight() * kHopNoseDown);
}

Coroutine pedalControls::StuntBackFlip360() {
  beginRotationStunt("backflip360");
  // The axle keeps its direction through a flip, unless the roll is taken off the cycle as its
  // Euler angles read: past the vertical they read a roll of 180, and zeroing it turns the cycle
  // (and the axle) half round. Pushing about the axle as it then read would brake the flip at
  // the top, so the pushes keep the sense they started with.
  const Vector3 startAxle = crankRight();
  for (int push = 1; push <= kFlipPushes; ++push) {
    Vector3 axle = crankRight();
    if (Vector3::Dot(axle, startAxle) < 0) axle = axle * -1.0f;
    pushTorque(axle * kFlipTorque);
    co_await WaitForSeconds{push < kFlipPushes ? kFlipInterval : kFlipSettle};
  }
  stuntIsOn = false;
  inStunt = false;
}

Coroutine pedalControls::StuntTurnLeft180() {
  beginRotationStunt("rightflip180");
  for (int push = 1; push <= kTurnPushes; ++push) {
    // Own up, so the push follows the cycle as it turns; clockwise seen from above.
    pushOwnTorque(Vector3::up * kTurnTorque);
    co_await WaitForSeconds{push < kTurnPushes ? kTurnInterval : kTurnSettle};
  }
  stuntIsOn = false;
  inStunt = false;
}

Coroutine pedalControls::StuntBunnyShiftRight() {
  playRider("bannyhope");
  pushForce(Vector3::up * kShiftLift);
  co_await WaitForSeconds{kShiftLiftWait};
  pushOwnTorque(Vector3::right * kShiftNoseUp);
  co_await WaitForSeconds{kShiftNoseUpWait};
  pushOwnTorque(Vector3::up * kShiftYaw);
  co_await WaitForSeconds{kShiftYawWait};
  pushOwnForce(Vector3::right * kShiftSideways);
  co_await WaitForSeconds{kShiftSidewaysWait};
  pushOwnTorque(Vector3::up * kShiftYawBack);
}

Coroutine pedalControls::StuntHoldForOneSecond() {
  stuntIsOn = true;
  co_await WaitForSeconds{kHoldTime};
  if (!inStunt) stuntIsOn = false;  // a flip still running keeps its protection
}

void pedalControls::beginRotationStunt(const char* stunt) {
  playRider(stunt);
  stuntIsOn = true;
  inStunt = true;
  if (CoM) {
    // A higher centre of mass for the rotation, once the physics applies the marker.
    Vector3 marker = CoM->localPosition();
    marker.y = 0;
    CoM->setLocalPosition(marker);
  }
}

void pedalControls::playRider(const char* stunt) {
  if (linkToRider) linkToRider->PlayA(stunt);
}

Rigidbody* pedalControls::stuntBody() const {
  return stuntBike ? stuntBike->gameObject().getComponent<Rigidbody>() : nullptr;
}

Vector3 pedalControls::crankRight() const { return transform().right(); }

void pedalControls::pushForce(const Vector3& force) {
  if (Rigidbody* body = stuntBody()) body->AddForce(force, ForceMode::Force);
}

void pedalControls::pushTorque(const Vector3& torque) {
  if (Rigidbody* body = stuntBody()) body->AddTorque(torque, ForceMode::Force);
}

void pedalControls::pushOwnForce(const Vector3& force) {
  if (Rigidbody* body = stuntBody()) body->AddRelativeForce(force, ForceMode::Force);
}

void pedalControls::pushOwnTorque(const Vector3& torque) {
  if (Rigidbody* body = stuntBody()) body->AddRelativeTorque(torque, ForceMode::Force);
}

void pedalControls::reflect(TypeBuilder<pedalControls>& t) {
  t.field("linkToBike", &pedalControls::linkToBike)
      .field("linkToRider", &pedalControls::linkToRider)
      .field("pedalLeft", &pedalControls::pedalLeft)
      .field("pedalRight", &pedalControls::pedalRight)
      .field("ctrlHub", &pedalControls::ctrlHub)
      .field("outsideControls", &pedalControls::outsideControls)
      .field("energy", &pedalControls::energy)
      .field("CoM", &pedalControls::CoM)
      .field("veloMan", &pedalControls::veloMan)
      .field("stuntBike", &pedalControls::stuntBike)
      .field("stuntIsOn", &pedalControls::stuntIsOn)
      .field("inStunt", &pedalControls::inStunt)
      .method("StuntBunnyHope", &pedalControls::StuntBunnyHope)
      .method("StuntBackFlip360", &pedalControls::StuntBackFlip360)
      .method("StuntTurnLeft180", &pedalControls::StuntTurnLeft180)
      .method("StuntBunnyShiftRight", &pedalControls::StuntBunnyShiftRight)
      .method("StuntHoldForOneSecond", &pedalControls::StuntHoldForOneSecond)
      .method("StuntManual", &pedalControls::StuntManual)
      .method("EnergyWaste", &pedalControls::EnergyWaste);
}

}  // namespace sl
