// The camera behaviours and the minimap, on small worlds driven frame by frame with input fed
// the way the program feeds it (Input::state, then beginFrame before each tick).
#include <gtest/gtest.h>

#include <vector>

#include "gameplay/cameras/CameraOrbit.h"
#include "gameplay/cameras/CameraRotate.h"
#include "gameplay/cameras/CameraShake.h"
#include "gameplay/cameras/MiniMap.h"
#include "gameplay/cameras/MiniMapFollow.h"
#include "gameplay/cameras/RotateCamera.h"
#include "gameplay/cameras/SmoothFollow.h"
#include "platform/engine/core/Core.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/render/Camera.h"
#include "platform/services/log/Log.h"

namespace sl {
namespace {

struct Cameras : ::testing::Test {
  World world;

  Cameras() { Input::reset(); }
  ~Cameras() override { Input::reset(); }

  void frames(int n, double fps = 60) {
    for (int k = 0; k < n; ++k) {
      Input::beginFrame(1.0 / fps);
      world.tick(1.0 / fps);
    }
  }
  Camera* mainCamera(const Vector3& position, const Vector3& euler = {}) {
    GameObject* go = world.createObject("Main Camera");
    go->setTag("MainCamera");
    go->transform().setPosition(position);
    go->transform().setEulerAngles(euler);
    return go->addComponent<Camera>();
  }
  GameObject* player(const Vector3& position, float yaw = 0) {
    GameObject* bike = world.createObject("rigid_bike");
    bike->setTag("Player");
    bike->transform().setPosition(position);
    bike->transform().setEulerAngles({0, yaw, 0});
    return bike;
  }
};

// Idle it turns 0.1 degree a frame and opens the view to 50; dragged it follows the drag (held
// to +-2 of "Mouse X") and closes in to 40, never leaving 40..50 while held. The pivot stays.
TEST_F(Cameras, OrbitIdlesAtATenthOfADegreeAndZoomsWithTheDrag) {
  GameObject* pivot = world.createObject("Turntable");
  pivot->transform().setPosition({1, 0.5f, 2});
  Camera* cam = mainCamera({1, 2, -3});
  cam->fieldOfView = 60;
  auto* orbit = cam->gameObject().addComponent<CameraOrbit>();
  orbit->target = pivot;
  const float radius = (cam->transform().position() - pivot->transform().position()).magnitude();

  frames(600);
  EXPECT_NEAR(orbit->x, 0.1f, 1e-4f);
  EXPECT_NEAR(cam->fieldOfView, 50, 0.01f);

  Input::state().mouseButton(0, true);
  Input::state().setAxis("Mouse X", 1);  // held: the turn settles at 1 x cameraRotateSpeed
  frames(1);
  EXPECT_LE(cam->fieldOfView, 50.0f);
  frames(300);
  EXPECT_NEAR(orbit->x, 5, 0.01f);
  EXPECT_NEAR(cam->fieldOfView, 40, 0.1f);

  pivot->transform().setPosition({50, 0, 50});  // the pivot was captured at start
  frames(10);
  EXPECT_NEAR((cam->transform().position() - orbit->point).magnitude(), radius, 1e-3f);
  EXPECT_NEAR(orbit->point.x, 1, 1e-6f);
}

// A pinch changes the field of view by the change of the fingers' distance x zoomSpeed (40),
// clamped into the zoom bounds: apart by 10 px in all is -400, so it stops at the lower bound.
TEST_F(Cameras, PinchZoomIsClampedToTheBounds) {
  struct Case {
    const char* what;
    float spread;  // how much further apart the fingers end, pixels in all
    float expected;
  };
  const Case cases[] = {{"apart by 10: stops at ZoomMinBound", 10, 0.1f},
                        {"together by 1: +40", -1, 100},
                        {"together by 10: stops at ZoomMaxBound", -10, 179.9f}};
  for (const Case& c : cases) {
    World fresh;
    GameObject* go = fresh.createObject("Cam");
    Camera* cam = go->addComponent<Camera>();
    cam->fieldOfView = 60;
    auto* rotate = go->addComponent<CameraRotate>();
    rotate->rotateOnOff = 0;
    Input::reset();
    auto step = [&] {
      Input::beginFrame(1.0 / 60);
      fresh.tick(1.0 / 60);
    };
    Input::state().pointer(0, PointerPhase::Down, 100, 300);
    Input::state().pointer(1, PointerPhase::Down, 200, 300);
    step();
    Input::state().pointer(0, PointerPhase::Move, 100 - c.spread / 2, 300);
    Input::state().pointer(1, PointerPhase::Move, 200 + c.spread / 2, 300);
    step();
    EXPECT_NEAR(cam->fieldOfView, c.expected, 1e-3f) << c.what;
  }
}

// The start angles are signed: a camera at yaw 270, pitched down 20 (Euler x 340), keeps its view
// with the auto-turn off; read unsigned it would swing round to yaw 90 and pitch up.
TEST_F(Cameras, RotateKeepsAYaw270CameraWhereItWasPut) {
  Camera* cam = mainCamera({0, 3, 0}, {340, 270, 0});
  const Quaternion start = cam->transform().rotation();
  auto* rotate = cam->gameObject().addComponent<CameraRotate>();
  rotate->rotateOnOff = 0;
  frames(120);
  EXPECT_NEAR(rotate->xDeg, 270, 1e-3f);
  EXPECT_NEAR(rotate->yDeg, -20, 1e-3f);
  EXPECT_LT(Quaternion::Angle(cam->transform().rotation(), start), 0.01f);
}

// Dragged up far, the pitch stops at yMaxLimit; left alone with rotateOnOff > 0 it turns by
// itself, its yaw kept in [0, 360).
TEST_F(Cameras, RotatePitchStopsAtTheLimitAndTheAutoTurnWraps) {
  Camera* cam = mainCamera({0, 3, -5});
  auto* rotate = cam->gameObject().addComponent<CameraRotate>();
  Input::state().mouseButton(0, true);
  Input::state().setAxis("Mouse Y", -1);  // drag down: pitch up
  frames(300);
  EXPECT_FLOAT_EQ(rotate->yDeg, 80);
  Input::state().mouseButton(0, false);
  Input::state().setAxis("Mouse Y", 0);
  rotate->xDeg = 359.9f;
  frames(2000);
  EXPECT_GT(rotate->idleSmooth, 0.5f);
  EXPECT_GE(rotate->xDeg, 0.0f);
  EXPECT_LT(rotate->xDeg, 360.0f);
  EXPECT_LE(Mathf::Abs(Mathf::DeltaAngle(0, cam->transform().eulerAngles().x)), 80.01f);
}

// Free look: "Mouse X" held at 1 turns the yaw by MouseRotateSpeed (80) degrees a second; the
// roll the camera started with is gone after the first frame.
TEST_F(Cameras, RotateCameraTurnsWithTheMouseAndKeepsNoRoll) {
  Camera* cam = mainCamera({0, 2, 0}, {10, 30, 25});
  cam->gameObject().addComponent<RotateCamera>();
  Input::state().setAxis("Mouse X", 1);
  frames(60);
  const Vector3 angles = cam->transform().eulerAngles();
  EXPECT_NEAR(Mathf::DeltaAngle(angles.z, 0), 0, 1e-3f);
  EXPECT_NEAR(Mathf::DeltaAngle(30, angles.y), 80, 2.0f);
  EXPECT_NEAR(Mathf::DeltaAngle(0, angles.x), 10, 2.0f);
}

// The orbit centre destroyed under it: one warning, the camera stays, nothing crashes.
TEST_F(Cameras, RotateWithoutItsTargetWarnsOnceAndStays) {
  LogCapture log;
  Camera* cam = mainCamera({0, 1, 0});
  cam->gameObject().addComponent<CameraRotate>();
  frames(2);
  GameObject* made = world.Find("Cam Target");
  ASSERT_NE(made, nullptr);
  world.Destroy(made);
  frames(1);
  const Vector3 before = cam->transform().position();
  frames(5);
  EXPECT_EQ(cam->transform().position(), before);
  EXPECT_EQ(log.count("its target is gone"), 1);
}

// Shaking for 0.5 s: every offset lies within shakeAmount of the rest position, then the camera
// rests there exactly; the same seed shakes the same way.
TEST_F(Cameras, ShakeRunsOutAndRestsAtItsOriginalPosition) {
  auto shakeOnce = [&](std::vector<Vector3>& seen) {
    Random::InitState(7);
    GameObject* go = world.createObject("ShakeCam");
    go->transform().setLocalPosition({0, 2, -4});
    auto* shake = go->addComponent<CameraShake>();
    shake->shakeDuration = 0.5f;
    shake->shakeAmount = 0.3f;
    for (int k = 0; k < 40; ++k) {
      frames(1);
      seen.push_back(go->transform().localPosition());
    }
    EXPECT_EQ(shake->shakeDuration, 0);
    EXPECT_EQ(go->transform().localPosition(), Vector3(0, 2, -4));
    world.Destroy(go);
    frames(1);
  };
  std::vector<Vector3> a, b;
  shakeOnce(a);
  shakeOnce(b);
  EXPECT_EQ(a, b) << "the same seed gives the same shake";
  int shaken = 0;
  for (int k = 0; k < 40; ++k) {
    EXPECT_LE((a[k] - Vector3(0, 2, -4)).magnitude(), 0.3f + 1e-5f);
    if (a[k] != Vector3(0, 2, -4)) ++shaken;
  }
  EXPECT_EQ(shaken, 30) << "0.5 s at 60 fps";
}

// The minimap finds the player one second in, not before; then its camera hangs over the cycle
// looking down with the heading at the top, and the marker sits on the cycle.
TEST_F(Cameras, MiniMapFindsThePlayerAfterASecondAndTheCameraFollows) {
  GameObject* bike = player({20, 1, 30}, 90);
  GameObject* mapObject = world.createObject("MiniMap");
  auto* map = mapObject->addComponent<MiniMap>();
  GameObject* marker = world.createObject("PlayerMarker");
  GameObject* camObject = world.createObject("MiniMapCam");
  camObject->addComponent<Camera>()->orthographic = true;
  auto* follow = camObject->addComponent<MiniMapFollow>();
  follow->miniMap = map;
  follow->marker = marker;
  frames(55);
  EXPECT_FALSE(map->Player);
  EXPECT_EQ(camObject->transform().position(), Vector3::zero);
  frames(10);
  EXPECT_EQ(map->Player.get(), bike);
  EXPECT_NEAR((camObject->transform().position() - Vector3(20, 41, 30)).magnitude(), 0, 1e-4f);
  EXPECT_NEAR(Vector3::Angle(camObject->transform().forward(), Vector3::down), 0, 0.01f);
  EXPECT_NEAR(Vector3::Angle(camObject->transform().up(), Vector3::right), 0, 0.01f) << "heading 90 at the top";
  EXPECT_NEAR((marker->transform().position() - Vector3(20, 3, 30)).magnitude(), 0, 1e-4f);
}

// Without a player the follow camera stays put; with one it settles `distance` behind along the
// cycle's heading and `height` above, looking at it.
TEST_F(Cameras, SmoothFollowWaitsForThePlayerThenSettlesBehindIt) {
  Camera* cam = mainCamera({3, 4, 5});
  auto* follow = cam->gameObject().addComponent<SmoothFollow>();
  follow->distance = 6;
  follow->height = 2;
  frames(30);
  EXPECT_EQ(cam->transform().position(), Vector3(3, 4, 5));
  player({10, 1, 10}, 90);
  frames(600);
  EXPECT_NEAR((cam->transform().position() - Vector3(4, 3, 10)).magnitude(), 0, 0.01f);
  EXPECT_NEAR(Vector3::Angle(cam->transform().forward(), (Vector3(10, 1, 10) - Vector3(4, 3, 10)).normalized()), 0, 0.05f);
}

}  // namespace
}  // namespace sl
