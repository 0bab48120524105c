#pragma once
// The game's sounds, made from oscillators and noise at start-up (no sound files ship).
//
//   "click"   25 ms tick for UI buttons        "coin"    two-note chime (coin pickup)
//   "time"    two rising blips (time pickup)   "skid"    2 s tyre-squeal noise, loops seamlessly
//   "win"     rising major arpeggio            "fail"    falling chromatic line
//   "whoosh"  swept noise (stunts)             "music"   4-bar C-G-Am-F loop, 100 bpm
//
// Every clip is deterministic (fixed-seed noise), so exact audio tests are possible.
#include <string_view>
#include <vector>

#include "platform/engine/audio/AudioClip.h"

namespace sl {

class ClipSynth {
 public:
  static constexpr int kSampleRate = 48000;  // clips are made at the device rate: pitch 1 is exact
  static constexpr int kMusicRate = 24000;   // but for the music, the one long clip (half the memory)

  // The named built-in clip, or nullptr when no such sound exists.
  static AudioClipPtr make(std::string_view name);
  static const std::vector<std::string_view>& names();  // every built-in clip name
};

}  // namespace sl
