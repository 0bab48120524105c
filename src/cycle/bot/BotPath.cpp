#include "cycle/bot/BotPath.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/math/Mathf.h"

namespace sl {

namespace {

constexpr float kKmh = 3.6f;  // m/s to km/h

Vector3 flatten(const Vector3& v) { return Vector3{v.x, 0, v.z}; }

// Signed heading change from direction a to direction b about up, degrees (right turn positive).
float headingChange(const Vector3& a, const Vector3& b) { return Vector3::SignedAngle(a, b, Vector3::up); }

}  // namespace

BotPath::BotPath(std::vector<BotWaypoint> points, BotPathSettings settings)
    : points_(std::move(points)), settings_(settings) {
  cumulative_.assign(points_.size(), 0);
  for (size_t i = 1; i < points_.size(); ++i)
    cumulative_[i] = cumulative_[i - 1] + Vector3::Distance(flat(static_cast<int>(i) - 1), flat(static_cast<int>(i)));
  limits_.assign(points_.size(), settings_.cruiseSpeed);
  for (int i = 0; i < size(); ++i) {
    const BotWaypoint& p = points_[i];
    // A hint is a speed to hold, above the cruise too (a jump's run-up); no hint: cruise.
    float limit = p.targetSpeed > 0 ? p.targetSpeed : settings_.cruiseSpeed;
    if (p.brake) limit = std::min(limit, settings_.brakeSpeed);
    limits_[i] = std::min(limit, bendLimit(i));
  }
}

float BotPath::bendLimit(int i) const {
  if (i <= 0 || i + 1 >= size()) return std::numeric_limits<float>::infinity();
  const Vector3 in = flat(i) - flat(i - 1);
  const Vector3 out = flat(i + 1) - flat(i);
  const float turn = std::fabs(headingChange(in, out)) * Mathf::Deg2Rad;
  if (turn < 1e-3f) return std::numeric_limits<float>::infinity();
  const float radius = 0.5f * (in.magnitude() + out.magnitude()) / turn;
  return std::sqrt(settings_.lateralAccel * radius) * kKmh;
}

BotPath::Fix BotPath::locate(const Vector3& position, int near) const {
  Fix best;
  if (empty()) return best;
  const Vector3 p = flatten(position);
  const int last = size() - 2;  // last segment index
  int from = 0, to = last;
  if (near >= 0) {
    from = std::max(0, near - 2);
    to = std::min(last, near + 6);
  }
  float bestDistance = std::numeric_limits<float>::infinity();
  for (int k = from; k <= to; ++k) {
    const Vector3 a = flat(k), b = flat(k + 1);
    const Vector3 ab = b - a;
    const float len2 = Vector3::Dot(ab, ab);
    float t = len2 > 0 ? Vector3::Dot(p - a, ab) / len2 : 0;
    // The first segment reaches back before the start, the last one on past the end.
    const float lo = k == 0 ? -std::numeric_limits<float>::infinity() : 0.0f;
    const float hi = k == last ? std::numeric_limits<float>::infinity() : 1.0f;
    t = std::clamp(t, lo, hi);
    const Vector3 q = a + ab * t;
    const float d = Vector3::Distance(p, q);
    if (d < bestDistance - 1e-4f) {
      bestDistance = d;
      best.segment = k;
      best.s = cumulative_[k] + t * std::sqrt(len2);
      best.distance = d;
      const Vector3 right = Vector3::Cross(Vector3::up, ab).normalized();
      best.lateral = Vector3::Dot(p - q, right);
    }
  }
  return best;
}

int BotPath::firstAtOrAfter(float s) const {
  return static_cast<int>(std::lower_bound(cumulative_.begin(), cumulative_.end(), s) - cumulative_.begin());
}

Vector3 BotPath::pointAt(float s) const {
  if (empty()) return points_.empty() ? Vector3{} : points_.front().position;
  // The segment whose end is the first point at or after s; the last one past the end.
  const int k = std::clamp(firstAtOrAfter(s) - 1, 0, size() - 2);
  const float len = cumulative_[k + 1] - cumulative_[k];
  const float t = len > 0 ? (s - cumulative_[k]) / len : 0;
  return points_[k].position + (points_[k + 1].position - points_[k].position) * t;
}

float BotPath::turnAhead(float s, float ahead) const {
  const float step = 2;
  Vector3 prev = flatten(pointAt(s));
  Vector3 dir = flatten(pointAt(s + step)) - prev;
  float total = 0;
  for (float d = step; d < ahead; d += step) {
    const Vector3 next = flatten(pointAt(s + d + step)) - flatten(pointAt(s + d));
    total += headingChange(dir, next);
    dir = next;
  }
  return total;
}

float BotPath::allowedSpeed(float s) const {
  // Each point ahead asks for its speed when passing it; the speed allowed here is the lowest
  // from which all of them can still be met by slowing at `decel`. Past the end: cruise.
  // Cruise caps the rest, unless the next point asks for more (the run-up of a jump).
  float allowed = std::numeric_limits<float>::infinity();
  bool next = true;
  for (int i = firstAtOrAfter(s); i < size(); ++i) {
    const float ahead = cumulative_[i] - s;
    if (ahead > settings_.horizon) break;
    if (next) allowed = std::max(settings_.cruiseSpeed, limits_[i]);
    next = false;
    const float v = limits_[i] / kKmh;
    allowed = std::min(allowed, std::sqrt(v * v + 2 * settings_.decel * ahead) * kKmh);
  }
  return std::isfinite(allowed) ? allowed : settings_.cruiseSpeed;
}

bool BotPath::fullPedalAhead(float s, float within) const {
  for (int i = firstAtOrAfter(s); i < size() && cumulative_[i] <= s + within; ++i)
    if (points_[i].fullPedal) return true;
  return false;
}

bool BotPath::brakeAhead(float s, float within) const {
  for (int i = firstAtOrAfter(s); i < size() && cumulative_[i] <= s + within; ++i)
    if (points_[i].brake) return true;
  return false;
}

}  // namespace sl
