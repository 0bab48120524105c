#pragma once
// A World as the game runs it for the cycle's effects: every type registered, the shipped
// assets for prefabs, physics, the silent audio backend; frames at a chosen rate.
#include <gtest/gtest.h>

#include "app/RegisterAll.h"
#include "platform/engine/audio/AudioServer.h"
#include "platform/engine/core/Core.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/scene/SceneData.h"
#include "platform/engine/scene/TypeRegistry.h"

namespace sl {

// Copies made at run time go through the global registry, so the fixture uses it too.
inline TypeRegistry& rideFxTypes() {
  registerAllTypes(TypeRegistry::global());
  return TypeRegistry::global();
}

struct RideFxFixture : ::testing::Test {
  TypeRegistry& registry = rideFxTypes();
  World world;
  PhysicsWorld physics{world};

  RideFxFixture() {
    installSceneData(world, SL_SOURCE_DIR "/assets", registry);
    AudioServer::instance().useSilent();
    AudioServer::instance().reset();
  }
  ~RideFxFixture() override { AudioServer::instance().reset(); }

  void frames(int n, double fps = 60) {
    for (int i = 0; i < n; ++i) {
      AudioServer::instance().update(1.0 / fps);
      world.tick(1.0 / fps);
    }
  }
  int countNamed(const std::string& name) const {
    int n = 0;
    for (GameObject* go : world.allObjects())
      if (go->name() == name && !go->isDestroyed()) ++n;
    return n;
  }
};

}  // namespace sl
