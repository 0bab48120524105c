/*
 * Shows and hides the medium banner with its panel, then uses the active scene's build index to
 * decide whether the small adaptive banner follows.
 */
#include "ads/MediumBannerHandler.h"

#include "ads/AdHookLookup.h"
#include "analytics/Logging.h"
#include "platform/engine/core/SceneManager.h"
#include "platform/engine/scene/TypeBuilder.h"

namespace sl {

void MediumBannerHandler::reflect(TypeBuilder<MediumBannerHandler>&) {}

void MediumBannerHandler::Awake() { mediationHandler = findAdsFor<MediationHandler>(*this, "MediumBannerHandler"); }

void MediumBannerHandler::OnEnable() {
  if (MediationHandler* ads = mediationHandler.get()) ads->ShowMediumBanner(kBottomLeft);
}

void MediumBannerHandler::OnDisable() {
  MediationHandler* ads = mediationHandler.get();
  if (!ads) return;
  ads->HideMediumBannerEvent();
  const int buildIndex = world().sceneManager().activeScene().buildIndex;
  // Index 3 returns with only the hide done; index 1 matches nothing and goes on to show the top
  // banner.
  for (int gameplay : {3, 2, 5, 4})
    if (buildIndex == gameplay) return;
  Logging::Log("Hiding medium banner and showing small banner");
  ads->ShowSmallAdaptiveBanner(kTop);
}

}  // namespace sl
