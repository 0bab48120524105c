// The chase camera: following the cycle, field of view with the pedal, roll with the lean.
#include "RideFxFixture.h"

#include "cycle/camSwitcher.h"
#include "cycle/controlHub.h"
#include "platform/engine/render/Camera.h"

namespace sl {
namespace {

struct ChaseCamera : RideFxFixture {
  controlHub* hub = nullptr;
  Camera* cam = nullptr;
  camSwitcher* rig = nullptr;

  ChaseCamera() {
    hub = world.createObject("gameScenario")->addComponent<controlHub>();
    GameObject* rigObject = world.createObject("CameraRig");
    GameObject* camObject = world.createObject("BackCamera", &rigObject->transform());
    camObject->transform().setPosition({0, 5, -20});
    cam = camObject->addComponent<Camera>();
    rig = rigObject->addComponent<camSwitcher>();
    rig->backCamera = cam;
  }
  GameObject* addCycle(const Vector3& position, const Vector3& euler) {
    GameObject* bike = world.createObject("rigid_bike");
    bike->setTag("Player");
    bike->transform().setPosition(position);
    bike->transform().setEulerAngles(euler);
    return bike;
  }
};

// Sample inputs at 60 fps, the view checked after every frame to lie within 50..85.
TEST_F(ChaseCamera, FieldOfViewFollowsThePedalAndDriftsBackTo60) {
  struct Case {
    const char* what;
    float startFov, vertical, seconds, expected, tolerance;
  };
  const Case cases[] = {
      {"no input settles at 60", 70, 0, 2, 60, 10.0f / 60},
      {"full pedal: about 10 degrees a second", 60, 1, 1, 70, 0.2f},
      {"full pedal held: just under 85", 60, 1, 4, 85 - 10.0f / 60, 1e-3f},
      {"full brake held: just over 50", 70, -1, 2, 50 + 10.0f / 60, 1e-3f},
      {"half brake: the drift back holds it at 60", 70, -0.5f, 2, 60, 20.0f / 60},
  };
  addCycle({0, 0, 0}, {0, 0, 0});
  frames(1);
  for (const Case& c : cases) {
    cam->fieldOfView = c.startFov;
    hub->Vertical = c.vertical;
    for (int i = 0; i < static_cast<int>(c.seconds * 60); ++i) {
      frames(1);
      ASSERT_GE(cam->fieldOfView, 50.0f) << c.what;
      ASSERT_LE(cam->fieldOfView, 85.0f) << c.what;
    }
    EXPECT_NEAR(cam->fieldOfView, c.expected, c.tolerance) << c.what;
  }
}

// The camera rolls by a tenth of the cycle's roll, either way; level or upside down it keeps
// the roll it had.
TEST_F(ChaseCamera, RollsByATenthOfTheCyclesRoll) {
  GameObject* bike = addCycle({0, 0, 0}, {0, 30, 0});
  struct Case {
    float roll, cameraRoll;
  };
  const Case cases[] = {{5, 0.5f}, {355, -0.5f}, {0, -0.5f}, {40, 4}, {180, 4}, {270, -9}};
  for (const Case& c : cases) {
    bike->transform().setEulerAngles({0, 30, c.roll});
    frames(1);
    EXPECT_NEAR(rig->currentTargetAngle, c.cameraRoll, 1e-4f) << c.roll;
    EXPECT_NEAR(Mathf::DeltaAngle(0, cam->transform().eulerAngles().z), c.cameraRoll, 1e-3f) << c.roll;
  }
}

// Settled behind the cycle: `dist` behind along its heading, `height` above, pitched down by
// 10 degrees per metre of height; the heading turns the short way round.
TEST_F(ChaseCamera, SettlesBehindAndAboveTheCycleTurningTheShortWay) {
  GameObject* bike = addCycle({10, 2, 5}, {0, 10, 0});
  frames(240);
  const Vector3 behind = bike->transform().position() - bike->transform().forward() * 3.0f;
  const Vector3 at = cam->transform().position();
  EXPECT_NEAR(at.x, behind.x, 1e-3f);
  EXPECT_NEAR(at.z, behind.z, 1e-3f);
  EXPECT_NEAR(at.y, 3.0f, 1e-3f);
  EXPECT_NEAR(cam->transform().eulerAngles().x, 10.0f, 1e-3f);
  EXPECT_NEAR(cam->transform().eulerAngles().y, 10.0f, 1e-2f);

  bike->transform().setEulerAngles({0, 350, 0});  // 20 degrees to the left, across 0
  frames(1);
  EXPECT_NEAR(Mathf::DeltaAngle(10, cam->transform().eulerAngles().y), -20 * 3.0f / 60, 1e-3f);
}

// No cycle yet: the camera stays where it is. The lookup is tried again every frame, and the
// first frame after a cycle appears the chase camera is on and following it.
TEST_F(ChaseCamera, WaitsForACycleAndFollowsItOnceOneExists) {
  const Vector3 start = cam->transform().position();
  frames(30);
  EXPECT_EQ(cam->transform().position(), start);
  EXPECT_FALSE(rig->cameraTarget);
  EXPECT_FALSE(cam->enabled());  // switched off at start until there is something to chase

  GameObject* bike = addCycle({0, 0, 50}, {0, 0, 0});
  frames(1);
  EXPECT_EQ(rig->cameraTarget.get(), &bike->transform());
  EXPECT_TRUE(cam->enabled());
  EXPECT_NEAR(cam->transform().position().z, 47.0f, 1e-3f);  // 3 m behind at once: heading matches
}

// A cycle whose body interpolates is drawn between physics steps (50 Hz) at every 60 fps frame;
// the camera keeps exactly `dist` behind where it is drawn, not where the last step left it.
TEST_F(ChaseCamera, KeepsItsDistanceFromTheDrawnCycleBetweenPhysicsSteps) {
  GameObject* bike = addCycle({0, 0, 0}, {0, 0, 0});
  auto* body = bike->addComponent<Rigidbody>();
  body->setUseGravity(false);
  body->setInterpolation(RigidbodyInterpolation::Interpolate);
  frames(2);
  body->setVelocity({0, 0, 10});
  for (int i = 0; i < 30; ++i) {
    frames(1);
    const std::optional<Pose> drawn = physics.renderPose(bike->transform());
    ASSERT_TRUE(drawn);
    EXPECT_NEAR(cam->transform().position().z, drawn->position.z - 3, 1e-3f) << "frame " << i;
  }
}

}  // namespace
}  // namespace sl
