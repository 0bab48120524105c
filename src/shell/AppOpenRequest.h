#pragma once
// How the splash asks the ad manager for an app-open show without the shell depending on the
// ads module: the manager installs its ShowAppOpenAd here when it starts; with no manager the
// request does nothing. Main thread only.
#include <functional>

namespace sl {

class AppOpenRequest {
 public:
  static void install(std::function<void()> showAppOpenAd);  // empty: uninstall
  static void show();                                         // returns at once
  static bool installed();
};

}  // namespace sl
