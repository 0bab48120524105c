#pragma once
// WheelCollider: a ray-cast wheel on a child of a Rigidbody. Each physics step it casts a ray
// down its own Y axis from `center` (the top of the suspension travel), and while the ray finds
// ground within suspensionDistance + radius it pushes three forces into the body at the force
// application point: suspension along the ground normal, tyre grip along the rolling direction
// (motor and brake torque) and across it. The wheel itself is a spinning disc (`mass`, `radius`)
// whose speed gives `rpm`. Game code sets the public fields at any time; they are read each step.
//
//   wheel->motorTorque = 400;                      // N m on the axle
//   wheel->steerAngle = 12;                        // degrees about the wheel's up axis
//   WheelFrictionCurve side = wheel->sidewaysFriction;
//   side.stiffness = 0.5f;                         // less grip: the tyre slides sooner
//   wheel->sidewaysFriction = side;
//
// Tyre and suspension maths, and why they are solved as they are: TyreModel.h.
#include "platform/engine/core/Ref.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/TyreModel.h"

#include <vector>

namespace sl {

class Collider;

// Suspension spring: stiffness (N/m), damper (N s/m) and the rest point as a fraction of the
// travel (1: fully extended, 0: fully compressed).
struct JointSpring {
  float spring = 0.0f;          // N per metre away from the rest point
  float damper = 0.0f;          // N per m/s of suspension speed
  float targetPosition = 0.0f;  // rest point, fraction of the travel from fully compressed
};

// What a grounded wheel touches.
struct WheelHit {
  Vector3 point;               // contact point on the ground, world
  Vector3 normal;              // ground normal there
  Vector3 forwardDir;          // rolling direction along the ground
  Vector3 sidewaysDir;         // across it (to the wheel's right)
  float force = 0.0f;          // suspension force, N
  float forwardSlip = 0.0f;    // (ground speed - tyre speed) / ground speed; braking > 0
  float sidewaysSlip = 0.0f;   // slip angle, radians; > 0 when sliding to the right
  Collider* collider = nullptr;  // the ground's collider (valid this frame)
};

class WheelCollider : public Collider {
 public:
  Vector3 center;                    // top of the suspension travel, local to this object
  float radius = 0.5f;               // metres
  float suspensionDistance = 0.3f;   // travel, metres, down the local Y axis
  JointSpring suspensionSpring{35000.0f, 4500.0f, 0.5f};
  float forceAppPointDistance = 0.0f;  // forces act this far above the resting wheel's bottom
  float mass = 20.0f;                // of the wheel, kg (its spin inertia is mass r^2 / 2)
  float wheelDampingRate = 0.25f;    // N m s of axle drag per rad/s
  WheelFrictionCurve forwardFriction{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
  WheelFrictionCurve sidewaysFriction{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
  float motorTorque = 0.0f;          // N m, positive drives forward
  float brakeTorque = 0.0f;          // N m, >= 0
  float steerAngle = 0.0f;           // degrees about the local Y axis

  float rpm() const;                 // revolutions per minute, positive rolling forward
  bool isGrounded() const { return grounded_; }
  bool GetGroundHit(WheelHit& hit) const;  // false in the air
  // Where the visual wheel goes: centre at the current suspension extension, turned by the
  // steer angle and spun by the wheel's rotation.
  void GetWorldPose(Vector3& position, Quaternion& rotation) const;
  float sprungMass() const { return sprungMass_; }  // body mass this wheel carries, kg
  float suspensionExtension() const { return extension_; }  // metres below `center`

  static void reflect(TypeBuilder<WheelCollider>& t);

  // --- driven by PhysicsWorld --------------------------------------------------------------------
  // Shares each body's mass among its wheels by the lever rule about its centre of mass, when a
  // body's wheel set or mass changes (not when code shifts the centre: that loads the wheels
  // unevenly, as on a real frame).
  static void updateSprungMasses(const std::vector<WheelCollider*>& wheels);
  // One step of every wheel: sprung masses, rays, then a few sweeps of suspension and grip
  // impulses over the grounded ones, then spin and ground hits.
  static void simulateAll(PhysicsWorld& physics, const std::vector<WheelCollider*>& wheels, float dt);

 protected:
  ShapeDesc shapeDesc(const Vector3& scale) const override;
  Vector3 shapeCenter() const override { return center; }
  bool isWheel() const override { return true; }

 private:
  bool begin(PhysicsWorld& physics, float dt);  // ray and contact frame; false in the air
  void solve(PhysicsWorld& physics, float dt);  // one sweep (see the .cpp)
  void end(PhysicsWorld& physics, float dt);    // spin and the ground hit
  void spinFree(float dt);

  // This step's contact, between begin and end.
  struct Step {
    RayHit ray;                // the ground found
    BodyId body;               // this wheel's body
    bool kinematic = false;    // the body is held: no impulses
    bool falls = false;        // gravity pulls the body
    Vector3 n, fwd, side;      // ground normal, rolling and sideways directions
    Vector3 app;               // force application point
    float rest = 0;            // rest extension, metres
    float penetration = 0;     // ground above full compression, metres
    float massN = 0, massLong = 0, massLat = 0;  // body's effective masses at `app`
    // The body's velocity change at `app` per unit impulse there along world X, Y and Z (zero
    // when held): the response is linear in the impulse and the body's mass frame stays put for
    // the step, so the sweeps apply these instead of asking the server each time.
    Vector3 perX, perY, perZ;
    Vector3 response(const Vector3& j) const { return perX * j.x + perY * j.y + perZ * j.z; }
    float load = 0;            // suspension force, N
    float fLat = 0;            // sideways tyre force, N
    RollingStep roll;          // last rolling input
    RollingResult along;       // and its result
    SideStep across;           // last sideways input
    Vector3 applied;           // impulse applied so far this step
  };
  Step step_;

  float omega_ = 0.0f;          // spin, rad/s
  float spin_ = 0.0f;           // accumulated spin angle, degrees in [0, 360)
  float extension_ = 0.0f;      // suspension extension below `center`, metres
  float sprungMass_ = 0.0f;     // kg carried by this wheel's spring
  std::uint64_t sprungKey_ = 0; // body handle, mass and wheel count the share was worked for
  bool grounded_ = false;       // the ray found ground in the last step
  WheelHit hit_;                // last contact
  Ref<Collider> hitCollider_;   // its collider, checked on read
};

}  // namespace sl
