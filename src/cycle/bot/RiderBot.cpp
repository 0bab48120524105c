#include "cycle/bot/RiderBot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "cycle/bicycle_code.h"
#include "cycle/controlHub.h"
#include "cycle/keyboardControls.h"
#include "cycle/mobileControls.h"
#include "gameplay/GameManager.h"
#include "gameplay/Waypoint.h"
#include "platform/engine/core/ComponentLog.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/math/FloatText.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/scene/TypeBuilder.h"
#include "platform/services/log/Log.h"
#include "platform/services/settings/Settings.h"

namespace sl {

namespace {

constexpr float kOrdinaryPedal = 0.899f;  // the most pedal that is not full pedal (threshold 0.9)
constexpr float kTeleport = 3.0f;         // metres in one step: the game moved the cycle
constexpr float kProgressStep = 1.0f;     // metres along the line that count as progress

Vector3 flatten(const Vector3& v) { return Vector3{v.x, 0, v.z}; }

// The bicycle's default steering limit over speed / steerangle, until the cycle has worked out its own.
float defaultSteerLimit(float speedKmh) {
  static const AnimationCurve curve{{0, 20, 0, 0}, {100, 1, 0, 0}};
  return curve.Evaluate(speedKmh / 1.6f);
}

}  // namespace

void RiderBot::Awake() {
  if (Settings::getString("bot", "") != "1") setEnabled(false);  // dormant: the player rides
}

void RiderBot::Start() {
  hub_ = getComponent<controlHub>();
  if (!hub_) {
    if (GameObject* scenario = World::current()->Find("gameScenario")) hub_ = scenario->getComponent<controlHub>();
  }
  if (!hub_) {
    componentError(*this, "no controlHub on \"gameScenario\"; the bot cannot ride");
    setEnabled(false);
    return;
  }
  silenceSources();
  buildPath();
  if (path_.empty()) {
    Log::error("RiderBot: the level has no \"Waypoints\" with at least two points; the bot cannot ride");
    setEnabled(false);
    return;
  }
  riding_ = true;
  CycleState c;
  const bool haveCycle = readCycle(c);
  Log::info(fmt::format("RiderBot: riding {} waypoints ({} m) on {}", path_.size(), static_cast<int>(path_.length()),
                        haveCycle ? c.root->name() : std::string("no cycle yet")));
}

void RiderBot::silenceSources() {
  World& world = *World::current();
  for (keyboardControls* k : world.FindObjectsOfType<keyboardControls>(true)) k->setEnabled(false);
  for (mobileControls* m : world.FindObjectsOfType<mobileControls>(true)) m->setEnabled(false);
  hub_->clear();
}

void RiderBot::buildPath() {
  std::vector<BotWaypoint> points;
  if (GameObject* holder = World::current()->Find("Waypoints")) {
    const Transform& t = holder->transform();
    for (int i = 0; i < t.childCount(); ++i) {
      const Transform* child = t.GetChild(i);
      BotWaypoint p;
      p.position = child->position();
      if (const Waypoint* hint = child->getComponent<Waypoint>()) {
        p.targetSpeed = hint->targetSpeed;
        p.brake = hint->brake;
        p.fullPedal = hint->fullPedal;
        p.radius = hint->radius;
      }
      points.push_back(p);
    }
  }
  BotPathSettings settings;
  settings.cruiseSpeed = cruiseSpeed;
  settings.brakeSpeed = brakeSpeed;
  settings.lateralAccel = lateralAccel;
  settings.decel = decel;
  path_ = BotPath(std::move(points), settings);
}

bool RiderBot::readCycle(CycleState& c) {
  if (!cycle_) cycle_ = World::current()->FindWithTag("Player");
  GameObject* root = cycle_.get();
  if (!root) return false;
  // The cycle's parts, looked up again only when one is gone (or not there yet).
  if (!cycleBody_ || &cycleBody_->gameObject() != root) cycleBody_ = root->getComponent<Rigidbody>();
  if (!cycleBike_ || &cycleBike_->gameObject() != root) cycleBike_ = root->getComponent<bicycle_code>();
  const Transform& t = root->transform();
  c.root = root;
  c.position = t.position();
  c.forward = flatten(t.forward()).normalized();
  if (c.forward.sqrMagnitude() < 0.5f) c.forward = Vector3::forward;  // pointing straight up or down
  const Rigidbody* body = cycleBody_.get();
  c.speed = body ? flatten(body->velocity()).magnitude() * 3.6f : 0.0f;
  c.frozen = body && body->isKinematic();
  c.crashed = Vector3::Dot(t.up(), Vector3::up) < 0.3f;  // on its side or upside down
  c.steerLimit = defaultSteerLimit(c.speed);
  if (const bicycle_code* bike = cycleBike_.get()) {
    c.crashed = c.crashed || bike->crashed;
    // The limit the bicycle works out each step (from its own curve); the bot runs before it,
    // so this is the last step's, a fiftieth of a second old.
    if (bike->tempMaxWheelAngle > 0) c.steerLimit = bike->tempMaxWheelAngle;
  }
  return true;
}

void RiderBot::FixedUpdate() {
  controlHub* hub = hub_.get();
  if (!riding_ || !hub) return;
  const float dt = Time::deltaTime();
  CycleState c;
  if (!readCycle(c)) {
    hub->clear();
    return;
  }
  const GameManager* game = GameManager::instance.get();
  if (game && (game->won() || game->failed())) {
    if (game->won() && !reportedFinish_) {
      reportedFinish_ = true;
      Log::info("RiderBot: finished with " + formatFloat(roundToTenths(game->LevelTimervalue)) + " s left, " +
                std::to_string(restarts) + " restarts");
    }
    hub->clear();
    return;
  }

  // Find the cycle on the line; after a jump (respawn, restart) search the whole line.
  const bool jumped = !located_ || Vector3::Distance(c.position, lastPosition_) > kTeleport;
  lastPosition_ = c.position;
  const BotPath::Fix fix = path_.locate(c.position, jumped ? -1 : segment);
  located_ = true;
  segment = fix.segment;
  progress = fix.s;
  if (jumped) {
    bestProgress_ = fix.s;
    sinceProgress_ = 0;
    integral_ = 0;
  }

  if (recover(c, dt)) return;
  steer(c, fix);
  pedal(c, fix, dt);
  hub->rearBrakeOn = false;
  hub->VerticalMassShift = 0;
  hub->HorizontalMassShift = 0;
}

void RiderBot::steer(const CycleState& c, const BotPath::Fix& fix) {
  const float speed = c.speed / 3.6f;
  const float lookAhead = lookAheadMin + speed * lookAheadTime;
  const Vector3 toTarget = flatten(path_.pointAt(fix.s + lookAhead) - c.position);
  const float alpha = Vector3::SignedAngle(c.forward, toTarget, Vector3::up) * Mathf::Deg2Rad;
  // Pure pursuit: the steer angle whose circle runs through the target.
  float wanted = std::atan2(2 * wheelbase * std::sin(alpha), std::max(toTarget.magnitude(), 0.5f)) * Mathf::Rad2Deg;
  if (std::fabs(alpha) > Mathf::PI / 2) wanted = alpha > 0 ? 90.0f : -90.0f;  // facing away: full lock
  hub_->Horizontal = std::clamp(wanted / std::max(c.steerLimit, 0.5f), -1.0f, 1.0f);
}

void RiderBot::pedal(const CycleState& c, const BotPath::Fix& fix, float dt) {
  controlHub& hub = *hub_;
  float aim = path_.allowedSpeed(fix.s);
  // Far off the line or pointing the wrong way: slow down and turn first.
  const Vector3 ahead = flatten(path_.pointAt(fix.s + 4) - path_.pointAt(fix.s));
  const float misalign = std::fabs(Vector3::SignedAngle(c.forward, ahead, Vector3::up));
  if (misalign > 35 || fix.distance > 3) aim = std::min(aim, 10.0f);
  targetSpeed = aim;

  const float error = aim - c.speed;  // km/h
  if (error < -3) {
    // Too fast for what comes: front brake, harder the more it is over.
    integral_ = 0;
    hub.Vertical = -std::clamp(0.08f * (-error - 2), 0.1f, 0.8f);
    return;
  }
  integral_ = std::clamp(integral_ + 0.04f * error * dt, 0.0f, kOrdinaryPedal);
  float v = std::clamp(0.12f * error + integral_, 0.0f, kOrdinaryPedal);
  const bool runUp = path_.fullPedalAhead(fix.s, 25);
  if ((runUp || aim > cruiseSpeed + 1) && error > 1) v = 1;  // past what ordinary pedalling gives
  // Far below the aim (a start, a ramp taken from rest): ordinary pedalling may not get up it.
  if (c.speed < 0.6f * aim && error > 6) v = 1;
  hub.Vertical = fullPedal ? v : std::min(v, kOrdinaryPedal);
}

bool RiderBot::recover(const CycleState& c, float dt) {
  controlHub& hub = *hub_;
  if (restartLeft_ > 0) {
    restartLeft_ -= dt;
    hub.clear();
    hub.restartBike = restartLeft_ > 0;
    hub.fullRestartBike = hub.restartBike && fullRestart_;
    return true;
  }
  crashedFor_ = c.crashed ? crashedFor_ + dt : 0;
  if (crashedFor_ > 0.5f) {
    requestRestart("crashed", false);
    return true;
  }
  // Progress: the furthest point reached must grow while the game lets the cycle move.
  if (c.frozen) {
    sinceProgress_ = 0;
    return false;
  }
  if (progress > bestProgress_ + kProgressStep) {
    bestProgress_ = progress;
    sinceProgress_ = 0;
    fruitlessRestarts_ = 0;
  } else {
    sinceProgress_ += dt;
  }
  if (sinceProgress_ > stuckTime) {
    ++fruitlessRestarts_;
    requestRestart(fmt::format("stuck at {} m", static_cast<int>(progress)), fruitlessRestarts_ >= 3);
    return true;
  }
  return false;
}

void RiderBot::requestRestart(const std::string& why, bool full) {
  ++restarts;
  fullRestart_ = full;
  restartLeft_ = restartHold;
  crashedFor_ = 0;
  sinceProgress_ = 0;
  integral_ = 0;
  if (full) fruitlessRestarts_ = 0;
  located_ = false;  // the restart moves the cycle: look for it afresh
  Log::info("RiderBot: " + std::string(full ? "full restart" : "restart") + " (" + why + ")");
  hub_->clear();
  hub_->restartBike = true;
  hub_->fullRestartBike = full;
}

void RiderBot::reflect(TypeBuilder<RiderBot>& t) {
  t.field("cruiseSpeed", &RiderBot::cruiseSpeed)
      .field("brakeSpeed", &RiderBot::brakeSpeed)
      .field("lateralAccel", &RiderBot::lateralAccel)
      .field("decel", &RiderBot::decel)
      .field("wheelbase", &RiderBot::wheelbase)
      .field("lookAheadMin", &RiderBot::lookAheadMin)
      .field("lookAheadTime", &RiderBot::lookAheadTime)
      .field("stuckTime", &RiderBot::stuckTime)
      .field("restartHold", &RiderBot::restartHold)
      .field("fullPedal", &RiderBot::fullPedal)
      .field("segment", &RiderBot::segment)
      .field("progress", &RiderBot::progress)
      .field("targetSpeed", &RiderBot::targetSpeed)
      .field("restarts", &RiderBot::restarts);
}

}  // namespace sl
