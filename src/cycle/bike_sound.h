#pragma once
// bike_sound: the tyre-skid sound of the cycle. One audio source, added at start, serves both
// wheels: the rear wheel skids once the held rear brake has taken its sideways grip below half,
// the front one at (almost) full front brake; either only above walking pace. Because the
// source is shared, stopping it for one wheel silences the other as well.
#include <string>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

namespace sl {

class AudioSource;
class GameObject;
class bicycle_code;
class controlHub;
template <class T>
class TypeBuilder;

class bike_sound : public Behaviour {
 public:
  Ref<bicycle_code> linkToBike;     // the physics on this object
  std::string skid = "skid";        // the skid clip (setting)
  bool isSkidingFront = false;      // the front wheel's skid sound was started
  bool isSkidingRear = false;       // the rear wheel's skid sound was started

  static constexpr float kMinSkidSpeed = 1.0f;       // km/h; at or below it nothing skids
  static constexpr float kRearSkidStiffness = 0.5f;  // rear sideways stiffness below which it skids
  static constexpr float kFrontSoundMargin = 10.0f;  // front sound starts this far below full brake

  AudioSource* skidSound() const { return skidSound_.get(); }  // null before Start

  void Start() override;
  void Update() override;

  static void reflect(TypeBuilder<bike_sound>& t);

 private:
  void rearWheel(float speed);
  void frontWheel(float speed);

  Ref<AudioSource> skidSound_;       // created by this component at start
  Ref<GameObject> ctrlHub;           // "gameScenario"
  Ref<controlHub> outsideControls;   // its input record
};

}  // namespace sl
