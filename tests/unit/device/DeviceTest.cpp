/*
 * Checks how Device and NetworkInterfaces turn raw system data, settings and handlers into answers
 * for the game. Parsing and interface detection are fed invented text and folders, so those
 * expectations don't depend on the host; where a setting is bad, the result is compared with what
 * detection reports on the same machine. Settings and Device hold process-wide state, which the
 * fixture clears around each test. LogCapture has to exist before the call whose message is
 * checked.
 */
#include "platform/services/device/Device.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "platform/services/device/NetworkInterfaces.h"
#include "platform/services/log/Log.h"
#include "platform/services/settings/Settings.h"
#include "unit/prefs/TempDir.h"

namespace sl {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// Clears on both sides: SetUp drops what earlier tests in the process left behind, TearDown what
// this test set, even after a failed assertion.
class DeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Settings::clear();
    Device::reset();
  }
  void TearDown() override {
    Settings::clear();
    Device::reset();
  }
};

TEST_F(DeviceTest, MemTotalIsReadInMegabytes) {
  // The kB figure is divided by 1024 and the fraction dropped: 16303468 / 1024 = 15921.4 gives
  // 15921. The name must match in full, so XMemTotal doesn't count, and -1 means no usable figure
  // was found.
  const std::pair<const char*, int> cases[] = {
      {"MemTotal:       16303468 kB\nMemFree:  1 kB\n", 15921},
      {"MemFree:         1024 kB\nMemTotal:        1638400 kB\n", 1600},
      {"MemFree: 1024 kB\n", -1},
      {"XMemTotal: 2048 kB\n", -1},
      {"MemTotal: lots\n", -1},
  };
  for (const auto& [text, mb] : cases) EXPECT_EQ(Device::parseMemTotalMB(text), mb) << text;
  EXPECT_GT(Device::detectedMemoryMB(), 0);
}

TEST_F(DeviceTest, MemorySettingOverridesTheSystemAndBadValuesAreNamed) {
  Settings::set("device.memory_mb", "1024");
  EXPECT_EQ(Device::systemMemoryMB(), 1024);
  for (const char* bad : {"lots", "-5", "12.5"}) {
    // A new capture in each pass, so the warning found must name this value and not an earlier
    // one. 12.5 is refused whole, not cut down to 12.
    LogCapture log;
    Settings::set("device.memory_mb", bad);
    EXPECT_EQ(Device::systemMemoryMB(), Device::detectedMemoryMB()) << bad;
    EXPECT_TRUE(log.contains(std::string("device.memory_mb=") + bad)) << bad;
  }
}

// Builds a fake /sys/class/net: one folder per interface with operstate, flags and type.
struct FakeNic {
  const char* name;
  const char* operstate;
  const char* flags;
  // 1 is the Linux hardware type for Ethernet; 772 is loopback.
  const char* type = "1";
};

void makeNics(const fs::path& root, std::initializer_list<FakeNic> nics) {
  for (const FakeNic& nic : nics) {
    fs::create_directories(root / nic.name);
    // Each stream is a temporary that closes at the end of its statement, so the file is complete
    // on disk before reachability reads it.
    std::ofstream(root / nic.name / "operstate") << nic.operstate << "\n";
    std::ofstream(root / nic.name / "flags") << nic.flags << "\n";
    std::ofstream(root / nic.name / "type") << nic.type << "\n";
  }
}

TEST_F(DeviceTest, ReachabilityFollowsTheInterfacesThatAreUp) {
  using R = NetworkReachability;
  struct Case {
    const char* what;
    // An initializer_list doesn't own its elements. They live as long as the cases array because
    // Case is an aggregate initialised with braces; a constructor taking the list would leave it
    // dangling.
    std::initializer_list<FakeNic> nics;
    R expected;
  };
  const FakeNic lo{"lo", "unknown", "0x49", "772"};
  // An operstate of up is enough by itself, as 0x1003 lacks the running bit 0x40. With unknown the
  // flags decide: 0x10d1 contains 0x40 and counts, 0x1091 doesn't. Loopback has that bit too
  // (0x49) and is still left out, under whatever name, and a local link beats a carrier one
  // whatever the order.
  const Case cases[] = {
      {"loopback only", {lo}, R::NotReachable},
      {"wired link up", {lo, {"eth0", "up", "0x1003"}}, R::ReachableViaLocalAreaNetwork},
      {"wired link down", {lo, {"eth0", "down", "0x1002"}}, R::NotReachable},
      {"mobile data only", {lo, {"eth0", "down", "0x1002"}, {"wwan0", "up", "0x1003"}},
       R::ReachableViaCarrierDataNetwork},
      {"ppp reports unknown while running", {lo, {"ppp0", "unknown", "0x10d1"}}, R::ReachableViaCarrierDataNetwork},
      {"wifi wins over mobile data", {{"rmnet_data0", "up", "0x1003"}, {"wlan0", "up", "0x1003"}},
       R::ReachableViaLocalAreaNetwork},
      {"tunnel configured but not running", {lo, {"tun0", "unknown", "0x1091"}}, R::NotReachable},
      {"loopback by type under another name", {{"lo1", "up", "0x49", "772"}}, R::NotReachable},
  };
  for (const Case& c : cases) {
    TempDir root;
    makeNics(root.path(), c.nics);
    EXPECT_EQ(NetworkInterfaces::reachability(root.path()), c.expected) << c.what;
  }
  EXPECT_EQ(NetworkInterfaces::reachability("/no/such/folder"), R::NotReachable);
}

