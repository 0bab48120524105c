#include "cycle/bicycle_code.h"

#include "cycle/bicycle/BicycleRules.h"
#include "cycle/controlHub.h"
#include "cycle/pedalControls.h"
#include "gameplay/GameManager.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/core/ComponentLog.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"
#include "platform/engine/math/FloatText.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/physics/WheelCollider.h"
#include "platform/engine/scene/Reflect.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/log/Log.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace sl {

using namespace bike;

namespace {
constexpr float kVisualRollFree = 1e-3f;  // degrees of roll read back that count as none (float noise)
constexpr float kHeldBody = -1e30f;       // ground speed of a kinematic (held) body: no impact reading
}  // namespace

// --- start-up ----------------------------------------------------------------------------------------

void bicycle_code::Start() {
  body_ = getComponent<Rigidbody>();
  WheelCollider* front = coll_frontWheel.get();
  WheelCollider* rear = coll_rearWheel.get();
  if (!body_ || !front || !rear || !CoM) {
    componentError(*this, "{}", std::string() +
               (!body_ ? "no Rigidbody on the cycle root" : !front ? "coll_frontWheel is not set"
                                                          : !rear  ? "coll_rearWheel is not set"
                                                                   : "CoM is not set") +
               "; the cycle is not driven");
    setEnabled(false);
    return;
  }
  rearPend = static_cast<bool>(rearPendulumn);                      // 1
  frontWheelAPD = front->forceAppPointDistance;                     // 2
  if (GameObject* hub = world().Find("gameScenario")) {             // 3
    ctrlHub = hub;
    outsideControls = hub->getComponent<controlHub>();
  }
  if (!outsideControls)
    componentWarning(*this, "no \"gameScenario\" with a controlHub in the scene; the cycle gets no input");
  if (GameObject* crank = world().Find("bicycle_pedals")) {
    pedals = crank;
    linkToStunt = crank->getComponent<pedalControls>();
  }
  body_->setCenterOfMass(CoM->localPosition());                     // 4
  body_->setInterpolation(RigidbodyInterpolation::Interpolate);
  frontBrakePower *= kBrakePowerScale;                              // 5
  LegsPower *= kLegsPowerScale;
  normalRearSuspSpring = static_cast<int>(rear->suspensionSpring.spring);   // 6
  normalFrontSuspSpring = static_cast<int>(front->suspensionSpring.spring);
  baseDistance = front->transform().localPosition().z - rear->transform().localPosition().z;  // 7
  if (GameObject* visual = meshRearWheel.get()) {                   // 8
    Transform& t = visual->transform();
    t.setLocalPosition(t.localPosition() + Vector3{0, rear->suspensionDistance * kRearVisualDrop, 0});
  }
  Transform& rearNode = rear->transform();                          // 9
  const Vector3 p = rearNode.localPosition();
  rearNode.setLocalPosition({p.x, p.y + p.y / kRearNodeDropDivisor, p.z});
  // The steering lookup divides by steerangle before the first frame's drift has run; a set-up
  // value of 0 would turn the steer angle (and with it the whole body) into NaN.
  if (!(steerangle > 0)) {
    componentWarning(*this, "field \"steerangle\" is {}, must be positive; using {}", formatFloat(steerangle),
                     formatFloat(kSteerangleMin));
    steerangle = kSteerangleMin;
  }
}

// --- every physics step ----------------------------------------------------------------------------

