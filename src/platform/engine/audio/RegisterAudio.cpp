/*
 * Adds the two audio component types to the given registry, each under its class name as the
 * string key.
 */
#include "platform/engine/audio/RegisterAudio.h"

#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/scene/Reflect.h"

namespace sl {

void registerAudioTypes(TypeRegistry& registry) {
  registry.add<AudioSource>("AudioSource");
  registry.add<AudioListener>("AudioListener");
}

}  // namespace sl
