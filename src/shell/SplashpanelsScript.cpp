/*
 * Steps the first scene through its panels with timed calls: showSplash schedules onShowImage,
 * which schedules onNextScene, which loads the menu. Awake goes straight to showSplash when the
 * stored key is 1, and otherwise leaves the notice up until onAccept gets there. Each step that
 * switches panels sets all three, so it does not depend on what was visible before.
 */
#include "shell/SplashpanelsScript.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/SceneManager.h"
#include "platform/engine/scene/TypeBuilder.h"
#include "platform/services/device/Device.h"
#include "platform/services/log/Log.h"
#include "platform/services/prefs/PlayerPrefs.h"
#include "shell/AppOpenRequest.h"
#include "shell/PrivacyOptions.h"

namespace sl {

namespace {

// A panel whose Ref yields null is skipped, so the chain runs on without it.
void setActive(const Ref<GameObject>& panel, bool active) {
  if (GameObject* go = panel.get()) go->SetActive(active);
}
}  // namespace

void SplashpanelsScript::Awake() {
  // Decided before the first frame is drawn, so a returning player never sees the notice flash.
  if (PlayerPrefs::GetInt(kAcceptedKey) == 1) {
    showSplash();
  } else {
    setActive(PrivacyPanel, true);
    setActive(SplashPanel, false);
    setActive(GameImgePanel, false);
  }
}

void SplashpanelsScript::onAccept() {
  // A second tap would otherwise schedule another onShowImage and, through it, a second scene
  // load.
  if (chainStarted_) return;
  PlayerPrefs::SetInt(kAcceptedKey, 1);
  showSplash();
}

void SplashpanelsScript::showSplash() {
  // Set here rather than in onAccept, so the path from Awake also makes a later accept do nothing.
  chainStarted_ = true;
  setActive(PrivacyPanel, false);
  setActive(GameImgePanel, false);
  setActive(SplashPanel, true);
  Invoke(&SplashpanelsScript::onShowImage, kSplashSeconds);
}

void SplashpanelsScript::onPrivacy() {
  Device::openURL(privacyPolicyAddress(PrivacyPolicyURL));
}

void SplashpanelsScript::onShowImage() {
  setActive(PrivacyPanel, false);
  setActive(SplashPanel, false);
  setActive(GameImgePanel, true);
  AppOpenRequest::show();
  Invoke(&SplashpanelsScript::onNextScene, kGameImageSeconds);
}

void SplashpanelsScript::onNextScene() { SceneManager::LoadScene(kMenuBuildIndex); }

void SplashpanelsScript::reflect(TypeBuilder<SplashpanelsScript>& t) {
  t.field("PrivacyPanel", &SplashpanelsScript::PrivacyPanel)
      .field("SplashPanel", &SplashpanelsScript::SplashPanel)
      .field("GameImgePanel", &SplashpanelsScript::GameImgePanel)
      .field("PrivacyPolicyURL", &SplashpanelsScript::PrivacyPolicyURL)
      .method("onAccept", &SplashpanelsScript::onAccept)
      .method("onPrivacy", &SplashpanelsScript::onPrivacy)
      .method("onShowImage", &SplashpanelsScript::onShowImage)
      .method("onNextScene", &SplashpanelsScript::onNextScene);
}

}  // namespace sl
