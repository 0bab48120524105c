// A push of torque far past the angular speed cap, on a body touching the ground (a back-flip's
// shove while the rear wheel is still down): the spin stops at the cap and the contacts do not
// throw the body off the ground.
#include "platform/engine/physics/PhysicsServer.h"
#include "platform/engine/physics/TyreModel.h"

#include <cmath>

#include <gtest/gtest.h>

namespace sl {
namespace {

TEST(TorqueCap, AHugeTorqueOnTheGroundSpinsToTheCapWithoutAThrow) {
  PhysicsServer server;
  server.addCollider({}, {.shape = {.kind = ShapeKind::Box, .halfExtents = {50, 0.5f, 50}}, .pose = {{0, -0.5f, 0}}});
  // A long plank lying on the ground, its centre of mass well below it (as the cycle's is).
  const BodyId plank = server.createBody({.pose = {{0, 0.1f, 0}}, .mass = 230});
  server.addCollider(plank, {.shape = {.kind = ShapeKind::Box, .halfExtents = {0.1f, 0.1f, 0.8f}}});
  server.setCenterOfMass(plank, Vector3{0, -0.6f, 0});
  for (int i = 0; i < 25; ++i) server.step(0.02f);  // settle
  float fastest = 0, spin = 0;
  for (int i = 0; i < 30; ++i) {
    if (i % 5 == 0) server.addTorque(plank, {-2500000, 0, 0});  // nose up, ten times the cap per step
    server.step(0.02f);
    fastest = std::max(fastest, server.velocity(plank).magnitude());
    spin = std::max(spin, server.angularVelocity(plank).magnitude());
  }
  EXPECT_LE(spin, 7.0f + 1e-3f);
  EXPECT_LT(fastest, 12.0f) << "m/s: spun by the push, not thrown by the contacts";
}

// The friction ellipse used to recurse for ever on a NaN force (the whole run hung at 100% CPU).
TEST(FrictionEllipse, NaNOrUnboundedForcesEndWithinBoundsOrZero) {
  const float nan = std::nanf(""), inf = INFINITY;
  struct Case {
    float along, across, peakAlong, peakAcross;
  };
  const Case cases[] = {{nan, 1, 10, 10}, {1, nan, 10, 10}, {1, 1, nan, 10}, {inf, 1, 10, 10},
                        {1e30f, 1, 1e-30f, 10}, {5, 5, 0, 0}};
  for (const Case& c : cases) {
    float along = c.along, across = c.across;
    frictionEllipse(along, across, c.peakAlong, c.peakAcross);
    EXPECT_TRUE(std::isfinite(along) && std::isfinite(across)) << c.along << ", " << c.across;
    EXPECT_LE(std::fabs(along), std::isnan(c.peakAlong) ? 0.0f : std::max(c.peakAlong, 0.0f) * 1.0001f);
  }
}

}  // namespace
}  // namespace sl