void bicycle_code::FixedUpdate() {
  Rigidbody* rb = body_.get();
  WheelCollider* front = coll_frontWheel.get();
  WheelCollider* rear = coll_rearWheel.get();
  if (!rb || !front || !rear || !CoM) return;
  const RiderInput in = readInput();
  followRespawn();

  placeVisuals();                                                   // 1-3
  const float speed = rb->velocity().magnitude();
  // Over the ground; none while the game holds the body (a respawn or a pause stops it on purpose).
  const Vector3 v = rb->velocity();
  const float groundSpeed = rb->isKinematic() ? kHeldBody : Vector3{v.x, 0, v.z}.magnitude();
  if (!crashed) airResistance(speed);                               // 4
  measureSpeed(speed);                                              // 5
  front->forceAppPointDistance = std::max(frontWheelAPD - bikeSpeed / kApdSpeedDivisor, kApdMinimum);  // 6

  const Vector3 angles = transform().localEulerAngles();
  const float roll = angles.z, pitch = angles.x;
  skipRearRestoration_ = false;
  if (!crashed) pedal(in, roll);                                    // 7
  if (!skipRearRestoration_) RearSuspensionRestoration();           // 8
  frontBrake(in, roll, pitch);                                      // 9
  rearBrake(in, pitch);                                             // 10
  if (!crashed) reverseRequest(in);                                 // 11
  steer(in);                                                        // 12
  riderLean(in);                                                    // 13
  coast(in);                                                        // 14
  recentre(in);                                                     // 15
  // 16: once per press. The request is a held flag (a key or a button down); acting on it every
  // step of the hold lifted the cycle 0.1 m a step, metres a second.
  if (in.restartBike && !restartHeld_) restart(in);
  restartHeld_ = in.restartBike;
  holdUpright();                                                    // 17
  detectCrash();                                                    // 18
  detectImpact(groundSpeed);
  if (crashed) holdCrashed();                                       // 19
}

void bicycle_code::placeVisuals() {
  ApplyLocalPositionToVisuals(*coll_frontWheel);
  ApplyLocalPositionToVisuals(*coll_rearWheel);
  GameObject* frontVisual = meshFrontWheel.get();
  if (Transform* arm = rearPendulumn.get(); arm && rearPend && meshRearWheel) {
    const Vector3 e = arm->localEulerAngles();
    const float lift = meshRearWheel->transform().localPosition().y;
    arm->setLocalEulerAngles({lift * kSwingArmDegreesPerMetre + kSwingArmOffset, e.y, e.z});
  }
  if (Transform* fork = suspensionFront_down.get(); fork && frontVisual) {
    Transform& wheel = frontVisual->transform();
    const Vector3 f = fork->localPosition();
    fork->setLocalPosition({f.x, wheel.localPosition().y, f.z});
    const Vector3 w = wheel.localPosition();
    wheel.setLocalPosition({w.x, w.y, w.z + (fork->localPosition().y + kForkRakeOffset) / kForkRakeDivisor});
  }
  // After all of this step's writes to the visual wheels (the fork's included): a later stamp
  // means someone else has written one.
  for (int i = 0; i < 2; ++i) {
    const Transform& node = (i == 0 ? coll_frontWheel : coll_rearWheel)->transform();
    if (node.childCount() > 0) visualTurns_[i].stamp = node.GetChild(0)->localStamp();
  }
}

void bicycle_code::airResistance(float speed) {
  body_->setDrag(speed / kAirDragDivisor * airRes);
  body_->setAngularDrag(kAngularDragBase + speed / kAngularDragDivisor);
}

float bicycle_code::kmhFromSpeed(float metresPerSecond) {
  // Tenths are divided out (not multiplied by 0.1) so that the text reads "12.3", never
  // "12.300001"; Mathf::Round sends halves to the even tenth.
  return Mathf::Round(metresPerSecond * kKmhPerMetrePerSecond * kSpeedTenths) / kSpeedTenths;
}

void bicycle_code::measureSpeed(float speed) {
  bikeSpeed = kmhFromSpeed(speed);
  GameManager* gm = GameManager::instance.get();
  Text* text = gm ? gm->SpeedTxt.get() : nullptr;
  if (!text) return;
  // Formatted again only when the speed changed or the read-out no longer shows the last text:
  // otherwise the write would change nothing. (The text is never empty once written.)
  const auto bits = std::bit_cast<std::uint32_t>(bikeSpeed);
  if (bits == shownSpeedBits_ && !shownSpeed_.empty() && text->text == shownSpeed_) return;
  shownSpeed_ = formatFloat(bikeSpeed);
  shownSpeedBits_ = bits;
  text->text = shownSpeed_;
}

