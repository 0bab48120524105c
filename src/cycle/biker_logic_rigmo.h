#pragma once
// biker_logic_rigmo: the rider figure "char_anim" on the cycle. Every frame it eases the
// animator's "lean" and "moveAlong" towards the rider's input, switches the reverse-pedalling
// (2) and standing (3) layers by speed, picks where the rider looks, and pins hands and feet to
// the grips and pedals in the IK pass. When the cycle has crashed it hides the animated body and
// throws a rag doll posed like the rider; a restart destroys the rag doll and shows the rider.
//
// Animator contract: floats "lean", "moveAlong", "reverseSpeed"; triggers "bunnyHop", "manual",
// "backflip360", "rightflip180"; layer 2 reverse pedalling, layer 3 standing at rest.
#include <string>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Vector3.h"

namespace sl {

class Animator;
class GameObject;
class Rigidbody;
class Transform;
class bicycle_code;
class controlHub;
template <class T>
class TypeBuilder;

// The numbers of the rider rules.
namespace rider {
constexpr float kSteerLeanRate = 8.0f;     // "lean" per second towards Horizontal
constexpr float kShiftLeanRate = 6.0f;     // "lean" per second towards HorizontalMassShift
constexpr float kMoveAlongRate = 3.0f;     // "moveAlong" per second towards Vertical and VerticalMassShift
constexpr float kLeanReturnRate = 6.0f;    // "lean" per second back to 0 without input
constexpr float kMoveAlongReturnRate = 2.0f;  // "moveAlong" per second back to 0 without input
constexpr float kLookAtWeight = 0.35f;     // head turn towards the look point
constexpr float kRestSpeed = 5.0f;         // km/h; at or below it the cycle counts as at rest
constexpr float kReverseSpeedDivisor = 3.0f;  // "reverseSpeed" = km/h / 3
constexpr float kUprightRoll = 15.0f;      // degrees either side of level that count as upright
constexpr float kUprightPitch = 10.0f;
constexpr int kReverseLayer = 2;           // reverse pedalling
constexpr int kStandingLayer = 3;          // standing at rest, right foot down
inline const Vector3 kCrashCentreOfMass{0, -0.2f, 0};  // the cycle's centre after a rag-doll launch
inline constexpr const char* kRagDollCopyName = "char_ragDoll(Clone)";
inline constexpr const char* kBikeRootName = "rigid_bike";
}  // namespace rider

class biker_logic_rigmo : public Behaviour {
 public:
  Ref<Animator> myAnimator;               // the rider's animator, on this object (found at start)
  int IK_rightWeight = 1;                 // right hand IK weight
  int IK_leftWeight = 1;                  // left hand IK weight
  float IK_rightLegWeight = 1;            // right foot; 0 at rest and in slow reverse
  int IK_leftLegWeight = 1;               // left foot; 0 in slow reverse
  float bikerLeanAngle = 0;               // "lean", -1 .. 1
  float bikerMoveAlong = 0;               // "moveAlong", -1 .. 1
  float reverseSpeed = 0;                 // "reverseSpeed"; stored capped at 1
  Ref<Transform> lookPoint;               // the current look-at target
  Ref<Transform> camPoint;                // default look-at target
  Ref<Transform> poi01;                   // a point of interest looked at when near; may be empty
  float distanceToPoi = 0;                // metres below which the rider looks at poi01
  Ref<Transform> IK_rightHandTarget;      // handlebar grips and pedals; an empty one frees that limb
  Ref<Transform> IK_leftHandTarget;
  Ref<Transform> IK_rightLegTarget;
  Ref<Transform> IK_leftLegTarget;
  Ref<GameObject> ragDoll;                // template copied on a crash ("char_ragDoll(Clone)")
  bool ragdollLaunched = false;           // a rag doll is out
  Ref<Transform> fakeCharPhysJoint;       // the joint whose pitch and yaw the rider copies; none: idle
  Ref<GameObject> bikeRideOn;             // the cycle root, "rigid_bike"
  Ref<bicycle_code> bikeStatusCrashed;    // the cycle's physics on bikeRideOn (found at start)
  Ref<GameObject> ctrlHub;                // "gameScenario" (found at start)
  Ref<controlHub> outsideControls;        // the rider input record on ctrlHub

  void Start() override;
  void Update() override;
  void OnAnimatorIK(int layerIndex) override;

  // Fires the animator trigger of a stunt: "bannyhope" -> "bunnyHop"; "manual", "backflip360"
  // and "rightflip180" -> the trigger of the same name; any other name does nothing.
  void PlayA(const std::string& stunt);
  // Swaps the animated rider for a rag doll in the same pose (once until the next restart).
  void createRagDoll();
  // Eases "lean" and "moveAlong" back to 0 while their inputs rest.
  void bikerComeback();

  static void reflect(TypeBuilder<biker_logic_rigmo>& t);

 private:
  void followJoint();
  void leanAndShift(float dt);
  void restart();
  void chooseLookPoint();
  void speedLayers();
  float bikeKmh() const;                  // the cycle's speed, km/h to 0.1, as the physics rounds it
  Transform* hips() const;                // "root/Hips", the animated body
  void sendLean();
  void sendMoveAlong();

  Ref<Rigidbody> bikeBody_;               // the rigid body of bikeRideOn
  float dt_ = 0;                          // this frame's duration, for bikerComeback
  bool ragDollMissingReported_ = false;   // the missing template was logged once
};

}  // namespace sl
