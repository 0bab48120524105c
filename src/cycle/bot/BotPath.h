#pragma once
// BotPath: a level's riding line as the rider bot sees it, the "Waypoints" children in order
// joined into a polyline on the ground plane. It answers the three questions the bot asks every
// physics step: where along the line am I (arc length and side offset), which point lies a given
// distance further on (the steering target), and how fast may I ride here so that every
// upcoming speed limit can still be met with a comfortable deceleration (the speed profile).
//
// Limits come from the waypoints' hints (targetSpeed, brake) and from the line's own bends: a
// bend of radius R is taken at no more than sqrt(lateralAccel x R).
#include <vector>

#include "platform/engine/math/Vector3.h"

namespace sl {

struct BotWaypoint {
  Vector3 position;         // world position of the point
  float targetSpeed = 0;    // km/h to hold when passing; 0: no hint
  bool brake = false;       // arrive slow (a narrow deck, a sharp turn)
  bool fullPedal = false;   // arrive at full pedal (a jump's run-up)
  float radius = 3;         // metres that count as reaching it
};

struct BotPathSettings {
  float cruiseSpeed = 27;     // km/h on open road
  float brakeSpeed = 12;      // km/h at most when arriving at a brake waypoint
  float lateralAccel = 2.5f;  // m/s^2 the bends are ridden with
  float decel = 2.0f;         // m/s^2 planned for slowing down before a limit
  float horizon = 60;         // metres of line looked at for limits
};

class BotPath {
 public:
  struct Fix {
    int segment = 0;    // the segment (from point segment to segment + 1) the rider is on
    float s = 0;        // arc length of the nearest line point; negative before the first point
    float lateral = 0;  // metres right of the line (negative: left)
    float distance = 0; // metres from the line (ground plane)
  };

  BotPath() = default;
  BotPath(std::vector<BotWaypoint> points, BotPathSettings settings = {});

  bool empty() const { return points_.size() < 2; }
  int size() const { return static_cast<int>(points_.size()); }
  const BotWaypoint& point(int i) const { return points_[i]; }
  float length() const { return cumulative_.empty() ? 0 : cumulative_.back(); }
  float arcLength(int i) const { return cumulative_[i]; }
  float limitAt(int i) const { return limits_[i]; }  // km/h wanted when passing point i

  // Where `position` lies on the line. With `near` >= 0 only segments close to that one are
  // tried (the rider moves on, it does not jump); -1 searches the whole line (after a respawn).
  Fix locate(const Vector3& position, int near = -1) const;
  // The line point at arc length s (before the start and past the end the end segments go on).
  Vector3 pointAt(float s) const;
  // The heading change in degrees over the line from s to s + ahead (positive: to the right).
  float turnAhead(float s, float ahead) const;
  // Speed in km/h the rider may have at s: every limit ahead within the horizon stays reachable.
  float allowedSpeed(float s) const;
  // True when a full-pedal point lies between s and s + within.
  bool fullPedalAhead(float s, float within) const;
  // True when a brake point lies between s and s + within.
  bool brakeAhead(float s, float within) const;

 private:
  Vector3 flat(int i) const { return Vector3{points_[i].position.x, 0, points_[i].position.z}; }
  float bendLimit(int i) const;  // km/h from the line's curvature at point i
  int firstAtOrAfter(float s) const;  // the first point whose arc length is >= s (size() if none)

  std::vector<BotWaypoint> points_;
  std::vector<float> cumulative_;  // arc length at each point (ground plane)
  std::vector<float> limits_;      // km/h wanted when passing each point
  BotPathSettings settings_;
};

}  // namespace sl