void bicycle_code::pedal(const RiderInput& in, float roll) {
  WheelCollider& front = *coll_frontWheel;
  WheelCollider& rear = *coll_rearWheel;
  if (in.V > 0 && !isReverseOn) {                                   // a. ordinary pedalling
    front.brakeTorque = 0;
    rear.motorTorque = LegsPower * in.V;
    setMarker({marker().x, normalCoM, tmpMassShift});
    applyCenterOfMass();
  }
  if (in.V > 0 && isReverseOn) {                                    // b. reverse
    // Reverse mode starts at rest, mostly braked to rest: without letting the brake go here the
    // front wheel would stay held by the last brake input whenever the pedal input went from
    // braking to pedalling without a step at exactly 0 (a stick swept through the middle).
    front.brakeTorque = 0;
    // The torque levels the backward speed off where both terms cancel. It is taken with its
    // direction: rolling forward in reverse mode (down a slope, say) the pedals hold the cycle
    // back instead of pushing it on harder the faster it goes.
    rear.motorTorque = kReverseTorquePerKmh * reverseSpeedKmh() - kReverseLegsShare * in.V * LegsPower;
    setMarker({marker().x, normalCoM, tmpMassShift});
    applyCenterOfMass();
  }
  if (in.V > kFullPedalThreshold && !isReverseOn) {                 // c. full pedal
    front.brakeTorque = 0;
    rear.motorTorque = kFullPedalTorqueFactor * LegsPower;
    body_->setAngularDrag(kFullPedalAngularDrag);
    Vector3 m = marker();
    m.z = tmpMassShift - (baseDistance / kFullPedalZDivisor + kFullPedalZOffset);
    float lean = 0;
    if (roll < kLeanRollLow) lean = std::min(roll / kLeanDivisor, kDropCap);
    else if (roll > kLeanRollHigh) lean = std::min((360.0f - roll) / kLeanDivisor, kDropCap);
    const float speedTerm = bikeSpeed / kDropSpeedDivisor;
    const float drop = lean + speedTerm > kDropCap ? kDropCap : speedTerm;  // lean only decides the cap
    m.y = -(baseDistance / kFullPedalYDivisor + kFullPedalYOffset) - drop;
    setMarker(m);
    applyCenterOfMass();
    rear.suspensionSpring.spring = static_cast<float>(kStiffRearSpring);
    skipRearRestoration_ = true;
  }
}

void bicycle_code::frontBrake(const RiderInput& in, float roll, float pitch) {
  if (crashed || !(in.V < 0) || isFrontWheelInAir) {
    FrontSuspensionRestoration(0);
    return;
  }
  coll_frontWheel->brakeTorque = -in.V * frontBrakePower;
  coll_rearWheel->motorTorque = 0;
  Vector3 m = marker();
  if (bikeSpeed > kBrakeMovingSpeed) {
    m.y += frontBrakePower / kBrakeLiftDivisor + tmpMassShift / kBrakeLeanDivisor -
           (in.rearBrakeOn ? kBrakeRearLiftCut : 0.0f);
    m.z += kBrakeForwardCreep;
  } else if ((roll < kUprightRollBand || roll > 360.0f - kUprightRollBand) &&
             (pitch < kLevelPitchBand || pitch > 360.0f - kLevelPitchBand)) {
    m.y = normalCoM;
  }
  if (m.y >= kBrakeMarkerCeiling) m.y = kBrakeMarkerCeiling;
  // Over the bars where the set-up puts it: the rule's mass / 100 + 0.2 would put the trigger at
  // 2.5 m for a cycle heavy enough for the stunts' fixed pushes, where no braking moves the centre
  // of mass. Without a set-up value the rule stands as written.
  const float mass = body_->mass();
  const float overTheBars = overTheBarsAt > 0 ? overTheBarsAt : mass / kOverTheBarsMassDivisor + kOverTheBarsZ;
  if (m.z >= overTheBars) m.y = mass / kOverTheBarsLiftDivisor + kOverTheBarsY;
  setMarker(m);
  applyCenterOfMass();
  forgeBlocked = true;
}

