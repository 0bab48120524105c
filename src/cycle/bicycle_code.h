#pragma once
// bicycle_code: the physics controller of the player's cycle, on the cycle root "rigid_bike"
// next to its Rigidbody. Every physics step it turns the rider's input record (controlHub on
// "gameScenario") into motor and brake torque, steer angle, sideways grip, suspension stiffness
// and a moving centre of mass; it measures the speed, holds the cycle upright (its roll is set
// back to 0 every step, so balance, wheelies and falls come from where the centre of mass is
// put), detects crashes by the cycle's angles, restarts, and keeps the visual wheels, fork,
// swing arm and handlebar in step with the two physics wheels. It writes the speed read-out and
// the music volume of GameManager::instance.
//
// The centre of mass is steered through the `CoM` marker, a direct child of the root: the rules
// move the marker, and only where a rule says so is the marker copied into the rigid body
// ("apply the centre of mass").
//
// Partners read its public fields: pedalControls (bikeSpeed), biker_logic_rigmo (crashed,
// isReverseOn, bikeSpeed; it may set crashed), bike_sound and skidMarks (bikeSpeed,
// frontBrakePower, the two wheels).
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/physics/Physics.h"

#include <cstdint>
#include <string>

namespace sl {

class GameObject;
class Rigidbody;
class Transform;
class WheelCollider;
class controlHub;
class pedalControls;
template <class T>
class TypeBuilder;

class bicycle_code : public Behaviour {
 public:
  Ref<WheelCollider> coll_frontWheel;  // front physics wheel, on "coll_front_wheel"
  Ref<WheelCollider> coll_rearWheel;   // rear physics wheel, on "coll_rear_wheel"
  Ref<GameObject> meshFrontWheel;      // visual front wheel (first child of the front wheel node)
  Ref<GameObject> meshRearWheel;       // visual rear wheel (first child of the rear wheel node)
  bool isFrontWheelInAir = true;       // the front wheel's ground ray found nothing
  float stiffPowerGain = 0;            // rear-brake skid build-up, lowers sideways grip (0 .. 0.9)
  float tmpMassShift = 0;              // fore-aft centre-of-mass offset from the rider's lean
  bool crashed = false;                // crashed; also set by the rider when its rag doll goes out
  float crashAngle01 = 0;              // roll window that counts as a crash: low bound, degrees
  float crashAngle02 = 0;              // ... high bound
  float crashAngle03 = 0;              // pitch window that counts as a crash: low bound
  float crashAngle04 = 0;              // ... high bound
  Ref<Transform> CoM;                  // centre-of-mass marker, a direct child of the root
  float normalCoM = 0;                 // marker height in ordinary riding (local y)
  float CoMWhenCrahsed = 0;            // marker height after a crash
  float overTheBarsAt = 0;             // marker z that throws the rider over the bars; 0: mass / 100 + 0.2
  bool leanKeepsFullPedalShift = false; // a lean at full pedal moves from full pedal's place, not the root's
  Ref<Transform> rearPendulumn;        // rear swing arm visual; empty on a rigid frame
  Ref<Transform> steeringWheel;        // handlebar visual
  Ref<Transform> suspensionFront_down; // sliding lower part of the fork visual
  int normalFrontSuspSpring = 0;       // front spring rate captured at start
  int normalRearSuspSpring = 0;        // rear spring rate captured at start
  bool forgeBlocked = true;            // front brake worked: the next spring recovery starts soft
  float baseDistance = 0;              // wheelbase (front node z - rear node z), captured at start
  AnimationCurve wheelbarRestrictCurve{{0, 20, 0, 0}, {100, 1, 0, 0}};  // steer limit over speed / steerangle
  float tempMaxWheelAngle = 0;         // steer limit of the current step, degrees
  Vector3 wheelCCenter;                // world centre of the last wheel placed
  float frontBrakePower = 0;           // brake torque scale; times 30 from start-up on
  float LegsPower = 0;                 // pedalling torque scale; times 20 from start-up on
  float airRes = 0;                    // air-resistance factor
  bool rearPend = false;               // rearPendulumn is present
  float steerangle = 1.5f;             // divisor of the speed in the steering lookup (1.5 .. 1.75)
  float bikeSpeed = 0;                 // km/h, rounded to 0.1, never negative
  bool isReverseOn = false;            // forward pedalling drives the cycle backwards

