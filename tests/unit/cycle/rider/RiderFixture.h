#pragma once
// A cycle reduced to what the rider and the stunts talk to: "gameScenario" with the input record,
// the root "rigid_bike" (tagged "Player") with a free-floating rigid body and a switched-off
// bicycle_code whose public fields the tests set by hand, the centre-of-mass marker, the crank
// "bicycle_pedals" with its two pedals and pedalControls, and the shipped rider "char_anim" on
// the saddle with grip and pedal targets. Frames run as the game runs them, at 60 per second.
#include <string>

#include "RiderWorld.h"
#include "cycle/bicycle_code.h"
#include "cycle/biker_logic_rigmo.h"
#include "cycle/controlHub.h"
#include "cycle/pedalControls.h"

namespace sl::test {

class RiderFixture : public RiderWorld {
 protected:
  RiderFixture() {
    ConstructionScope scope(world);
    in = world.createObject("gameScenario")->addComponent<controlHub>();

    bike = world.createObject("rigid_bike");
    bike->setTag("Player");
    body = bike->addComponent<Rigidbody>();
    body->setMass(250);
    body->setUseGravity(false);  // floats: the tests give it the speed they need
    body->setAngularDrag(0);
    bike->addComponent<BoxCollider>()->setSize({0.2f, 0.3f, 1.2f});
    bike->transform().setPosition({0, 1, 0});
    physicsCode = bike->addComponent<bicycle_code>();
    physicsCode->setEnabled(false);  // the tests play its part through its public fields
    marker = &world.createObject("CoM", &bike->transform())->transform();
    marker->setLocalPosition({0, -0.3f, 0});

    GameObject* bar = world.createObject("handlebar", &bike->transform());
    bar->transform().setLocalPosition({0, 1.05f, 0.32f});
    gripL = place("grip_L", &bar->transform(), {-0.28f, 0, 0});
    gripR = place("grip_R", &bar->transform(), {0.28f, 0, 0});

    crank = world.createObject("bicycle_pedals", &bike->transform());
    crank->transform().setLocalPosition({0, 0.33f, 0});
    pedalL = world.createObject("pedal_L", &crank->transform());
    pedalL->transform().setLocalPosition({-0.12f, 0, 0.17f});
    pedalR = world.createObject("pedal_R", &crank->transform());
    pedalR->transform().setLocalPosition({0.12f, 0, -0.17f});
    pedalR->transform().setLocalEulerAngles({0, 180, 0});  // its axis runs the other way: stays level
    footL = place("foot_L", &pedalL->transform(), {0, 0.02f, 0});
    footR = place("foot_R", &pedalR->transform(), {0, 0.02f, 0});
    footR->setLocalEulerAngles({0, 180, 0});
    stunts = crank->addComponent<pedalControls>();
    stunts->pedalLeft = pedalL;
    stunts->pedalRight = pedalR;
    stunts->CoM = marker;
    stunts->stuntBike = &bike->transform();

    rider = world.resources().instantiate("char_anim", &bike->transform());
    EXPECT_NE(rider, nullptr) << "the rider prefab loads";
    if (!rider) return;
    rider->setName("char_anim");  // as the cycle prefab nests it (a copy would be "(Clone)")
    rider->transform().setLocalPosition({0, 1.0f, -0.25f});
    logic = rider->getComponent<biker_logic_rigmo>();
    animator = rider->getComponent<Animator>();
    logic->bikeRideOn = bike;
    logic->IK_leftHandTarget = gripL;
    logic->IK_rightHandTarget = gripR;
    logic->IK_leftLegTarget = footL;
    logic->IK_rightLegTarget = footR;
    stunts->veloMan = &rider->transform();
  }
  Transform* place(const char* name, Transform* parent, Vector3 at) {
    Transform* t = &world.createObject(name, parent)->transform();
    t->setLocalPosition(at);
    return t;
  }
  void seconds(double s) { frame(static_cast<int>(s * 60 + 0.5)); }
  // The cycle rolling forward at `kmh`, as its physics would report it.
  void rollAt(float kmh) {
    body->setVelocity(bike->transform().forward() * (kmh / 3.6f));
    physicsCode->bikeSpeed = kmh;
  }
  Transform* bone(const char* path) const { return rider->transform().Find(path); }

  controlHub* in = nullptr;
  GameObject* bike = nullptr;
  Rigidbody* body = nullptr;
  bicycle_code* physicsCode = nullptr;
  Transform* marker = nullptr;
  Transform *gripL = nullptr, *gripR = nullptr, *footL = nullptr, *footR = nullptr;
  GameObject* crank = nullptr;
  GameObject *pedalL = nullptr, *pedalR = nullptr;
  pedalControls* stunts = nullptr;
  GameObject* rider = nullptr;
  biker_logic_rigmo* logic = nullptr;
  Animator* animator = nullptr;
};

}  // namespace sl::test
