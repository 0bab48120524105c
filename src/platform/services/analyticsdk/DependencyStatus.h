#pragma once
// What the analytics service's dependency check found. Only Available means ready.
#include <optional>
#include <string_view>

namespace sl {

enum class DependencyStatus {
  Available,                  // everything the service needs is there and up to date
  UnavailableDisabled,        // a needed component is switched off on the device
  UnavailableMissing,         // a needed component is not installed
  UnavailableUpdateRequired,  // a needed component is too old
  UnavailableOther,           // anything else
};

// "Available", "UnavailableMissing", ...: the names the log lines use.
const char* toString(DependencyStatus status);
// From the "analytics.dependencies" setting: "available", "disabled", "missing",
// "update_required", "other"; empty for anything else.
std::optional<DependencyStatus> dependencyStatusFromSetting(std::string_view text);

}  // namespace sl
