/*
 * Ties interstitial requests to a panel's enable and disable events: opening loads and then shows,
 * closing loads again. Without a manager, both do nothing.
 */
#include "ads/Intersitial_Ad.h"

#include "ads/AdHookLookup.h"
#include "platform/engine/scene/TypeBuilder.h"

namespace sl {

void Intersitial_Ad::reflect(TypeBuilder<Intersitial_Ad>&) {}

void Intersitial_Ad::Awake() { mediationHandler = findAdsFor<MediationHandler>(*this, "Intersitial_Ad"); }

void Intersitial_Ad::OnEnable() {
  if (MediationHandler* ads = mediationHandler.get()) {
    ads->LoadInterstitial();
    ads->ShowInterstitial();
  }
}

void Intersitial_Ad::OnDisable() {
  if (MediationHandler* ads = mediationHandler.get()) ads->LoadInterstitial();
}

}  // namespace sl
