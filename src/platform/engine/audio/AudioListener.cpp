/*
 * Forwards the global volume and pause to the mixer of the one AudioServer, so the component keeps
 * no copy and every listener shares them.
 */
#include "platform/engine/audio/AudioListener.h"

#include "platform/engine/audio/AudioServer.h"

namespace sl {

float AudioListener::volume() { return AudioServer::instance().mixer().masterVolume(); }
void AudioListener::setVolume(float v) { AudioServer::instance().mixer().setMasterVolume(v); }
bool AudioListener::pause() { return AudioServer::instance().mixer().masterPaused(); }
void AudioListener::setPause(bool paused) { AudioServer::instance().mixer().setMasterPaused(paused); }

}  // namespace sl
