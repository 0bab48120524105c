#pragma once
// Bullet's discrete world with two hooks of ours inside a step:
// - before the solver (where Bullet would apply its own damping, which we keep at 0): our drag,
//   v *= 1 / (1 + drag * dt), the classic engine's formula, so tuned values carry over;
// - after the solver, before positions are integrated: the angular speed cap and the locks of
//   frozen rotation axes, so a clamped or locked velocity never moves the body.
// Internal to the physics server.
#include <btBulletDynamicsCommon.h>

#include <functional>

namespace sl {

class StepWorld : public btDiscreteDynamicsWorld {
 public:
  using Hook = std::function<void(btScalar dt)>;

  StepWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
            btCollisionConfiguration* config)
      : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config) {}

  Hook beforeSolve;      // damping
  Hook beforeIntegrate;  // velocity caps and locks

 protected:
  void predictUnconstraintMotion(btScalar dt) override {
    if (beforeSolve) beforeSolve(dt);
    btDiscreteDynamicsWorld::predictUnconstraintMotion(dt);
  }
  void integrateTransforms(btScalar dt) override {
    if (beforeIntegrate) beforeIntegrate(dt);
    btDiscreteDynamicsWorld::integrateTransforms(dt);
  }
};

}  // namespace sl
