#pragma once
// The game's two calls into the analytics service besides the start-up (firebaseinit): a named
// event without parameters, and a quiet second start-up. The ad manager's LogCustomEvent and
// Init_Firebase are these.
#include <string_view>

namespace sl {

class AnalyticsEvents {
 public:
  // Without any internet reachability: nothing. Otherwise sends `eventName` and logs
  // "<color=green>Analytics: Successfully Trigger:</color>  " + name; whatever the service
  // throws becomes one "Analytics: Error in Analytics: " line, nothing reaches the caller.
  static void LogCustomEvent(std::string_view eventName);
  // Checks the dependencies and, whatever the result, turns collection on. Logs nothing.
  static void InitQuietly();
};

}  // namespace sl
