#include "cycle/biker_logic_rigmo.h"

#include <algorithm>
#include <vector>

#include "cycle/bicycle_code.h"
#include "cycle/controlHub.h"
#include "cycle/rider/RiderPose.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/core/ComponentLog.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/scene/ObjectCloner.h"
#include "platform/engine/scene/TypeBuilder.h"
#include "platform/services/log/Log.h"

namespace sl {

using namespace rider;

void biker_logic_rigmo::Start() {
  World& world = gameObject().world();
  ctrlHub = world.Find("gameScenario");
  outsideControls = ctrlHub ? ctrlHub->getComponent<controlHub>() : nullptr;
  myAnimator = getComponent<Animator>();
  lookPoint = camPoint;
  bikeStatusCrashed = bikeRideOn ? bikeRideOn->getComponent<bicycle_code>() : nullptr;
  bikeBody_ = bikeRideOn ? bikeRideOn->getComponent<Rigidbody>() : nullptr;
  if (myAnimator) myAnimator->SetLayerWeight(kReverseLayer, 0);

  if (!outsideControls) componentError(*this, "no controlHub on a \"gameScenario\" object");
  if (!myAnimator) componentError(*this, "no Animator on the rider");
  if (fakeCharPhysJoint && !bikeStatusCrashed) componentError(*this, "bikeRideOn carries no bicycle_code");
}

void biker_logic_rigmo::Update() {
  if (!fakeCharPhysJoint) return;  // not set up as a rider: stays as it is
  dt_ = Time::deltaTime();
  followJoint();
  leanAndShift(dt_);
  restart();
  bikerComeback();
  // A restart asked for in this frame wins over a crash flag the physics has not cleared yet:
  // launching now would leave a second rag doll behind and the rider hidden after the restart.
  const bool restarting = outsideControls && outsideControls->restartBike;
  if (bikeRideOn && bikeRideOn->name() == kBikeRootName && bikeStatusCrashed && bikeStatusCrashed->crashed &&
      !ragdollLaunched && !restarting)
    createRagDoll();
  chooseLookPoint();
  speedLayers();
}

// 1. The rider follows the physics joint in pitch and yaw; its roll is the pedal sway's.
void biker_logic_rigmo::followJoint() {
  const Vector3 joint = fakeCharPhysJoint->localEulerAngles();
  const Vector3 own = transform().localEulerAngles();
  transform().setLocalEulerAngles({joint.x, joint.y, own.z});
}

// 2-5. "lean" follows steering, then the sideways shift; "moveAlong" pedalling, then the fore-aft
// shift. Each moves at its rate towards its input and stops there.
void biker_logic_rigmo::leanAndShift(float dt) {
  if (!outsideControls) return;
  const controlHub& in = *outsideControls;
  auto towards = [](float& value, float input, float step, auto send) {
    if (input < 0 && value > -1) {
      value = std::max(value - step, input);
      send();
    }
    if (input > 0 && value < 1) {
      value = std::min(value + step, input);
      send();
    }
  };
  auto lean = [this] { sendLean(); };
  auto along = [this] { sendMoveAlong(); };
  towards(bikerLeanAngle, in.Horizontal, kSteerLeanRate * dt, lean);
  towards(bikerMoveAlong, in.Vertical, kMoveAlongRate * dt, along);
  towards(bikerLeanAngle, in.HorizontalMassShift, kShiftLeanRate * dt, lean);
  towards(bikerMoveAlong, in.VerticalMassShift, kMoveAlongRate * dt, along);
}

// 6. A restart request takes the rag doll away and shows the animated rider again. So does a
// cycle that is riding again while the rag doll is out: the game's water respawn clears the crash
// without a restart request, and the rider must not stay on the ground behind it.
void biker_logic_rigmo::restart() {
  const bool requested = outsideControls && outsideControls->restartBike;
  const bool ridingAgain = ragdollLaunched && bikeRideOn && bikeRideOn->name() == kBikeRootName &&
                           bikeStatusCrashed && !bikeStatusCrashed->crashed;
  if (!requested && !ridingAgain) return;
  World& world = gameObject().world();
  if (GameObject* doll = world.Find(kRagDollCopyName)) world.Destroy(doll);
  if (Transform* body = hips()) body->gameObject().SetActive(true);
  ragdollLaunched = false;
}

void biker_logic_rigmo::bikerComeback() {
  if (!outsideControls) return;
  const controlHub& in = *outsideControls;
  if (in.Horizontal == 0 && in.HorizontalMassShift == 0) {
    if (bikerLeanAngle > 0) {
      bikerLeanAngle -= kLeanReturnRate * dt_;
      sendLean();
    }
    if (bikerLeanAngle < 0) {
      bikerLeanAngle += kLeanReturnRate * dt_;
      sendLean();
    }
  }
  if (in.Vertical == 0 && in.VerticalMassShift == 0) {
    if (bikerMoveAlong > 0) {
      bikerMoveAlong -= kMoveAlongReturnRate * dt_;
      sendMoveAlong();
    }
    if (bikerMoveAlong < 0) {
      bikerMoveAlong += kMoveAlongReturnRate * dt_;
      sendMoveAlong();
    }
  }
}

// 9. The rider looks at the point of interest while near it, else at the default point.
void biker_logic_rigmo::chooseLookPoint() {
  const bool nearPoi = poi01 && poi01->gameObject().activeInHierarchy() &&
                       distanceToPoi > Vector3::Distance(transform().position(), poi01->position());
  lookPoint = nearPoi ? poi01 : camPoint;
}

// 10. At rest upright the standing layer fades in with the right foot off its pedal; in slow
// reverse the reverse-pedalling layer plays at the reverse speed; riding, both are off. At rest
// out of reverse the reverse layer is off and the animator plays at full speed.
void biker_logic_rigmo::speedLayers() {
  if (!myAnimator || !bikeStatusCrashed) return;
  Animator& animator = *myAnimator;
  const float s = bikeKmh();
  if (s <= kRestSpeed && !bikeStatusCrashed->isReverseOn) {
    reverseSpeed = 0;
    animator.SetFloat("reverseSpeed", reverseSpeed);
    // Reverse switched off at a standstill: its layer and its playback speed (0 at rest) go, or
    // every rider animation, stunts too, would stay frozen until the cycle passed 5 km/h.
    animator.SetLayerWeight(kReverseLayer, 0);
    animator.speed = 1;
    IK_leftLegWeight = 1;
    const Vector3 e = bikeRideOn->transform().localEulerAngles();
    const bool upright = (e.z <= kUprightRoll || e.z >= 360 - kUprightRoll) &&
                         (e.x <= kUprightPitch || e.x >= 360 - kUprightPitch);
    if (upright) {
      animator.SetLayerWeight(kStandingLayer, (kRestSpeed - 0.1f * s) / kRestSpeed);
      IK_rightLegWeight = 0;
    }
  } else if (s <= kRestSpeed) {
    animator.SetLayerWeight(kStandingLayer, 0);
    animator.SetLayerWeight(kReverseLayer, 1);
    IK_rightLegWeight = 0;
    IK_leftLegWeight = 0;
    reverseSpeed = bikeStatusCrashed->bikeSpeed / kReverseSpeedDivisor;
    animator.SetFloat("reverseSpeed", reverseSpeed);
    reverseSpeed = std::min(reverseSpeed, 1.0f);
    animator.speed = reverseSpeed;
  } else {
    reverseSpeed = 0;
    animator.SetFloat("reverseSpeed", reverseSpeed);
    animator.SetLayerWeight(kStandingLayer, 0);
    animator.SetLayerWeight(kReverseLayer, 0);
    animator.speed = 1;
    IK_rightLegWeight = 1;
    IK_leftLegWeight = 1;
  }
}

void biker_logic_rigmo::OnAnimatorIK(int layerIndex) {
  if (!myAnimator) return;
  Animator& animator = *myAnimator;
  const struct {
    AvatarIKGoal goal;
    const Ref<Transform>& target;
    float weight;
  } limbs[] = {{AvatarIKGoal::RightHand, IK_rightHandTarget, static_cast<float>(IK_rightWeight)},
               {AvatarIKGoal::LeftHand, IK_leftHandTarget, static_cast<float>(IK_leftWeight)},
               {AvatarIKGoal::RightFoot, IK_rightLegTarget, IK_rightLegWeight},
               {AvatarIKGoal::LeftFoot, IK_leftLegTarget, static_cast<float>(IK_leftLegWeight)}};
  for (const auto& limb : limbs) {
    const Transform* target = limb.target.get();
    if (!target) continue;
    animator.SetIKPositionWeight(limb.goal, limb.weight);
    animator.SetIKRotationWeight(limb.goal, limb.weight);
    animator.SetIKPosition(limb.goal, target->position());
    animator.SetIKRotation(limb.goal, target->rotation());
  }
  if (lookPoint) {
    animator.SetLookAtPosition(lookPoint->position());
    animator.SetLookAtWeight(kLookAtWeight);
  }
}

void biker_logic_rigmo::PlayA(const std::string& stunt) {
  if (!myAnimator) return;
  if (stunt == "bannyhope") myAnimator->SetTrigger("bunnyHop");
  else if (stunt == "manual" || stunt == "backflip360" || stunt == "rightflip180") myAnimator->SetTrigger(stunt);
}

void biker_logic_rigmo::createRagDoll() {
  if (ragdollLaunched) return;
  if (!ragDoll) {
    if (!ragDollMissingReported_)
      componentError(*this, "no ragDoll template to launch");
    ragDollMissingReported_ = true;
    return;
  }
  const RiderPose pose = RiderPose::capture(transform());
  if (Transform* body = hips()) body->gameObject().SetActive(false);

  // The copy enters the world in its built pose, so its joints take their frames (and count
  // their limits) from the pose the limits were written for; it is posed right after, before any
  // step, and its bodies go there. Posed while still inactive, the joints counted from the
  // riding pose: knees folded through the thighs, elbows could not straighten, and the doll lay
  // pressed against its limits. Then it takes the cycle's velocity, so the rider is thrown on
  // (not its spin: the cycle turns about a centre of mass set far below the rider, which would
  // sling him off). It starts astride the frame, and the cycle tumbles on through it: the two pass through each
  // other, or the heavy cycle would crush a limb into the ground and fling it away.
  GameObject* doll = Instantiate(*ragDoll, transform().position(), transform().rotation());
  if (doll) {
    doll->SetActive(true);
    pose.applyTo(doll->transform());
    const std::vector<Rigidbody*> parts = doll->getComponentsInChildren<Rigidbody>();
    if (bikeBody_) {
      for (Rigidbody* part : parts) {
        part->setVelocity(bikeBody_->velocity());
        Physics::IgnoreCollision(*part, *bikeBody_);
      }
    }
    // Nor do its own limbs collide with each other: a forearm caught against the chest while
    // its joints pull it back kept the doll twitching for good. Joined limbs never collide anyway.
    for (size_t i = 0; i < parts.size(); ++i)
      for (size_t j = i + 1; j < parts.size(); ++j) Physics::IgnoreCollision(*parts[i], *parts[j]);
  }
  ragdollLaunched = true;

  if (bikeRideOn && bikeRideOn->name() == kBikeRootName && bikeStatusCrashed && !bikeStatusCrashed->crashed) {
    bikeStatusCrashed->crashed = true;
    if (bikeBody_) bikeBody_->setCenterOfMass(kCrashCentreOfMass);
  }
}

float biker_logic_rigmo::bikeKmh() const {
  if (!bikeBody_) return 0;
  // The same rounding as the physics' bikeSpeed: tenths of km/h, halves to even.
  return Mathf::Round(bikeBody_->velocity().magnitude() * 3.6f * 10.0f) / 10.0f;
}

Transform* biker_logic_rigmo::hips() const { return transform().Find(kBodyPath); }

void biker_logic_rigmo::sendLean() {
  if (myAnimator) myAnimator->SetFloat("lean", bikerLeanAngle);
}

void biker_logic_rigmo::sendMoveAlong() {
  if (myAnimator) myAnimator->SetFloat("moveAlong", bikerMoveAlong);
}

void biker_logic_rigmo::reflect(TypeBuilder<biker_logic_rigmo>& t) {
  t.field("myAnimator", &biker_logic_rigmo::myAnimator)
      .field("IK_rightWeight", &biker_logic_rigmo::IK_rightWeight)
      .field("IK_leftWeight", &biker_logic_rigmo::IK_leftWeight)
      .field("IK_rightLegWeight", &biker_logic_rigmo::IK_rightLegWeight)
      .field("IK_leftLegWeight", &biker_logic_rigmo::IK_leftLegWeight)
      .field("bikerLeanAngle", &biker_logic_rigmo::bikerLeanAngle)
      .field("bikerMoveAlong", &biker_logic_rigmo::bikerMoveAlong)
      .field("reverseSpeed", &biker_logic_rigmo::reverseSpeed)
      .field("lookPoint", &biker_logic_rigmo::lookPoint)
      .field("camPoint", &biker_logic_rigmo::camPoint)
      .field("poi01", &biker_logic_rigmo::poi01)
      .field("distanceToPoi", &biker_logic_rigmo::distanceToPoi)
      .field("IK_rightHandTarget", &biker_logic_rigmo::IK_rightHandTarget)
      .field("IK_leftHandTarget", &biker_logic_rigmo::IK_leftHandTarget)
      .field("IK_rightLegTarget", &biker_logic_rigmo::IK_rightLegTarget)
      .field("IK_leftLegTarget", &biker_logic_rigmo::IK_leftLegTarget)
      .field("ragDoll", &biker_logic_rigmo::ragDoll)
      .field("ragdollLaunched", &biker_logic_rigmo::ragdollLaunched)
      .field("fakeCharPhysJoint", &biker_logic_rigmo::fakeCharPhysJoint)
      .field("bikeRideOn", &biker_logic_rigmo::bikeRideOn)
      .field("bikeStatusCrashed", &biker_logic_rigmo::bikeStatusCrashed)
      .field("ctrlHub", &biker_logic_rigmo::ctrlHub)
      .field("outsideControls", &biker_logic_rigmo::outsideControls)
      .method("PlayA", &biker_logic_rigmo::PlayA)
      .method("createRagDoll", &biker_logic_rigmo::createRagDoll)
      .method("bikerComeback", &biker_logic_rigmo::bikerComeback);
}

}  // namespace sl