void bicycle_code::rearBrake(const RiderInput& in, float pitch) {
  WheelCollider& front = *coll_frontWheel;
  WheelCollider& rear = *coll_rearWheel;
  if (crashed || !in.rearBrakeOn) {
    rear.brakeTorque = 0;
    stiffPowerGain = std::max(stiffPowerGain - kSkidGainRelease, 0.0f);
    setSideStiffness(rear, kFreeSideStiffness - stiffPowerGain);
    setSideStiffness(front, kFreeSideStiffness - stiffPowerGain);
    return;
  }
  rear.brakeTorque = frontBrakePower * kRearBrakeShare;
  // Braking lets go of the drive, as coasting does: the motor torque left from the last pedal
  // step (twice LegsPower after full pedal) would otherwise outpull the brake for ever.
  rear.motorTorque = 0;
  Vector3 m = marker();
  if (pitch > kNoseUpPitchLow && pitch < kNoseUpPitchHigh) m.z = tmpMassShift;
  front.forceAppPointDistance = kRearBrakeFrontApd;
  stiffPowerGain = std::min(stiffPowerGain + kSkidGainStep - bikeSpeed / kSkidGainSpeedDivisor,
                            kSkidGainCeiling - bikeSpeed / kSkidGainCeilingDivisor);
  m.z += kRearBrakeCreep;
  if (m.z >= kRearBrakeZMax) m.z = kRearBrakeZMax;
  setMarker(m);  // not applied: a later step's apply takes it along
  setSideStiffness(rear, kBrakedSideStiffness - stiffPowerGain);
}

void bicycle_code::reverseRequest(const RiderInput& in) {
  if (!in.reverse || bikeSpeed > 0) return;  // while the cycle moves the request stays pending
  outsideControls->reverse = false;
  isReverseOn = !isReverseOn;
}

void bicycle_code::steer(const RiderInput& in) {
  WheelCollider& front = *coll_frontWheel;
  tempMaxWheelAngle = wheelbarRestrictCurve.Evaluate(bikeSpeed / steerangle);
  if (crashed || in.H == 0) {
    front.steerAngle = 0;  // the handlebar keeps its last pose
    return;
  }
  front.steerAngle = tempMaxWheelAngle * in.H;
  // The handlebar turns with the wheel about the fork's upright axis, nothing else.
  if (Transform* bar = steeringWheel.get())
    bar->setRotation(front.transform().rotation() * Quaternion::AngleAxis(front.steerAngle, Vector3::up));
}

void bicycle_code::riderLean(const RiderInput& in) {
  if (in.VMS != 0) {
    tmpMassShift = in.VMS / kForeAftLeanDivisor;
    // Full pedal has just put the centre back over the rear wheel; as written the lean puts it
    // back near the root instead, so leaning back pulls it forward and no wheelie can start.
    // With the set-up value the lean moves it from where full pedal put it.
    const bool fromFullPedal = leanKeepsFullPedalShift && skipRearRestoration_;
    const float z = fromFullPedal ? tmpMassShift - (baseDistance / kFullPedalZDivisor + kFullPedalZOffset) : tmpMassShift;
    setMarker({marker().x, marker().y, z});
    applyCenterOfMass();
  }
  if (in.HMS != 0) {
    setMarker({in.HMS / kSideLeanDivisor, marker().y, marker().z});
    applyCenterOfMass();
  }
}

void bicycle_code::coast(const RiderInput& in) {
  const bool idle = !crashed && in.V == 0 && !in.rearBrakeOn && !stuntOn();
  const bool brakingInTheAir = in.V < 0 && isFrontWheelInAir;
  if (!idle && !brakingInTheAir) return;
  setMarker({marker().x, normalCoM, tmpMassShift});
  zeroTorques();
  applyCenterOfMass();
}

void bicycle_code::recentre(const RiderInput& in) {
  if (in.VMS == 0 && in.V >= 0 && in.V <= kFullPedalThreshold && !in.rearBrakeOn && !stuntOn()) {
    setMarker({marker().x, marker().y, 0});
    tmpMassShift = 0;
  }
  if (in.HMS == 0 && in.V <= 0 && !in.rearBrakeOn) setMarker({0, marker().y, marker().z});
}

void bicycle_code::restart(const RiderInput& in) {
  Transform& t = transform();
  if (in.fullRestartBike) t.SetPositionAndRotation(kFullRestartPosition, Quaternion::identity);
  t.setPosition(t.position() + Vector3{0, kRestartLift, 0});
  t.setRotation(Quaternion::Euler(0, t.eulerAngles().y, 0));
  body_->setVelocity(Vector3::zero);
  body_->setAngularVelocity(Vector3::zero);
  clearCrash();
}

void bicycle_code::clearCrash() {
  crashed = false;
  setMarker({0, normalCoM, 0});
  zeroTorques();
  applyCenterOfMass();
}

