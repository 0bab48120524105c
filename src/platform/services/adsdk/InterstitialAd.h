#pragma once
// An interstitial ad object for one unit: create, load, show, destroy. Events arrive as an
// SDK's do, on a thread of the network's (its worker when free-running); hand any game work to
// AdNetwork::RunOnMainThread.
//
//   auto ad = InterstitialAd::Create("sandbox/interstitial/high");
//   ad->OnAdLoaded += [] { ... };
//   ad->LoadAd(AdRequest{});
//   if (ad->IsLoaded()) ad->Show();
#include <memory>
#include <string>

#include "platform/services/adsdk/FullScreenAd.h"

namespace sl {

class InterstitialAd : public FullScreenAd {
 public:
  static std::shared_ptr<InterstitialAd> Create(std::string unitId, std::string format = "interstitial");
  void LoadAd(const AdRequest& request);
  void Show();  // nothing when no ad is loaded

  AdEvent<> OnAdLoaded;
  AdEvent<const AdError&> OnAdFailedToLoad;
  AdEvent<> OnAdOpening;
  AdEvent<const AdError&> OnAdFailedToShow;
  AdEvent<> OnAdClosed;

 private:
  using FullScreenAd::FullScreenAd;
};

}  // namespace sl
