/*
 * Gives the engine its list of ad component types and passes the registration of ad statics on to
 * the manager class.
 */
#include "ads/RegisterAds.h"

#include "ads/Ads_GamePlay.h"
#include "ads/Ads_MainMenu.h"
#include "ads/AdmobAdsManager.h"
#include "ads/AdsHandler.h"
#include "ads/Intersitial_Ad.h"
#include "ads/MediumBannerHandler.h"
#include "ads/RewardedAdButton.h"
#include "platform/engine/scene/Reflect.h"

namespace sl {

void registerAdsTypes(TypeRegistry& registry) {
  // The string is the type name scene data uses, so renaming one breaks scenes that mention it.
  registry.add<AdmobAdsManager>("AdmobAdsManager");
  registry.add<Intersitial_Ad>("Intersitial_Ad");
  registry.add<AdsHandler>("AdsHandler");
  registry.add<MediumBannerHandler>("MediumBannerHandler");
  registry.add<Ads_MainMenu>("Ads_MainMenu");
  registry.add<Ads_GamePlay>("Ads_GamePlay");
  registry.add<RewardedAdButton>("RewardedAdButton");
}

void registerAdsStatics() { AdmobAdsManager::registerStatics(); }

}  // namespace sl
