// Pairs of bodies that pass through each other (a rag doll and the cycle that threw it).
#include "platform/engine/physics/PhysicsServer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace sl {
namespace {

constexpr float kDt = 0.02f;

ShapeDesc cubeShape() {
  ShapeDesc s;
  s.kind = ShapeKind::Box;
  s.halfExtents = {0.5f, 0.5f, 0.5f};
  return s;
}

struct IgnoreFixture : ::testing::Test {
  PhysicsServer server;
  BodyId lower, upper;

  void SetUp() override {
    // The ground belongs to no created body; centred at y = -0.5 with a half height of 0.5, it has
    // its top at y = 0.
    server.addCollider({}, {.shape = {.kind = ShapeKind::Box, .halfExtents = {50, 0.5f, 50}}, .pose = {{0, -0.5f, 0}}});
    // The lower cube starts resting on the ground with its top at 1, and the upper one starts with
    // its bottom at 2, so the two are not yet touching when a test sets its rule.
    lower = cube({0, 0.5f, 0}, 50);
    upper = cube({0, 2.5f, 0}, 1);
  }
  BodyId cube(Vector3 at, float mass) {
    BodyId b = server.createBody({.pose = {at}, .mass = mass});
    server.addCollider(b, {.shape = cubeShape()});
    return b;
  }
  void run(float seconds) {
    // Rounding to the nearest step keeps a quotient just under a whole number from losing one: 1.5
    // / 0.02 makes 75 steps.
    for (int i = 0; i < std::lround(seconds / kDt); ++i) server.step(kDt);
  }
};

TEST_F(IgnoreFixture, AnIgnoredPairPassesThroughAndStillMeetsTheRest) {
  server.setIgnoreCollision(upper, lower, true);
  // Asked in the opposite order from the call that set it: the rule belongs to the pair.
  EXPECT_TRUE(server.ignoresCollision(lower, upper));
  run(1.5f);
  EXPECT_NEAR(server.pose(upper).position.y, 0.5f, 0.05f) << "through the lower cube, onto the ground";
  EXPECT_NEAR(server.pose(lower).position.y, 0.5f, 0.05f);
}

TEST_F(IgnoreFixture, UndoneThePairCollidesAgain) {
  server.setIgnoreCollision(upper, lower, true);
  server.setIgnoreCollision(upper, lower, false);
  EXPECT_FALSE(server.ignoresCollision(upper, lower));
  run(1.5f);
  // The lower cube's top at 1 plus the half extent of 0.5 gives 1.5.
  EXPECT_NEAR(server.pose(upper).position.y, 1.5f, 0.05f) << "rests on the lower cube";
}

TEST_F(IgnoreFixture, ADestroyedPartnerIsForgotten) {
  server.setIgnoreCollision(upper, lower, true);
  server.destroyBody(upper);
  EXPECT_FALSE(server.ignoresCollision(lower, upper));
  // A new body (maybe in the freed memory) collides as any other.
  const BodyId fresh = cube({0, 2.5f, 0}, 1);
  run(1.5f);
  EXPECT_NEAR(server.pose(fresh).position.y, 1.5f, 0.05f);
}

}  // namespace
}  // namespace sl
