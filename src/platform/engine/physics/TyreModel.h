#pragma once
// The maths of one ray-cast wheel for one step, free of scene objects: suspension force, grip
// along and across the wheel, the wheel's spin. WheelCollider feeds it and applies the result.
//
// Why it looks like this
// ----------------------
// Grip follows the friction curves: force = curve(slip) * load, where the load is the
// suspension force and slip is, along the wheel, (tyre speed - ground speed) / ground speed and,
// across it, the slip angle atan(sideways speed / rolling speed). The curve's first part is a
// straight line, so below the extremum the tyre is a damper between tyre surface and ground
// whose strength grows as the speed falls (extremumValue / extremumSlip * load / speed). Stepped
// explicitly at 50 Hz that damper diverges below a few m/s for any ordinary wheel, so the linear
// part is solved implicitly: the slip speed at the end of the step is found first, from the
// wheel's spin inertia and the body's effective mass at the contact, and the force follows from
// it. At walking pace this becomes plain rolling without slip, which is what a resting or
// creeping cycle needs. Past the extremum the curve is read directly (the tyre slides). Both
// directions share one friction ellipse, so a locked or spinning wheel loses side grip. Speeds
// below kMinSlipSpeed count as kMinSlipSpeed in the slip fractions, keeping them finite at rest.
//
// The brake is axle friction: it opposes the spin up to brakeTorque and can hold the wheel still;
// a held axle is tried first, then the rolling wheel.
//
// The suspension is a spring and damper about the rest point plus the weight the wheel carries:
// force = weight + spring * (rest - extension) + damper * compression speed, never pulling, so a
// wheel at rest sits exactly at its target position whatever the spring rate. The cycle stiffens
// its rear spring to 200000 N/m while pedalling hard; stepped explicitly such a spring (and any
// strong damper) on a light frame overshoots and shakes the body apart, so the spring and damper
// are also solved implicitly against the body's effective mass at the wheel (backward Euler).
// Past full compression a bump stop takes the closing speed out.
//
// WheelCollider sweeps the wheels a few times per step, each time working a wheel's whole
// impulse out from the velocity its contact would have without it (the other wheels' latest
// included) and applying only the change, the way contact solvers sweep their constraints: the
// wheels of one frame settle on a common answer. The implicit suspension predicts gravity's pull
// over the step (fallSpeed), so a frame at rest sits exactly at its rest extensions.
#include <limits>

namespace sl {

// Grip of a tyre against its slip: rises from (0, 0) to the extremum, where it is at its best,
// then falls to the asymptote and stays there. Values are multiples of the wheel's load;
// `stiffness` scales both (0: no grip, 1: as given).
struct WheelFrictionCurve {
  float extremumSlip = 0.4f;    // slip of best grip
  float extremumValue = 1.0f;   // grip there, times the load
  float asymptoteSlip = 0.8f;   // slip from which grip stays flat
  float asymptoteValue = 0.5f;  // grip when sliding, times the load
  float stiffness = 1.0f;       // multiplier of both values
  float Evaluate(float slip) const;  // grip for |slip|, stiffness included
  float peak() const;                // extremumValue * stiffness (>= 0)
};

inline constexpr float kMinSlipSpeed = 0.5f;  // m/s; see above

struct SuspensionStep {
  float extension = 0;       // metres below the top of the travel, >= 0
  float penetration = 0;     // how far the ground reaches above full compression, >= 0
  float rest = 0;            // rest extension, metres
  float spring = 0;          // N/m
  float damper = 0;          // N s/m
  float weight = 0;          // N the wheel carries at rest (sprung mass times gravity)
  float compressionSpeed = 0;  // m/s, > 0 while compressing
  float fallSpeed = 0;       // compression speed gravity adds over the step (g along -normal * dt)
  float effectiveMass = 0;   // kg the body presents at the wheel along the normal; 0: immovable
  float dt = 0.02f;
};
float suspensionForce(const SuspensionStep& s);  // N pushing the body off the ground, >= 0

struct RollingStep {
  float groundSpeed = 0;     // contact speed along the rolling direction, m/s
  float omega = 0;           // wheel spin, rad/s
  float radius = 0.5f;       // m
  float inertia = 1;         // kg m^2 of the spinning wheel
  float motorTorque = 0;     // N m
  float brakeTorque = 0;     // N m, >= 0
  float dampingRate = 0;     // N m s of axle drag
  float load = 0;            // N
  float effectiveMass = 0;   // kg along the rolling direction; 0: immovable
  float dt = 0.02f;
  WheelFrictionCurve curve;
};
struct RollingResult {
  float force = 0;           // N on the body along the rolling direction
  float omega = 0;           // spin after the step
  float slipSpeed = 0;       // tyre surface speed - ground speed after the step
  bool locked = false;       // the brake held the axle
};
// `forceLimit` caps the tyre force (the friction ellipse's share); the spin follows the cap.
RollingResult solveRolling(const RollingStep& s, float forceLimit = std::numeric_limits<float>::infinity());

struct SideStep {
  float sideSpeed = 0;       // contact speed across the wheel, m/s
  float rollSpeed = 0;       // |ground speed| along the wheel, m/s
  float load = 0;            // N
  float effectiveMass = 0;   // kg across the wheel; 0: immovable
  float dt = 0.02f;
  WheelFrictionCurve curve;
};
float solveSide(const SideStep& s);  // N on the body across the wheel

// Scales both forces into the ellipse of the two peaks (rolling spin is recomputed by the caller).
void frictionEllipse(float& along, float& across, float peakAlong, float peakAcross);

}  // namespace sl
