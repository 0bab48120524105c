#pragma once
// The animation server's place in the frame (step 3, after Update and before LateUpdate): every
// enabled Animator and Animation advances and writes its pose, then every Animator runs its IK
// pass, so IK callbacks see the whole scene's animated pose. The program owns one and registers
// it with World::addSystem.
#include "platform/engine/core/EngineSystem.h"

namespace sl {

class AnimationSystem : public EngineSystem {
 public:
  void animate(World& world, float dt) override;
};

}  // namespace sl
