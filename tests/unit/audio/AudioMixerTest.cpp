// The mixer as the silent backend drives it (advance) and as the device drives it (render).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/engine/audio/AudioClipLibrary.h"
#include "platform/engine/audio/AudioMixer.h"
#include "platform/engine/audio/ClipSynth.h"

namespace sl {
namespace {

AudioClipPtr tone(double seconds) {  // a steady 0.5 signal: easy to measure
  return std::make_shared<const AudioClip>("tone", 48000, std::vector<float>(static_cast<size_t>(seconds * 48000), 0.5f));
}

TEST(AudioMixer, AdvanceTracksOneShotLoopPitchAndPause) {
  AudioMixer mixer;
  VoiceParams once;                 // one second, plays once
  VoiceParams looped;
  looped.loop = true;
  VoiceParams fast;
  fast.pitch = 2;
  const VoiceId a = mixer.play(tone(1.0), once, 1);
  const VoiceId b = mixer.play(tone(1.0), looped, 2);
  const VoiceId c = mixer.play(tone(1.0), fast, 3);

  mixer.advance(0.25);
  EXPECT_NEAR(mixer.time(a), 0.25, 1e-9);
  EXPECT_NEAR(mixer.time(c), 0.5, 1e-9);  // pitch 2 runs through the clip twice as fast

  mixer.setPaused(a, true);
  mixer.setMasterPaused(true);  // the listener pause holds everything
  mixer.advance(0.5);
  EXPECT_NEAR(mixer.time(b), 0.25, 1e-9);
  mixer.setMasterPaused(false);
  mixer.advance(0.5);
  EXPECT_TRUE(mixer.exists(a));
  EXPECT_FALSE(mixer.isPlaying(a));        // paused voices are held, not playing
  EXPECT_NEAR(mixer.time(a), 0.25, 1e-9);
  EXPECT_FALSE(mixer.exists(c));           // finished after 0.5 s of playback
  EXPECT_NEAR(mixer.time(b), 0.75, 1e-9);

  mixer.advance(0.5);
  EXPECT_TRUE(mixer.isPlaying(b));         // a loop wraps instead of ending
  EXPECT_NEAR(mixer.time(b), 0.25, 1e-9);

  mixer.stopOwner(2);
  EXPECT_FALSE(mixer.exists(b));
  ASSERT_EQ(mixer.voices().size(), 1u);
  EXPECT_EQ(mixer.voices()[0].id, a);
}

TEST(AudioMixer, ParamsAreSanitisedAndOneShotsNeverLoop) {
  AudioMixer mixer;
  VoiceParams wild;
  wild.volume = 7;
  wild.pitch = -2;
  wild.loop = true;
  mixer.play(tone(0.1), wild, 5, /*oneShot=*/true, 0.5f);
  const VoiceInfo v = mixer.voices().at(0);
  EXPECT_EQ(v.params.volume, 1.0f);
  EXPECT_EQ(v.params.pitch, 0.0f);
  EXPECT_FALSE(v.params.loop);
  EXPECT_EQ(v.scale, 0.5f);
  mixer.setMasterVolume(NAN);
  EXPECT_EQ(mixer.masterVolume(), 0.0f);
}

// Renders until the voice ends; returns the number of frames that carried sound.
int renderedFrames(AudioMixer& mixer, VoiceId id, std::vector<float>* first = nullptr) {
  std::vector<float> block(2 * 512);
  int sounding = 0;
  for (int guard = 0; mixer.exists(id) && guard < 10000; ++guard) {
    mixer.render(block.data(), 512, 48000);
    if (first && first->empty()) *first = block;
    for (int i = 0; i < 512; ++i) sounding += block[2 * i] != 0.0f;
  }
  return sounding;
}

TEST(AudioMixer, RenderResamplesForPitchAndScalesByVolume) {
  AudioMixer mixer;
  VoiceParams p;
  EXPECT_EQ(renderedFrames(mixer, mixer.play(tone(0.5), p, 1)), 24000);
  p.pitch = 2;
  EXPECT_NEAR(renderedFrames(mixer, mixer.play(tone(0.5), p, 1)), 12000, 1);
  p.pitch = 0.5f;
  EXPECT_NEAR(renderedFrames(mixer, mixer.play(tone(0.5), p, 1)), 48000, 1);

  p.pitch = 1;
  p.volume = 0.5f;
  mixer.setMasterVolume(0.5f);
  std::vector<float> block;
  renderedFrames(mixer, mixer.play(tone(0.5), p, 1), &block);
  EXPECT_FLOAT_EQ(block[0], 0.125f);  // 0.5 signal x 0.5 volume x 0.5 listener volume
  EXPECT_FLOAT_EQ(block[1], 0.125f);  // both channels
  p.mute = true;
  EXPECT_EQ(renderedFrames(mixer, mixer.play(tone(0.5), p, 1)), 0);
}

TEST(AudioClipLibrary, EveryBuiltInClipIsAudibleAndBounded) {
  for (std::string_view name : ClipSynth::names()) {
    SCOPED_TRACE(std::string(name));
    AudioClipPtr clip = AudioClipLibrary::get(name);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->sampleRate(), name == "music" ? 24000 : 48000);  // the long loop at half rate
    float peak = 0;
    for (int i = 0; i < clip->frames(); ++i) peak = std::max(peak, std::fabs(clip->sample(i)));
    EXPECT_GT(peak, 0.3f);
    EXPECT_LE(peak, 0.81f);
  }
  EXPECT_FALSE(AudioClipLibrary::get("nope"));
  EXPECT_EQ(AudioClipLibrary::get("skid"), AudioClipLibrary::get("skid"));  // made once
  EXPECT_NEAR(AudioClipLibrary::get("music")->length(), 9.6, 1e-3);         // 4 bars at 100 bpm
}

TEST(AudioClipLibrary, LoopingClipsHaveNoSeam) {
  for (std::string_view name : {"skid", "music"}) {
    SCOPED_TRACE(std::string(name));
    const AudioClip& s = *AudioClipLibrary::get(name);
    float typicalStep = 0;
    for (int i = 1; i < 2000; ++i) typicalStep = std::max(typicalStep, std::fabs(s.sample(i) - s.sample(i - 1)));
    EXPECT_LE(std::fabs(s.sample(0) - s.sample(s.frames() - 1)), typicalStep * 1.5f);
  }
}

}  // namespace
}  // namespace sl
