#pragma once
// The animation server's place in the frame (step 3, after Update and before LateUpdate): every
// enabled Animator and Animation advances and writes its pose, then every Animator runs its IK
// pass, so IK callbacks see the whole scene's animated pose. The program owns one and registers
// it with World::addSystem.
//
// The lookups read the World's per-type lists (no walk over the scene) into buffers kept here,
// so a frame allocates nothing; each is a snapshot, as callbacks may add or remove animators.
#include <vector>

#include "platform/engine/core/EngineSystem.h"

namespace sl {

class Animator;
class Animation;

class AnimationSystem : public EngineSystem {
 public:
  void animate(World& world, float dt) override;

 private:
  std::vector<Animator*> animators_;    // this frame's active animators, lookup order
  std::vector<Animation*> animations_;  // this frame's active legacy animations, lookup order
};

}  // namespace sl
