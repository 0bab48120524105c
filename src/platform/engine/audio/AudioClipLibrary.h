#pragma once
// Clips by name. The built-in sounds (ClipSynth::names) are made the first time they are asked
// for; code may add clips of its own under new names (or replace one).
#include <string>
#include <string_view>

#include "platform/engine/audio/AudioClip.h"

namespace sl {

class AudioClipLibrary {
 public:
  static AudioClipPtr get(std::string_view name);  // nullptr when unknown
  static bool exists(std::string_view name);       // without synthesising it
  static void add(AudioClipPtr clip);              // registers under clip->name()
};

}  // namespace sl
