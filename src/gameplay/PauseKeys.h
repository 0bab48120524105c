#pragma once
// PauseKeys: Escape and P pause and resume the ride from the keyboard, doing what the HUD's
// pause button and the pause panel's resume button do (GameManager's OnTapPause / OnTapResume).
// A key only pauses where the pause button could be pressed: while the level is being ridden,
// not under the start or respawn cover, the loading cover, or a complete, fail or revive panel.
#include "platform/engine/core/Behaviour.h"

namespace sl {

class GameManager;
template <class T>
class TypeBuilder;

class PauseKeys : public Behaviour {
 public:
  static constexpr int kKeys[] = {27, 'p'};  // Escape, P

  void Update() override;

  // Whether the ride can be paused now (the pause button is reachable).
  static bool canPause(const GameManager& manager);

  static void reflect(TypeBuilder<PauseKeys>& t);
};

}  // namespace sl
