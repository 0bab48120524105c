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
  bool busy_ = false;  // a form is being loaded or is on screen: further taps wait for it
};

// The policy page: `field` when set, else the "privacy.policy_url" setting, else the default
// (a reserved documentation domain: a shipped build sets its own page with the setting).
std::string privacyPolicyAddress(const std::string& field);

}  // namespace sl
