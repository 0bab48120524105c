#pragma once
// firebaseinit: starts the analytics service when its scene starts. It asks the service to
// check its dependencies; when the check reports Available, data collection is turned on and
// "Firebase initialized successfully." is logged; otherwise one error line names the status and
// collection is left as the service has it. The completion runs on the service's worker (it
// touches only the service and the log), so it may arrive after this object is gone.
#include "platform/engine/core/Behaviour.h"

namespace sl {

template <class T>
class TypeBuilder;

class firebaseinit : public Behaviour {
 public:
  void Start() override;
  static void reflect(TypeBuilder<firebaseinit>& t) {}
};

}  // namespace sl
