#pragma once
// A cycle stand-in for the skid rules: the root "rigid_bike" with its Rigidbody, two resting
// WheelColliders on a flat ground, bike_sound and skidMarks, and a bicycle_code that is switched
// off, so that the test writes the speed, the brake power and the wheels' state itself.
#include "RideFxFixture.h"

#include "cycle/bicycle_code.h"
#include "cycle/bike_sound.h"
#include "cycle/skidMarks.h"
#include "platform/engine/audio/AudioSource.h"

namespace sl {

struct SkidCycle : RideFxFixture {
  static constexpr float kFullBrake = 3000;  // frontBrakePower after start-up (100 x 30)

  GameObject* bike = nullptr;
  Rigidbody* body = nullptr;
  bicycle_code* physics_ = nullptr;
  WheelCollider* front = nullptr;
  WheelCollider* rear = nullptr;
  bike_sound* sound = nullptr;
  skidMarks* marks = nullptr;

  SkidCycle() {
    GameObject* ground = world.createObject("Ground");
    ground->transform().setPosition({0, -0.5f, 0});
    ground->addComponent<BoxCollider>()->setSize({2000, 1, 2000});

    ConstructionScope scope(world);  // every field set before the first callback
    bike = world.createObject("rigid_bike");
    bike->setTag("Player");
    bike->transform().setPosition({0, 0.7f, 0});
    body = bike->addComponent<Rigidbody>();
    body->setMass(100);
    body->setFreezeRotation(true);
    front = wheel("coll_front_wheel", 0.55f);
    rear = wheel("coll_rear_wheel", -0.55f);
    physics_ = bike->addComponent<bicycle_code>();
    physics_->setEnabled(false);
    physics_->coll_frontWheel = front;
    physics_->coll_rearWheel = rear;
    physics_->frontBrakePower = kFullBrake;
    sound = bike->addComponent<bike_sound>();
    marks = bike->addComponent<skidMarks>();
  }
  WheelCollider* wheel(const char* name, float z) {
    GameObject* node = world.createObject(name, &bike->transform());
    node->transform().setLocalPosition({0, 0, z});
    auto* w = node->addComponent<WheelCollider>();
    w->radius = 0.35f;
    w->suspensionDistance = 0.2f;
    return w;
  }
  void setSpeed(float kmh) { physics_->bikeSpeed = kmh; }
  void setRearStiffness(float s) {
    WheelFrictionCurve side = rear->sidewaysFriction;
    side.stiffness = s;
    rear->sidewaysFriction = side;
  }
  bool playing() const { return sound->skidSound() && sound->skidSound()->isPlaying(); }
  int liveMarks() const { return countNamed("SkidMark(Clone)"); }
};

}  // namespace sl