TEST_F(DeviceTest, ReachabilitySettingOverridesAndABadValueIsNamed) {
  using R = NetworkReachability;
  const std::pair<const char*, R> cases[] = {
      {"none", R::NotReachable}, {"carrier", R::ReachableViaCarrierDataNetwork}, {"lan", R::ReachableViaLocalAreaNetwork}};
  for (const auto& [text, value] : cases) {
    Settings::set("device.reachability", text);
    EXPECT_EQ(Device::internetReachability(), value) << text;
  }
  LogCapture log;
  Settings::set("device.reachability", "wifi");
  // The word wifi is not among the accepted values, so the answer falls back to the real
  // interfaces; it is compared with a live reading because the host's network is unknown.
  EXPECT_EQ(Device::internetReachability(), NetworkInterfaces::reachability());
  EXPECT_TRUE(log.contains("device.reachability=wifi"));
}

TEST_F(DeviceTest, OnlyWebAddressesAreOpened) {
  Settings::set("device.open_url", "log");
  const std::pair<std::string, bool> cases[] = {
      {"https://example.com/privacy", true},
      {"HTTP://example.com", true},
      {"ftp://example.com/file", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://", false},
      {"https:///path", false},
      {"https://exa mple.com", false},
      {"https://example.com/\nsecond line", false},
      {"", false},
  };
  for (const auto& [url, accepted] : cases) {
    LogCapture log;
    EXPECT_EQ(Device::openURL(url), accepted) << url;
    EXPECT_TRUE(log.contains(accepted ? "device: open URL " : "device: refused to open")) << url;
  }
}

TEST_F(DeviceTest, HeadlessRunsOnlyLogTheAddress) {
  Device::setHeadless(true);
  LogCapture log;
  EXPECT_TRUE(Device::openURL("https://example.com/privacy"));
  EXPECT_TRUE(log.contains("device: open URL https://example.com/privacy (logged, not opened)"));
}

// A stand-in xdg-open on PATH records the arguments it got: the address arrives as one
// argument, byte for byte, and nothing in it runs as a command.
TEST_F(DeviceTest, OpenedAddressReachesXdgOpenAsOneUninterpretedArgument) {
  TempDir dir;
  const fs::path record = dir / "args";
  const fs::path script = dir / "xdg-open";
  // Writes the argument count and then each argument, each followed by a bar. The record is
  // written under a temporary name and renamed, so once args exists it is complete.
  std::ofstream(script) << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" << record.string() << ".tmp'\nmv '"
                        << record.string() << ".tmp' '" << record.string() << "'\n";
  fs::permissions(script, fs::perms::owner_all);
  // Copied into a string, since setenv may invalidate the pointer getenv returned.
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (dir.path().string() + ":" + oldPath).c_str(), 1);

  const std::string url = "https://example.com/?q=$(touch${IFS}pwned);echo'x'&&`id`";
  EXPECT_TRUE(Device::openURL(url));
  // The script runs as a separate process, so its record may appear after openURL returns; the
  // wait is at most about 5 s (500 x 10 ms).
  for (int i = 0; i < 500 && !fs::exists(record); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  setenv("PATH", oldPath.c_str(), 1);

  std::ifstream in(record);
  std::string args((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(args, "1|" + url + "|");
  EXPECT_FALSE(fs::exists("pwned"));
  EXPECT_FALSE(fs::exists(dir / "pwned"));
}

TEST_F(DeviceTest, QuitAndKeepScreenOnReachTheirHandlers) {
  LogCapture log;
  Device::quit();
  EXPECT_TRUE(log.contains("nothing handles it"));
  int quits = 0;
  Device::setQuitHandler([&] { ++quits; });
  Device::quit();
  EXPECT_EQ(quits, 1);

  std::vector<bool> applied;
  Device::setKeepScreenOnHandler([&](bool on) { applied.push_back(on); });
  Device::setKeepScreenOn(true);
  Device::setKeepScreenOn(true);  // no change, no call
  Device::setKeepScreenOn(false);
  // The first false comes from installing the handler, which is told the current state at once;
  // the repeated true adds nothing.
  EXPECT_EQ(applied, (std::vector<bool>{false, true, false}));
  EXPECT_FALSE(Device::keepScreenOn());
}

}  // namespace
}  // namespace sl
