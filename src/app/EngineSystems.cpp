#include "app/EngineSystems.h"

#include "platform/engine/anim/AnimationSystem.h"
#include "platform/engine/audio/AudioServer.h"
#include "platform/engine/core/World.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Screen.h"
#include "platform/services/log/Log.h"

namespace sl {

struct EngineSystems::Impl {
  World& world;
  bool headless = true;
  AnimationSystem animation;  // animators, clip players and the IK pass
  EventSystem events;         // pointers to UI press, drag and release
};

EngineSystems::EngineSystems(World& world, const RunOptions& options) : impl_(new Impl{world, options.headless}) {
  Screen::setSize(Screen::kDefaultWidth, Screen::kDefaultHeight);  // headless screens are 1920x1080
  world.addSystem(&impl_->animation);
  world.addSystem(&impl_->events);
  AudioServer& audio = AudioServer::instance();
  audio.reset();
  if (options.headless) {
    audio.useSilent();
  } else if (!audio.openDevice()) {
    Log::warning("no audio device could be opened: the game runs silent");
  }
}

EngineSystems::~EngineSystems() {
  impl_->world.removeSystem(&impl_->events);
  impl_->world.removeSystem(&impl_->animation);
  AudioServer::instance().useSilent();
}

bool EngineSystems::windowSupported() { return false; }

bool EngineSystems::windowed() const { return !impl_->headless; }

bool EngineSystems::pumpEvents() { return true; }

void EngineSystems::beginFrame(double unscaledDt) { AudioServer::instance().update(unscaledDt); }

void EngineSystems::endFrame() {}

bool EngineSystems::saveScreenshot(const std::string& path) {
  Log::error("--screenshot " + path + ": this build draws no frames yet");
  return false;
}

}  // namespace sl
