// AudioSource and AudioListener on scene objects, heard through the silent backend.
#include <gtest/gtest.h>

#include "platform/engine/audio/Audio.h"
#include "platform/engine/core/ConstructionScope.h"
#include "platform/engine/core/World.h"
#include "platform/services/log/Log.h"

namespace sl {
namespace {

struct AudioSourceTest : ::testing::Test {
  World world;
  AudioServer& server = AudioServer::instance();
  void SetUp() override {
    server.useSilent();
    server.reset();
  }
  void TearDown() override { server.reset(); }
  void frame(double dt = 0.1) {  // one frame as the loop driver runs it
    world.tick(dt);
    server.update(dt);
  }
  AudioSource* source(const char* clip, bool playOnAwake, bool loop = false) {
    ConstructionScope scope(world);
    auto* s = world.createObject("Sound")->addComponent<AudioSource>();
    s->clip = clip;
    s->playOnAwake = playOnAwake;
    s->loop = loop;
    return s;
  }
};

TEST_F(AudioSourceTest, PlayStopLoopAndPlayOnAwake) {
  AudioSource* music = source("music", /*playOnAwake=*/true, /*loop=*/true);
  AudioSource* coin = source("coin", /*playOnAwake=*/false);
  EXPECT_TRUE(music->isPlaying());  // started when enabled
  EXPECT_FALSE(coin->isPlaying());

  coin->Play();
  frame();
  EXPECT_TRUE(coin->isPlaying());
  EXPECT_NEAR(coin->time(), 0.1, 1e-6);
  for (int i = 0; i < 3; ++i) frame();
  EXPECT_FALSE(coin->isPlaying());  // 0.36 s clip, one-shot
  EXPECT_EQ(coin->time(), 0.0f);

  for (int i = 0; i < 96; ++i) frame();  // 10 s: past the end of the 9.6 s music loop
  EXPECT_TRUE(music->isPlaying());
  EXPECT_NEAR(music->time(), 0.4, 1e-3);

  music->Pause();
  frame();
  EXPECT_FALSE(music->isPlaying());
  EXPECT_NEAR(music->time(), 0.4, 1e-3);
  music->UnPause();
  EXPECT_TRUE(music->isPlaying());
  music->Stop();
  EXPECT_FALSE(music->isPlaying());

  coin->PlayOneShot("click");
  EXPECT_TRUE(coin->isPlaying());  // one-shots count as playing
  coin->Stop();
  EXPECT_FALSE(coin->isPlaying());
  // Starts are counted per clip, so a headless check still sees a click that is long over.
  EXPECT_EQ(server.mixer().playCount("coin"), 1);
  EXPECT_EQ(server.mixer().playCount("click"), 1);
  EXPECT_EQ(server.mixer().playCount("music"), 1);
}

TEST_F(AudioSourceTest, FieldsReachThePlayingVoiceEachFrame) {
  AudioSource* skid = source("skid", false, true);
  skid->Play();
  skid->volume = 0.25f;  // written by game code during a frame
  skid->pitch = 2.0f;
  frame();
  const std::vector<VoiceInfo> voices = server.mixer().voices();
  ASSERT_EQ(voices.size(), 1u);
  EXPECT_EQ(voices[0].clip, "skid");
  EXPECT_EQ(voices[0].params.volume, 0.25f);
  EXPECT_EQ(voices[0].params.pitch, 2.0f);
  EXPECT_TRUE(voices[0].params.loop);
  frame();
  EXPECT_NEAR(skid->time(), 0.4, 1e-6);  // pitch 2: 0.2 s of the clip per 0.1 s frame
}

TEST_F(AudioSourceTest, DisableAndDestroySilenceTheSource) {
  AudioSource* a = source("music", true, true);
  AudioSource* b = source("music", true, true);
  a->setEnabled(false);
  EXPECT_FALSE(a->isPlaying());
  b->gameObject().SetActive(false);
  EXPECT_FALSE(b->isPlaying());
  b->gameObject().SetActive(true);
  EXPECT_TRUE(b->isPlaying());  // play-on-awake plays again on enable
  world.Destroy(&b->gameObject());
  frame();
  EXPECT_TRUE(server.mixer().voices().empty());
}

TEST_F(AudioSourceTest, UnknownClipIsNamedInTheLog) {
  LogCapture log;
  AudioSource* s = source("tada", false);
  s->Play();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(log.contains("AudioSource on \"Sound\": no audio clip named \"tada\""));
}

TEST_F(AudioSourceTest, ListenerVolumeAndPauseApplyToEverySource) {
  AudioSource* music = source("music", true, true);
  AudioListener::setVolume(0.3f);
  EXPECT_EQ(AudioListener::volume(), 0.3f);
  AudioListener::setVolume(4.0f);
  EXPECT_EQ(AudioListener::volume(), 1.0f);
  AudioListener::setPause(true);
  frame();
  EXPECT_EQ(music->time(), 0.0f);  // held while the listener is paused
  EXPECT_TRUE(music->isPlaying());
  AudioListener::setPause(false);
  frame();
  EXPECT_NEAR(music->time(), 0.1, 1e-6);
}

}  // namespace
}  // namespace sl
