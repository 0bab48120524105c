/*
 * Maps dependency statuses to log names and setting words to statuses; the two sets of words
 * differ, so a logged name cannot be fed back as a setting.
 */
#include "platform/services/analyticsdk/DependencyStatus.h"

namespace sl {

const char* toString(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailableUpdateRequired: return "UnavailableUpdateRequired";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  // Reached only by a value outside the enumerators, such as one made by a cast.
  return "UnavailableOther";
}

// Matching is exact and case-sensitive: "Available" gives no value.
std::optional<DependencyStatus> dependencyStatusFromSetting(std::string_view text) {
  if (text == "available") return DependencyStatus::Available;
  if (text == "disabled") return DependencyStatus::UnavailableDisabled;
  if (text == "missing") return DependencyStatus::UnavailableMissing;
  if (text == "update_required") return DependencyStatus::UnavailableUpdateRequired;
  if (text == "other") return DependencyStatus::UnavailableOther;
  return std::nullopt;
}

}  // namespace sl
