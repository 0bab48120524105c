#pragma once
// Registers the audio components (AudioSource, AudioListener) for scene data.
namespace sl {

class TypeRegistry;
void registerAudioTypes(TypeRegistry& registry);

}  // namespace sl
