#pragma once
// A consent form the service has loaded. Show() draws it over the game (the "ConsentForm"
// prefab: consent / do not consent) and completes on the main thread once the user has
// answered and the service has kept the answer, or at once-ish with an error.
#include <memory>

#include "platform/services/consentsdk/ConsentTypes.h"

namespace sl {

class ConsentForm {
 public:
  explicit ConsentForm(int serial) : serial_(serial) {}
  void Show(ConsentCompletion onDismissed);
  int serial() const { return serial_; }  // 1 for the first form loaded in a session, then 2, ...

 private:
  int serial_;
};

}  // namespace sl
