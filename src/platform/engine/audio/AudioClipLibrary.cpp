/*
 * Keeps one process-wide map of clips by name, guarded by a mutex, and fills in built-in sounds on
 * first request.
 */
#include "platform/engine/audio/AudioClipLibrary.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "platform/engine/audio/ClipSynth.h"

namespace sl {
namespace {

struct Library {
  std::mutex mutex;
  std::map<std::string, AudioClipPtr, std::less<>> clips;
};

Library& library() {
  static Library lib;
  return lib;
}

bool isBuiltIn(std::string_view name) {
  const auto& names = ClipSynth::names();
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

AudioClipPtr AudioClipLibrary::get(std::string_view name) {
  Library& lib = library();
  std::lock_guard lock(lib.mutex);
  if (auto it = lib.clips.find(name); it != lib.clips.end()) return it->second;
  // Runs under the lock, so two threads cannot synthesise the same clip twice; make must not call
  // back into the library, as the mutex is not recursive.
  AudioClipPtr clip = ClipSynth::make(name);
  if (clip) lib.clips.emplace(std::string(name), clip);
  return clip;
}

bool AudioClipLibrary::exists(std::string_view name) {
  Library& lib = library();
  std::lock_guard lock(lib.mutex);
  return lib.clips.find(name) != lib.clips.end() || isBuiltIn(name);
}

void AudioClipLibrary::add(AudioClipPtr clip) {
  if (!clip) return;
  Library& lib = library();
  std::lock_guard lock(lib.mutex);
  // Replaces a clip of the same name; holders of the old one keep it alive.
  lib.clips[clip->name()] = std::move(clip);
}

}  // namespace sl
