#pragma once
// A shipped cycle on a flat, endless ground, with the input record it rides from and, when a
// test wants them, the gameplay manager's speed text and music. Every type of the game is
// registered and the real prefabs are loaded, so the cycle is the one the levels get.
//
//   RideFixture ride("Cycle0");
//   ride.hub->Vertical = 0.899f;   // ordinary pedalling
//   ride.runSeconds(20);
//   EXPECT_NEAR(ride.bike->bikeSpeed, 25, 5);
#include <string>

#include "platform/engine/core/World.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/physics/PhysicsWorld.h"

namespace sl {

class AudioSource;
class GameManager;
class GameObject;
class Rigidbody;
class Text;
class WheelCollider;
class bicycle_code;
class controlHub;

struct RideFixture {
  static constexpr double kFrame = 1.0 / 60.0;  // the game's frame
  static constexpr float kStep = 0.02f;         // the physics step
  static constexpr float kGroundWidth = 200;    // the ground: flat, this wide,
  static constexpr float kGroundLength = 1000;  // this long,
  static constexpr float kGroundBehind = 100;   // reaching this far behind the start

  explicit RideFixture(const std::string& cycle = "Cycle0", const Vector3& at = {0, 0.05f, 0}, float yaw = 0);
  ~RideFixture();

  // A gameplay manager that owns a speed text and a music source (inactive, so it builds no
  // level; bicycle_code reaches it through GameManager::instance all the same).
  void addGameManager();

  void runFrames(int frames);
  void runSeconds(double seconds);
  // Exactly `steps` physics steps: frames of 1/50 s, one step each.
  void runSteps(int steps);
  // Settles for a second, then rides at full pedal (Vertical 1, left set) until `kmh` or 60 s of
  // steps; the caller checks the speed reached.
  void fullPedalTo(float kmh);

  float forwardSpeed() const;   // m/s along the cycle's heading, signed
  Vector3 position() const;     // of the cycle root
  float markerZ() const;
  float markerY() const;

  World world;
  PhysicsWorld physics{world};
  GameObject* cycle = nullptr;
  bicycle_code* bike = nullptr;
  Rigidbody* body = nullptr;
  controlHub* hub = nullptr;
  WheelCollider* front = nullptr;
  WheelCollider* rear = nullptr;
  GameManager* manager = nullptr;
  Text* speedText = nullptr;
  AudioSource* music = nullptr;
};

}  // namespace sl