  // Places and spins the visual wheel of one physics wheel; for the front one it also decides
  // isFrontWheelInAir.
  void ApplyLocalPositionToVisuals(WheelCollider& collider);
  void RearSuspensionRestoration();                  // rear spring back to its normal rate
  void FrontSuspensionRestoration(int sprWeakness);  // front spring recovers 500 per call

  // bikeSpeed of a speed in m/s: km/h rounded to tenths, halves to the even tenth.
  static float kmhFromSpeed(float metresPerSecond);

  Rigidbody* body() const { return body_.get(); }
  controlHub* controls() const { return outsideControls.get(); }
  pedalControls* stunts() const { return linkToStunt.get(); }

  void Start() override;
  void FixedUpdate() override;
  void Update() override;

  static void reflect(TypeBuilder<bicycle_code>& t);

 private:
  // What one physics step reads of the input record (all zero without one).
  struct RiderInput {
    float V = 0, H = 0, VMS = 0, HMS = 0;  // Vertical, Horizontal, VerticalMassShift, HorizontalMassShift
    bool rearBrakeOn = false, restartBike = false, fullRestartBike = false, reverse = false;
  };
  RiderInput readInput() const;

  // One physics step, in the rules' order (bicycle_code.cpp).
  void placeVisuals();
  void airResistance(float speed);
  void measureSpeed(float speed);
  void pedal(const RiderInput& in, float roll);
  void frontBrake(const RiderInput& in, float roll, float pitch);
  void rearBrake(const RiderInput& in, float pitch);
  void reverseRequest(const RiderInput& in);
  void steer(const RiderInput& in);
  void riderLean(const RiderInput& in);
  void coast(const RiderInput& in);
  void recentre(const RiderInput& in);
  void restart(const RiderInput& in);
  void clearCrash();                  // restart and respawn: riding again, centre of mass as set up
  void followRespawn();               // a respawn by the game clears a crash as a restart does
  void holdUpright();
  void detectCrash();
  void detectImpact(float groundSpeed);
  void crash();                       // the crash rule's effects: drag, flag, raised centre of mass
  void holdCrashed();                 // step 19: no drive, both wheels braked
  void updateSteerangle();
  void switchStunts();
  void setMusicVolume();

  bool stuntOn() const;               // the stunt controller's stuntIsOn (false without one)
  void applyCenterOfMass();           // the marker's local position into the rigid body
  void setMarker(const Vector3& p);
  Vector3 marker() const;
  void zeroTorques();                 // motor and brake torque of both wheels
  float reverseSpeedKmh() const;      // backward speed, km/h; negative while rolling forward
  void setSideStiffness(WheelCollider& wheel, float stiffness);

  RaycastHit hit;                     // the last wheel ground ray
  Ref<GameObject> ctrlHub;            // "gameScenario"
  Ref<controlHub> outsideControls;    // the rider input record on it
  float frontWheelAPD = 0;            // front force application point distance at start
  Ref<GameObject> pedals;             // "bicycle_pedals"
  Ref<pedalControls> linkToStunt;     // the stunt controller on it
  Ref<Rigidbody> body_;               // the rigid body on this object
  bool skipRearRestoration_ = false;  // full pedal this step keeps the stiff rear spring
  bool restartHeld_ = false;          // restartBike was set at the last step: one restart per press
  float lastGroundSpeed_ = 0;         // m/s over the ground at the last step (0 while held)
  int respawnsSeen_ = -1;             // GameManager::respawns() at the last step (-1: none seen)
  // A visual wheel's pitch as this code last wrote it: valid (rollFree) while the wheel has no
  // roll and its local stamp is still the one taken after this code's last write to it.
  struct VisualTurn {
    std::uint64_t stamp = 0;          // the wheel's local stamp after the last step's writes
    bool rollFree = false;            // the wheel has no roll and `pitch` is its pitch
    float pitch = 0;                  // degrees about its own X
  };
  VisualTurn visualTurns_[2];         // front, rear
  void turnVisual(Transform& visual, const WheelCollider& collider, VisualTurn* memo);
  std::string shownSpeed_;            // the speed text last written to the read-out
  std::uint32_t shownSpeedBits_ = 0;  // and the bikeSpeed it shows (bit for bit)
};

}  // namespace sl
