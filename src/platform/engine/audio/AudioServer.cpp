#include "platform/engine/audio/AudioServer.h"

namespace sl {

AudioServer& AudioServer::instance() {
  static AudioServer server;
  return server;
}

AudioServer::~AudioServer() { device_.reset(); }

bool AudioServer::openDevice() {
  if (device_) return true;
  device_ = AudioDevice::open(mixer_);
  return device_ != nullptr;
}

void AudioServer::useSilent() { device_.reset(); }

std::string AudioServer::driver() const { return device_ ? device_->driver() : "silent"; }

void AudioServer::update(double unscaledDt) {
  if (!device_) mixer_.advance(unscaledDt);
}

void AudioServer::reset() {
  mixer_.clear();
  mixer_.setMasterVolume(1.0f);
  mixer_.setMasterPaused(false);
}

}  // namespace sl
