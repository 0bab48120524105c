/*
 * Runs the consent dialogue as a chain of service callbacks, each of which starts the next step or
 * ends the chain. Dismissing a form loads another, so the chain loops until consent is no longer
 * required or a step fails.
 */
#include "analytics/GDPRScript.h"

#include "platform/engine/core/Ref.h"
#include "platform/services/consentsdk/ConsentService.h"
#include "platform/services/log/Log.h"
#include "shell/PrivacyOptions.h"

namespace sl {

void GDPRScript::Start() {
  // The callbacks capture this Ref instead of a bare pointer and test get() before each use,
  // because the component can be destroyed while a request is pending.
  Ref<GDPRScript> self = this;
  ConsentService::instance().requestConsentInfoUpdate(gameConsentRequest(), [self](std::optional<FormError> error) {
    if (GDPRScript* script = self.get()) script->OnConsentInfoUpdated(error);
  });
}

void GDPRScript::OnConsentInfoUpdated(const std::optional<FormError>& error) {
  if (error) {
    Log::error(error->text());
    return;
  }
  // With no form available the chain ends here silently.
  if (ConsentService::instance().isConsentFormAvailable()) LoadForm();
}

void GDPRScript::LoadForm() {
  Ref<GDPRScript> self = this;
  ConsentService::instance().loadConsentForm([self](std::shared_ptr<ConsentForm> form, std::optional<FormError> error) {
    if (GDPRScript* script = self.get()) script->OnLoadConsentForm(std::move(form), error);
  });
}

void GDPRScript::OnLoadConsentForm(std::shared_ptr<ConsentForm> form, const std::optional<FormError>& error) {
  if (error) {
    Log::error(error->text());
    return;
  }
  // Stored before the status check, so hasForm() is true even when the form is never shown. The
  // member also keeps the form alive while it is on screen.
  _consentForm = std::move(form);
  // This is the loop's normal exit: after the user's choice the reloaded form is kept but not
  // shown.
  if (ConsentService::instance().consentStatus() != ConsentStatus::Required) return;
  Ref<GDPRScript> self = this;
  _consentForm->Show([self](std::optional<FormError> dismissError) {
    if (GDPRScript* script = self.get()) script->OnShowForm(dismissError);
  });
}

void GDPRScript::OnShowForm(const std::optional<FormError>& error) {
  if (error) {
    Log::error(error->text());
    return;
  }
  // The status is not tested here; OnLoadConsentForm does that once the new form has arrived.
  LoadForm();
}

}  // namespace sl
