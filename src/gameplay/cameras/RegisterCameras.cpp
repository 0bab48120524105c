/*
 * Registers the camera and minimap behaviours with the type registry, pairing each class with the
 * name scene data uses for it. Changing a name here would leave scene data that uses the old one
 * without a match.
 */
#include "gameplay/cameras/RegisterCameras.h"

#include "gameplay/cameras/CameraOrbit.h"
#include "gameplay/cameras/CameraRotate.h"
#include "gameplay/cameras/CameraShake.h"
#include "gameplay/cameras/MiniMap.h"
#include "gameplay/cameras/MiniMapFollow.h"
#include "gameplay/cameras/RotateCamera.h"
#include "gameplay/cameras/SmoothFollow.h"
#include "platform/engine/scene/Reflect.h"

namespace sl {

void registerCameraTypes(TypeRegistry& registry) {
  registry.add<SmoothFollow>("SmoothFollow");
  registry.add<CameraOrbit>("CameraOrbit");
  registry.add<CameraRotate>("CameraRotate");
  registry.add<RotateCamera>("RotateCamera");
  registry.add<CameraShake>("CameraShake");
  registry.add<MiniMap>("MiniMap");
  registry.add<MiniMapFollow>("MiniMapFollow");
}

}  // namespace sl
