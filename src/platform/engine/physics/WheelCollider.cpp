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

namespace sl {
namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr int kIterations = 4;  // sweeps over the grounded wheels per step

}  // namespace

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

namespace {

// What a body's share of its mass among its wheels was worked for: body handle, mass and wheel
// count.
std::uint64_t shareKey(const Rigidbody& body, std::size_t wheels) {
  const float mass = body.mass();
  std::uint32_t massBits;
  static_assert(sizeof(massBits) == sizeof(mass));
  std::memcpy(&massBits, &mass, sizeof mass);
  return (body.handle().key() * 31 + massBits) * 31 + wheels;
}

// The lever rule in the body's ground plane (its local X-Z), about the centre of mass. The centre
// of mass is in metres along the body's axes whatever the body's scale, so the wheels are taken
// into that frame too (turned, not scaled).
void shareMass(Rigidbody& body, const std::vector<WheelCollider*>& set, std::vector<float>& share) {
  const Vector3 com = body.centerOfMass();
  const Transform& frame = body.transform();
  std::vector<Vector3> at;
  for (WheelCollider* w : set) {
    const Vector3 offset = w->transform().TransformPoint(w->center) - frame.position();
    Vector3 p = Quaternion::Inverse(frame.rotation()) * offset - com;
    at.push_back({p.x, 0, p.z});
  }
  share.assign(set.size(), 1.0f / set.size());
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
}

}  // namespace

void WheelCollider::updateSprungMasses(const std::vector<WheelCollider*>& wheels) {
  // Each body once, at its first wheel; the shares are worked out again only when its key has
  // changed, and the check allocates nothing.
  for (std::size_t i = 0; i < wheels.size(); ++i) {
    Rigidbody* body = wheels[i]->attachedRigidbody();
    if (!body || !body->handle()) continue;
    bool seen = false;
    for (std::size_t j = 0; j < i && !seen; ++j) seen = wheels[j]->attachedRigidbody() == body;
    if (seen) continue;
    std::size_t count = 0;
    for (std::size_t j = i; j < wheels.size(); ++j) count += wheels[j]->attachedRigidbody() == body;
    const std::uint64_t key = shareKey(*body, count);
    bool current = true;
    for (std::size_t j = i; j < wheels.size() && current; ++j)
      current = wheels[j]->attachedRigidbody() != body || wheels[j]->sprungKey_ == key;
    if (current) continue;
    std::vector<WheelCollider*> set;
    for (std::size_t j = i; j < wheels.size(); ++j)
      if (wheels[j]->attachedRigidbody() == body) set.push_back(wheels[j]);
    std::vector<float> share;
    shareMass(*body, set, share);
    for (std::size_t k = 0; k < set.size(); ++k) {
      set[k]->sprungMass_ = body->mass() * share[k];
      set[k]->sprungKey_ = key;
    }
  }
}

void WheelCollider::spinFree(float dt) {
  const float inertia = std::max(0.5f * mass * radius * radius, 1e-4f);
  omega_ += (motorTorque - wheelDampingRate * omega_) * dt / inertia;
  const float brakeStep = std::max(brakeTorque, 0.0f) * dt / inertia;
  omega_ = std::fabs(omega_) <= brakeStep ? 0.0f : omega_ - std::copysign(brakeStep, omega_);
}

void WheelCollider::simulateAll(PhysicsWorld& physics, const std::vector<WheelCollider*>& wheels, float dt) {
  updateSprungMasses(wheels);
  for (WheelCollider* w : wheels) w->begin(physics, dt);  // sets grounded_
  for (int i = 0; i < kIterations; ++i)
    for (WheelCollider* w : wheels)
      if (w->grounded_) w->solve(physics, dt);
  for (WheelCollider* w : wheels)
    if (w->grounded_) w->end(physics, dt);
}

bool WheelCollider::begin(PhysicsWorld& physics, float dt) {
  const Transform& t = transform();
  const float travel = std::max(suspensionDistance, 0.0f);
  const float r = std::max(radius, 1e-3f);
  grounded_ = false;
  extension_ = travel;
  hitCollider_.reset();
  step_ = {};
  Rigidbody* body = attachedRigidbody();
  PhysicsServer& server = physics.server();
  const Vector3 up = t.up();
  const Vector3 top = t.TransformPoint(center);
  // The ray starts a radius above the travel, so a wheel pressed into the ground (a hard
  // landing) still finds it and the bump stop can push the body back out.
  RayHit& ray = step_.ray;
  const bool found = body && body->handle() && dt > 0 &&
                     server.raycast(top + up * r, up * -1.0f, travel + 2.0f * r, kDefaultRaycastLayers, ray,
                                    QueryTriggers::Ignore, body->handle());
  const float reach = found ? ray.distance - 2.0f * r : travel + 1.0f;  // extension the ground allows
  if (!found || reach > travel) {
    spinFree(dt);
    spin_ = std::fmod(spin_ + omega_ * dt * 360.0f / kTwoPi + 360.0f, 360.0f);
    return false;
  }
  grounded_ = true;
  extension_ = std::max(reach, 0.0f);
  step_.body = body->handle();
  step_.kinematic = body->isKinematic();
  step_.falls = body->useGravity() && !step_.kinematic;
  step_.penetration = std::max(-reach, 0.0f);
  // Directions along the ground; forces act at the application point.
  step_.n = ray.normal;
  const Vector3 heading = Quaternion::AngleAxis(steerAngle, up) * t.forward();
  step_.fwd = (heading - step_.n * Vector3::Dot(heading, step_.n)).normalized();
  if (step_.fwd.sqrMagnitude() == 0) step_.fwd = Vector3::Cross(t.right(), step_.n).normalized();
  step_.side = Vector3::Cross(step_.n, step_.fwd);
  step_.rest = std::clamp(suspensionSpring.targetPosition, 0.0f, 1.0f) * travel;
  step_.app = top - up * (step_.rest + r) + up * forceAppPointDistance;
  if (!step_.kinematic) {
    step_.perX = server.velocityChange(step_.body, step_.app, Vector3::right);
    step_.perY = server.velocityChange(step_.body, step_.app, Vector3::up);
    step_.perZ = server.velocityChange(step_.body, step_.app, Vector3::forward);
    step_.massN = server.effectiveMass(step_.body, step_.app, step_.n);
    step_.massLong = server.effectiveMass(step_.body, step_.app, step_.fwd);
    step_.massLat = server.effectiveMass(step_.body, step_.app, step_.side);
  }
  return true;
}

