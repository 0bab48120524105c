#pragma once
// How the device reaches the internet, as the ad and analytics code asks for it.
#include <optional>
#include <string_view>

namespace sl {

enum class NetworkReachability {
  NotReachable,                    // no interface but loopback is up
  ReachableViaCarrierDataNetwork,  // only a mobile-data link (wwan*, ppp*, rmnet*) is up
  ReachableViaLocalAreaNetwork,    // a wired or wireless local network is up
};

// "none", "carrier", "lan": the names the "device.reachability" setting uses.
inline const char* toString(NetworkReachability r) {
  switch (r) {
    case NetworkReachability::NotReachable: return "none";
    case NetworkReachability::ReachableViaCarrierDataNetwork: return "carrier";
    case NetworkReachability::ReachableViaLocalAreaNetwork: return "lan";
  }
  return "none";
}

// The value named by `text` ("none", "carrier", "lan"); empty for anything else.
inline std::optional<NetworkReachability> reachabilityFromString(std::string_view text) {
  if (text == "none") return NetworkReachability::NotReachable;
  if (text == "carrier") return NetworkReachability::ReachableViaCarrierDataNetwork;
  if (text == "lan") return NetworkReachability::ReachableViaLocalAreaNetwork;
  return std::nullopt;
}

}  // namespace sl