// The game puts the cycle back at the checkpoint after a splash (upright, held still under the
// cover). Left crashed, the cycle would stay braked and its rider on the ground for the rest of
// the attempt, with nothing but a restart to get him up; the rider comes back with the crash flag
// (biker_logic_rigmo).
void bicycle_code::followRespawn() {
  GameManager* gm = GameManager::instance.get();
  if (!gm) return;
  const int respawns = gm->respawns();
  if (respawnsSeen_ >= 0 && respawns != respawnsSeen_ && crashed) clearCrash();
  respawnsSeen_ = respawns;
}

void bicycle_code::holdUpright() {
  // The roll is taken off by turning the cycle about its own forward axis until its right axis
  // lies level, the shorter way round. Within 90 degrees of level this is exactly setting the
  // Euler roll to 0. Past the vertical it is not: the Euler angles read back there as
  // (180 - pitch, yaw + 180, 180), and zeroing that roll would turn a cycle going over the top
  // half a turn about its long axis in one step, so no back-flip could pass the vertical. The
  // shorter turn lets it go over, and the crash test then reads the roll of 180 of a cycle left
  // upside down. Steeper than kSteepPitch the level right axis hangs on the nose's last
  // centimetres of sideways drift, so there the right axis is only tipped back to level.
  Transform& t = transform();
  const Quaternion q = t.localRotation();
  const Vector3 forward = q * Vector3::forward, right = q * Vector3::right;
  Vector3 level;
  if (std::fabs(forward.y) < kSteepPitchSine) {
    level = Vector3::Cross(Vector3::up, forward).normalized();
    if (Vector3::Dot(right, level) < 0) level = level * -1.0f;
  } else {
    level = Vector3{right.x, 0, right.z}.normalized();
  }
  if (level.sqrMagnitude() == 0) return;
  t.setLocalRotation(Quaternion::FromToRotation(right, level) * q);
}

void bicycle_code::detectCrash() {
  if (stuntOn()) return;
  // Read after holdUpright: a cycle on its way over shows as pitch near 90 or 270, one that has
  // gone over the top as roll 180.
  const Vector3 e = transform().localEulerAngles();
  const bool rolled = crashAngle01 <= e.z && e.z <= crashAngle02;
  const bool pitched = crashAngle03 <= e.x && e.x <= crashAngle04;
  if (!rolled && !pitched) return;
  crash();
}

void bicycle_code::crash() {
  body_->setDrag(kCrashDrag);
  body_->setAngularDrag(kCrashAngularDrag);
  crashed = true;
  setMarker({0, CoMWhenCrahsed, 0});
  applyCenterOfMass();
}

void bicycle_code::detectImpact(float groundSpeed) {
  if (groundSpeed == kHeldBody) {
    lastGroundSpeed_ = 0;
    return;
  }
  // The speed itself, not its part along the heading: a slide turns the heading away from the
  // velocity without anything being hit.
  const float drop = lastGroundSpeed_ - groundSpeed;
  lastGroundSpeed_ = restartHeld_ ? 0.0f : groundSpeed;  // a restart stops the body on purpose
  if (crashed || stuntOn() || drop <= kImpactSpeedDrop) return;
  crash();
}

void bicycle_code::holdCrashed() {
  WheelCollider& front = *coll_frontWheel;
  WheelCollider& rear = *coll_rearWheel;
  rear.motorTorque = 0;
  front.brakeTorque = frontBrakePower * kCrashedBrakeShare;
  rear.brakeTorque = frontBrakePower * kCrashedBrakeShare;
}

// --- suspension restorations -------------------------------------------------------------------------

void bicycle_code::RearSuspensionRestoration() {
  if (WheelCollider* rear = coll_rearWheel.get()) rear->suspensionSpring.spring = static_cast<float>(normalRearSuspSpring);
}

void bicycle_code::FrontSuspensionRestoration(int sprWeakness) {
  WheelCollider* front = coll_frontWheel.get();
  if (!front) return;
  JointSpring& spring = front->suspensionSpring;
  if (forgeBlocked) {
    spring.spring = static_cast<float>(sprWeakness);
    forgeBlocked = false;
  }
  if (spring.spring < static_cast<float>(normalFrontSuspSpring)) spring.spring += kFrontSpringRecoveryStep;
}

