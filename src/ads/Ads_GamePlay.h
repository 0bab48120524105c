#pragma once
// Ads_GamePlay: the riding scene keeps the top of the screen for the HUD (countdown, coins,
// pause). A banner the menu left showing stays up across the scene load, so this hook hides
// the small and small adaptive banners when the scene starts; the menu shows its banner again
// when the player returns.
#include "ads/MediationHandler.h"
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

namespace sl {

template <class T>
class TypeBuilder;

class Ads_GamePlay : public Behaviour {
 public:
  void Awake() override;
  void Start() override;
  static void reflect(TypeBuilder<Ads_GamePlay>& t);

 private:
  Ref<MediationHandler> mediationHandler;  // found when created; empty: no manager
};

}  // namespace sl
