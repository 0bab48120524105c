#pragma once
// The ad event names: GA_Log writes the fixed name of an AdmobGAEvents value as one debug-log
// line (values without a name, and values out of range, write nothing). It keeps no state and
// is safe from any thread (the ad SDK's callbacks log through it before they hand work over).
//
//   AdmobGA_Helper::GA_Log(AdmobGAEvents::LoadInterstitialHighAd);  // "Admob_iAd_Request_H_Ecpm"
#include <string_view>

#include "analytics/AdmobGAEvents.h"

namespace sl {

class AdmobGA_Helper {
 public:
  static void GA_Log(AdmobGAEvents log);
  static void LogGAEvent(std::string_view log);  // one line to the debug log
  // The line GA_Log writes for `log`, or null when it writes nothing.
  static const char* eventName(AdmobGAEvents log);
};

}  // namespace sl