// --- visual wheels -------------------------------------------------------------------------------------

void bicycle_code::ApplyLocalPositionToVisuals(WheelCollider& collider) {
  Transform& node = collider.transform();
  if (node.childCount() == 0) return;
  Transform& visual = *node.GetChild(0);
  VisualTurn* memo = &collider == coll_frontWheel.get() ? &visualTurns_[0]
                     : &collider == coll_rearWheel.get() ? &visualTurns_[1]
                                                          : nullptr;
  // Its pitch kept from the last step holds only if nothing has written the wheel since.
  if (memo && visual.localStamp() != memo->stamp) memo->rollFree = false;
  wheelCCenter = node.TransformPoint(collider.center);
  const bool isFront = collider.gameObject().name() == "coll_front_wheel";
  // A rigid frame's rear wheel keeps its set-up place: there is no swing arm to follow it.
  if (rearPend || collider.gameObject().name() != "coll_rear_wheel") {
    const Vector3 up = node.up();
    if (Physics::Raycast(wheelCCenter, up * -1.0f, collider.suspensionDistance + collider.radius,
                         Physics::DefaultRaycastLayers, hit)) {
      visual.setPosition(hit.point + up * collider.radius);
      if (isFront) isFrontWheelInAir = false;
    } else {
      visual.setPosition(wheelCCenter - up * collider.suspensionDistance);
      if (isFront) isFrontWheelInAir = true;
    }
  }
  turnVisual(visual, collider, memo);
}

void bicycle_code::turnVisual(Transform& visual, const WheelCollider& collider, VisualTurn* memo) {
  const float spin = collider.rpm() / 60.0f * 360.0f * Time::fixedDeltaTime();
  // A wheel without roll is its steer about the upright axis and its pitch, whatever its angles
  // read back as: (x, y, 0), or (180 - x, y + 180, 180) once the spin has carried the pitch past
  // the vertical, which taking the roll off the yaw below answers. Such a wheel's pitch is kept
  // (memo->rollFree: nothing but this code has written the wheel since, see placeVisuals), and
  // the step reads no angles back: Euler(x, steer - z, z) * Euler(spin, 0, 0) is
  // Euler(pitch + spin, steer, 0) for both readings.
  if (memo && memo->rollFree) {
    memo->pitch = std::fmod(memo->pitch + spin, 360.0f);
    visual.setLocalEulerAngles({memo->pitch, collider.steerAngle, 0});
    return;
  }
  const Vector3 e = visual.localEulerAngles();
  visual.setLocalEulerAngles({e.x, collider.steerAngle - e.z, e.z});
  visual.Rotate(spin, 0, 0);
  if (!memo) return;
  const bool level = std::fabs(e.z) < kVisualRollFree || std::fabs(e.z - 360.0f) < kVisualRollFree;
  const bool over = std::fabs(e.z - 180.0f) < kVisualRollFree;
  memo->rollFree = level || over;  // a wheel set with a roll stays on the rule as written
  memo->pitch = std::fmod((over ? 180.0f - e.x : e.x) + spin, 360.0f);
}

// --- every frame --------------------------------------------------------------------------------------

void bicycle_code::Update() {
  updateSteerangle();
  switchStunts();
  setMusicVolume();
}

void bicycle_code::updateSteerangle() {
  const float drift = kSteerDriftPerFrame * Time::timeScale();
  if (bikeSpeed > kSteerDriftSpeed) steerangle = std::min(steerangle + drift, kSteerangleMax);
  if (bikeSpeed < kSteerDriftSpeed) steerangle = std::max(steerangle - drift, kSteerangleMin);
}

void bicycle_code::switchStunts() {
  pedalControls* stunts = linkToStunt.get();
  if (!stunts) return;
  if (bikeSpeed > kStuntCutoffSpeed) stunts->setEnabled(false);
  if (bikeSpeed < kStuntCutoffSpeed) stunts->setEnabled(true);
}

void bicycle_code::setMusicVolume() {
  GameManager* gm = GameManager::instance.get();
  AudioSource* music = gm ? gm->BGMusic.get() : nullptr;
  if (!music) return;
  music->volume = bikeSpeed / kMusicFullSpeed;
  if (music->volume > 1) music->volume = 1;
}

// --- helpers --------------------------------------------------------------------------------------------

