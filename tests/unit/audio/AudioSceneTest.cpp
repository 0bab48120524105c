// Audio components as scene data declares them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/audio/Audio.h"
#include "platform/engine/core/World.h"
#include "platform/engine/scene/Reflect.h"
#include "platform/engine/scene/RegisterScene.h"
#include "platform/engine/scene/SceneLoader.h"

namespace sl {
namespace {

// Follows an AudioSource from scene JSON to a playing voice, then uses reflection in the other
// directions: calling a method by name and reading fields back.
TEST(AudioScene, SourcesLoadFromDataAndPlayOnAwake) {
  // The process id keeps test processes that run at the same time out of each other's directory.
  const std::filesystem::path dir =
      std::filesystem::path(::testing::TempDir()) / ("audio_scene_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "scenes");
  std::filesystem::create_directories(dir / "prefabs");
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the loader reads it.
  std::ofstream(dir / "scenes" / "Sounds.json") << R"({"objects": [
    {"name": "Camera", "components": [{"type": "AudioListener"}]},
    {"name": "Music", "components": [{"type": "AudioSource",
      "fields": {"clip": "music", "loop": true, "volume": 0.5, "pitch": 1.5}}]},
    {"name": "Click", "components": [{"type": "AudioSource", "fields": {"clip": "click", "playOnAwake": false}}]}
  ]})";

  TypeRegistry registry;
  registerSceneTypes(registry);
  registerAudioTypes(registry);
  // The server is shared by the whole process; clearing it here lets the voice count below be
  // exact.
  AudioServer::instance().useSilent();
  AudioServer::instance().reset();
  World world;
  AssetLibrary assets(dir.string());
  SceneLoader(world, assets, registry).loadScene("Sounds");

  auto* music = world.Find("Music")->getComponent<AudioSource>();
  auto* click = world.Find("Click")->getComponent<AudioSource>();
  ASSERT_TRUE(music && click);
  EXPECT_TRUE(music->isPlaying());  // fields were set before it woke: it plays "music"
  EXPECT_FALSE(click->isPlaying());
  const std::vector<VoiceInfo> voices = AudioServer::instance().mixer().voices();
  // Only the music has a voice, since the click source turns playOnAwake off.
  ASSERT_EQ(voices.size(), 1u);
  EXPECT_EQ(voices[0].clip, "music");
  // 0.5 and 1.5 are exact in binary floating point, so plain equality works.
  EXPECT_EQ(voices[0].params.volume, 0.5f);
  EXPECT_EQ(voices[0].params.pitch, 1.5f);
  EXPECT_TRUE(voices[0].params.loop);

  const TypeInfo* type = registry.find("AudioSource");
  ASSERT_TRUE(type);
  type->findMethod("Play")->invoke(*click, CallArg{});  // as a button's onClick would
  EXPECT_TRUE(click->isPlaying());
  const WriteContext out{registry};
  EXPECT_EQ(type->findField("clip")->write(*click, out), "click");
  // Writing reads the live component back into a data value.
  EXPECT_EQ(type->findField("volume")->write(*music, out), 0.5);
  AudioServer::instance().reset();
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace sl
