#pragma once
// Animation: the simple clip player. Each clip it lists is a state named after the clip, with its
// own speed; one state plays at a time, without blending.
//
//   Animation* anim = getComponent<Animation>();
//   (*anim)["deer_died"].speed = animationSpeed;
//   anim->Play("deer_died");
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/anim/AnimationBindings.h"
#include "platform/engine/anim/AnimationState.h"
#include "platform/engine/core/Behaviour.h"

namespace sl {

template <class T>
class TypeBuilder;

class Animation : public Behaviour {
 public:
  // --- scene data ----------------------------------------------------------------------------
  std::string asset;                 // file in assets/anim holding the clips
  std::string clip;                  // default clip, played by Play() and playAutomatically
  std::vector<std::string> clips;    // every clip it can play (the default is added if missing)
  bool playAutomatically = true;     // play the default clip when the component starts

  // The state named `name`. An unknown name logs one error and yields a detached state, so
  // setting its speed is harmless.
  AnimationState& operator[](std::string_view name);
  AnimationState* state(std::string_view name);    // null when unknown
  bool Play();                                     // the default clip; false when there is none
  bool Play(std::string_view name);                // stops the others; false when unknown
  void Stop();
  void Stop(std::string_view name);
  bool isPlaying();
  bool IsPlaying(std::string_view name);
  int stateCount();

  void Start() override;
  // Advances the playing state and writes its pose (AnimationSystem).
  void evaluate(float dt);

  static void reflect(TypeBuilder<Animation>& t);

 private:
  bool ensureStates();
  std::string label() const;

  std::vector<AnimationState> states_;  // one per listed clip, in list order
  AnimationState detached_;             // handed out for unknown names
  AnimationBindings bindings_;          // curves of every state's clip, resolved below this object
  bool loaded_ = false;                 // states_ built from asset/clips
  std::set<std::string> warned_;        // messages already logged once
};

}  // namespace sl
