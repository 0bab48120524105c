#pragma once
// Reads the JSON text of one animation asset into clips and a controller. Every error names the
// file, the place in it (a JSON path such as controller.layers[1].transitions[0].to, or a line
// and column for a syntax error) and what was wrong; nothing half-built is returned.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/anim/AnimAsset.h"

namespace sl {

class AnimAssetLoader {
 public:
  // Looks up a clip of another asset ("other:clip" references); empty result with `error` set
  // when it cannot.
  using ClipResolver = std::function<std::shared_ptr<const AnimationClip>(
      const std::string& asset, const std::string& clip, std::string& error)>;

  // Parses `text` (the contents of `file`) as asset `name`. Null with `error` on any fault.
  static std::shared_ptr<AnimAsset> parse(std::string_view text, const std::string& file, const std::string& name,
                                          const ClipResolver& resolver, std::string& error);
};

}  // namespace sl
