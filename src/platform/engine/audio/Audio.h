#pragma once
// The audio module at a glance.
//
// Scene components
#include "platform/engine/audio/AudioListener.h"  // global volume and pause
#include "platform/engine/audio/AudioSource.h"    // clip, loop, pitch, volume; Play/Stop/Pause
// Clips
#include "platform/engine/audio/AudioClip.h"         // mono float samples
#include "platform/engine/audio/AudioClipLibrary.h"  // clips by name
#include "platform/engine/audio/ClipSynth.h"         // the synthesised built-in sounds
// Server
#include "platform/engine/audio/AudioMixer.h"   // voices, resampling, mixing
#include "platform/engine/audio/AudioDevice.h"  // SDL_mixer device with the dummy fallback
#include "platform/engine/audio/AudioServer.h"  // silent or device backend; update(dt) per frame
#include "platform/engine/audio/RegisterAudio.h"  // registerAudioTypes
