/*
 * Mirrors the ad network's state as UI objects on a canvas of its own. The constructor builds the
 * fixed full-screen card once and leaves it hidden; sync then compares the network's version with
 * the last one drawn and, when it differs, switches the card and rebuilds the banner views. The
 * close button only tells the network, and the card goes when a later sync sees the new state.
 */
#include "platform/services/adsdk/AdLayer.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/engine/core/World.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiImage.h"
#include "platform/services/adsdk/AdNetwork.h"

namespace sl {
namespace {

constexpr int kSortingOrder = 30000;  // above every game canvas
const Color kBackdrop{0.02f, 0.02f, 0.04f, 0.9f};
const Color kCard{0.97f, 0.97f, 0.95f, 1.0f};
const Color kInk{0.12f, 0.12f, 0.16f, 1.0f};
const Color kBanner{1.0f, 0.9f, 0.45f, 1.0f};
const Color kBadge{0.15f, 0.45f, 0.85f, 1.0f};

// Creates a child with all its placement set. Equal anchors make size the actual size; anchors
// that span the parent make it an addition to that span, so {0, 0} fills the parent.
GameObject* rect(World& world, const char* name, GameObject* parent, Vector2 anchorMin, Vector2 anchorMax,
                 Vector2 pivot, Vector2 at, Vector2 size) {
  GameObject* go = world.createObject(name, parent ? &parent->transform() : nullptr);
  auto* rt = go->addComponent<RectTransform>();
  rt->setAnchors(anchorMin, anchorMax);
  rt->setPivot(pivot);
  rt->setAnchoredPosition(at);
  rt->setSizeDelta(size);
  return go;
}

// The label is centred in its parent, and at shifts it from there with y up. The text itself is
// left for the caller to set.
Text* label(World& world, const char* name, GameObject* parent, Vector2 at, Vector2 size, int fontSize, bool bold) {
  GameObject* go = rect(world, name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, at, size);
  Text* text = go->addComponent<Text>();
  text->fontSize = fontSize;
  text->bold = bold;
  text->shadow = false;
  text->color = kInk;
  return text;
}

// Anchor and pivot of a banner position (both the same point of the screen and of the view).
Vector2 anchorOf(AdPosition position) {
  switch (position) {
    case AdPosition::Top: return {0.5f, 1};
    case AdPosition::Bottom: return {0.5f, 0};
    case AdPosition::TopLeft: return {0, 1};
    case AdPosition::TopRight: return {1, 1};
    case AdPosition::BottomLeft: return {0, 0};
    case AdPosition::BottomRight: return {1, 0};
    case AdPosition::Center: return {0.5f, 0.5f};
  }
  // Reached only by a value outside the enumerators, which is placed like Top.
  return {0.5f, 1};
}

std::string formatTitle(const std::string& format) {
  if (format == "interstitial") return "Interstitial";
  if (format == "video") return "Video interstitial";
  if (format == "rewarded") return "Rewarded video";
  if (format == "rewardedinterstitial") return "Rewarded interstitial";
  if (format == "appopen") return "App-open ad";
  // A format without a title of its own is shown as it came.
  return format;
}

}  // namespace

AdLayer::AdLayer(World& world) : world_(world) { build(); }

void AdLayer::build() {
  GameObject* root = world_.createObject("AdLayer");
  root->addComponent<RectTransform>();
  Canvas* canvas = root->addComponent<Canvas>();
  canvas->sortingOrder = kSortingOrder;
  canvas->referenceResolution = {kReferenceWidth, kReferenceHeight};
  canvas->matchWidthOrHeight = 1;  // a landscape phone: dp follow the screen's height
  // Keeps the layer across scene loads, so build needs to run only once.
  world_.DontDestroyOnLoad(root);
  root_ = root;

  // Stretched over the whole canvas, so the backdrop covers the game at any window shape.
  GameObject* full = rect(world_, "FullScreen", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  full->addComponent<UiImage>()->color = kBackdrop;  // takes every press meant for the game
  GameObject* card = rect(world_, "Card", full, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {440, 230});
  auto* cardImage = card->addComponent<UiImage>();
  cardImage->color = kCard;
  cardImage->shape = ImageShape::Rounded;
  cardImage->cornerRadius = 14;
  cardImage->shadow = true;
  // Anchor and pivot are both the card's top-left corner, so the badge sits 16 units in from the
  // left and 16 down.
  GameObject* badge = rect(world_, "Badge", card, {0, 1}, {0, 1}, {0, 1}, {16, -16}, {44, 24});
  auto* badgeImage = badge->addComponent<UiImage>();
  badgeImage->color = kBadge;
  badgeImage->shape = ImageShape::Rounded;
  badgeImage->cornerRadius = 6;
  Text* badgeText = label(world_, "Text", badge, {0, 0}, {44, 24}, 15, true);
  badgeText->text = "Ad";
  badgeText->color = Color::white();
  fullScreenTitle_ = label(world_, "Title", card, {0, 30}, {400, 60}, 40, true);
  fullScreenTitle_->text = "Test ad";
  fullScreenDetail_ = label(world_, "Detail", card, {0, -40}, {400, 70}, 18, false);
  GameObject* close = rect(world_, "CloseBtn", card, {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {36, 36});
  auto* closeImage = close->addComponent<UiImage>();
  closeImage->color = kInk;
  closeImage->shape = ImageShape::Circle;
  GameObject* cross = rect(world_, "Icon", close, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {20, 20});
  auto* crossImage = cross->addComponent<UiImage>();
  crossImage->icon = UiIcon::Close;
  // Lets a press on the cross reach the circle beneath it, which carries the Button.
  crossImage->raycastTarget = false;
  // Captures nothing and goes through the network's instance, so the handler does not depend on
  // this AdLayer's lifetime.
  close->addComponent<Button>()->onClick.AddListener([] { AdNetwork::instance().closeFullScreen(); });
  fullScreen_ = full;
  // Hidden until a sync finds an ad on screen.
  full->SetActive(false);
}

void AdLayer::sync() {
  // Read before the state it stands for. A change that lands while the objects are being rebuilt
  // moves the version past this value, so the next sync draws again and nothing is missed.
  const std::uint64_t version = AdNetwork::instance().version();
  // version_ starts with all bits set, which a counter starting at 0 does not match, so the first
  // sync draws. Once the root is gone there is nothing to draw under.
  if (version == version_ || !root_) return;
  version_ = version;
  showFullScreen();
  showBanners();
}

void AdLayer::showFullScreen() {
  // A copy, so the ad cannot change between the test and the text even when the worker ends it
  // meanwhile.
  const std::optional<OnScreenAd> ad = AdNetwork::instance().onScreen();
  if (GameObject* full = fullScreen_.get()) full->SetActive(ad.has_value() && !ad->closedByUser);
  if (ad && fullScreenDetail_)
    fullScreenDetail_->text = fmt::format("{}\n{}", formatTitle(ad->format), ad->unit);
}

void AdLayer::showBanners() {
  for (Ref<GameObject>& old : bannerObjects_)
    if (GameObject* go = old.get()) world_.DestroyImmediate(go);
  // Every view is made anew instead of being matched to its old object; the old ones are destroyed
  // at once, so their names are free again below.
  bannerObjects_.clear();
  GameObject* root = root_.get();
  // Counts drawn views only: when the first of two banners is hidden, the second becomes Banner0.
  int n = 0;
  for (const BannerState& banner : AdNetwork::instance().banners()) {
    if (!banner.visible || !banner.loaded) continue;  // an empty or hidden view draws nothing
    const Vector2 anchor = anchorOf(banner.position);
    // An adaptive banner takes 15% of the reference height: 360 * 0.15 = 54.
    const float height = banner.size.adaptive ? std::round(kReferenceHeight * 0.15f) : float(banner.size.height);
    const std::string name = "Banner" + std::to_string(n++);
    // An adaptive view spans the canvas's width and takes only its edge from the position. A fixed
    // one uses the same point as anchor and pivot, so it sits flush: 320x50 at BottomRight on an
    // 800-wide canvas covers x 480 to 800 and y 0 to 50.
    GameObject* go = banner.size.adaptive
                         ? rect(world_, name.c_str(), root, {0, anchor.y}, {1, anchor.y}, anchor, {0, 0}, {0, height})
                         : rect(world_, name.c_str(), root, anchor, anchor, anchor, {0, 0},
                                {float(banner.size.width), height});
    auto* image = go->addComponent<UiImage>();
    image->color = kBanner;
    image->raycastTarget = true;
    // A view this tall has room for two larger lines with its size; a lower one gets a single line
    // with its unit.
    const bool medium = banner.size.height >= 250;
    Text* text = label(world_, "Text", go, {0, 0}, {medium ? 280.0f : 400.0f, medium ? 120.0f : height}, medium ? 20 : 14, true);
    text->text = medium ? fmt::format("Test ad\n{} x {}", banner.size.width, banner.size.height)
                        : fmt::format("Test ad  {}", banner.unit);
    // Remembered so the next rebuild can destroy it.
    bannerObjects_.push_back(go);
  }
}

}  // namespace sl
