/*
 * Builds the log text of an error and the fixed name of each status.
 */
#include "platform/services/consentsdk/ConsentTypes.h"

namespace sl {

std::string FormError::text() const { return "FormError " + std::to_string(code) + ": " + message; }

const char* toString(ConsentStatus status) {
  switch (status) {
    case ConsentStatus::Undetermined: return "undetermined";
    case ConsentStatus::NotRequired: return "not_required";
    case ConsentStatus::Required: return "required";
    case ConsentStatus::Obtained: return "obtained";
  }
  // Reached only by a value cast from outside the enum.
  return "undetermined";
}

}  // namespace sl
