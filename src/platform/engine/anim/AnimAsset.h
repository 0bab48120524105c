#pragma once
// One file of assets/anim: a set of named clips and, optionally, an animator controller whose
// states use them. See docs/animation-format.md for the format.
#include <map>
#include <memory>
#include <string>

#include "platform/engine/anim/AnimationClip.h"
#include "platform/engine/anim/AnimatorController.h"

namespace sl {

struct AnimAsset {
  std::string name;                                                // file name without ".json"
  std::string file;                                                // where it was read from (messages)
  std::map<std::string, std::shared_ptr<const AnimationClip>> clips;  // by clip name
  std::shared_ptr<const AnimatorController> controller;            // null when the file has none

  std::shared_ptr<const AnimationClip> findClip(const std::string& clipName) const {
    auto it = clips.find(clipName);
    return it == clips.end() ? nullptr : it->second;
  }
};

}  // namespace sl
