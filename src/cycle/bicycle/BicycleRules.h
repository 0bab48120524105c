#pragma once
// The numbers of bicycle_code's rules, named after what they do. Step numbers refer to the
// physics step's order in bicycle_code.cpp.
#include "platform/engine/math/Vector3.h"

namespace sl::bike {

// --- start-up ---------------------------------------------------------------------------------------
constexpr float kBrakePowerScale = 30.0f;        // frontBrakePower *= this once
constexpr float kLegsPowerScale = 20.0f;         // LegsPower *= this once
constexpr float kRearVisualDrop = -0.25f;        // visual rear wheel y += suspensionDistance * this
constexpr float kRearNodeDropDivisor = -20.0f;   // rear wheel node y += y / this (0.95 of itself)

// --- 4. air resistance --------------------------------------------------------------------------
constexpr float kAirDragDivisor = 410.0f;        // drag = speed / this * airRes
constexpr float kAngularDragBase = 7.0f;         // angular drag = this + speed / kAngularDragDivisor
constexpr float kAngularDragDivisor = 20.0f;

// --- 5. speed -------------------------------------------------------------------------------------
constexpr float kKmhPerMetrePerSecond = 3.6f;
constexpr float kSpeedTenths = 10.0f;            // bikeSpeed is rounded to 1 / this km/h

// --- 6. front force application point ------------------------------------------------------------
constexpr float kApdSpeedDivisor = 1000.0f;      // APD = captured APD - bikeSpeed / this
constexpr float kApdMinimum = 0.001f;

// --- 7. pedalling ------------------------------------------------------------------------------------
constexpr float kFullPedalThreshold = 0.9f;      // V above this is full pedal
constexpr float kReverseTorquePerKmh = 50.0f;    // reverse: torque = this * speed - half V * legs
constexpr float kReverseLegsShare = 0.5f;
constexpr float kFullPedalTorqueFactor = 2.0f;   // full pedal: torque = this * LegsPower
constexpr float kFullPedalAngularDrag = 20.0f;
constexpr float kFullPedalZDivisor = -1.4f;      // marker z = shift - (baseDistance / this + offset)
constexpr float kFullPedalZOffset = 1.38f;
constexpr float kFullPedalYDivisor = -2.8f;      // marker y = -(baseDistance / this + offset) - drop
constexpr float kFullPedalYOffset = 0.995f;
constexpr float kLeanRollLow = 70.0f;            // lean term counts for roll below this ...
constexpr float kLeanRollHigh = 290.0f;          // ... or above this
constexpr float kLeanDivisor = 30.0f;            // lean term = roll / this, at most kDropCap
constexpr float kDropSpeedDivisor = 300.0f;      // speed term = bikeSpeed / 3 / 100
constexpr float kDropCap = 0.5f;                 // the drop never exceeds this
constexpr int kStiffRearSpring = 200000;         // rear spring rate during full pedal

// --- 9. front brake -------------------------------------------------------------------------------
constexpr float kBrakeLiftDivisor = 200000.0f;   // marker y += frontBrakePower / this + ...
constexpr float kBrakeLeanDivisor = 50.0f;       // ... tmpMassShift / this
constexpr float kBrakeRearLiftCut = 0.0025f;     // ... less this with the rear brake held
constexpr float kBrakeForwardCreep = 0.0025f;    // marker z += this per braking step
constexpr float kBrakeMovingSpeed = 1.0f;        // km/h; above it the marker creeps
constexpr float kUprightRollBand = 45.0f;        // at rest the marker drops back when roll < this
constexpr float kLevelPitchBand = 5.0f;          // ... and pitch < this (either way round)
constexpr float kBrakeMarkerCeiling = -0.2f;     // marker y is held at or below this
constexpr float kOverTheBarsMassDivisor = 100.0f;  // marker z >= mass / this + kOverTheBarsZ ...
constexpr float kOverTheBarsZ = 0.2f;
constexpr float kOverTheBarsLiftDivisor = 500.0f;  // ... makes marker y = mass / this + kOverTheBarsY
constexpr float kOverTheBarsY = 0.2f;
constexpr int kFrontSpringRecoveryStep = 500;    // front spring rate regained per step

// --- 10. rear brake -------------------------------------------------------------------------------
constexpr float kRearBrakeShare = 0.5f;          // rear brake torque = frontBrakePower * this
constexpr float kNoseUpPitchLow = 180.0f;        // 180 < pitch < 350: nose up by over 10 degrees
constexpr float kNoseUpPitchHigh = 350.0f;
constexpr float kRearBrakeFrontApd = 0.25f;
constexpr float kSkidGainStep = 0.025f;          // stiffPowerGain += this - bikeSpeed / 10000
constexpr float kSkidGainSpeedDivisor = 10000.0f;
constexpr float kSkidGainCeiling = 0.9f;         // ... at most this - bikeSpeed / 300
constexpr float kSkidGainCeilingDivisor = 300.0f;
constexpr float kSkidGainRelease = 0.05f;        // stiffPowerGain falls by this after release
constexpr float kRearBrakeCreep = 0.05f;         // marker z += this per step, up to kRearBrakeZMax
constexpr float kRearBrakeZMax = 0.5f;
constexpr float kBrakedSideStiffness = 0.9f;     // rear sideways stiffness = this - gain
constexpr float kFreeSideStiffness = 1.0f;       // otherwise both wheels: this - gain

// --- 12. steering ---------------------------------------------------------------------------------
constexpr float kSteerangleMin = 1.5f;           // the per-frame drift keeps steerangle in here
constexpr float kSteerangleMax = 1.75f;
constexpr float kSteerDriftSpeed = 25.0f;        // km/h: above it steerangle rises, below it falls
constexpr float kSteerDriftPerFrame = 0.05f;     // times the time scale

// --- 13. rider lean -------------------------------------------------------------------------------
constexpr float kForeAftLeanDivisor = 12.5f;     // tmpMassShift = VMS / this
constexpr float kSideLeanDivisor = 40.0f;        // marker x = HMS / this

// --- 16. restart ----------------------------------------------------------------------------------
constexpr Vector3 kFullRestartPosition{0.0f, 1.0f, -11.0f};
constexpr float kRestartLift = 0.1f;

// --- 17. upright ---------------------------------------------------------------------------------
constexpr float kSteepPitchSine = 0.866f;        // sin 60: steeper, the roll is taken off by tipping

// --- 18. crash ------------------------------------------------------------------------------------
constexpr float kCrashDrag = 0.1f;
constexpr float kCrashAngularDrag = 0.01f;
// A hard impact is a crash too: the speed over the ground falling by more than this in one
// physics step (0.02 s: 125 m/s^2, over ten times what both brakes do) means the cycle met
// something solid head on, and the rider goes over the bars.
constexpr float kImpactSpeedDrop = 2.5f;         // m/s in one step
// --- 19. crashed ----------------------------------------------------------------------------------
// Nobody pedals or balances a crashed cycle: both wheels are held with the full brake, so it comes
// to rest within a couple of seconds instead of rolling on riderless.
constexpr float kCrashedBrakeShare = 1.0f;       // brake torque = frontBrakePower * this, both wheels

// --- every frame ----------------------------------------------------------------------------------
constexpr float kStuntCutoffSpeed = 60.0f;       // km/h: pedalControls off above, on below
constexpr float kMusicFullSpeed = 60.0f;         // km/h at which the music is at full volume

// --- visual wheels --------------------------------------------------------------------------------
constexpr float kSwingArmDegreesPerMetre = 100.0f;  // swing arm x = wheel y * this + kSwingArmOffset
constexpr float kSwingArmOffset = -8.0f;
constexpr float kForkRakeOffset = 0.1f;          // front wheel z += (fork y + this) / kForkRakeDivisor
constexpr float kForkRakeDivisor = -5.0f;

}  // namespace sl::bike
