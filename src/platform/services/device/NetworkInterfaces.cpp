/*
 * Turns the kernel's small text files about each interface into a list and boils that down to one
 * answer. The list reads a few single words per directory entry, and a file that cannot be read
 * gives an empty word instead of an error. Nothing is cached, so each reachability query walks the
 * directory again.
 */
#include "platform/services/device/NetworkInterfaces.h"

#include <algorithm>
#include <fstream>

namespace sl {
namespace {

namespace fs = std::filesystem;

constexpr int kArpLoopback = 772;       // ARPHRD_LOOPBACK in /sys/class/net/*/type
constexpr unsigned kIffUp = 0x1;         // IFF_UP in /sys/class/net/*/flags
constexpr unsigned kIffRunning = 0x40;   // IFF_RUNNING

std::string readWord(const fs::path& file) {
  std::ifstream in(file);
  std::string word;
  in >> word;
  return word;
}

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

}  // namespace

std::vector<NetworkInterface> NetworkInterfaces::list(const fs::path& root) {
  std::vector<NetworkInterface> result;
  std::error_code ec;
  // With ec passed, a root that cannot be opened gives an empty list, and so "not reachable".
  for (const auto& entry : fs::directory_iterator(root, ec)) {
    NetworkInterface nic;
    nic.name = entry.path().filename().string();
    const std::string type = readWord(entry.path() / "type");
    nic.loopback = nic.name == "lo" || type == std::to_string(kArpLoopback);
    const std::string state = readWord(entry.path() / "operstate");
    unsigned flags = 0;
    try {
      // Base 16 accepts the 0x prefix; an empty word makes stoul throw.
      flags = static_cast<unsigned>(std::stoul(readWord(entry.path() / "flags"), nullptr, 16));
    } catch (const std::exception&) {
      flags = 0;  // unreadable flags: judge by operstate alone
    }
    // Point-to-point links (ppp, tun) often report "unknown" while they carry traffic.
    nic.up = state == "up" || (state == "unknown" && (flags & kIffUp) && (flags & kIffRunning));
    nic.carrier = startsWith(nic.name, "wwan") || startsWith(nic.name, "ppp") || startsWith(nic.name, "rmnet");
    result.push_back(std::move(nic));
  }
  // Directory order is unspecified, so sorting keeps the list the same from call to call.
  std::sort(result.begin(), result.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  return result;
}

NetworkReachability NetworkInterfaces::reachability(const fs::path& root) {
  bool carrier = false;
  for (const NetworkInterface& nic : list(root)) {
    if (nic.loopback || !nic.up) continue;
    // One working local link settles the answer; a carrier link is only remembered, as a local one
    // may still follow.
    if (!nic.carrier) return NetworkReachability::ReachableViaLocalAreaNetwork;
    carrier = true;
  }
  return carrier ? NetworkReachability::ReachableViaCarrierDataNetwork : NetworkReachability::NotReachable;
}

}  // namespace sl
