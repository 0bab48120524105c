#include "platform/services/adsdk/AdSandboxSystem.h"

#include "platform/engine/core/World.h"
#include "platform/services/adsdk/AdLayer.h"
#include "platform/services/adsdk/AdNetwork.h"

namespace sl {

AdSandboxSystem::AdSandboxSystem(World& world) : world_(world) {
  AdNetwork& net = AdNetwork::instance();
  World* w = &world;
  if (!net.configureFromSettings([w] { return w->time().unscaledTime; }, error_)) return;
  net.setPauseHandler([w](bool paused) { w->setApplicationPaused(paused); });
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
