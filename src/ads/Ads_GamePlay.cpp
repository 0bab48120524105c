/*
 * Start hides two kinds of banner through the manager that Awake looked up, so Awake must run
 * first; without one, nothing happens.
 */
#include "ads/Ads_GamePlay.h"

#include "ads/AdHookLookup.h"
#include "platform/engine/scene/TypeBuilder.h"

namespace sl {

void Ads_GamePlay::reflect(TypeBuilder<Ads_GamePlay>&) {}

void Ads_GamePlay::Awake() { mediationHandler = findAdsFor<MediationHandler>(*this, "Ads_GamePlay"); }

void Ads_GamePlay::Start() {
  if (MediationHandler* ads = mediationHandler.get()) {
    ads->HideSmallAdaptiveBannerEvent();
    ads->HideSmallBannerEvent();
  }
}

}  // namespace sl
