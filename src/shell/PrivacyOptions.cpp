/*
 * Runs the consent form as a chain of asynchronous steps: update the consent information, load a
 * form, show it. busy_ is set before the first step and cleared by whichever step ends the chain,
 * be it an error or the form's dismissal. Each callback captures a Ref and looks the component up
 * again before touching it, so a late completion finds null instead of a dead object. The address
 * and request helpers are free functions and need no component.
 */
#include "shell/PrivacyOptions.h"

#include "platform/engine/core/Ref.h"
#include "platform/engine/scene/TypeBuilder.h"
#include "platform/services/consentsdk/ConsentService.h"
#include "platform/services/device/Device.h"
#include "platform/services/log/Log.h"
#include "platform/services/settings/Settings.h"

namespace sl {

namespace {
constexpr const char* kDefaultPolicyAddress = "https://localhost/spokeline/privacy";
}  // namespace

std::string privacyPolicyAddress(const std::string& field) {
  if (!field.empty()) return field;
  return Settings::getString("privacy.policy_url", kDefaultPolicyAddress);
}

ConsentRequestParameters gameConsentRequest() {
  ConsentRequestParameters request;
  request.tagForUnderAgeOfConsent = false;
  request.debugSettings.geography = DebugGeography::EEA;
  request.debugSettings.testDeviceHashedIds = {Settings::getString("consent.test_device_hash", kDefaultTestDeviceHash)};
  return request;
}

void PrivacyOptions::ShowPrivacyOptionsForm() {
  if (busy_) return;
  busy_ = true;
  Ref<PrivacyOptions> self = this;
  ConsentService::instance().requestConsentInfoUpdate(gameConsentRequest(), [self](std::optional<FormError> error) {
    PrivacyOptions* options = self.get();
    if (!options) return;
    // A failed update ends the chain, so busy_ is released here; left set, it would block every
    // later tap.
    if (error) {
      Log::error(error->text());
      options->busy_ = false;
      return;
    }
    // busy_ stays true across this hand-over, and loadAndShow's callbacks take over clearing it.
    options->loadAndShow();
  });
}

void PrivacyOptions::loadAndShow() {
  Ref<PrivacyOptions> self = this;
  ConsentService::instance().loadConsentForm([self](std::shared_ptr<ConsentForm> form, std::optional<FormError> error) {
    PrivacyOptions* options = self.get();
    if (!options) return;
    if (error) {
      Log::error(error->text());
      options->busy_ = false;
      return;
    }
    form->Show([self](std::optional<FormError> dismissError) {
      // A dismissal error is logged even when the component is gone; busy_ is released with or
      // without one.
      if (dismissError) Log::error(dismissError->text());
      if (PrivacyOptions* o = self.get()) o->busy_ = false;
    });
  });
}

void PrivacyOptions::OpenPrivacyPolicy() { Device::openURL(privacyPolicyAddress(PrivacyPolicyURL)); }

void PrivacyOptions::reflect(TypeBuilder<PrivacyOptions>& t) {
  t.field("PrivacyPolicyURL", &PrivacyOptions::PrivacyPolicyURL)
      .method("ShowPrivacyOptionsForm", &PrivacyOptions::ShowPrivacyOptionsForm)
      .method("OpenPrivacyPolicy", &PrivacyOptions::OpenPrivacyPolicy);
}

}  // namespace sl
