// BotPath: the bot's view of a level's line: where the rider is on it, the look-ahead point and
// the speed profile that keeps every limit ahead reachable.
#include <gtest/gtest.h>

#include <cmath>

#include "cycle/bot/BotPath.h"

namespace sl::test {
namespace {

// 0 -> 40 m north, then a right angle to the east for 40 m; the corner is ridden at 15 km/h.
BotPath corner() {
  std::vector<BotWaypoint> p;
  for (int z = 0; z <= 40; z += 10) p.push_back({{0, 0.3f, static_cast<float>(z)}});
  for (int x = 10; x <= 40; x += 10) p.push_back({{static_cast<float>(x), 0.3f, 40}});
  p[4].targetSpeed = 15;
  BotPathSettings s;
  s.cruiseSpeed = 27;
  s.decel = 2;
  s.lateralAccel = 100;  // no bend limit: the hint alone rules
  return BotPath(p, s);
}

TEST(BotPathTest, LocatesTheRiderAlongAndBesideTheLine) {
  const BotPath path = corner();
  struct Case {
    Vector3 at;
    float s, lateral;
  };
  const Case cases[] = {
      {{0, 0, 15}, 15, 0},
      {{1.5f, 5, 22}, 22, 1.5f},    // right of the northbound leg (height ignored)
      {{-2, 0, -6}, -6, -2},        // before the first point: the first segment reaches back
      {{25, 0, 43}, 65, -3},        // eastbound leg, north of it is its left
      {{40, 0, 60}, 40 + 40, -20},  // the far end: the last segment reaches on (t clamps at 1 only inside)
  };
  for (const Case& c : cases) {
    const BotPath::Fix fix = path.locate(c.at);
    EXPECT_NEAR(fix.s, c.s, 1e-3) << c.at.x << "," << c.at.z;
    EXPECT_NEAR(fix.lateral, c.lateral, 1e-3) << c.at.x << "," << c.at.z;
  }
  // A near search only looks close to the given segment, so a far part of the line is not taken.
  EXPECT_EQ(path.locate({35, 0, 41}).segment, 7);
  EXPECT_EQ(path.locate({35, 0, 41}, 0).segment, 6);
  EXPECT_NEAR(path.pointAt(45).x, 5, 1e-4);
  EXPECT_NEAR(path.pointAt(45).z, 40, 1e-4);
}

TEST(BotPathTest, SpeedProfileSlowsInTimeForTheLimitAhead) {
  const BotPath path = corner();
  EXPECT_FLOAT_EQ(path.allowedSpeed(0), 27);  // 40 m from the limit: cruise is reachable
  // Just before the hinted corner the limit itself, and on the way the braking curve:
  // v^2 = (15 km/h)^2 + 2 a d, so 5 m before it, sqrt((15/3.6)^2 + 20) m/s.
  EXPECT_NEAR(path.allowedSpeed(35), std::sqrt(std::pow(15 / 3.6f, 2) + 20) * 3.6f, 1e-3);
  EXPECT_NEAR(path.allowedSpeed(40), 15, 1e-4);
  EXPECT_FLOAT_EQ(path.allowedSpeed(41), 27);  // past it: free again
  EXPECT_NEAR(path.turnAhead(30, 20), 90, 1);  // the bend turns right
}

TEST(BotPathTest, BendsAndBrakePointsLimitTheSpeed) {
  std::vector<BotWaypoint> p;
  for (int i = 0; i <= 8; ++i) {  // a 90 degree arc of radius 20 m, then straight on
    const float a = i * 11.25f * 3.14159265f / 180;
    p.push_back({{20 - 20 * std::cos(a), 0, 20 * std::sin(a)}});
  }
  p.push_back({{20, 0, 30}});
  p.back().brake = true;
  BotPathSettings s;
  s.lateralAccel = 2.5f;
  const BotPath path(p, s);
  EXPECT_NEAR(path.limitAt(4), std::sqrt(2.5f * 20) * 3.6f, 0.3f);  // about 25.5 km/h in the arc
  EXPECT_FLOAT_EQ(path.limitAt(9), s.brakeSpeed);
  EXPECT_TRUE(path.brakeAhead(path.arcLength(8), 15));
  EXPECT_FALSE(path.fullPedalAhead(0, 100));
}

}  // namespace
}  // namespace sl::test
