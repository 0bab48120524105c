#pragma once
// The local consent service: consent-information update, form availability, form load and
// show, and the status. The form is drawn in the game (prefab "ConsentForm"); the user's answer
// is kept under <data dir>/consent/consent.json and holds across restarts.
//
//   ConsentService& c = ConsentService::instance();
//   c.requestConsentInfoUpdate(params, [](std::optional<FormError> e) { ... });   // main thread
//   if (c.isConsentFormAvailable()) c.loadConsentForm([](auto form, auto error) { ... });
//   if (c.consentStatus() == ConsentStatus::Required) form->Show([](auto error) { ... });
//
// Every completion runs on the main thread (MainThreadQueue, drained after the frame's
// updates), after "consent.latency_ms" (default 150) of service time on the service's worker,
// never inside the call that asked for it.
//
// Where the user is (decides the status after an update):
//   "consent.geography" = eea | not_eea | unknown, when set; otherwise the request's debug
//   geography when the device's hashed id is in its test-device list; otherwise not_eea (this
//   service has no location lookup). In the EEA the status is obtained once an answer is kept,
//   else required; outside it not_required; unknown: undetermined.
// The device's hashed id: "consent.device_hash" when set, else 32 upper-case hex digits
// derived from /etc/machine-id.
// Other test settings: "consent.form=unavailable" (no form to load), "consent.fail=update,load,
// show" (those steps complete with an error). A request tagged under the age of consent gets
// no form.
#include <memory>
#include <optional>
#include <string>

#include "platform/services/consentsdk/ConsentForm.h"
#include "platform/services/consentsdk/ConsentTypes.h"

namespace sl {

using FormLoadCompletion = std::function<void(std::shared_ptr<ConsentForm> form, std::optional<FormError> error)>;

class ConsentService {
 public:
  static ConsentService& instance();

  // A new session: reads the kept answer under `dataDir` (empty: memory only, none kept).
  void configure(const std::string& dataDir);
  void shutdown();  // waits for the answer to be written, stops the worker

  void requestConsentInfoUpdate(const ConsentRequestParameters& params, ConsentCompletion done);
  bool isConsentFormAvailable() const;  // as the last successful update found
  void loadConsentForm(FormLoadCompletion done);
  ConsentStatus consentStatus() const;

  // The state an ad request carries: "granted", "denied" (a kept answer), "not_required", or
  // "unknown" (no answer yet). Safe from any thread.
  std::string adConsentState() const;
  std::optional<bool> keptAnswer() const;  // true: consent given
  std::string deviceHashedId() const;
  bool formOnScreen() const;

  // Counters for tests and the run summary.
  int infoUpdateRequests() const;
  int formLoads() const;
  int formsShown() const;

  // Used by ConsentForm::Show and ConsentFormView (main thread).
  void showForm(int serial, ConsentCompletion onDismissed);
  void answer(bool consented);

 private:
  ConsentService();
  ~ConsentService();
  struct State;
  void completeOnMainThread(ConsentCompletion done, std::optional<FormError> error);
  std::unique_ptr<State> state_;
};

}  // namespace sl
