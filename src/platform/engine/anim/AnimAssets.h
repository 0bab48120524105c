#pragma once
// The animation assets of the program, read on first use from the anim directory
// (assets/anim/NAME.json) and kept for the rest of the run. A file that fails to load is
// remembered with its error, so every Animator that names it reports the same text and the
// file is not read again each frame.
//
//   std::string error;
//   auto rider = AnimAssets::global().controller("rider", error);   // assets/anim/rider.json
//   auto death = AnimAssets::global().clip("deer", "deer_died", error);
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/engine/anim/AnimAsset.h"

namespace sl {

class AnimAssets {
 public:
  static AnimAssets& global();

  // Folder holding NAME.json files. Defaults to the setting "assets.dir" + "/anim", else
  // "assets/anim" below the working directory. Changing it forgets what was loaded.
  void setDirectory(std::string directory);
  std::string directory() const;

  std::shared_ptr<const AnimAsset> load(const std::string& name, std::string& error);
  // The controller of asset `name`; null with `error` when the file fails or has none.
  std::shared_ptr<const AnimatorController> controller(const std::string& name, std::string& error);
  // Clip `clipName` of asset `assetName`.
  std::shared_ptr<const AnimationClip> clip(const std::string& assetName, const std::string& clipName,
                                            std::string& error);
  // Registers an asset from text, as if read from NAME.json (tests, tools). Replaces one of the
  // same name. False with `error` when the text does not parse.
  bool addText(const std::string& name, std::string_view text, std::string& error);
  void clear();  // forget every asset (tests)

 private:
  struct Entry {
    std::shared_ptr<const AnimAsset> asset;  // null when loading failed
    std::string error;                       // why it failed
  };
  std::shared_ptr<AnimAsset> parse(const std::string& name, std::string_view text, const std::string& file,
                                   std::string& error);

  std::string directory_;               // empty: the default
  std::map<std::string, Entry> assets_;  // by asset name
  std::set<std::string> loading_;        // names being read (catches files that refer back)
};

}  // namespace sl
