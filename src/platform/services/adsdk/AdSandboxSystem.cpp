#include "platform/services/adsdk/AdSandboxSystem.h"

#include "platform/engine/core/World.h"
#include "platform/services/adsdk/AdLayer.h"
#include "platform/services/adsdk/AdNetwork.h"

namespace sl {

AdSandboxSystem::AdSandboxSystem(World& world) : world_(world) {
  AdNetwork& net = AdNetwork::instance();
  World* w = &world;
  if (!net.configureFromSettings([w] { return w->time().unscaledTime; }, error_)) return;
  // A full-screen ad covers the app as another screen would on a phone: the app is paused,
  // and its game time stands still until the ad is gone (a revive offer does not run out while
  // the player watches the ad that pays for it).
  net.setPauseHandler([this, w](bool paused) {
    if (paused) {
      heldTimeScale_ = w->time().timeScale;
      w->setTimeScale(0);
    } else if (w->time().timeScale == 0) {
      w->setTimeScale(heldTimeScale_);
    }
    w->setApplicationPaused(paused);
  });
  layer_ = std::make_unique<AdLayer>(world);
  world.addSystem(this);
}

AdSandboxSystem::~AdSandboxSystem() {
  AdNetwork& net = AdNetwork::instance();
  net.shutdown();  // quitting with requests in flight: they are dropped with the worker
  net.setPauseHandler({});
  world_.removeSystem(this);
}

void AdSandboxSystem::afterUpdate(World& world) {
  AdNetwork::instance().tick();
  if (layer_) layer_->sync();
}

}  // namespace sl
