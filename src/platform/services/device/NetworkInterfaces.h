#pragma once
// Reads the kernel's list of network interfaces (/sys/class/net) to tell whether, and how,
// the device is online.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/services/device/NetworkReachability.h"

namespace sl {

struct NetworkInterface {
  std::string name;      // kernel name, e.g. "eth0", "wlan0", "wwan0"
  bool loopback = false;  // "lo" or ARP type 772: never counts as a way out
  bool up = false;        // operstate "up", or "unknown" with the IFF_UP and IFF_RUNNING flags
  bool carrier = false;   // a mobile-data link by its name (wwan*, ppp*, rmnet*)
};

class NetworkInterfaces {
 public:
  // Every interface under `root` (the sysfs folder; tests pass a fake one), sorted by name.
  static std::vector<NetworkInterface> list(const std::filesystem::path& root = "/sys/class/net");
  // Local network when any non-loopback, non-carrier interface is up; carrier data when only
  // carrier links are up; otherwise not reachable.
  static NetworkReachability reachability(const std::filesystem::path& root = "/sys/class/net");
};

}  // namespace sl
