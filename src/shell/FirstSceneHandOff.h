#pragma once
// FirstSceneHandOff: the first scene's stand-in for the privacy and splash screens. It shows the
// title for `delay` seconds of scaled time, then loads the scene at `buildIndex` ("MainMenu").
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Coroutine.h"

namespace sl {

template <class T>
class TypeBuilder;

class FirstSceneHandOff : public Behaviour {
 public:
  int buildIndex = 1;   // the scene that follows (build index 1 is "MainMenu")
  float delay = 0.5f;   // seconds the title stays up

  void Start() override;

  static void reflect(TypeBuilder<FirstSceneHandOff>& t);

 private:
  Coroutine HandOff();
};

}  // namespace sl
