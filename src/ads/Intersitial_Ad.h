#pragma once
// Intersitial_Ad: on a panel (level complete, level failed), asks for an interstitial and shows
// it each time the panel opens, and asks for the next one when it closes. The first opening
// often finds nothing loaded yet: the load it asks for completes later, for the next opening.
#include "ads/MediationHandler.h"
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

namespace sl {

template <class T>
class TypeBuilder;

class Intersitial_Ad : public Behaviour {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  static void reflect(TypeBuilder<Intersitial_Ad>& t);

 private:
  Ref<MediationHandler> mediationHandler;  // found when created; empty: no manager
};

}  // namespace sl
