/*
 * Starts analytics through an asynchronous dependency check whose result decides whether
 * collection is turned on.
 */
#include "analytics/firebaseinit.h"

#include "platform/services/analyticsdk/AnalyticsService.h"
#include "platform/services/log/Log.h"

namespace sl {

void firebaseinit::Start() {
  // The lambda captures nothing, not even this, which is what lets it run after the component has
  // been destroyed.
  AnalyticsService::instance().checkAndFixDependencies([](DependencyStatus status) {
    if (status == DependencyStatus::Available) {
      AnalyticsService::instance().setAnalyticsCollectionEnabled(true);
      Log::info("Firebase initialized successfully.");
    } else {
      Log::error(std::string("Could not resolve all Firebase dependencies: ") + toString(status));
    }
  });
}

}  // namespace sl
