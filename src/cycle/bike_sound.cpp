/*
 * Turns the state of the wheel colliders into a skid sound. Start adds the audio source and finds
 * the bicycle_code beside it; each Update passes that component's speed to a rear check on
 * sideways grip and a front check on brake torque. A flag per wheel remembers a started skid, so
 * Play comes once per skid, not every frame.
 */
#include "cycle/bike_sound.h"

#include "cycle/bicycle_code.h"
#include "cycle/controlHub.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/World.h"
#include "platform/engine/physics/WheelCollider.h"
#include "platform/engine/scene/Reflect.h"

namespace sl {

void bike_sound::Start() {
  ctrlHub = gameObject().world().Find("gameScenario");
  if (GameObject* hub = ctrlHub.get()) outsideControls = hub->getComponent<controlHub>();
  AudioSource* source = gameObject().addComponent<AudioSource>();  // no clip yet: silent
  source->loop = false;
  source->playOnAwake = false;
  source->clip = skid;
  source->pitch = 1.0f;
  source->volume = 1.0f;
  skidSound_ = source;
  linkToBike = getComponent<bicycle_code>();
}

void bike_sound::Update() {
  const bicycle_code* bike = linkToBike.get();
  // The wheel checks use both references untested, so they may run only after this guard.
  if (!bike || !skidSound_) return;
  rearWheel(bike->bikeSpeed);
  frontWheel(bike->bikeSpeed);
}

void bike_sound::rearWheel(float speed) {
  const WheelCollider* wheel = linkToBike->coll_rearWheel.get();
  if (!wheel) return;
  const float stiffness = wheel->sidewaysFriction.stiffness;
  // At 20 km/h a stiffness of 0.4 starts the sound once; 0.5 ends it.
  if (stiffness < kRearSkidStiffness && !isSkidingRear && speed > kMinSkidSpeed) {
    skidSound_->Play();
    isSkidingRear = true;
  } else if ((stiffness >= kRearSkidStiffness && isSkidingRear) || speed <= kMinSkidSpeed) {
    // At or below kMinSkidSpeed this runs every frame, whatever the flag says.
    skidSound_->Stop();
    isSkidingRear = false;
  }
}

// The start and stop thresholds differ: a torque between full brake - 10 and full brake starts
// the sound in one frame and stops it in the next.
void bike_sound::frontWheel(float speed) {
  const WheelCollider* wheel = linkToBike->coll_frontWheel.get();
  if (!wheel) return;
  const float torque = wheel->brakeTorque;
  const float fullBrake = linkToBike->frontBrakePower;
  // With frontBrakePower 100, a torque held at 100 starts the sound, then matches neither branch
  // while speed stays above the minimum.
  if (torque >= fullBrake - kFrontSoundMargin && !isSkidingFront && speed > kMinSkidSpeed) {
    skidSound_->Play();
    isSkidingFront = true;
  } else if ((torque < fullBrake && isSkidingFront) || speed <= kMinSkidSpeed) {
    skidSound_->Stop();
    isSkidingFront = false;
  }
}

void bike_sound::reflect(TypeBuilder<bike_sound>& t) {
  t.field("linkToBike", &bike_sound::linkToBike)
      .field("skid", &bike_sound::skid)
      .field("isSkidingFront", &bike_sound::isSkidingFront)
      .field("isSkidingRear", &bike_sound::isSkidingRear);
}

}  // namespace sl
