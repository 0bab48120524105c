#include "platform/engine/physics/TyreModel.h"

#include <algorithm>
#include <cmath>

namespace sl {
namespace {

float sign(float v) { return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f); }

constexpr float kBumpStopPushOut = 0.5f;  // m/s at most that a bump stop pushes a pressed-in wheel out

}  // namespace

float WheelFrictionCurve::Evaluate(float slip) const {
  const float s = std::fabs(slip);
  float value;
  if (s <= 0) value = 0;
  else if (s < extremumSlip) value = extremumValue * s / extremumSlip;
  else if (s < asymptoteSlip && asymptoteSlip > extremumSlip)
    value = extremumValue + (asymptoteValue - extremumValue) * (s - extremumSlip) / (asymptoteSlip - extremumSlip);
  else value = asymptoteValue;
  return value * std::max(stiffness, 0.0f);
}

float WheelFrictionCurve::peak() const { return std::max(extremumValue * std::max(stiffness, 0.0f), 0.0f); }

float suspensionForce(const SuspensionStep& s) {
  const float held = s.weight + s.spring * (s.rest - s.extension);
  const float b = s.spring * s.dt + s.damper;  // force per m/s of compression at the step's end
  if (s.effectiveMass <= 0) return std::max(held + b * s.compressionSpeed, 0.0f);
  // Backward Euler: the compression speed at the end of the step, with gravity still pressing
  // and this force pushing back, sets the force.
  const float pressed = s.compressionSpeed + s.fallSpeed;
  float force = (held + b * pressed) / (1.0f + b * s.dt / s.effectiveMass);
  if (s.penetration > 0) {
    // Bump stop: stop the closing and push out a fifth of the overlap per step, but never faster
    // than kBumpStopPushOut. A wheel driven deep into the ground (a spinning cycle lands on it,
    // a back-flip presses it in) would otherwise be thrown out at the overlap's fifth per step,
    // metres a second of lift from nothing.
    const float pushOut = std::min(0.2f * s.penetration / s.dt, kBumpStopPushOut);
    force = std::max(force, s.effectiveMass * (std::max(pressed, 0.0f) + pushOut) / s.dt);
  }
  return std::max(force, 0.0f);
}

RollingResult solveRolling(const RollingStep& s, float forceLimit) {
  const float r = std::max(s.radius, 1e-3f);
  const float inertia = std::max(s.inertia, 1e-4f);
  const float invM = s.effectiveMass > 0 ? 1.0f / s.effectiveMass : 0.0f;
  const float speed = std::max(std::fabs(s.groundSpeed), kMinSlipSpeed);
  const float peak = s.curve.peak() * s.load;
  const float limit = std::min(peak, forceLimit);
  // Linear part of the curve as a damper on the slip speed (see the header).
  const float c = s.curve.extremumSlip > 0 ? peak / (s.curve.extremumSlip * speed) : 0.0f;
  const float brake = std::max(s.brakeTorque, 0.0f);
  const float drive = s.motorTorque - s.dampingRate * s.omega;
  RollingResult out;
  {
    // Axle held: the tyre scrubs at the ground speed; the brake must absorb the drive, the tyre's
    // torque and the spin the wheel still has.
    const float vNew = s.groundSpeed / (1.0f + c * s.dt * invM);
    float f = -c * vNew;
    if (std::fabs(vNew) / speed > s.curve.extremumSlip) f = -sign(s.groundSpeed) * s.curve.Evaluate(std::fabs(s.groundSpeed) / speed) * s.load;
    f = std::clamp(f, -limit, limit);
    if (std::fabs(drive - f * r + inertia * s.omega / s.dt) <= brake) {
      out.locked = true;
      out.force = f;
      out.slipSpeed = -(s.groundSpeed + f * s.dt * invM);
      return out;
    }
  }
  const float torque = drive - (s.omega != 0 ? sign(s.omega) : sign(drive)) * brake;
  const float k = r * r / inertia + invM;  // slip-speed change per N s of tyre force
  const float slip0 = s.omega * r - s.groundSpeed + torque * r * s.dt / inertia;  // with no tyre force
  float slip = slip0 / (1.0f + c * s.dt * k);
  float f = c * slip;
  const float ratio = std::fabs(slip) / speed;
  if (ratio > s.curve.extremumSlip) f = sign(slip0) * s.curve.Evaluate(ratio) * s.load;  // sliding
  f = std::clamp(f, -limit, limit);
  out.force = f;
  out.slipSpeed = slip0 - f * s.dt * k;
  out.omega = s.omega + (torque - f * r) * s.dt / inertia;
  // The brake stops the wheel; it never turns it backwards.
  if (brake > 0 && s.omega != 0 && sign(out.omega) != sign(s.omega) && std::fabs(drive) <= brake) out.omega = 0;
  return out;
}

float solveSide(const SideStep& s) {
  const float invM = s.effectiveMass > 0 ? 1.0f / s.effectiveMass : 0.0f;
  const float roll = std::max(s.rollSpeed, kMinSlipSpeed);
  const float peak = s.curve.peak() * s.load;
  const float c = s.curve.extremumSlip > 0 ? peak / (s.curve.extremumSlip * roll) : 0.0f;
  const float angle = std::atan(std::fabs(s.sideSpeed) / roll);
  if (angle > s.curve.extremumSlip) return -sign(s.sideSpeed) * s.curve.Evaluate(angle) * s.load;
  return -c * s.sideSpeed / (1.0f + c * s.dt * invM);
}

void frictionEllipse(float& along, float& across, float peakAlong, float peakAcross) {
  // A NaN force or grip (from a NaN input upstream) gives no force rather than a NaN one.
  if (std::isnan(along) || std::isnan(across) || std::isnan(peakAlong) || std::isnan(peakAcross)) {
    along = 0;
    across = 0;
    return;
  }
  auto usage = [&] {
    const float a = peakAlong > 0 ? along / peakAlong : (along != 0 ? INFINITY : 0.0f);
    const float b = peakAcross > 0 ? across / peakAcross : (across != 0 ? INFINITY : 0.0f);
    return std::sqrt(a * a + b * b);
  };
  float use = usage();
  if (use <= 1.0f) return;
  if (!std::isfinite(use)) {  // a direction with no grip at all keeps none
    if (peakAlong <= 0) along = 0;
    if (peakAcross <= 0) across = 0;
    use = usage();
    if (use <= 1.0f) return;
    if (!std::isfinite(use)) {  // a force beyond float range against a finite grip
      along = 0;
      across = 0;
      return;
    }
  }
  along /= use;
  across /= use;
}

}  // namespace sl
