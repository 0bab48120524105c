#pragma once
// Flags shared by every scene for one run of the game. They start with these values when the
// process starts, survive every scene load and are never saved.
#include <string>

namespace sl {

class Constantss {
 public:
  // Master switch for loading full-screen ads (interstitial, video, rewarded, rewarded
  // interstitial): "0" stops those loads. Nothing changes it after start-up.
  static inline std::string adsRemoteConfigStatus = "1";
  // True while a full-screen interstitial or video ad is on screen.
  static inline bool isAdPlaying = false;
  // Declared for the game's pause state; nothing reads or writes it.
  static inline bool isGamePaused = false;
  // Declared for an interstitial switch; nothing reads or writes it.
  static inline bool showInterstitial = true;
};

}  // namespace sl
