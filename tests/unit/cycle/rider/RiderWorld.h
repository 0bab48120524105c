#pragma once
// The world the rider tests run in: every type of the game registered, the shipped scene data and
// animations, the physics and the animation system, the virtual input cleared; frames run as the
// game runs them, at 60 per second, and keys reach the game through the virtual input.
#include <gtest/gtest.h>

#include "app/RegisterAll.h"
#include "platform/engine/anim/Anim.h"
#include "platform/engine/core/Core.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/scene/SceneData.h"
#include "platform/engine/scene/TypeRegistry.h"

namespace sl::test {

class RiderWorld : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  RiderWorld() {
    registerAllTypes(TypeRegistry::global());
    installSceneData(world, SL_SOURCE_DIR "/assets", TypeRegistry::global());
    AnimAssets::global().setDirectory(SL_SOURCE_DIR "/assets/anim");
    world.addSystem(&animation);
    Input::reset();
  }
  ~RiderWorld() override {
    world.removeSystem(&animation);
    Input::reset();
  }

  void frame(int count = 1) {
    for (int i = 0; i < count; ++i) {
      Input::beginFrame(kFrame);
      world.tick(kFrame);
    }
  }
  // A key that goes down (and stays down for one frame) before the next frame.
  void tap(KeyCode key) {
    Input::state().pressKey(static_cast<int>(key));
    frame();
    Input::state().releaseKey(static_cast<int>(key));
  }
  int ragDolls() const {
    int n = 0;
    for (GameObject* go : world.allObjects())
      if (go->name() == "char_ragDoll(Clone)" && !go->isDestroyed()) ++n;
    return n;
  }

  World world;
  PhysicsWorld physics{world};
  AnimationSystem animation;
};

}  // namespace sl::test
