#include "platform/engine/physics/WheelCollider.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/physics/PhysicsCodecs.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/scene/Reflect.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

// Why the tyre model looks like this
// ----------------------------------
// Grip follows the friction curves: force = curve(slip) * load, where the load is the
// suspension force and slip is, along the wheel, (tyre speed - ground speed) / ground speed and,
// across it, the slip angle atan(sideways speed / rolling speed). The curve's first part is a
// straight line, so below the extremum the tyre acts as a damper between the tyre's surface and
// the ground whose strength grows as the speed falls (c = extremumValue / extremumSlip * load /
// speed). Stepped explicitly at 50 Hz that damper diverges below a few m/s for any ordinary
// wheel, so the linear part is solved implicitly: the slip speed at the end of the step is
// found first, from the wheel's spin inertia and the body's effective mass at the contact, and
// the force follows from it. At walking pace this turns into plain rolling without slip, which
// is what a resting or creeping cycle needs. Past the extremum the curve is read directly (the
// tyre slides). The two directions share one friction ellipse, so a locked or spinning wheel
// loses side grip. Speeds below kMinSlipSpeed count as kMinSlipSpeed in the slip fractions,
// which keeps the fractions finite at rest.
//
// The brake is axle friction: it opposes the spin up to brakeTorque and can hold the wheel
// still; whether it does is tried first (a locked axle), then the rolling case.
//
// Suspension: force = sprungMass * gravity along the travel + spring * (rest - extension) -
// damper * extension speed, never pulling. With the sprung-mass term a wheel at rest sits at
// exactly its target position whatever the spring rate, as designers expect of the setting.

namespace sl {
namespace {

constexpr float kMinSlipSpeed = 0.5f;  // m/s; see above
constexpr float kTwoPi = 6.28318530718f;

float sign(float v) { return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f); }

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

float WheelCollider::rpm() const { return omega_ * 60.0f / kTwoPi; }

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
  if (!grounded_) return false;
  hit = hit_;
  hit.collider = hitCollider_.get();
  return true;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
  const Transform& t = transform();
  position = t.TransformPoint(center) - t.up() * extension_;
  rotation = t.rotation() * Quaternion::AngleAxis(steerAngle, Vector3::up) * Quaternion::AngleAxis(spin_, Vector3::right);
}

ShapeDesc WheelCollider::shapeDesc(const Vector3&) const { return {}; }  // wheels cast rays instead

void WheelCollider::updateSprungMasses(const std::vector<WheelCollider*>& wheels) {
  std::map<Rigidbody*, std::vector<WheelCollider*>> byBody;  // ordered by address: fine, per body only
  for (WheelCollider* w : wheels)
    if (Rigidbody* b = w->attachedRigidbody(); b && b->handle()) byBody[b].push_back(w);
  for (auto& [body, set] : byBody) {
    const float mass = body->mass();
    std::uint32_t massBits;
    static_assert(sizeof(massBits) == sizeof(mass));
    std::memcpy(&massBits, &mass, sizeof mass);
    const std::uint64_t key = (body->handle().key() * 31 + massBits) * 31 + set.size();
    if (std::all_of(set.begin(), set.end(), [&](WheelCollider* w) { return w->sprungKey_ == key; })) continue;
    // Lever rule in the body's ground plane (its local X-Z), about the centre of mass.
    const Vector3 com = body->centerOfMass();
    std::vector<Vector3> at;
    for (WheelCollider* w : set) {
      Vector3 p = body->transform().InverseTransformPoint(w->transform().TransformPoint(w->center)) - com;
      at.push_back({p.x, 0, p.z});
    }
    std::vector<float> share(set.size(), 1.0f / set.size());
    if (set.size() == 2) {
      const Vector3 span = at[1] - at[0];
      const float len2 = span.sqrMagnitude();
      const float t = len2 > 1e-8f ? std::clamp(-Vector3::Dot(at[0], span) / len2, 0.0f, 1.0f) : 0.5f;
      share = {1.0f - t, t};
    } else if (set.size() > 2) {  // closer wheels carry more; exact for symmetric layouts
      float total = 0;
      for (std::size_t i = 0; i < set.size(); ++i) total += share[i] = 1.0f / std::max(at[i].magnitude(), 1e-3f);
      for (float& s : share) s /= total;
    }
    for (std::size_t i = 0; i < set.size(); ++i) {
      set[i]->sprungMass_ = mass * share[i];
      set[i]->sprungKey_ = key;
    }
  }
}

