#pragma once
// Small checks shared by the gameplay scenarios.
#include <gtest/gtest.h>

#include <string>

#include "gameplay/GameManager.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "scenarios/gameplay/GameplayRun.h"

namespace sl::test {

inline bool kinematic(GameplayRun& run) { return run.player().getComponent<Rigidbody>()->isKinematic(); }

inline std::string textOf(GameplayRun& run, const std::string& path) {
  GameObject* go = run.find(path);
  Text* t = go ? go->getComponent<Text>() : nullptr;
  return t ? t->text : "<no text at " + path + ">";
}

inline Button& buttonAt(GameplayRun& run, const std::string& path) {
  GameObject* go = run.find(path);
  Button* b = go ? go->getComponent<Button>() : nullptr;
  if (!b) throw std::runtime_error("no button at " + path);
  return *b;
}

// Presses the button as a tap would; fails the test when the button refuses.
inline void press(GameplayRun& run, const std::string& path) {
  EXPECT_TRUE(buttonAt(run, path).Press()) << path << " refused the press";
}

// The cycle stands on `target`'s pose: same position, same orientation.
inline ::testing::AssertionResult standsAt(GameplayRun& run, const Transform& target) {
  const Transform& t = run.player().transform();
  // The start or checkpoint marks the ground; the cycle's root rides above it.
  const Vector3 root = target.position() + Vector3{0, GameManager::kCycleRootHeight, 0};
  const float distance = Vector3::Distance(t.position(), root);
  const float angle = Quaternion::Angle(t.rotation(), target.rotation());
  if (distance < 1e-3f && angle < 0.05f) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "cycle is " << distance << " m and " << angle << " degrees away from "
                                       << target.gameObject().path();
}

}  // namespace sl::test
