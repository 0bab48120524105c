/*
 * Forwards named events to the analytics service and can switch its data collection on, keeping no
 * state of its own between calls.
 */
#include "analytics/AnalyticsEvents.h"

#include <exception>
#include <string>

#include "platform/services/analyticsdk/AnalyticsService.h"
#include "platform/services/device/Device.h"
#include "platform/services/log/Log.h"

namespace sl {

void AnalyticsEvents::LogCustomEvent(std::string_view eventName) {
  // Events raised while offline are dropped, not queued: nothing here sends them later.
  if (Device::internetReachability() == NetworkReachability::NotReachable) return;
  try {
    // Comes before the success line, so a throw skips that line and only the error is logged.
    AnalyticsService::instance().logEvent(eventName);
    Log::info("<color=green>Analytics: Successfully Trigger:</color>  " + std::string(eventName));
  } catch (const std::exception& e) {
    Log::info(std::string("Analytics: Error in Analytics: ") + e.what());
  }
}

// Unlike firebaseinit::Start, the completion ignores the status. Collection is switched on by that
// completion, so it may still be off when this returns.
void AnalyticsEvents::InitQuietly() {
  AnalyticsService::instance().checkAndFixDependencies([](DependencyStatus) { AnalyticsService::instance().setAnalyticsCollectionEnabled(true); });
}

}  // namespace sl
