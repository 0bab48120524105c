#pragma once
// Rigidbody: puts its object under physics. Its colliders (on the object and on children
// without a body of their own) form one compound whose centre of mass and inertia follow
// the shapes, or the centre game code sets. After every step the body's pose is written to the
// Transform; moving the Transform from code teleports the body (velocities kept).
//
//   auto* rb = gameObject().addComponent<Rigidbody>();
//   rb->setMass(80);
//   rb->setCenterOfMass({0, -0.3f, 0});                     // local, metres
//   rb->AddForceAtPosition(push, wheelContact);             // e.g. a wheel's grip
//   rb->setIsKinematic(true);                               // frozen in place, velocities 0
//
// Settings made before the body enters the world (in the loader, in Awake) are kept and applied
// when it does; the velocities read back as 0 until then.
#include "platform/engine/core/Component.h"
#include "platform/engine/physics/PhysicsTypes.h"

#include <cstdint>
#include <optional>

namespace sl {

class PhysicsWorld;
class PhysicsServer;
template <class T>
class TypeBuilder;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };
enum class RigidbodyInterpolation { None, Interpolate, Extrapolate };
// Bit values as the classic engine stores them; combine with |.
enum RigidbodyConstraints : int {
  RigidbodyConstraintsNone = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};

class Rigidbody : public Behaviour {
 public:
  // --- settings ------------------------------------------------------------------------------------
  float mass() const { return mass_; }
  void setMass(float mass);                    // kilograms; below 1e-7 is taken as 1e-7
  float drag() const { return drag_; }
  void setDrag(float drag);                    // v *= 1 / (1 + drag * dt) per step
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float angularDrag);
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool use);
  bool isKinematic() const { return isKinematic_; }
  void setIsKinematic(bool kinematic);         // on: stops dead and holds; off: falls from rest
  RigidbodyInterpolation interpolation() const { return interpolation_; }
  void setInterpolation(RigidbodyInterpolation mode) { interpolation_ = mode; }
  int constraints() const { return constraints_; }
  void setConstraints(int constraints);        // RigidbodyConstraints bits
  bool freezeRotation() const { return (constraints_ & FreezeRotation) == FreezeRotation; }
  void setFreezeRotation(bool freeze);
  float maxAngularVelocity() const { return maxAngularVelocity_; }
  void setMaxAngularVelocity(float radiansPerSecond);
  float sleepThreshold() const { return sleepThreshold_; }
  void setSleepThreshold(float energyPerKg);   // below 0.5 v^2 for a while: asleep

  // Centre of mass in the object's local frame: from the colliders (by volume) until set.
  Vector3 centerOfMass() const;
  void setCenterOfMass(const Vector3& local);
  void ResetCenterOfMass();                    // back to the colliders' centroid
  bool automaticCenterOfMass() const { return !centerOfMass_; }
  void setAutomaticCenterOfMass(bool automatic);  // true: ResetCenterOfMass; false: keep it where it is
  Vector3 centerOfMassSetting() const { return centerOfMass_.value_or(Vector3::zero); }  // as data holds it
  Vector3 worldCenterOfMass() const;
  Vector3 inertiaTensor() const;               // principal moments, kg m^2
  // Moments of the body's own about its centre of mass, along its own axes (kg m^2): kept as set
  // wherever the centre of mass is moved. Until set they follow the colliders about the centre.
  void setInertiaTensor(const Vector3& moments);
  void ResetInertiaTensor();                   // back to the colliders' moments
  bool automaticInertiaTensor() const { return !inertiaTensor_; }
  void setAutomaticInertiaTensor(bool automatic);  // true: ResetInertiaTensor; false: keep today's moments
  Vector3 inertiaTensorSetting() const { return inertiaTensor_.value_or(Vector3::zero); }  // as data holds it

  // --- state ---------------------------------------------------------------------------------------
  Vector3 velocity() const;                    // of the centre of mass, m/s, world
  void setVelocity(const Vector3& v);
  Vector3 angularVelocity() const;             // rad/s, world axes
  void setAngularVelocity(const Vector3& w);
  Vector3 position() const;                    // the body's pose after the last step
  Quaternion rotation() const;
  void setPosition(const Vector3& p);          // teleport (the Transform follows)
  void setRotation(const Quaternion& q);
  Vector3 GetPointVelocity(const Vector3& worldPoint) const;
  Vector3 GetRelativePointVelocity(const Vector3& localPoint) const;
  // Kinematic: glides there during the next step, pushing what is in the way. Dynamic: teleport.
  void MovePosition(const Vector3& position);
  void MoveRotation(const Quaternion& rotation);
  bool IsSleeping() const;
  void Sleep();
  void WakeUp();

  // --- forces (act over the next step; impulses and velocity changes at once) -----------------------
  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);  // world axes
  void AddForce(float x, float y, float z, ForceMode mode = ForceMode::Force) { AddForce({x, y, z}, mode); }
  void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);  // own axes
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode = ForceMode::Force);

  // --- for the physics module ----------------------------------------------------------------------
  BodyId handle() const { return handle_; }    // empty until the body is in a world
  PhysicsServer* server() const;               // null until then

  static void reflect(TypeBuilder<Rigidbody>& t);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  Vector3 inertiaTimes(const Vector3& worldVector) const;  // I_world * v

  float mass_ = 1.0f;                          // kilograms
  float drag_ = 0.0f;                          // per second
  float angularDrag_ = 0.05f;                  // per second
  bool useGravity_ = true;                     // falls with the world's gravity
  bool isKinematic_ = false;                   // moved by code only
  RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;  // render smoothing
  int constraints_ = RigidbodyConstraintsNone; // RigidbodyConstraints bits
  float maxAngularVelocity_ = 7.0f;            // rad/s
  float sleepThreshold_ = 0.005f;              // mass-normalised kinetic energy, J/kg
  std::optional<Vector3> centerOfMass_;        // set by code or data; empty: automatic
  std::optional<Vector3> inertiaTensor_;       // set by code or data; empty: from the colliders
  Vector3 pendingVelocity_;                    // set before entering the world
  Vector3 pendingAngularVelocity_;

  // physics-world bookkeeping, valid while registered
  PhysicsWorld* physics_ = nullptr;            // null when not in a world
  BodyId handle_;                              // server body
  std::uint64_t seen_ = 0;                     // transform's worldStamp when last in line with the server
  Pose written_;                               // pose last written to the Transform
  int depth_ = 0;                              // ancestors, for parent-first write-back
  bool moved_ = false;                         // a kinematic move is due this step
};

}  // namespace sl
