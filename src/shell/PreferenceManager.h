#pragma once
// Whether this device may show ads at all: phones with little memory are spared them.
namespace sl {

class PreferenceManager {
 public:
  static constexpr int kMinAdMemoryMB = 1600;  // at least this much system memory shows ads

  // True when the device reports at least kMinAdMemoryMB of system memory. Consulted before
  // banner, interstitial and video loads and before banner, interstitial and app-open shows.
  static bool GetAdsStatus();
};

}  // namespace sl