bicycle_code::RiderInput bicycle_code::readInput() const {
  const controlHub* in = outsideControls.get();
  if (!in) return {};
  return {in->Vertical,    in->Horizontal,  in->VerticalMassShift, in->HorizontalMassShift,
          in->rearBrakeOn, in->restartBike, in->fullRestartBike,   in->reverse};
}

bool bicycle_code::stuntOn() const {
  const pedalControls* stunts = linkToStunt.get();
  return stunts && stunts->stuntIsOn;
}

Vector3 bicycle_code::marker() const { return CoM->localPosition(); }

void bicycle_code::setMarker(const Vector3& p) { CoM->setLocalPosition(p); }

void bicycle_code::applyCenterOfMass() {
  // Re-applying an unchanged centre would make the physics rebuild the body's mass for nothing.
  const Vector3 p = marker();
  const Vector3 now = body_->centerOfMassSetting();
  if (body_->automaticCenterOfMass() || now.x != p.x || now.y != p.y || now.z != p.z) body_->setCenterOfMass(p);
}

void bicycle_code::zeroTorques() {
  for (WheelCollider* w : {coll_frontWheel.get(), coll_rearWheel.get()}) {
    w->motorTorque = 0;
    w->brakeTorque = 0;
  }
}

float bicycle_code::reverseSpeedKmh() const {
  return Vector3::Dot(body_->velocity(), transform().forward()) > 0 ? -bikeSpeed : bikeSpeed;
}

void bicycle_code::setSideStiffness(WheelCollider& wheel, float stiffness) { wheel.sidewaysFriction.stiffness = stiffness; }

// --- data ---------------------------------------------------------------------------------------------

void bicycle_code::reflect(TypeBuilder<bicycle_code>& t) {
  t.field("coll_frontWheel", &bicycle_code::coll_frontWheel)
      .field("coll_rearWheel", &bicycle_code::coll_rearWheel)
      .field("meshFrontWheel", &bicycle_code::meshFrontWheel)
      .field("meshRearWheel", &bicycle_code::meshRearWheel)
      .field("isFrontWheelInAir", &bicycle_code::isFrontWheelInAir)
      .field("stiffPowerGain", &bicycle_code::stiffPowerGain)
      .field("tmpMassShift", &bicycle_code::tmpMassShift)
      .field("crashed", &bicycle_code::crashed)
      .field("crashAngle01", &bicycle_code::crashAngle01)
      .field("crashAngle02", &bicycle_code::crashAngle02)
      .field("crashAngle03", &bicycle_code::crashAngle03)
      .field("crashAngle04", &bicycle_code::crashAngle04)
      .field("CoM", &bicycle_code::CoM)
      .field("normalCoM", &bicycle_code::normalCoM)
      .field("CoMWhenCrahsed", &bicycle_code::CoMWhenCrahsed)
      .field("overTheBarsAt", &bicycle_code::overTheBarsAt)
      .field("leanKeepsFullPedalShift", &bicycle_code::leanKeepsFullPedalShift)
      .field("rearPendulumn", &bicycle_code::rearPendulumn)
      .field("steeringWheel", &bicycle_code::steeringWheel)
      .field("suspensionFront_down", &bicycle_code::suspensionFront_down)
      .field("normalFrontSuspSpring", &bicycle_code::normalFrontSuspSpring)
      .field("normalRearSuspSpring", &bicycle_code::normalRearSuspSpring)
      .field("forgeBlocked", &bicycle_code::forgeBlocked)
      .field("baseDistance", &bicycle_code::baseDistance)
      .field("wheelbarRestrictCurve", &bicycle_code::wheelbarRestrictCurve)
      .field("tempMaxWheelAngle", &bicycle_code::tempMaxWheelAngle)
      .field("wheelCCenter", &bicycle_code::wheelCCenter)
      .field("frontBrakePower", &bicycle_code::frontBrakePower)
      .field("LegsPower", &bicycle_code::LegsPower)
      .field("airRes", &bicycle_code::airRes)
      .field("rearPend", &bicycle_code::rearPend)
      .field("steerangle", &bicycle_code::steerangle)
      .field("bikeSpeed", &bicycle_code::bikeSpeed)
      .field("isReverseOn", &bicycle_code::isReverseOn);
}

}  // namespace sl
