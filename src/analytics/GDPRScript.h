#pragma once
// GDPRScript: asks the consent service for the user's consent state when its scene starts and
// shows the consent form while consent is required. Steps, each on the main thread when the
// service completes the one before:
//   Start: information update (under age of consent: no; debug geography EEA for the test
//     device "consent.test_device_hash")
//   updated: an error is logged and ends it; a form available -> load
//   loaded: an error is logged and ends it; keep the form; required -> show it
//   dismissed: an error is logged and ends it; otherwise load again (a fresh form, shown again
//     only while consent is still required)
// A completion that arrives after this component is gone does nothing.
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/core/Behaviour.h"
#include "platform/services/consentsdk/ConsentForm.h"
#include "platform/services/consentsdk/ConsentTypes.h"

namespace sl {

template <class T>
class TypeBuilder;

class GDPRScript : public Behaviour {
 public:
  void Start() override;
  bool hasForm() const { return _consentForm != nullptr; }

  static void reflect(TypeBuilder<GDPRScript>& t) {}

 private:
  void OnConsentInfoUpdated(const std::optional<FormError>& error);
  void LoadForm();
  void OnLoadConsentForm(std::shared_ptr<ConsentForm> form, const std::optional<FormError>& error);
  void OnShowForm(const std::optional<FormError>& error);

  std::shared_ptr<ConsentForm> _consentForm;  // the form most recently loaded; empty until then
};

}  // namespace sl
