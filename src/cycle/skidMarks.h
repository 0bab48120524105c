#pragma once
// skidMarks: lays skid-mark decals behind skidding wheels, every physics step. The rear wheel
// marks once the held rear brake has taken its sideways grip below half, the front wheel at
// full front brake (a narrower mark); either only above walking pace and on the ground.
//
// The marks form one chain shared by both wheels: each new mark is turned towards the one laid
// before it, and the very first contact of a ride only seeds the chain. Each mark is a copy of
// the decal template, whose skidMarksDestroy fades it and removes it after a few seconds.
//
// Each copy is stretched along its length to the distance back to the mark before it (within
// kMinStretch..kMaxStretch of the template's own length): the marks are centred strips, so they
// then meet end to end. Strips overlapping at every step would stack their translucency into a
// dark beaded band; strips shorter than the step would leave a dashed line at speed.
//
// The template: `skidMarkDecal`, or, when the data leaves it unset, the prefab "SkidMark" made
// once at start under this object. It is kept inactive so that it is never drawn and never
// fades itself; each copy is switched on as it is laid.
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector3.h"

namespace sl {

class GameObject;
class bicycle_code;
template <class T>
class TypeBuilder;

class skidMarks : public Behaviour {
 public:
  Ref<bicycle_code> linkToBike;   // the physics on this object
  Ref<GameObject> skidMarkDecal;  // template of one decal (carries skidMarksDestroy)

  static constexpr float kMinSkidSpeed = 1.0f;       // km/h; at or below it nothing is laid
  static constexpr float kRearSkidStiffness = 0.5f;  // rear sideways stiffness below which it marks
  static constexpr float kLift = 0.02f;              // metres above the contact point
  static constexpr float kRearScale = 1.0f;          // decal scale behind the rear wheel
  static constexpr float kFrontScale = 0.6f;         // ... behind the front wheel
  static constexpr float kMinStretch = 0.25f;        // shortest copy, times the template's length
  static constexpr float kMaxStretch = 2.5f;         // longest (a new skid, the other wheel's mark)
  static constexpr const char* kDecalPrefab = "SkidMark";  // template when none is set

  Vector3 lastMarkPosition() const { return lastSkidMarkPos; }

  void Start() override;
  void FixedUpdate() override;

  static void reflect(TypeBuilder<skidMarks>& t);

 private:
  void layMark(const Vector3& contact, float scale);

  Vector3 skidMarkPos;                // position of the mark being laid
  Quaternion rotationToLastSkidmark;  // orientation of the mark being laid
  Vector3 lastSkidMarkPos;            // the previous mark, shared by both wheels; (0, 0, 0) at first
  Vector3 relativePos;                // previous mark minus current mark
  bool decalFades_ = true;            // the template carries its own skidMarksDestroy
  float decalLength_ = 0;             // metres along the template's strip (its mesh's z); 0: unknown
};

}  // namespace sl
