#pragma once
// The values the consent service and its callers exchange.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sl {

// The user's ad-consent state as the service holds it (the codes callers test).
enum class ConsentStatus { Undetermined = 0, NotRequired = 1, Required = 2, Obtained = 3 };
// Where the service should take the user to be, for test devices only.
enum class DebugGeography { Disabled = 0, EEA = 1, NotEEA = 2 };

struct ConsentDebugSettings {
  DebugGeography geography = DebugGeography::Disabled;    // applied only on a listed test device
  std::vector<std::string> testDeviceHashedIds;              // 32 upper-case hex digits each
};

struct ConsentRequestParameters {
  bool tagForUnderAgeOfConsent = false;   // the user is below the age of consent
  ConsentDebugSettings debugSettings;
};

struct FormError {
  int code = 0;         // which step failed (kUpdateFailed, ...)
  std::string message;   // what went wrong, for the log
  static constexpr int kUpdateFailed = 1, kLoadFailed = 2, kShowFailed = 3, kFormUnavailable = 4;
  std::string text() const;  // "FormError 1: ..." (the text form the game logs)
};

using ConsentCompletion = std::function<void(std::optional<FormError>)>;

const char* toString(ConsentStatus status);  // "undetermined", "not_required", "required", "obtained"

}  // namespace sl
