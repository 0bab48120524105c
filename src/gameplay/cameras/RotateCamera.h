#pragma once
// RotateCamera: a free-look camera turned by the mouse axes, with its roll always put back to
// zero by taking the main camera's pitch and yaw.
#include "platform/engine/core/Behaviour.h"

namespace sl {

template <class T>
class TypeBuilder;

class RotateCamera : public Behaviour {
 public:
  float MouseRotateSpeed = 80.0f;  // degrees per second per unit of axis

  void Update() override;

  static void reflect(TypeBuilder<RotateCamera>& t);

 private:
  bool warnedNoCamera_ = false;
};

}  // namespace sl
