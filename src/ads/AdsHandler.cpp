/*
 * Finds the ad manager once in Awake and lets a scene control ask it for an interstitial; without
 * a manager, nothing happens.
 */
#include "ads/AdsHandler.h"

#include "ads/AdHookLookup.h"
#include "platform/engine/scene/TypeBuilder.h"

namespace sl {

void AdsHandler::reflect(TypeBuilder<AdsHandler>& t) { t.method("showAD", &AdsHandler::showAD); }

void AdsHandler::Awake() { mediationHandler = findAdsFor<MediationHandler>(*this, "AdsHandler"); }

void AdsHandler::showAD() {
  if (MediationHandler* ads = mediationHandler.get()) ads->ShowInterstitial();
}

}  // namespace sl
