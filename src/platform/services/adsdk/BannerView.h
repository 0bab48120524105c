#pragma once
// A banner view: made for a unit, a size and a position, hidden until shown. Loading fills it
// (the AdLayer draws a filled, visible view); events arrive as an SDK's do (see AdNetwork.h).
//
//   auto view = BannerView::Create("sandbox/banner/high", AdSize::Banner(), AdPosition::TopRight);
//   view->OnBannerAdLoaded += [] { ... };
//   view->LoadAd(AdRequest{});
//   view->Show();  view->SetPosition(AdPosition::Top);  view->Hide();  view->Destroy();
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/services/adsdk/AdTypes.h"

namespace sl {

class BannerView : public std::enable_shared_from_this<BannerView> {
 public:
  static std::shared_ptr<BannerView> Create(std::string unitId, AdSize size, AdPosition position);
  ~BannerView();
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

  void LoadAd(const AdRequest& request);
  void Show();
  void Hide();
  void SetPosition(AdPosition position);
  void Destroy();  // gone from the screen; no more events
  bool destroyed() const { return destroyed_.load(); }
  const std::string& unitId() const { return unitId_; }
  const AdSize& size() const { return size_; }
  // The user taps the banner: it opens the ad's page and closes it again a moment later.
  void Click();

  AdEvent<> OnBannerAdLoaded;
  AdEvent<const AdError&> OnBannerAdLoadFailed;
  AdEvent<> OnAdFullScreenContentOpened;
  AdEvent<> OnAdFullScreenContentClosed;
  AdEvent<const AdValue&> OnAdPaid;

 private:
  BannerView(std::string unitId, AdSize size, AdPosition position);

  std::string unitId_;
  AdSize size_;
  std::uint64_t id_ = 0;              // the network's record of this view
  std::atomic<bool> destroyed_{false};
  std::atomic<bool> impressionDue_{false};  // a paid event follows the first showing of a fill
  std::atomic<bool> paid_{true};      // the unit's rule reports paid events (read on the worker)
};

}  // namespace sl