// One sweep of one wheel: its whole impulse for the step is worked out from the velocity the
// contact would have without it (other wheels' latest impulses included), and only the change
// from what it applied before goes in. Repeated sweeps settle the wheels of a body on a common
// answer instead of the first wheel's view of it.
void WheelCollider::solve(PhysicsWorld& physics, float dt) {
  PhysicsServer& server = physics.server();
  const BodyId self = step_.body;
  const RayHit& ray = step_.ray;
  const bool ground = ray.body && ray.body != self;
  auto without = [&](const Vector3& impulse) {  // contact velocity with `impulse` taken back out
    Vector3 v = server.pointVelocity(self, step_.app) - step_.response(impulse);
    if (ground) v -= server.pointVelocity(ray.body, ray.point) + server.velocityChange(ray.body, ray.point, impulse * -1.0f);
    return v;
  };
  const Vector3 before = without(step_.applied);

  SuspensionStep susp;
  susp.extension = extension_;
  susp.penetration = step_.penetration;
  susp.rest = step_.rest;
  susp.spring = std::max(suspensionSpring.spring, 0.0f);
  susp.damper = std::max(suspensionSpring.damper, 0.0f);
  const float g = std::max(Vector3::Dot(server.gravity() * -1.0f, step_.n), 0.0f);
  susp.weight = step_.falls ? sprungMass_ * g : 0.0f;
  susp.compressionSpeed = -Vector3::Dot(before, step_.n);
  susp.fallSpeed = step_.falls ? g * dt : 0.0f;
  susp.effectiveMass = step_.massN;
  susp.dt = dt;
  step_.load = suspensionForce(susp);

  // The tyre sees the contact as the suspension's own push leaves it.
  const Vector3 rel = before + step_.response(step_.n * (step_.load * dt));
  RollingStep& roll = step_.roll;
  roll.groundSpeed = Vector3::Dot(rel, step_.fwd);
  roll.omega = omega_;
  roll.radius = std::max(radius, 1e-3f);
  roll.inertia = std::max(0.5f * mass * roll.radius * roll.radius, 1e-4f);
  roll.motorTorque = motorTorque;
  roll.brakeTorque = brakeTorque;
  roll.dampingRate = wheelDampingRate;
  roll.load = step_.load;
  roll.effectiveMass = step_.massLong;
  roll.dt = dt;
  roll.curve = forwardFriction;
  step_.along = solveRolling(roll);
  SideStep& across = step_.across;
  across.sideSpeed = Vector3::Dot(rel, step_.side);
  across.rollSpeed = std::fabs(roll.groundSpeed);
  across.load = step_.load;
  across.effectiveMass = step_.massLat;
  across.dt = dt;
  across.curve = sidewaysFriction;
  step_.fLat = solveSide(across);
  float fLong = step_.along.force;
  frictionEllipse(fLong, step_.fLat, forwardFriction.peak() * step_.load, sidewaysFriction.peak() * step_.load);
  if (fLong != step_.along.force) step_.along = solveRolling(roll, std::fabs(fLong));

  if (step_.kinematic) return;
  const Vector3 total = (step_.n * step_.load + step_.fwd * step_.along.force + step_.side * step_.fLat) * dt;
  if (!std::isfinite(total.x) || !std::isfinite(total.y) || !std::isfinite(total.z)) {
    // A NaN torque or steer angle from the game must not reach the body: this step the wheel
    // pushes nothing, and the next starts from clean numbers.
    step_.along = {};
    step_.fLat = 0;
    return;
  }
  const Vector3 delta = total - step_.applied;
  step_.applied = total;
  server.addImpulseAtPosition(self, delta, step_.app);
  if (ground) server.addImpulseAtPosition(ray.body, delta * -1.0f, ray.point);
}

void WheelCollider::end(PhysicsWorld& physics, float dt) {
  const float r = std::max(radius, 1e-3f);
  omega_ = step_.kinematic ? step_.roll.groundSpeed / r : step_.along.omega;  // a held body's wheels roll with it
  if (!std::isfinite(omega_)) omega_ = 0;
  spin_ = std::fmod(spin_ + omega_ * dt * 360.0f / kTwoPi + 360.0f, 360.0f);
  const float speed = std::max(std::fabs(step_.roll.groundSpeed), kMinSlipSpeed);
  hit_.point = step_.ray.point;
  hit_.normal = step_.n;
  hit_.forwardDir = step_.fwd;
  hit_.sidewaysDir = step_.side;
  hit_.force = step_.load;
  hit_.forwardSlip = -step_.along.slipSpeed / speed;
  hit_.sidewaysSlip = std::atan2(step_.across.sideSpeed, speed);
  hitCollider_ = physics.colliderFor(step_.ray.collider);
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