void WheelCollider::spinFree(float dt) {
  const float inertia = std::max(0.5f * mass * radius * radius, 1e-4f);
  omega_ += (motorTorque - wheelDampingRate * omega_) * dt / inertia;
  const float brakeStep = std::max(brakeTorque, 0.0f) * dt / inertia;
  omega_ = std::fabs(omega_) <= brakeStep ? 0.0f : omega_ - sign(omega_) * brakeStep;
}

void WheelCollider::simulate(PhysicsWorld& physics, float dt) {
  const Transform& t = transform();
  const float travel = std::max(suspensionDistance, 0.0f);
  const float r = std::max(radius, 1e-3f);
  grounded_ = false;
  extension_ = travel;
  hitCollider_.reset();
  Rigidbody* body = attachedRigidbody();
  if (!body || !body->handle() || dt <= 0) {
    spinFree(dt);
    spin_ = std::fmod(spin_ + omega_ * dt * 360.0f / kTwoPi + 360.0f, 360.0f);
    return;
  }
  PhysicsServer& server = physics.server();
  const Vector3 up = t.up();
  const Vector3 top = t.TransformPoint(center);
  RayHit ray;
  if (!server.raycast(top, up * -1.0f, travel + r, kDefaultRaycastLayers, ray, QueryTriggers::Ignore, body->handle())) {
    spinFree(dt);
    spin_ = std::fmod(spin_ + omega_ * dt * 360.0f / kTwoPi + 360.0f, 360.0f);
    return;
  }
  grounded_ = true;
  extension_ = std::clamp(ray.distance - r, 0.0f, travel);
  const BodyId self = body->handle();
  const bool kinematic = body->isKinematic();

  // Directions along the ground and the contact's speed relative to it.
  const Vector3 n = ray.normal;
  const Vector3 heading = Quaternion::AngleAxis(steerAngle, up) * t.forward();
  Vector3 fwd = (heading - n * Vector3::Dot(heading, n)).normalized();
  if (fwd.sqrMagnitude() == 0) fwd = Vector3::Cross(t.right(), n).normalized();
  const Vector3 side = Vector3::Cross(n, fwd);
  const float rest = std::clamp(suspensionSpring.targetPosition, 0.0f, 1.0f) * travel;
  const Vector3 app = top - up * (rest + r) + up * forceAppPointDistance;
  Vector3 rel = server.pointVelocity(self, ray.point);
  if (ray.body) rel -= server.pointVelocity(ray.body, ray.point);
  const float vLong = Vector3::Dot(rel, fwd);
  const float vLat = Vector3::Dot(rel, side);

  // Suspension.
  const float weight = sprungMass_ * std::max(Vector3::Dot(server.gravity() * -1.0f, up), 0.0f);
  const float load = std::max(weight + suspensionSpring.spring * (rest - extension_) -
                                  suspensionSpring.damper * Vector3::Dot(rel, up), 0.0f);

  // Along the wheel: a locked axle first, then rolling (see the why block).
  const float inertia = std::max(0.5f * mass * r * r, 1e-4f);
  const float mLong = kinematic ? 0.0f : server.effectiveMass(self, app, fwd);
  const float invM = mLong > 0 ? 1.0f / mLong : 0.0f;
  const float fMaxLong = forwardFriction.extremumValue * std::max(forwardFriction.stiffness, 0.0f) * load;
  const float cLong = forwardFriction.extremumSlip > 0
                          ? forwardFriction.extremumValue * std::max(forwardFriction.stiffness, 0.0f) * load /
                                (forwardFriction.extremumSlip * std::max(std::fabs(vLong), kMinSlipSpeed))
                          : 0.0f;
  const float brake = std::max(brakeTorque, 0.0f);
  const float drive = motorTorque - wheelDampingRate * omega_;
  const float speed = std::max(std::fabs(vLong), kMinSlipSpeed);
  float fLong = 0, omegaNew = 0, slipSpeed = 0;  // slipSpeed: tyre surface speed - ground speed
  bool locked = false;
  {
    // Axle held: the tyre scrubs at the ground speed; the brake must absorb the drive, the tyre's
    // torque and the spin the wheel still has.
    const float vNew = vLong / (1.0f + cLong * dt * invM);
    float f = -cLong * vNew;
    if (std::fabs(vNew) / speed > forwardFriction.extremumSlip)
      f = -sign(vLong) * forwardFriction.Evaluate(std::fabs(vLong) / speed) * load;
    const float holding = drive - f * r + inertia * omega_ / dt;
    if (std::fabs(holding) <= brake) {
      locked = true;
      fLong = f;
      slipSpeed = -(vLong + f * dt * invM);
    }
  }
  const float torque = drive - (omega_ != 0 ? sign(omega_) : sign(drive)) * brake;
  const float k = r * r / inertia + invM;  // slip-speed change per N s of tyre force
  const float slip0 = omega_ * r - vLong + torque * r * dt / inertia;  // slip speed with no tyre force
  if (!locked) {
    slipSpeed = slip0 / (1.0f + cLong * dt * k);
    fLong = cLong * slipSpeed;
    const float ratio = std::fabs(slipSpeed) / speed;
    if (ratio > forwardFriction.extremumSlip) {  // sliding: read the curve
      fLong = sign(slip0) * forwardFriction.Evaluate(ratio) * load;
      slipSpeed = slip0 - fLong * dt * k;
    }
  }

  // Across the wheel: the same damper, implicit, then the curve past the extremum.
  const float mLat = kinematic ? 0.0f : server.effectiveMass(self, app, side);
  const float invLat = mLat > 0 ? 1.0f / mLat : 0.0f;
  const float rollSpeed = std::max(std::fabs(vLong), kMinSlipSpeed);
  const float fMaxLat = sidewaysFriction.extremumValue * std::max(sidewaysFriction.stiffness, 0.0f) * load;
  const float cLat = sidewaysFriction.extremumSlip > 0 ? fMaxLat / (sidewaysFriction.extremumSlip * rollSpeed) : 0.0f;
  const float vLatNew = vLat / (1.0f + cLat * dt * invLat);
  float fLat = -cLat * vLatNew;
  const float angle = std::atan(std::fabs(vLat) / rollSpeed);
  if (angle > sidewaysFriction.extremumSlip) fLat = -sign(vLat) * sidewaysFriction.Evaluate(angle) * load;

  // One friction ellipse for both directions.
  const float peakLong = std::max(fMaxLong, 1e-6f), peakLat = std::max(fMaxLat, 1e-6f);
  const float use = std::sqrt((fLong / peakLong) * (fLong / peakLong) + (fLat / peakLat) * (fLat / peakLat));
  if (use > 1.0f && load > 0) {
    fLong /= use;
    fLat /= use;
    if (!locked) slipSpeed = slip0 - fLong * dt * k;
  }
  if (!locked) {
    omegaNew = omega_ + (torque - fLong * r) * dt / inertia;
    // The brake stops the wheel; it never turns it backwards.
    if (brake > 0 && omega_ != 0 && sign(omegaNew) != sign(omega_) && std::fabs(drive) <= brake) omegaNew = 0;
  }

  if (kinematic) omegaNew = vLong / r;  // a held body's wheels just roll with it
  omega_ = omegaNew;
  spin_ = std::fmod(spin_ + omega_ * dt * 360.0f / kTwoPi + 360.0f, 360.0f);

  const Vector3 force = n * load + fwd * fLong + side * fLat;
  if (!kinematic) body->AddForceAtPosition(force, app);
  if (ray.body && ray.body != self) server.addForceAtPosition(ray.body, force * -1.0f, ray.point);

  hit_.point = ray.point;
  hit_.normal = n;
  hit_.forwardDir = fwd;
  hit_.sidewaysDir = side;
  hit_.force = load;
  hit_.forwardSlip = -slipSpeed / std::max(std::fabs(vLong), kMinSlipSpeed);
  hit_.sidewaysSlip = std::atan2(vLat, rollSpeed);
  hitCollider_ = physics.colliderFor(ray.collider);
}

void WheelCollider::reflect(TypeBuilder<WheelCollider>& t) {
  t.inherit<Collider>()
      .field("center", &WheelCollider::center)
      .field("radius", &WheelCollider::radius)
      .field("suspensionDistance", &WheelCollider::suspensionDistance)
      .field("suspensionSpring", &WheelCollider::suspensionSpring)
      .field("forceAppPointDistance", &WheelCollider::forceAppPointDistance)
      .field("mass", &WheelCollider::mass)
      .field("wheelDampingRate", &WheelCollider::wheelDampingRate)
      .field("forwardFriction", &WheelCollider::forwardFriction)
      .field("sidewaysFriction", &WheelCollider::sidewaysFriction)
      .field("motorTorque", &WheelCollider::motorTorque)
      .field("brakeTorque", &WheelCollider::brakeTorque)
      .field("steerAngle", &WheelCollider::steerAngle);
}

}  // namespace sl
