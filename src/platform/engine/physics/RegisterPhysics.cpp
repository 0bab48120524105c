/*
 * Enters the physics component types and one enum in the registry it is given, under the strings
 * scene data uses; those strings can stay fixed when a C++ type is renamed.
 */
#include "platform/engine/physics/RegisterPhysics.h"

#include "platform/engine/physics/Physics.h"
#include "platform/engine/scene/Reflect.h"

namespace sl {

void registerPhysicsTypes(TypeRegistry& registry) {
  // The numbers come from the enumerators themselves, so reordering the enum cannot put a name on
  // the wrong mode.
  registry.addEnum(typeid(RigidbodyInterpolation),
                   {{"None", static_cast<int>(RigidbodyInterpolation::None)},
                    {"Interpolate", static_cast<int>(RigidbodyInterpolation::Interpolate)},
                    {"Extrapolate", static_cast<int>(RigidbodyInterpolation::Extrapolate)}});
  registry.add<Rigidbody>("Rigidbody");
  registry.add<Collider>("Collider");  // abstract: references may name it
  registry.add<BoxCollider>("BoxCollider");
  registry.add<SphereCollider>("SphereCollider");
  registry.add<CapsuleCollider>("CapsuleCollider");
  registry.add<MeshCollider>("MeshCollider");
  registry.add<WheelCollider>("WheelCollider");
  registry.add<Joint>("Joint");
  registry.add<CharacterJoint>("CharacterJoint");
  registry.add<HingeJoint>("HingeJoint");
}

}  // namespace sl
