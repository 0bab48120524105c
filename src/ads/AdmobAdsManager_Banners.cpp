// AdmobAdsManager: the four banner kinds. They share one waterfall and differ in data (lines,
// events, size, position, and a few rules), so each kind is a row of kBannerKinds and the
// steps below read it. A view is made hidden at its tier's load and shown only by a show call;
// hiding keeps it for later.
//
// Kept sound where the rules left room: a load sets the kind's status to Loading, so the
// Loading test stops a second request while one is in flight (a raise that holds the load
// twice sends one request); every replaced view is destroyed (none stays on screen unowned);
// and a notification from a view that is no longer in its slot is ignored.
#include <exception>

#include "ads/AdTiers.h"
#include "ads/AdmobAdsManager.h"
#include "analytics/AdmobGA_Helper.h"
#include "analytics/Logging.h"
#include "platform/services/adsdk/BannerView.h"
#include "platform/services/log/Log.h"
#include "shell/PreferenceManager.h"

namespace sl {

using Ev = AdmobGAEvents;
using namespace tiers;
using BannerSlot = std::shared_ptr<BannerView> AdmobAdsManager::*;

// One row of the table in bannerKind. The row is const, yet its pointers lead to the manager's
// live state: the load, show and notification steps read and change the real flags, status and
// events through it. The table fills the fields by position, so a field added or moved here needs
// the same change in all four rows.
struct AdmobAdsManager::BannerKind {
  const char* prefix;        // every line of the kind starts with it
  const char* errorPrefix;   // a show's caught exception
  bool* flags[3];            // tier flags, high / medium / low
  TierEvent* mediumEvent;    // raised by a failed high tier
  TierEvent* lowEvent;       // raised by a failed medium tier
  AdLoadingStatus* status;   // the MediationHandler status field
  // Pointers to members, unlike the plain pointers used for the flags, events and status: the
  // views belong to a manager instance, so a step reaches one with this->*slots[tier].
  BannerSlot slots[3];       // view slots, high / medium / low
  // Exactly one of this and instanceLoaded is set in each row. The steps test this one first and
  // use the other without a check, so a row with both null would dereference a null member
  // pointer.
  bool* staticLoaded;        // the loaded flag when it is a static...
  bool AdmobAdsManager::*instanceLoaded;  // ...or a field of the manager
  bool mediumUnits;          // the medium-rectangle unit ids (else the banner ids)
  AdSize size;
  // Holds until the first show, which sets the position its caller asks for.
  AdPosition creationPosition;
  // The kind's public load method. It is also what the tier events subscribe and unsubscribe, so
  // both sides must use this same pointer to match.
  void (AdmobAdsManager::*load)();
  bool handlesPaid;                 // subscribes to the paid notification ("Clicked")
  AdLoadingStatus failStatus;       // written by a failed load
  bool lowFailBackToHigh;           // a failed low tier returns to high (else stays low)
  bool hideCurrentOnly;             // hide hides the current tier's view only
  bool lowShowEmptyLoads;           // a low-tier show with an empty slot loads
  const char* loadLines[3];
  const char* loadedLines[3];
  const char* openingLines[3];      // null: no line
  const char* closedLines[3];
  const char* willDisplayLines[3];
  // May be null only where lowShowEmptyLoads is false, as in the small banner's row, because
  // line() must not be given a null text.
  const char* notLoadedLine;        // low-tier show with an empty slot
  // Each names the high tier's event; ev() adds the tier to reach the others.
  Ev loadEv, showEv, loadedEv, failedEv, openingEv;
  // Spelled out per tier because ev() cannot express a repeat: the adaptive row uses its high
  // event for the medium tier too.
  Ev closedEv[3];
  // One event for all tiers, reached only where handlesPaid is true.
  Ev paidEv;
};

namespace {

using M = AdmobAdsManager;
// Row numbers in kKinds. Reordering the rows without these would make one kind run with another's
// units, flags and events.
constexpr int kSmall = 0, kAdaptive = 1, kSmart = 2, kMediumKind = 3;
// Relies on the medium and low enumerators following the high one directly in AdmobGAEvents. With
// Ev::LoadSmallBanner_H_Ecpm, tier 0 gives that event itself and tier 2 the one two places after
// it.
Ev ev(Ev high, int tier) { return static_cast<Ev>(static_cast<int>(high) + tier); }

}  // namespace

// The index is not checked, so kind must be 0 to 3. The table is built on the first call and lives
// until the program ends, so callers may keep the reference.
const AdmobAdsManager::BannerKind& AdmobAdsManager::bannerKind(int kind) {
  static const BannerKind kKinds[4] = {
      {"GG >> Admob:smallBanner:", "Small Banner Error: ",
       {&M::SmallBanner_High_Ecpm, &M::SmallBanner_Medium_Ecpm, &M::SmallBanner_LowEcpm},
       &M::SmallBannerMediumECPM, &M::SmallBannerLowEcpm, &M::smallBannerStatus,
       {&M::SmallBanner_High_ECPM, &M::SmallBanner_Medium_ECPM, &M::SmallBanner_Low_ECPM},
       &M::isSmallBannerLoaded, nullptr, false, AdSize::Banner(), AdPosition::TopRight, &M::LoadSmallBanner,
       false, AdLoadingStatus::NoInventory, true, false, false,
       {"LoadRequest_H_Ecpm", "LoadRequest_M_Ecpm", "LoadRequest_L_Ecpm"},
       {"Loaded_H_Ecpm", "Loaded_M_Ecpm", "Loaded_L_Ecpm"},
       {"Displayed_H_Ecpm", "Displayed_M_Ecpm", "Displayed_L_Ecpm"},
       {"Closed_H_Ecpm", "Closed_M_Ecpm", "Closed_L_Ecpm"},
       {"WillDisplay", "WillDisplay_M_Ecpm", "WillDisplay_L_Ecpm"}, nullptr,
       Ev::LoadSmallBanner_H_Ecpm, Ev::ShowSmallBanner_H_Ecpm, Ev::SmallBannerLoaded_H_Ecpm,
       Ev::SmallBannerNoInventory_H_Ecpm, Ev::SmallBannerDisplayed_H_Ecpm,
       {Ev::SmallBannerClosed_H_Ecpm, Ev::SmallBannerClosed_M_Ecpm, Ev::SmallBannerClosed_L_Ecpm}, Ev::SmallBannerClicked},
      {"GG >> Admob:smallAdaptiveBanner:", "Small Adaptive Banner Error: ",
       {&M::smallAdaptiveBanner_High_Ecpm, &M::SmallAdaptiveBanner_Medium_Ecpm, &M::SmallAdaptiveBanner_Low_Ecpm},
       &M::SmallAdaptivebannerMediumEcpm, &M::SmallAdaptivebannerLowEcpm, &M::smallAdaptiveBannerStatus,
       {&M::SmallAdaptiveBannerhighEcpm, &M::SmallAdaptiveBannerMediumEcpm, &M::SmallAdaptiveBannerLowEcpm},
       nullptr, &M::isSmallAdaptiveBannerLoaded, false, AdSize::AnchoredAdaptive(AdSize::kFullWidth), AdPosition::Top,
       &M::LoadSmallAdaptiveBanner, true, AdLoadingStatus::NoInventory, false, false, true,
       {"LoadRequest_H_Ecpm", "LoadRequest_M_Ecpm", "LoadRequest_L_Ecpm"},
       {"Loaded_H_Ecpm", "Loaded_M_Ecpm", "Loaded_L_Ecpm"},
       {"Displayed_H_Ecpm", nullptr, "Displayed_L_Ecpm"},
       {"Closed", "Closed", "Closed"},
       {"WillDisplay_H_Ecpm", "WillDisplay_M_Ecpm", "WillDisplay_L_Ecpm"}, "AdNotLoaded_L_Ecpm",
       Ev::LoadSmallAdaptiveBanner_H_Ecpm, Ev::ShowSmallAdaptiveBanner_H_Ecpm, Ev::SmallAdaptiveBannerLoaded_H_Ecpm,
       Ev::SmallAdaptiveBannerNoInventory_H_Ecpm, Ev::SmallAdaptiveBannerDisplayed_H_Ecpm,
       {Ev::SmallAdaptiveBannerClosed_H_Ecpm, Ev::SmallAdaptiveBannerClosed_H_Ecpm, Ev::SmallAdaptiveBannerClosed_L_Ecpm},
       Ev::SmallAdaptiveBannerClicked},
      {"GG >> Admob:smallSmartBanner:", "Small Smart Banner Error: ",
       {&M::SmallSmartBanner_High_Ecpm, &M::SmallSmartBanner_Medium_Ecpm, &M::SmallSmartBanner_Low_Ecpm},
       &M::SmallsmartBannermediumEcpm, &M::SmallsmartBannerLowEcpm, &M::smallSmartBannerStatus,
       {&M::SmallSmartBannerHighEcpm, &M::SmallSmartBannermediumEcpm, &M::SmallSmartBannerLowEcpm},
       nullptr, &M::isSmallSmartBannerLoaded, false, AdSize::AnchoredAdaptive(AdSize::kFullWidth), AdPosition::Top,
       &M::LoadSmallSmartBanner, true, AdLoadingStatus::NoInventory, false, true, true,
       {"LoadRequest", "LoadRequest_M_Ecpm", "LoadRequest_L_Ecpm"},
       {"Loaded", "Loaded_M_Ecpm)", "Loaded_L_Ecpm)"},
       {"Displayed", "Displayed_M_Ecpm", "Displayed_L_Ecpm"},
       {"Closed", "Closed", "Closed"},
       {"WillDisplay_H_Ecpm", "WillDisplay_M_Ecpm", "WillDisplay_L_Ecpm"}, "AdNotLoaded",
       Ev::LoadSmallSmartBanner_H_Ecpm, Ev::ShowSmallSmartBanner_H_Ecpm, Ev::SmallSmartBannerLoaded_H_Ecpm,
       Ev::SmallSmartBannerNoInventory_H_Ecpm, Ev::SmallSmartBannerDisplayed_H_Ecpm,
       {Ev::SmallSmartBannerClosed_H_Ecpm, Ev::SmallSmartBannerClosed_M_Ecpm, Ev::SmallSmartBannerClosed_L_Ecpm},
       Ev::SmallSmartBannerClicked},
      {"GG >> Admob:mediumBanner:", "Medium Banner Error: ",
       {&M::MediumBanner_High_Ecpm, &M::MediumBanner_Medium_Ecpm, &M::MediumBanner_Low_Ecpm},
       &M::MediumbannerMediumEcpm, &M::MediumbannerLowEcpm, &M::mediumBannerStatus,
       {&M::MediumBannerHighEcpm, &M::MediumBannerMediumEcpm, &M::MediumBannerLowEcpm},
       &M::isMediumBannerLoaded, nullptr, true, AdSize::MediumRectangle(), AdPosition::BottomLeft, &M::LoadMediumBanner,
       false, AdLoadingStatus::NotLoaded, true, false, true,
       {"LoadRequest_H_Ecpm", "LoadRequest_M_Ecpm", "LoadRequest_L_Ecpm"},
       {"Loaded_H_Ecpm", "Loaded_M_Ecpm", "Loaded_L_Ecpm"},
       {"Displayed_H_Ecpm", "Displayed_M_Ecpm", "Displayed_L_Ecpm"},
       {"Closed", "Closed", "Closed"},
       {"WillDisplay_H_Ecpm", "WillDisplay_M_Ecpm", "WillDisplay_L_Ecpm"}, "AdNotLoaded",
       Ev::LoadMediumBanner_H_Ecpm, Ev::ShowMediumBanner_H_Ecpm, Ev::MediumBannerLoaded_H_Ecpm,
       Ev::MediumBannerNoInventory_H_Ecpm, Ev::MediumBannerDisplayed_H_Ecpm,
       {Ev::MediumBannerClosed_H_Ecpm, Ev::MediumBannerClosed_M_Ecpm, Ev::MediumBannerClosed_L_Ecpm},
       Ev::MediumBannerClicked},
  };
  return kKinds[kind];
}

namespace {

// The text must not be null, since appending a null pointer to a std::string is undefined. Rows
// with null lines are tested before the call.
std::string line(const AdmobAdsManager::BannerKind& k, const char* text) { return std::string(k.prefix) + text; }

}  // namespace

// --- the interface ---------------------------------------------------------------------------------------

void AdmobAdsManager::LoadSmallBanner() { loadBanner(kSmall); }
// These wrappers take no argument so that a tier event can call them; loadBanner, which needs the
// kind, could not be subscribed directly.
void AdmobAdsManager::LoadSmallAdaptiveBanner() { loadBanner(kAdaptive); }
void AdmobAdsManager::LoadSmallSmartBanner() { loadBanner(kSmart); }
void AdmobAdsManager::LoadMediumBanner() { loadBanner(kMediumKind); }
// bannerLoaded sets this flag and bannerFailed clears it. Showing and hiding leave it alone, so it
// does not tell whether the banner is on screen.
bool AdmobAdsManager::IsSmallBannerReady() { return isSmallBannerLoaded; }
bool AdmobAdsManager::IsSmallAdaptiveBannerReady() { return isSmallAdaptiveBannerLoaded; }
bool AdmobAdsManager::IsSmallSmartBannerReady() { return isSmallSmartBannerLoaded; }
bool AdmobAdsManager::IsMediumBannerReady() { return isMediumBannerLoaded; }
void AdmobAdsManager::ShowSmallBanner(int pos) { showBanner(kSmall, pos); }
void AdmobAdsManager::ShowSmallAdaptiveBanner(int pos) { showBanner(kAdaptive, pos); }
void AdmobAdsManager::ShowSmallSmartBanner(int pos) { showBanner(kSmart, pos); }
void AdmobAdsManager::ShowMediumBanner(int pos) { showBanner(kMediumKind, pos); }
void AdmobAdsManager::HideSmallBannerEvent() { hideBanner(kSmall); }
void AdmobAdsManager::HideSmallAdaptiveBannerEvent() { hideBanner(kAdaptive); }
void AdmobAdsManager::HideSmallSmartBannerEvent() { hideBanner(kSmart); }
void AdmobAdsManager::HideMediumBannerEvent() { hideBanner(kMediumKind); }

// --- A. load ---------------------------------------------------------------------------------------------

void AdmobAdsManager::loadBanner(int kind) {
  // Requests one tier only. A failure moves the flags to the next tier and raises that tier's
  // event, which calls back into this method, so the waterfall is a chain of separate loads and
  // not a loop.
  const BannerKind& k = bannerKind(kind);
  bool& loaded = k.staticLoaded ? *k.staticLoaded : this->*k.instanceLoaded;
  // A loaded banner blocks further loads even while it is hidden, because hiding does not clear
  // the flag.
  if (!PreferenceManager::GetAdsStatus() || loaded || *k.status == AdLoadingStatus::Loading || !isAdmobInitialized ||
      !reachable())
    return;
  const int tier = current(*k.flags[0], *k.flags[1], *k.flags[2]);
  // A negative tier would index before the start of the row's arrays.
  if (tier < 0) return;
  Logging::Log(line(k, k.loadLines[tier]));
  // Subscribed before the request goes out, so that bannerFailed finds a listener to raise. The
  // low tier subscribes nothing, as no tier follows it.
  if (tier == kHigh) k.mediumEvent->subscribe(this, k.load);
  if (tier == kMedium) k.lowEvent->subscribe(this, k.load);
  AdmobGA_Helper::GA_Log(ev(k.loadEv, tier));
  std::shared_ptr<BannerView>& slot = this->*k.slots[tier];
  // The slot is a reference to the manager's own field, so the old view must be destroyed before
  // the assignment below overwrites the pointer to it.
  if (slot) slot->Destroy();
  const std::string* bannerUnits[] = {&ADMOB_ID->ADMOB_BANNER_AD_ID_HIGH__ECPM, &ADMOB_ID->ADMOB_BANNER_AD_ID_MEDIUM__ECPM,
                                      &ADMOB_ID->ADMOB_BANNER_AD_ID_LOW__ECPM};
  const std::string* mediumUnits[] = {&ADMOB_ID->ADMOB_MEDIUMBANNER_AD_ID_HIGH__ECPM,
                                      &ADMOB_ID->ADMOB_MEDIUMBANNER_AD_ID_MEDIUM__ECPM,
                                      &ADMOB_ID->ADMOB_MEDIUMBANNER_AD_ID_LOW__ECPM};
  slot = BannerView::Create(k.mediumUnits ? *mediumUnits[tier] : *bannerUnits[tier], k.size, k.creationPosition);
  // Used only as an identity to compare with the slot later, never dereferenced. Capturing the
  // shared pointer instead would let the view's own handlers keep it alive.
  const BannerView* view = slot.get();
  // The handlers are attached before LoadAd, so no result can arrive without a listener.
  slot->OnBannerAdLoaded += onMainThread([=, this] { bannerLoaded(kind, tier, view); });
  // The text is taken here, while the error reference is still valid; the main-thread step works
  // on its own copy. onMainThread returns a callable, which the trailing parentheses run at once.
  slot->OnBannerAdLoadFailed += [=, this](const AdError& e) {
    onMainThread([=, this, text = e.toString()] { bannerFailed(kind, tier, view, text); })();
  };
  slot->OnAdFullScreenContentOpened += onMainThread([=, this] { bannerStep(kind, tier, view, 0); });
  // The extra line is written before the hand-over and before bannerStep's checks, so it appears
  // even for a view that has since been replaced.
  slot->OnAdFullScreenContentClosed += [=, this] {
    if (kind == kSmart && tier == kHigh) Log::info("HandleAdClosed event received");
    onMainThread([=, this] { bannerStep(kind, tier, view, 1); })();
  };
  if (k.handlesPaid) {
    slot->OnAdPaid += [=, this](const AdValue&) {
      if (kind == kSmart && tier == kHigh) Log::info("HandleAdLeftApplication event received");
      onMainThread([=, this] { bannerStep(kind, tier, view, 2); })();
    };
  }
  slot->LoadAd(newAdRequest());
  slot->Hide();
  *k.status = AdLoadingStatus::Loading;
}

// --- B. notification steps (main thread) ------------------------------------------------------------------

void AdmobAdsManager::bannerLoaded(int kind, int tier, const BannerView* view) {
  const BannerKind& k = bannerKind(kind);
  // Both tests are needed: the flag rejects a tier the waterfall has left, and the pointer rejects
  // an older view of the same tier. A rejected result changes nothing.
  if (!*k.flags[tier] || (this->*k.slots[tier]).get() != view) return;
  *k.status = AdLoadingStatus::Loaded;
  Logging::Log(line(k, k.loadedLines[tier]));
  AdmobGA_Helper::GA_Log(ev(k.loadedEv, tier));
  // The fallback is no longer wanted once this tier has an ad; a subscription left behind would
  // start a load at a later raise.
  if (tier == kHigh) k.mediumEvent->unsubscribe(this, k.load);
  if (tier == kMedium) k.lowEvent->unsubscribe(this, k.load);
  (k.staticLoaded ? *k.staticLoaded : this->*k.instanceLoaded) = true;
}

// The status and flags must change before the event is raised, because the raise runs loadBanner
// again. With the status still Loading it would return, and with the old flag it would ask for the
// failed tier again. Example: a high failure turns the flags from (true, false, false) to (false,
// true, false), and the raise then requests the medium unit.
void AdmobAdsManager::bannerFailed(int kind, int tier, const BannerView* view, const std::string& failure) {
  const BannerKind& k = bannerKind(kind);
  if (!*k.flags[tier] || (this->*k.slots[tier]).get() != view) return;
  static const char* const kFailed[] = {"NoInventory_H_Ecpm :: ", "NoInventory_M_Ecpm :: ", "NoInventory_L_Ecpm :: "};
  *k.status = k.failStatus;
  Logging::Log(line(k, kFailed[tier]) + failure);
  AdmobGA_Helper::GA_Log(ev(k.failedEv, tier));
  (k.staticLoaded ? *k.staticLoaded : this->*k.instanceLoaded) = false;
  // After a low failure the small and medium-rectangle kinds return to high, while the adaptive
  // and smart kinds stay on low. Neither case raises an event, so the next request waits for
  // another load call.
  const int next = tier == kHigh ? kMedium : tier == kMedium ? kLow : (k.lowFailBackToHigh ? kHigh : kLow);
  setOnly(*k.flags[0], *k.flags[1], *k.flags[2], next);
  // Tests the tier that failed, not the new one, so one failure raises at most one event.
  if (tier == kHigh && !k.mediumEvent->empty()) k.mediumEvent->raise();
  if (tier == kMedium && !k.lowEvent->empty()) k.lowEvent->raise();
}

// step: 0 opening, 1 closed, 2 paid.
void AdmobAdsManager::bannerStep(int kind, int tier, const BannerView* view, int step) {
  const BannerKind& k = bannerKind(kind);
  // The same test as in bannerLoaded, so a view that was replaced or whose tier is no longer
  // current logs nothing and leaves the subscriptions alone.
  if (!*k.flags[tier] || (this->*k.slots[tier]).get() != view) return;
  if (step == 0) {
    // The adaptive kind has no line for its medium tier; its analytics event is still sent.
    if (k.openingLines[tier]) Logging::Log(line(k, k.openingLines[tier]));
    AdmobGA_Helper::GA_Log(ev(k.openingEv, tier));
  } else if (step == 1) {
    Logging::Log(line(k, k.closedLines[tier]));
    AdmobGA_Helper::GA_Log(k.closedEv[tier]);
  } else {
    Logging::Log(line(k, "Clicked"));
    AdmobGA_Helper::GA_Log(k.paidEv);
  }
  // Runs after each of the three steps. A later failure of this tier still moves the flags on, but
  // this subscription no longer starts the next load.
  if (tier == kHigh) k.mediumEvent->unsubscribe(this, k.load);
  if (tier == kMedium) k.lowEvent->unsubscribe(this, k.load);
}

// --- C. show, D. hide ---------------------------------------------------------------------------------------

void AdmobAdsManager::showBanner(int kind, int pos) {
  const BannerKind& k = bannerKind(kind);
  try {
    if (!PreferenceManager::GetAdsStatus() || !isAdmobInitialized) return;
    // Shows the tier the flags point to now; a view held by another tier is not considered.
    const int tier = current(*k.flags[0], *k.flags[1], *k.flags[2]);
    if (tier < 0) return;
    static const char* const kShow[] = {"ShowCall_H_Ecpm", "ShowCall_M_Ecpm", "ShowCall_L_Ecpm"};
    Logging::Log(line(k, kShow[tier]));
    AdmobGA_Helper::GA_Log(ev(k.showEv, tier));
    // loadBanner fills the slot as soon as it creates the view, so a view found here may still be
    // waiting for its ad. The loaded flag is not consulted.
    if (const std::shared_ptr<BannerView>& view = this->*k.slots[tier]) {
      Logging::Log(line(k, k.willDisplayLines[tier]));
      view->Hide();
      view->Show();
      view->SetPosition(adPositionFromCode(pos));
    } else if (tier == kLow && k.lowShowEmptyLoads) {
      // This only starts a load, subject to loadBanner's own tests. Nothing is shown when it
      // succeeds; the caller has to ask again.
      Logging::Log(line(k, k.notLoadedLine));
      (this->*k.load)();
    }
  } catch (const std::exception& e) {
    // The exception ends here, so a failed show does not reach the caller.
    Log::info(std::string(k.errorPrefix) + e.what());
  }
}

// Status, loaded flag and slots stay as they are, so a later show can reuse the same view.
void AdmobAdsManager::hideBanner(int kind) {
  const BannerKind& k = bannerKind(kind);
  // Only the smart kind takes this path, so a view left in another tier's slot is not touched.
  if (k.hideCurrentOnly) {
    const int tier = current(*k.flags[0], *k.flags[1], *k.flags[2]);
    if (tier < 0) return;
    if (const std::shared_ptr<BannerView>& view = this->*k.slots[tier]) {
      Logging::Log(line(k, "Hide"));
      view->Hide();
    }
    return;
  }
  // Goes through all the slots because the flags may have moved on. After a low failure of the
  // small banner they point to high while the view is still in the low slot.
  for (BannerSlot slot : k.slots) {
    if (const std::shared_ptr<BannerView>& view = this->*slot) {
      Logging::Log(line(k, "Hide"));
      view->Hide();
    }
  }
}

}  // namespace sl
