#pragma once
// mobileControls: the cycle's on-screen twin-stick overlay. It sits on the riding-controls panel;
// the UI event system sends it the presses, drags and releases of the panel's children:
//
//   CycleControllerPanel (mobileControls)
//     .../Stick            right stick background: pedal / brake and steering   (bgImgJoyRight)
//       Knob               its knob, the first child
//     .../Stick            left stick background, lower left: the rider's lean  (bgImgJoyLeft)
//       Knob
//     Button_X  Button_R  Button_Rf  Button_rev   rear brake, restart, full restart, reverse
//
// Stick mapping: the pointer's local point in the background (whose pivot is its lower right
// corner) divided by the background's size gives (u, v); the deflection (2u + 1, 0, 2v - 1)
// spans -1..1 over the background, centred on it. A thumb seldom ends on the very rim, so the
// outer part of the stick (from kFullReach of its half size on) counts as fully deflected: the
// deflection is divided by kFullReach and then cut to length 1, and a thumb at the top reaches
// full pedal (above 0.9) as the keyboard's key 2 does. The right stick
// follows drags on the right half of the screen, the left one drags on the left half below
// 170 pixels. Lifting any pointer releases everything: both sticks and every record field.
#include <set>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/ui/PointerHandlers.h"

namespace sl {

class GameObject;
class UiImage;
class controlHub;
template <class T>
class TypeBuilder;

class mobileControls : public Behaviour, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
 public:
  static constexpr float kLeftStickMaxY = 170;  // pixels: the left stick only follows drags below this
  static constexpr float kFullReach = 0.85f;    // share of the stick's half size that is full deflection

  Ref<UiImage> bgImgJoyRight;  // right stick background (pedal and steering); pivot lower right
  Ref<UiImage> bgImgJoyLeft;   // left stick background (rider lean); pivot lower right

  void Start() override;
  void OnDisable() override;
  void OnDrag(PointerEventData& ped) override;
  void OnPointerDown(PointerEventData& ped) override;
  void OnPointerUp(PointerEventData& ped) override;

  // True while some pointer that went down on the overlay has not been lifted.
  bool holdsPointer() const { return !held_.empty(); }
  const Vector3& rightDeflection() const { return inputVector; }
  const Vector3& leftDeflection() const { return inputVectorLeft; }

  static void reflect(TypeBuilder<mobileControls>& t);

 private:
  // Maps the pointer onto one stick; false (nothing changed) when the point does not convert.
  static bool mapStick(UiImage* background, UiImage* knob, const PointerEventData& ped, Vector3& deflection);
  static void centreKnob(UiImage* knob);
  void releaseAll();

  Ref<UiImage> joystickImg;      // knob of the right stick: first child of bgImgJoyRight
  Ref<UiImage> joystickImgLeft;  // knob of the left stick: first child of bgImgJoyLeft
  Vector3 inputVector;           // right deflection: x sideways, y 0, z up/down; length <= 1
  Vector3 inputVectorLeft;       // left deflection, same form
  Ref<GameObject> ctrlHub;       // "gameScenario"
  Ref<controlHub> outsideControls;  // its input record
  std::set<int> held_;           // pointers down on the overlay now
};

}  // namespace sl
