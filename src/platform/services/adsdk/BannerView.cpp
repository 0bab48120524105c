/*
 * Keeps a banner's events in step with the record the ad network holds for it. The constructor
 * registers the record, and the other calls change its visible, loaded and position fields by id.
 * LoadAd gets its answer at once but delivers it through the network's scheduler after the rule's
 * latency. A paid event goes out when a fill meets a visible view, so impressionDue_ carries it
 * from a hidden load to the next Show.
 */
#include "platform/services/adsdk/BannerView.h"

#include "platform/services/adsdk/AdNetwork.h"

namespace sl {

// The constructor is private, so make_shared cannot reach it. Shared ownership is required, since
// weak_from_this() guards the scheduled events.
std::shared_ptr<BannerView> BannerView::Create(std::string unitId, AdSize size, AdPosition position) {
  return std::shared_ptr<BannerView>(new BannerView(std::move(unitId), size, position));
}

BannerView::BannerView(std::string unitId, AdSize size, AdPosition position) : unitId_(std::move(unitId)), size_(size) {
  // Uses the member unitId_, because the parameter has already been moved from.
  id_ = AdNetwork::instance().addBanner(BannerState{unitId_, size_, position, false, false});
}

BannerView::~BannerView() { AdNetwork::instance().removeBanner(id_); }

void BannerView::LoadAd(const AdRequest& request) {
  if (destroyed()) return;
  AdNetwork& net = AdNetwork::instance();
  bool filled = false;
  const AdRule rule = net.answer("banner", unitId_, size_.kind(), request, filled);
  paid_ = rule.paid;
  // Weak, so a pending answer does not keep a dropped view alive.
  std::weak_ptr<BannerView> self = weak_from_this();
  const std::uint64_t id = id_;
  net.schedule(rule.latency, [self, id, filled, failure = AdError{3, rule.failure}] {
    auto view = self.lock();
    if (!view || view->destroyed()) return;
    AdNetwork& net = AdNetwork::instance();
    bool visible = false;
    net.updateBanner(id, [&](BannerState& s) {
      // A failed reload also clears an earlier fill.
      s.loaded = filled;
      visible = s.visible;
    });
    if (!filled) {
      view->OnBannerAdLoadFailed.raise(failure);
      return;
    }
    view->OnBannerAdLoaded.raise();
    // 120 micros is 0.00012 USD.
    if (visible && view->paid_) view->OnAdPaid.raise(AdValue{"USD", 120});
    else view->impressionDue_ = true;
  });
}

void BannerView::Show() {
  if (destroyed()) return;
  bool loaded = false;
  AdNetwork::instance().updateBanner(id_, [&](BannerState& s) {
    s.visible = true;
    loaded = s.loaded;
  });
  // exchange comes last so that the flag is used up only when the event will really be sent;
  // repeated Show calls then pay once per fill.
  if (loaded && paid_ && impressionDue_.exchange(false)) {
    std::weak_ptr<BannerView> self = weak_from_this();
    AdNetwork::instance().schedule(0, [self] {
      auto view = self.lock();
      if (view && !view->destroyed()) view->OnAdPaid.raise(AdValue{"USD", 120});
    });
  }
}

void BannerView::Hide() {
  AdNetwork::instance().updateBanner(id_, [](BannerState& s) { s.visible = false; });
}

void BannerView::SetPosition(AdPosition position) {
  AdNetwork::instance().updateBanner(id_, [&](BannerState& s) { s.position = position; });
}

void BannerView::Destroy() {
  // Set before the record goes, so jobs that run later raise nothing.
  destroyed_ = true;
  AdNetwork::instance().removeBanner(id_);
}

void BannerView::Click() {
  if (destroyed()) return;
  std::weak_ptr<BannerView> self = weak_from_this();
  AdNetwork& net = AdNetwork::instance();
  // Each job checks the view again, so a Destroy within the second between them drops the closed
  // event.
  net.schedule(0, [self] {
    if (auto view = self.lock(); view && !view->destroyed()) view->OnAdFullScreenContentOpened.raise();
  });
  net.schedule(1.0, [self] {
    if (auto view = self.lock(); view && !view->destroyed()) view->OnAdFullScreenContentClosed.raise();
  });
}

}  // namespace sl
