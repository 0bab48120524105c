#pragma once
// Plugs the sandbox ad network into the frame: after the frame's updates it lets the network
// deliver the events due by now and runs the SDK's main-thread dispatcher (see World::tick),
// then brings the drawn ad layer up to date. It also pauses and resumes the app around
// full-screen ads, holding game time still while one is up.
#include <memory>
#include <string>

#include "platform/engine/core/EngineSystem.h"

namespace sl {

class AdLayer;

class AdSandboxSystem : public EngineSystem {
 public:
  // Configures the network from the settings; ok() is false (with error()) on a bad config.
  explicit AdSandboxSystem(World& world);
  ~AdSandboxSystem() override;
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  void afterUpdate(World& world) override;

 private:
  World& world_;
  std::unique_ptr<AdLayer> layer_;
  std::string error_;
  float heldTimeScale_ = 1;  // the game's time scale while an ad holds it at 0
};

}  // namespace sl
