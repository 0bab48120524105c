#pragma once
// RiderBot: the closed-loop rider of `--bot` runs (Settings "bot" = "1"). It sits on
// "gameScenario" next to the input record and is dormant unless the setting is on. Riding, it
// switches the player's input sources (keyboardControls, mobileControls) off and writes the same
// controlHub record they would, every physics step before the bicycle reads it:
//
//   steering   pure pursuit of a point a speed-dependent distance ahead on the level's line
//              (the "Waypoints" children in order): the steer angle that would carry the cycle
//              through that point, over the bicycle's steering limit at this speed
//   speed      the line's speed profile (hints, bends, braking distances); pedal with a PI law
//              under the full-pedal threshold, full pedal for run-ups, front brake when too fast
//   recovery   a crash, or no progress for stuckTime seconds while free to move, asks for a
//              restart on the spot, held long enough for the rider and the physics to see it;
//              three restarts that change nothing ask for a full restart
//   respawns   a jump of the cycle (water respawn, restart) finds its place on the line afresh
//
// Everything it does depends only on the simulation, so a bot run repeats exactly.
#include <string>

#include "cycle/bot/BotPath.h"
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

namespace sl {

class GameObject;
class Rigidbody;
class bicycle_code;
class controlHub;
template <class T>
class TypeBuilder;

class RiderBot : public Behaviour {
 public:
  // --- settings ----------------------------------------------------------------------------------
  float cruiseSpeed = 27;      // km/h on open road
  float brakeSpeed = 12;       // km/h at most when arriving at a brake waypoint
  float lateralAccel = 2.5f;   // m/s^2 for bends
  float decel = 2.0f;          // m/s^2 planned when slowing for a limit ahead
  float wheelbase = 1.05f;     // metres, for the pursuit geometry
  float lookAheadMin = 3.5f;   // metres to the steering target at rest
  float lookAheadTime = 0.55f; // seconds of travel added to the look-ahead
  float stuckTime = 3;         // seconds without progress (free to move) before a restart
  float restartHold = 0.3f;    // seconds the restart request stays set
  bool fullPedal = true;       // may pedal past ordinary pedalling (run-ups, ramps from rest)

  // --- what it is doing (for the summary) -----------------------------------------------------------
  int segment = 0;             // segment of the line it rides on
  float progress = 0;          // metres along the line
  float targetSpeed = 0;       // km/h it aims for now
  int restarts = 0;            // restart requests made

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

  bool riding() const { return riding_; }
  const BotPath& path() const { return path_; }

  static void reflect(TypeBuilder<RiderBot>& t);

 private:
  struct CycleState {
    GameObject* root = nullptr;
    Vector3 position;
    Vector3 forward;      // on the ground plane, unit length
    float speed = 0;      // km/h over the ground
    bool frozen = false;  // kinematic: held by the game (start, respawn, finish)
    bool crashed = false;
    float steerLimit = 20;  // degrees of steer at full Horizontal now
  };

  bool readCycle(CycleState& c);
  void buildPath();
  void silenceSources();
  void steer(const CycleState& c, const BotPath::Fix& fix);
  void pedal(const CycleState& c, const BotPath::Fix& fix, float dt);
  bool recover(const CycleState& c, float dt);  // true while a restart is being requested
  void requestRestart(const std::string& why, bool full);

  Ref<controlHub> hub_;
  Ref<GameObject> cycle_;
  Ref<Rigidbody> cycleBody_;     // on cycle_
  Ref<bicycle_code> cycleBike_;  // on cycle_
  BotPath path_;
  bool riding_ = false;
  bool located_ = false;     // the cycle has a place on the line
  Vector3 lastPosition_;
  float integral_ = 0;       // PI pedal term
  float restartLeft_ = 0;    // seconds the current restart request still holds
  bool fullRestart_ = false;
  float bestProgress_ = -1e9f;  // furthest point reached since the last progress check
  float sinceProgress_ = 0;     // seconds since bestProgress_ last grew by a metre
  float crashedFor_ = 0;        // seconds the cycle has been crashed
  int fruitlessRestarts_ = 0;   // restarts in a row without progress between them
  bool reportedFinish_ = false;
};

}  // namespace sl
