#pragma once
// SplashpanelsScript: the first scene's chain. The privacy notice shows until the player
// accepts; then the splash panel, 3 s later the full-screen game image with an app-open show
// request, and 3 s after that the main menu (build index 1) loads, whether or not an ad is up.
// Delays are in scaled game time.
//
// Acceptance is kept as "privacyAccepted" = 1: a player who accepted once starts at the splash
// panel on later launches (the policy stays reachable from the menu's settings panel). The
// chain starts once per scene however many accept taps arrive.
#include <string>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

namespace sl {

class GameObject;
template <class T>
class TypeBuilder;

class SplashpanelsScript : public Behaviour {
 public:
  static constexpr float kSplashSeconds = 3.0f;     // splash panel, then the game image
  static constexpr float kGameImageSeconds = 3.0f;  // game image, then the menu
  static constexpr int kMenuBuildIndex = 1;
  static constexpr const char* kAcceptedKey = "privacyAccepted";

  Ref<GameObject> PrivacyPanel;   // notice with the accept control and the policy link
  Ref<GameObject> SplashPanel;    // splash panel
  Ref<GameObject> GameImgePanel;  // full-screen game image shown last
  std::string PrivacyPolicyURL;   // the policy page; empty: "privacy.policy_url" or the default

  void Awake() override;

  void onAccept();
  void onPrivacy();
  void onShowImage();
  void onNextScene();

  static void reflect(TypeBuilder<SplashpanelsScript>& t);

 private:
  void showSplash();
  bool chainStarted_ = false;  // accepted (or skipped): the splash chain runs
};

}  // namespace sl
