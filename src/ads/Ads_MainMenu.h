#pragma once
// Ads_MainMenu: the menu's ads. At start it puts the small adaptive banner at the top and makes
// sure the small banner is hidden around it; a button can ask for an interstitial ahead of time
// (onClick → Ads_MainMenu.loadInstertial).
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

namespace sl {

class AdmobAdsManager;
template <class T>
class TypeBuilder;

class Ads_MainMenu : public Behaviour {
 public:
  static constexpr int kTop = 0;  // banner position code

  void Awake() override;
  void Start() override;
  void loadInstertial();
  static void reflect(TypeBuilder<Ads_MainMenu>& t);

 private:
  Ref<AdmobAdsManager> adsManager;  // found when created; empty: no manager
};

}  // namespace sl
