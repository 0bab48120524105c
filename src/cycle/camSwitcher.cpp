/*
 * Places the chase camera once per frame from the target's drawn pose. Start finds the player, the
 * input record and the cameras; Update retries a missing player before LateUpdate needs it.
 * LateUpdate then eases field of view, yaw and height from the values the camera itself holds from
 * the last frame, so the camera's transform is the smoothing state. While no target exists,
 * LateUpdate returns early and the cameras stay as Start left them.
 */
#include "cycle/camSwitcher.h"

#include "cycle/controlHub.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/scene/Reflect.h"

namespace sl {

// The drift comes after the clamp and works against the input: above 60, full pedal widens by a
// net 20 - 10 = 10 degrees a second, and at the 85 limit a frame ends just below it.
float camSwitcher::nextFieldOfView(float fov, float vertical, float dt) {
  fov += vertical * kFovPerInput * dt;
  fov = Mathf::Min(fov, kMaxFov);
  fov = Mathf::Max(fov, kMinFov);
  if (fov < kRestFov) fov += kFovDrift * dt;
  if (fov > kRestFov) fov -= kFovDrift * dt;
  return fov;
}

// Splits the 0 to 360 angle into two leans: 20 gives 2, while 340 gives (360 - 340) / -10 = -2.
float camSwitcher::rollFor(float z, float current) {
  if (z > 0.0f && z < 180.0f) return z / kRollShare;
  if (z > 180.0f) return (360.0f - z) / -kRollShare;
  return current;  // level or upside down: the roll stays as it was
}

void camSwitcher::takePlayer() {
  if (GameObject* player = gameObject().world().FindWithTag("Player")) cameraTarget = &player->transform();
}

void camSwitcher::Start() {
  if (GameObject* player = gameObject().world().FindWithTag("Player")) {
    cameraTarget = &player->transform();
    currentTargetAngle = player->transform().eulerAngles().z;
  }
  ctrlHub = gameObject().world().Find("gameScenario");
  if (GameObject* hub = ctrlHub.get()) outsideControls = hub->getComponent<controlHub>();
  if (!backCamera) backCamera = getComponentInChildren<Camera>(true);
  if (Camera* back = backCamera.get()) back->setEnabled(false);
  // The second camera shows first; the first LateUpdate that has a target swaps the two.
  if (Camera* around = aroundCamera.get()) around->setEnabled(true);
  currentCamera = backCamera.get();
  if (auto* body = getComponent<Rigidbody>()) body->setFreezeRotation(true);
}

void camSwitcher::Update() {
  if (!cameraTarget) takePlayer();
}

// Runs every frame with a target, so a camera switch made elsewhere lasts only until the next
// LateUpdate.
void camSwitcher::assertChaseCamera() {
  if (Camera* back = backCamera.get()) {
    back->setEnabled(true);
    back->gameObject().SetActive(true);
  }
  if (Camera* around = aroundCamera.get()) {
    around->setEnabled(false);
    around->gameObject().SetActive(false);
  }
  currentCamera = backCamera.get();
}

// The cycle as it is drawn: an interpolating body shows between its last two physics steps, and a
// camera that followed the stepped pose instead would shake against it (steps at 50 Hz, frames
// at 60).
Pose camSwitcher::targetPose(const Transform& target) const {
  if (PhysicsWorld* physics = PhysicsWorld::of(gameObject().world()))
    if (std::optional<Pose> drawn = physics->renderPose(target)) return *drawn;
  return {target.position(), target.rotation()};
}

void camSwitcher::LateUpdate() {
  Transform* target = cameraTarget.get();
  if (!target) return;
  const float dt = Time::deltaTime();
  assertChaseCamera();
  Camera* cam = currentCamera.get();
  if (!cam) return;

  const controlHub* input = outsideControls.get();
  cam->fieldOfView = nextFieldOfView(cam->fieldOfView, input ? input->Vertical : 0.0f, dt);

  Transform& view = cam->transform();
  const Pose seen = targetPose(*target);
  const Vector3 targetPos = seen.position;
  const Vector3 targetAngles = seen.rotation.eulerAngles();
  // The share is capped at 1 so that a long frame lands on the heading instead of swinging past
  // it; at 60 frames a second it is 3 / 60 = 5% of the gap.
  const float yaw = Mathf::LerpAngle(view.eulerAngles().y, targetAngles.y, Mathf::Min(kYawRate * dt, 1.0f));
  const float h = Mathf::Lerp(view.position().y, targetPos.y + height, Mathf::Min(kHeightRate * dt, 1.0f));

  // Uses the eased yaw, not the target's, so the camera swings on a circle of radius dist around
  // the cycle.
  Vector3 pos = targetPos - (Quaternion::AngleAxis(yaw, Vector3::up) * Vector3::forward) * dist;
  pos.y = h;
  // No look-at: the rotation below sets the whole orientation (a fixed pitch, not the angle to
  // the target), which is what keeps the horizon steady over bumps.
  currentTargetAngle = rollFor(targetAngles.z, currentTargetAngle);
  view.SetPositionAndRotation(pos, Quaternion::Euler(height * kPitchPerHeight, yaw, currentTargetAngle));
}

void camSwitcher::reflect(TypeBuilder<camSwitcher>& t) {
  t.field("backCamera", &camSwitcher::backCamera)
      .field("aroundCamera", &camSwitcher::aroundCamera)
      .field("cameraTarget", &camSwitcher::cameraTarget)
      .field("currentCamera", &camSwitcher::currentCamera)
      .field("dist", &camSwitcher::dist)
      .field("height", &camSwitcher::height)
      .field("currentTargetAngle", &camSwitcher::currentTargetAngle)
      .field("ctrlHub", &camSwitcher::ctrlHub)
      .field("outsideControls", &camSwitcher::outsideControls);
}

}  // namespace sl
