#pragma once
// One clip of an Animation (the simple clip player), named after the clip.
#include <memory>
#include <string>

#include "platform/engine/anim/AnimationClip.h"

namespace sl {

struct AnimationState {
  std::string name;                            // the clip's name
  std::shared_ptr<const AnimationClip> clip;   // null for a detached stand-in
  float speed = 1;                             // playback speed (1 = as authored)
  float time = 0;                              // seconds played; wraps for looping clips
  bool playing = false;                        // advancing and sampled each frame

  float length() const { return clip ? clip->length : 0.0f; }
  float normalizedTime() const { return length() > 0 ? time / length() : 0.0f; }
};

}  // namespace sl
