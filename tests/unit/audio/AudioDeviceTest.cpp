// The real device path through SDL_mixer: the disk driver's file holds exactly what was mixed,
// and a machine without a sound card falls back to the dummy driver.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/engine/audio/AudioClipLibrary.h"
#include "platform/engine/audio/AudioServer.h"
#include "platform/services/log/Log.h"

namespace sl {
namespace {

// Sets environment variables for one test and restores them after.
class ScopedEnv {
 public:
  void set(const char* name, const std::string& value) {
    const char* old = std::getenv(name);
    saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second) setenv(it->first, it->second->c_str(), 1);
      else unsetenv(it->first);
    }
  }

 private:
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

void waitWhilePlaying(VoiceId id) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (AudioServer::instance().mixer().exists(id) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

// Sounding stretches of a stereo S16 recording, split at runs of >= 50 ms of exact silence.
std::vector<int> soundingLengths(const std::vector<int16_t>& pcm) {
  std::vector<int> lengths;
  const int frames = static_cast<int>(pcm.size() / 2), gap = 2400;
  int start = -1, last = -1;
  for (int i = 0; i < frames; ++i) {
    if (pcm[2 * i] == 0 && pcm[2 * i + 1] == 0) continue;
    if (start >= 0 && i - last > gap) {
      lengths.push_back(last - start + 1);
      start = -1;
    }
    if (start < 0) start = i;
    last = i;
  }
  if (start >= 0) lengths.push_back(last - start + 1);
  return lengths;
}

TEST(AudioDevice, DiskDriverRecordsTheClipAndPitchTwoHalvesIt) {
  const std::filesystem::path file = std::filesystem::path(SL_BINARY_DIR) / "audio_disk_test.raw";
  ScopedEnv env;
  env.set("SDL_AUDIODRIVER", "disk");
  env.set("SDL_DISKAUDIOFILE", file.string());
  AudioServer& server = AudioServer::instance();
  server.reset();
  ASSERT_TRUE(server.openDevice());
  EXPECT_EQ(server.driver(), "disk");

  AudioClipPtr coin = AudioClipLibrary::get("coin");
  VoiceParams p;
  waitWhilePlaying(server.mixer().play(coin, p, 1));
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  p.pitch = 2;
  waitWhilePlaying(server.mixer().play(coin, p, 1));
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  server.useSilent();

  std::ifstream in(file, std::ios::binary);
  std::vector<int16_t> pcm((std::filesystem::file_size(file) + 1) / 2);
  in.read(reinterpret_cast<char*>(pcm.data()), static_cast<std::streamsize>(pcm.size() * 2));
  const std::vector<int> lengths = soundingLengths(pcm);
  ASSERT_EQ(lengths.size(), 2u);
  EXPECT_NEAR(lengths[0], coin->frames(), 48);  // the whole clip, to a millisecond
  EXPECT_NEAR(lengths[1], coin->frames() / 2, 48);
  int peak = 0;
  for (int16_t s : pcm) peak = std::max(peak, std::abs(static_cast<int>(s)));
  EXPECT_GT(peak, 0.7 * 32767);  // the clip's 0.8 peak, not a trickle
  std::filesystem::remove(file);
}

TEST(AudioDevice, FailingDriverFallsBackToDummyInProcess) {
  // "alsa" fails on a machine without a sound card; a driver that does not exist fails anywhere.
  for (const char* wanted : {"alsa", "nosuchdriver"}) {
    SCOPED_TRACE(wanted);
    ScopedEnv env;
    env.set("SDL_AUDIODRIVER", wanted);
    LogCapture log;
    AudioServer& server = AudioServer::instance();
    server.reset();
    ASSERT_TRUE(server.openDevice());
    EXPECT_EQ(server.backend(), AudioBackend::Device);
    if (server.driver() == "alsa") continue;  // this machine has a sound card after all
    EXPECT_EQ(server.driver(), "dummy");
    EXPECT_TRUE(log.contains("using the dummy driver"));

    // The dummy driver consumes sound in real time: a short clip ends on its own.
    const VoiceId id = server.mixer().play(AudioClipLibrary::get("click"), VoiceParams{}, 1);
    waitWhilePlaying(id);
    EXPECT_FALSE(server.mixer().exists(id));
    server.useSilent();
  }
}

// The game opens the device on a thread: frames run on the silent backend until it is ready,
// then the device takes the voices over (a clip started before plays on) and the log gets what
// opening it had to say, from the frame loop's thread.
TEST(AudioServer, ABackgroundOpenPlaysSilentUntilTheDeviceTakesOver) {
  const std::filesystem::path file = std::filesystem::path(SL_BINARY_DIR) / "audio_background_test.raw";
  const struct {
    const char* driver;
    const char* expected;
    const char* logged;
  } cases[] = {{"disk", "disk", "Audio: disk driver"}, {"nosuchdriver", "dummy", "using the dummy driver"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.driver);
    ScopedEnv env;
    env.set("SDL_AUDIODRIVER", c.driver);
    env.set("SDL_DISKAUDIOFILE", file.string());
    LogCapture log;
    AudioServer& server = AudioServer::instance();
    server.reset();
    const VoiceId id = server.mixer().play(AudioClipLibrary::get("coin"), VoiceParams{}, 1);
    server.openDeviceInBackground();
    EXPECT_EQ(server.backend(), AudioBackend::Silent);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (server.opening() && std::chrono::steady_clock::now() < deadline) {
      server.update(0.001);  // a frame; the coin clip lasts far longer than the open
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_FALSE(server.opening());
    EXPECT_EQ(server.backend(), AudioBackend::Device);
    EXPECT_EQ(server.driver(), c.expected);
    EXPECT_TRUE(log.contains(c.logged));
    EXPECT_TRUE(server.mixer().exists(id)) << "the clip plays on";
    server.useSilent();
  }
  std::filesystem::remove(file);

  // Going silent while the thread still works waits for it, and no device is left open.
  ScopedEnv env;
  env.set("SDL_AUDIODRIVER", "nosuchdriver");
  AudioServer::instance().openDeviceInBackground();
  AudioServer::instance().useSilent();
  EXPECT_FALSE(AudioServer::instance().opening());
  EXPECT_EQ(AudioServer::instance().backend(), AudioBackend::Silent);
}

TEST(AudioServer, SilentBackendOpensNothingAndAdvancesWithFrames) {
  ScopedEnv env;
  env.set("SDL_AUDIODRIVER", "nosuchdriver");  // would log a fallback if anything were opened
  LogCapture log;
  AudioServer& server = AudioServer::instance();
  server.useSilent();
  server.reset();
  const VoiceId id = server.mixer().play(AudioClipLibrary::get("click"), VoiceParams{}, 1);
  server.update(1.0 / 60);
  EXPECT_TRUE(server.mixer().isPlaying(id));
  server.update(1.0 / 60);
  EXPECT_FALSE(server.mixer().exists(id));  // 25 ms clip over after two frames
  EXPECT_EQ(server.driver(), "silent");
  EXPECT_EQ(log.records().size(), 0u);
}

}  // namespace
}  // namespace sl
