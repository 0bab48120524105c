#pragma once
// MediumBannerHandler: on a panel (pause), shows the medium rectangle at the bottom left while
// the panel is open. When it closes the banner is hidden and, outside the scenes at build
// indices 2 to 5 (gameplay), the small adaptive banner comes back at the top.
#include "ads/MediationHandler.h"
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

namespace sl {

template <class T>
class TypeBuilder;

class MediumBannerHandler : public Behaviour {
 public:
  static constexpr int kBottomLeft = 4;  // banner position codes
  static constexpr int kTop = 0;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  static void reflect(TypeBuilder<MediumBannerHandler>& t);

 private:
  Ref<MediationHandler> mediationHandler;  // found when created; empty: no manager
};

}  // namespace sl
