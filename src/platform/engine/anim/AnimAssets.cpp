/*
 * Loads animation assets by name and caches the outcome, success or failure alike. Controller and
 * clip requests go through load, which reads the file on first request and passes its text to the
 * loader by way of parse. References to clips of other assets come back in through the resolver,
 * so loads can nest, and loading_ stops a circle of files.
 */
#include "platform/engine/anim/AnimAssets.h"

#include <fstream>
#include <sstream>

#include "platform/engine/anim/AnimAssetLoader.h"
#include "platform/services/settings/Settings.h"

namespace sl {

AnimAssets& AnimAssets::global() {
  static AnimAssets instance;
  return instance;
}

void AnimAssets::setDirectory(std::string directory) {
  directory_ = std::move(directory);
  // Entries are keyed by name alone, so those from the old folder would otherwise still answer.
  assets_.clear();
}

std::string AnimAssets::directory() const {
  if (!directory_.empty()) return directory_;
  if (auto root = Settings::get("assets.dir")) return *root + "/anim";
  return "assets/anim";
}

void AnimAssets::clear() { assets_.clear(); }

// Keeps the name in loading_ while the loader runs. If a uses a clip of b and b one of a, the
// nested parse of b finds a there and gets an error instead of recursing without end.
std::shared_ptr<AnimAsset> AnimAssets::parse(const std::string& name, std::string_view text, const std::string& file,
                                             std::string& error) {
  loading_.insert(name);
  auto resolver = [this, &name](const std::string& asset, const std::string& clipName, std::string& err) {
    if (asset == name || loading_.count(asset)) {
      err = "asset '" + asset + "' refers back to itself; use the clip's bare name within its own file";
      return std::shared_ptr<const AnimationClip>();
    }
    return clip(asset, clipName, err);
  };
  auto asset = AnimAssetLoader::parse(text, file, name, resolver, error);
  loading_.erase(name);
  return asset;
}

std::shared_ptr<const AnimAsset> AnimAssets::load(const std::string& name, std::string& error) {
  auto it = assets_.find(name);
  if (it != assets_.end()) {
    // Overwrites error on a hit too, so a good asset clears the caller's old text.
    error = it->second.error;
    return it->second.asset;
  }
  const std::string file = directory() + "/" + name + ".json";
  Entry entry;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    entry.error = file + ": cannot open animation asset '" + name + "'";
  } else {
    std::stringstream text;
    text << in.rdbuf();
    entry.asset = parse(name, text.str(), file, entry.error);
  }
  error = entry.error;
  // Copied out before the move below empties entry.
  auto result = entry.asset;
  assets_[name] = std::move(entry);
  return result;
}

std::shared_ptr<const AnimatorController> AnimAssets::controller(const std::string& name, std::string& error) {
  auto asset = load(name, error);
  if (!asset) return nullptr;
  if (!asset->controller) error = asset->file + ": has no \"controller\"";
  return asset->controller;
}

std::shared_ptr<const AnimationClip> AnimAssets::clip(const std::string& assetName, const std::string& clipName,
                                                      std::string& error) {
  auto asset = load(assetName, error);
  if (!asset) return nullptr;
  auto c = asset->findClip(clipName);
  if (!c) error = asset->file + ": no clip '" + clipName + "'";
  return c;
}

bool AnimAssets::addText(const std::string& name, std::string_view text, std::string& error) {
  Entry entry;
  entry.asset = parse(name, text, "(memory)/" + name + ".json", error);
  // Text that fails to parse leaves an earlier entry of that name in place.
  if (!entry.asset) return false;
  assets_[name] = std::move(entry);
  return true;
}

}  // namespace sl
