#pragma once
// PrivacyOptions: the settings panel's privacy entries. "Privacy options" loads a fresh consent
// form and shows it whatever the current status, so a player can change the answer (the ads
// requested after the answer carry the new state); "Privacy policy" opens the policy page.
// Completions that arrive after the panel's scene is gone do nothing.
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/core/Behaviour.h"
#include "platform/services/consentsdk/ConsentForm.h"
#include "platform/services/consentsdk/ConsentTypes.h"

namespace sl {

template <class T>
class TypeBuilder;

class PrivacyOptions : public Behaviour {
 public:
  std::string PrivacyPolicyURL;  // the policy page; empty: the "privacy.policy_url" setting or the game's default

  void ShowPrivacyOptionsForm();
  void OpenPrivacyPolicy();

  static void reflect(TypeBuilder<PrivacyOptions>& t);

 private:
  void loadAndShow();
  bool busy_ = false;  // a form is being loaded or is on screen: further taps wait for it
};

// The policy page: `field` when set, else the "privacy.policy_url" setting, else the default
// (a local page: a shipped build sets its own address with the setting).
std::string privacyPolicyAddress(const std::string& field);

// The game's consent-information request: not under the age of consent; debug geography EEA
// for the one test device "consent.test_device_hash" (default kDefaultTestDeviceHash).
inline constexpr const char* kDefaultTestDeviceHash = "5B0C7E2A9D3F41C8A6E2D4B19F07C3E5";
ConsentRequestParameters gameConsentRequest();

}  // namespace sl
