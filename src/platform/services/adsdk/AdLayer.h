#pragma once
// The sandbox's ads drawn as a UI layer over the game: a full-screen "test ad" card with a close
// button while a full-screen ad is up, and each shown, filled banner view at its position and
// size. The objects live under "AdLayer" (kept across scene loads), on a canvas drawn above
// every game canvas, so a player sees where an ad would be and a scripted click on
// "@AdLayer/FullScreen/Card/CloseBtn" closes one.
//
// Sizes are density-independent pixels of a landscape phone: the canvas maps a 800x360 screen
// of them onto the window, so a 320x50 banner covers the share of the screen it would on a phone.
#include <cstdint>
#include <vector>

#include "platform/engine/core/Ref.h"

namespace sl {

class GameObject;
class Text;
class World;

class AdLayer {
 public:
  static constexpr float kReferenceWidth = 800;   // dp across a landscape phone
  static constexpr float kReferenceHeight = 360;  // dp down it

  explicit AdLayer(World& world);
  // Main thread, once a frame: rebuilds the drawn objects when the network's state moved.
  void sync();

 private:
  void build();
  void showFullScreen();
  void showBanners();

  World& world_;
  Ref<GameObject> root_;
  Ref<GameObject> fullScreen_;
  Ref<Text> fullScreenTitle_;
  Ref<Text> fullScreenDetail_;
  std::vector<Ref<GameObject>> bannerObjects_;
  std::uint64_t version_ = ~std::uint64_t{0};  // the network version drawn
};

}  // namespace sl
