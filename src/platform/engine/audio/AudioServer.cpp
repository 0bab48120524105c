#include "platform/engine/audio/AudioServer.h"

#include <atomic>
#include <thread>
#include <vector>

#include <SDL.h>

namespace sl {

// The device a thread is opening, and what it will have to say about it.
struct AudioServer::Opening {
  std::thread thread;
  std::atomic<bool> done{false};
  std::unique_ptr<AudioDevice> device;   // written by the thread before `done`
  std::vector<AudioDevice::Note> notes;  // likewise
};

AudioServer& AudioServer::instance() {
  static AudioServer server;
  return server;
}

AudioServer::~AudioServer() {
  takeOver(true);
  device_.reset();
}

bool AudioServer::openDevice() {
  takeOver(true);
  if (device_) return true;
  device_ = AudioDevice::open(mixer_);
  return device_ != nullptr;
}

void AudioServer::openDeviceInBackground() {
  if (device_ || pending_) return;
  pending_ = std::make_unique<Opening>();
  Opening& o = *pending_;
  o.thread = std::thread([this, &o] {
    o.device = AudioDevice::openQuietly(mixer_, o.notes);
    SDL_TLSCleanup();  // SDL frees a thread's error text itself only on threads it made
    o.done.store(true, std::memory_order_release);
  });
}

void AudioServer::takeOver(bool wait) {
  if (!pending_ || (!wait && !pending_->done.load(std::memory_order_acquire))) return;
  pending_->thread.join();
  for (const AudioDevice::Note& note : pending_->notes) Log::write(note.level, note.text);
  device_ = std::move(pending_->device);
  pending_.reset();
  if (device_) device_->start();
}

void AudioServer::useSilent() {
  takeOver(true);
  device_.reset();
}

std::string AudioServer::driver() const { return device_ ? device_->driver() : "silent"; }

void AudioServer::update(double unscaledDt) {
  takeOver(false);
  if (!device_) mixer_.advance(unscaledDt);
}

void AudioServer::reset() {
  mixer_.clear();
  mixer_.setMasterVolume(1.0f);
  mixer_.setMasterPaused(false);
}

}  // namespace sl
