#pragma once
// ConsentFormView: the drawn consent form's script (on the root of the "ConsentForm" prefab).
// Its two buttons call OnTapConsent / OnTapDoNotConsent; the first answer closes the form and
// hands the choice to the consent service; a second tap in the same frame does nothing.
#include "platform/engine/core/Behaviour.h"

namespace sl {

template <class T>
class TypeBuilder;

class ConsentFormView : public Behaviour {
 public:
  void OnTapConsent();
  void OnTapDoNotConsent();

  static void reflect(TypeBuilder<ConsentFormView>& t);

 private:
  void answer(bool consented);
  bool answered_ = false;  // the form has been answered and is closing
};

}  // namespace sl
