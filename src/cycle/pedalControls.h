#pragma once
// pedalControls: the crank object "bicycle_pedals". Turns the crank and pedals from the cycle's
// speed (running on after the rider stops pedalling while the freewheel energy lasts), sways the
// rider and the centre-of-mass marker with the strokes and the steering, and performs the stunts:
// short timed sequences of pushes on the cycle's rigid body, each paired with a rider animation.
//
// While a stunt that must not end in a crash runs, `stuntIsOn` is raised; the cycle's physics
// reads it to hold off crash detection and the fore-aft re-centring. The physics also switches
// this component off above 60 km/h: no stunt key and no crank animation then, though a routine
// already running finishes.
//
// Stunt keys (went down this frame): Space hop, N back-flip, M turn, B sideways hop,
// Slash one-second hold, 2 manual. Each press starts a new run; runs overlap and add up.
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Vector3.h"

namespace sl {

class GameObject;
class Rigidbody;
class Transform;
class bicycle_code;
class biker_logic_rigmo;
class controlHub;
template <class T>
class TypeBuilder;

// The numbers of the pedalling rules and the stunt sequences.
namespace pedal {
constexpr float kCrankDegreesPerKmh = 0.25f;  // crank turn per physics step per km/h
constexpr float kEnergyGain = 0.01f;          // freewheel energy gained per pedalling step
constexpr float kEnergyMax = 10.0f;           // energy stops growing here
constexpr float kEnergyWaste = 0.1f;          // energy lost per coasting step
constexpr float kSwayLimit = 0.1f;            // the body follows the marker's sway below this |x|
constexpr float kSwayDegreesPerMetre = 200.0f;  // body roll per metre of marker sway
constexpr float kSwayScale = 25.0f;           // marker x = |crank q.x| / kSwayScale - kSwayOffset
constexpr float kSwayOffset = 0.02f;
constexpr float kSteerShiftScale = 10.0f;     // body x = Horizontal / kSteerShiftScale

// Bunny hop (Space): lift, nose up, nose down.
constexpr float kHopLift = 40000.0f;          // N, world up
constexpr float kHopLiftWait = 0.1f;
constexpr float kHopNoseUp = -14000.0f;       // N m about crank-right
constexpr float kHopNoseUpWait = 0.2f;
constexpr float kHopNoseDown = 20000.0f;      // N m about crank-right

// Back-flip (N): eleven pushes 0.1 s apart; the flags fall 0.7 s after the last.
constexpr float kFlipTorque = -2500000.0f;    // N m about crank-right (nose up)
constexpr int kFlipPushes = 11;
constexpr float kFlipInterval = 0.1f;
constexpr float kFlipSettle = 0.7f;

// Turn (M): six pushes about the cycle's own up, 0.1 s apart; flags fall 0.7 s after the last.
constexpr float kTurnTorque = 10000.0f;       // N m about own up (clockwise seen from above)
constexpr int kTurnPushes = 6;
constexpr float kTurnInterval = 0.1f;
constexpr float kTurnSettle = 0.7f;

// Sideways bunny hop (B).
constexpr float kShiftLift = 45000.0f;        // N, world up
constexpr float kShiftLiftWait = 0.1f;
constexpr float kShiftNoseUp = -4000.0f;      // N m about own right
constexpr float kShiftNoseUpWait = 0.1f;
constexpr float kShiftYaw = 1000.0f;          // N m about own up
constexpr float kShiftYawWait = 0.1f;
constexpr float kShiftSideways = 24000.0f;    // N along own right
constexpr float kShiftSidewaysWait = 0.2f;
constexpr float kShiftYawBack = -3000.0f;     // N m about own up

// One-second hold (Slash): protection for half a second.
constexpr float kHoldTime = 0.5f;
}  // namespace pedal

class pedalControls : public Behaviour {
 public:
  Ref<bicycle_code> linkToBike;         // the cycle's physics, on the object tagged "Player" (found at start)
  Ref<biker_logic_rigmo> linkToRider;   // the rider animation on "char_anim" (found at start)
  Ref<GameObject> pedalLeft;            // left pedal; turns against the crank
  Ref<GameObject> pedalRight;           // right pedal; turns with the crank
  Ref<GameObject> ctrlHub;              // "gameScenario" (found at start)
  Ref<controlHub> outsideControls;      // the rider input record on ctrlHub
  float energy = 0;                     // freewheel energy, 0 .. about 10
  Ref<Transform> CoM;                   // the cycle's centre-of-mass marker (the physics applies it)
  Ref<Transform> veloMan;               // the rider's body node that sways and shifts
  Ref<Transform> stuntBike;             // the cycle root whose rigid body the stunts push
  bool stuntIsOn = false;               // a protected stunt runs (read by the physics)
  bool inStunt = false;                 // a flip runs (set and cleared by the flips only)

  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  // The freewheel step, when the rider does not pedal.
  void EnergyWaste();

  // Stunts: each a routine of pushes and waits (scaled game time); StuntManual is a plain call.
  Coroutine StuntBunnyHope();
  Coroutine StuntBackFlip360();
  Coroutine StuntTurnLeft180();
  Coroutine StuntBunnyShiftRight();
  Coroutine StuntHoldForOneSecond();
  void StuntManual();

  static void reflect(TypeBuilder<pedalControls>& t);

 private:
  void turnCrank(float degrees);         // the crank and the right pedal by +degrees, the left by -
  // The opening of the flip and the turn: the rider's animation, the stunt flags raised, the
  // centre-of-mass marker lifted to 0.
  void beginRotationStunt(const char* stunt);
  void playRider(const char* stunt);     // PlayA on the rider, when there is one
  Rigidbody* stuntBody() const;          // the rigid body of stuntBike, or null
  Vector3 crankRight() const;            // the pedal axle in world space
  // Continuous pushes over the next physics step: world axes, then the body's own axes.
  void pushForce(const Vector3& force);
  void pushTorque(const Vector3& torque);
  void pushOwnForce(const Vector3& force);
  void pushOwnTorque(const Vector3& torque);
};

}  // namespace sl
