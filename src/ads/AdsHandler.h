#pragma once
// AdsHandler: a button's way to show an interstitial (onClick → AdsHandler.showAD).
#include "ads/MediationHandler.h"
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

namespace sl {

template <class T>
class TypeBuilder;

class AdsHandler : public Behaviour {
 public:
  void Awake() override;
  void showAD();
  static void reflect(TypeBuilder<AdsHandler>& t);

 private:
  Ref<MediationHandler> mediationHandler;  // found when created; empty: no manager
};

}  // namespace sl
