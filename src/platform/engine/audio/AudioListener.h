#pragma once
// The ears of the scene. The component marks where the listener sits (the main camera carries
// it in scene data); the statics are the global volume and pause every source is heard through.
//
//   AudioListener::setVolume(slider.value);   // the settings slider
//   AudioListener::setPause(false);           // "un-pause the global audio"
#include "platform/engine/core/Component.h"

namespace sl {

class AudioListener : public Behaviour {
 public:
  static float volume();             // 0..1, 1 at start
  static void setVolume(float v);    // clamped to [0, 1]
  static bool pause();               // true: every source holds its place and nothing is heard
  static void setPause(bool paused);
};

}  // namespace sl
