/*
 * Trails a target from behind and above, easing yaw and height separately while the horizontal
 * distance stays fixed. No smoothing state is stored between frames: each LateUpdate reads the
 * camera's own yaw and height back from its transform as the starting point.
 */
#include "gameplay/cameras/SmoothFollow.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/scene/Reflect.h"

namespace sl {

void SmoothFollow::reflect(TypeBuilder<SmoothFollow>& t) {
  t.field("target", &SmoothFollow::target)
      .field("distance", &SmoothFollow::distance)
      .field("height", &SmoothFollow::height)
      .field("heightDamping", &SmoothFollow::heightDamping)
      .field("rotationDamping", &SmoothFollow::rotationDamping)
      .field("backCamera", &SmoothFollow::backCamera)
      .field("ctrlHub", &SmoothFollow::ctrlHub);
}

void SmoothFollow::OnEnable() { ctrlHub = gameObject().world().Find("gameScenario"); }

void SmoothFollow::LateUpdate() {
  // The found transform is kept, so the search stops until the reference is empty again.
  if (!target)
    if (GameObject* player = gameObject().world().FindWithTag("Player")) target = &player->transform();
  const Transform* followed = target.get();
  if (!followed) return;

  // The cycle where it is drawn this frame (between two physics steps), so the camera does not
  // judder against the interpolated body.
  Vector3 position = followed->position();
  Quaternion rotation = followed->rotation();
  if (PhysicsWorld* physics = PhysicsWorld::of(gameObject().world()))
    if (std::optional<Pose> drawn = physics->renderPose(*followed)) position = drawn->position, rotation = drawn->rotation;

  const float dt = Time::deltaTime();
  Transform& self = transform();
  const float wantedAngle = rotation.eulerAngles().y;
  const float wantedHeight = position.y + height;
  // With a damping of 3 and a 0.02 s frame, 6% of the gap closes. From 350 to 10 degrees that is
  // 1.2 of 20 degrees, as LerpAngle takes the short way round.
  const float angle = Mathf::LerpAngle(self.eulerAngles().y, wantedAngle, rotationDamping * dt);
  const float newHeight = Mathf::Lerp(self.position().y, wantedHeight, heightDamping * dt);

  // Only the eased yaw sets the direction, so the target's pitch and roll do not move the camera.
  Vector3 placed = position - (Quaternion::AngleAxis(angle, Vector3::up) * Vector3::forward) * distance;
  placed.y = newHeight;
  self.setPosition(placed);
  // Aiming comes last because it depends on the new position.
  self.LookAt(position);
}

}  // namespace sl
