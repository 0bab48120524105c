/*
 * Sets up the menu's banners once in Start and preloads an interstitial on request, both through
 * the manager that Awake looked up.
 */
#include "ads/Ads_MainMenu.h"

#include "ads/AdHookLookup.h"
#include "ads/AdmobAdsManager.h"
#include "platform/engine/scene/TypeBuilder.h"

namespace sl {

void Ads_MainMenu::reflect(TypeBuilder<Ads_MainMenu>& t) { t.method("loadInstertial", &Ads_MainMenu::loadInstertial); }

void Ads_MainMenu::Awake() { adsManager = findAdsFor<AdmobAdsManager>(*this, "Ads_MainMenu"); }

void Ads_MainMenu::Start() {
  AdmobAdsManager* ads = adsManager.get();
  if (!ads) return;
  ads->hideSmallBanner();
  ads->ShowSmallAdaptiveBanner(kTop);
  ads->hideSmallBanner();
}

void Ads_MainMenu::loadInstertial() {
  AdmobAdsManager* ads = adsManager.get();
  // Skipped while an interstitial is ready, so repeated presses don't request another.
  if (ads && !ads->IsInterstitialAdReady()) ads->LoadInterstitial();
}

}  // namespace sl
