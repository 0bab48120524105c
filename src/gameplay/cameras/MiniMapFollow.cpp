/*
 * Places the minimap camera and the optional marker from one pose of the player's object, which it
 * finds through MiniMap. LateUpdate works the pose out afresh each frame and returns early while
 * there is no map or player.
 */
#include "gameplay/cameras/MiniMapFollow.h"

#include "gameplay/cameras/MiniMap.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/scene/Reflect.h"

namespace sl {

void MiniMapFollow::reflect(TypeBuilder<MiniMapFollow>& t) {
  t.field("miniMap", &MiniMapFollow::miniMap)
      .field("marker", &MiniMapFollow::marker)
      .field("height", &MiniMapFollow::height)
      .field("markerLift", &MiniMapFollow::markerLift);
}

void MiniMapFollow::LateUpdate() {
  const MiniMap* map = miniMap.get();
  const GameObject* player = map ? map->Player.get() : nullptr;
  if (!player) return;
  const Transform& cycle = player->transform();
  Vector3 position = cycle.position();
  Quaternion rotation = cycle.rotation();
  // Where physics has a drawn pose it replaces the transform's, so map and marker match what is on
  // screen.
  if (PhysicsWorld* physics = PhysicsWorld::of(gameObject().world()))
    if (std::optional<Pose> drawn = physics->renderPose(cycle)) position = drawn->position, rotation = drawn->rotation;
  const float heading = rotation.eulerAngles().y;
  // Only the yaw is used, so a leaning cycle does not tilt the map.
  transform().SetPositionAndRotation(position + Vector3{0, height, 0}, Quaternion::Euler(90, heading, 0));
  if (GameObject* dot = marker.get())
    dot->transform().SetPositionAndRotation(position + Vector3{0, markerLift, 0}, Quaternion::Euler(0, heading, 0));
}

}  // namespace sl
