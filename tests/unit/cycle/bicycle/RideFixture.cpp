#include "RideFixture.h"

#include <stdexcept>

#include "app/RegisterAll.h"
#include "cycle/bicycle_code.h"
#include "cycle/controlHub.h"
#include "gameplay/GameManager.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Resources.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/physics/MeshCollider.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/physics/WheelCollider.h"
#include "platform/engine/scene/SceneData.h"
#include "platform/engine/scene/TypeRegistry.h"
#include "platform/engine/ui/Text.h"

namespace sl {

RideFixture::RideFixture(const std::string& name, const Vector3& at, float yaw) {
  registerAllTypes(TypeRegistry::global());
  installSceneData(world, SL_SOURCE_DIR "/assets");
  // A flat triangle mesh rather than a box: the physics' ray casts against boxes return normals
  // tilted by up to 1e-3 rad on large ones (and miss now and then beyond 400 m), enough to roll a
  // resting cycle; against triangles they are exact, as the level's flat ground ought to be.
  GameObject* ground = world.createObject("Ground");
  ground->SetActive(false);  // into the physics with its mesh, not before
  const float w = kGroundWidth / 2, back = -kGroundBehind, ahead = kGroundLength - kGroundBehind;
  ground->addComponent<MeshCollider>()->setMesh({{-w, 0, back}, {w, 0, back}, {w, 0, ahead}, {-w, 0, ahead}}, {0, 2, 1, 0, 3, 2});
  ground->SetActive(true);
  hub = world.createObject("gameScenario")->addComponent<controlHub>();
  // `at` is the ground under the cycle, as a level's start marks it; the root rides above it.
  cycle = Resources::Instantiate(name, at + Vector3{0, GameManager::kCycleRootHeight, 0}, Quaternion::Euler(0, yaw, 0));
  if (!cycle) throw std::runtime_error("no prefab " + name);
  bike = cycle->getComponent<bicycle_code>();
  body = cycle->getComponent<Rigidbody>();
  body->setIsKinematic(false);  // GameManager releases it in the game
  front = bike->coll_frontWheel.get();
  rear = bike->coll_rearWheel.get();
}

RideFixture::~RideFixture() = default;

void RideFixture::addGameManager() {
  GameObject* hud = world.createObject("SpeedTxt");
  speedText = hud->addComponent<Text>();
  music = world.createObject("BGMusic")->addComponent<AudioSource>();
  GameObject* holder = world.createObject("GameManager");
  holder->SetActive(false);
  manager = holder->addComponent<GameManager>();
  manager->SpeedTxt = speedText;
  manager->BGMusic = music;
  GameManager::instance = manager;
}

void RideFixture::runFrames(int frames) {
  for (int i = 0; i < frames; ++i) world.tick(kFrame);
}

void RideFixture::runSeconds(double seconds) { runFrames(static_cast<int>(seconds / kFrame + 0.5)); }

void RideFixture::runSteps(int steps) {
  for (int i = 0; i < steps; ++i) world.tick(kStep);
}

void RideFixture::fullPedalTo(float kmh) {
  runSeconds(1);
  hub->Vertical = 1;
  for (int i = 0; i < 3000 && bike->bikeSpeed < kmh; ++i) runSteps(1);
}

float RideFixture::forwardSpeed() const { return Vector3::Dot(body->velocity(), cycle->transform().forward()); }

Vector3 RideFixture::position() const { return cycle->transform().position(); }

float RideFixture::markerZ() const { return bike->CoM->localPosition().z; }
float RideFixture::markerY() const { return bike->CoM->localPosition().y; }

}  // namespace sl
