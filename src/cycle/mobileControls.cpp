/*
 * Turns touches on the overlay into rider input in the controlHub record that Start looks up. A
 * press lands in OnPointerDown, which sets a button flag or hands over to OnDrag; OnDrag picks the
 * stick by screen position, and mapStick moves its knob and gives the deflection copied to the
 * record. A release, or disabling while a pointer is down, goes through releaseAll.
 */
#include "cycle/mobileControls.h"

#include "cycle/controlHub.h"
#include "platform/engine/core/ComponentLog.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"
#include "platform/engine/scene/TypeBuilder.h"
#include "platform/engine/ui/PointerEventData.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/RectTransformUtility.h"
#include "platform/engine/ui/Screen.h"
#include "platform/engine/ui/UiImage.h"
#include "platform/services/log/Log.h"

namespace sl {

namespace {

// The image on the first child of `background`: the stick's knob.
UiImage* firstChildImage(UiImage* background) {
  if (!background || background->transform().childCount() == 0) return nullptr;
  return background->transform().GetChild(0)->getComponent<UiImage>();
}

}  // namespace

void mobileControls::Start() {
  ctrlHub = World::current()->Find("gameScenario");
  outsideControls = ctrlHub ? ctrlHub->getComponent<controlHub>() : nullptr;
  if (!outsideControls) componentError(*this, "no controlHub on \"gameScenario\"");
  joystickImg = firstChildImage(bgImgJoyRight.get());
  joystickImgLeft = firstChildImage(bgImgJoyLeft.get());
  if (!joystickImg || !joystickImgLeft)
    componentError(*this, "a stick background has no knob image as its first child");
}

// With a 200 x 200 background, local point (-100, 190) gives u = -0.5 and v = 0.95, so z = 0.9 /
// 0.85 = 1.06, cut to 1, and the knob moves 100 up from its centre.
bool mobileControls::mapStick(UiImage* background, UiImage* knob, const PointerEventData& ped, Vector3& deflection) {
  RectTransform* rt = background ? background->rectTransform() : nullptr;
  if (!rt) return false;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, ped.position, ped.pressEventCamera, local)) return false;
  const Vector2 size = rt->size();
  const float u = local.x / size.x;
  const float v = local.y / size.y;
  deflection = Vector3{2 * u + 1, 0, 2 * v - 1} / kFullReach;
  // Shortening the whole vector keeps its direction, so a diagonal drag cannot exceed length 1
  // either.
  if (deflection.magnitude() > 1) deflection = deflection.normalized();
  if (RectTransform* k = knob ? knob->rectTransform() : nullptr)
    k->setAnchoredPosition(Vector2{deflection.x * size.x / 2, deflection.z * size.y / 2});
  return true;
}

void mobileControls::centreKnob(UiImage* knob) {
  if (RectTransform* k = knob ? knob->rectTransform() : nullptr) k->setAnchoredPosition(Vector2{0, 0});
}

void mobileControls::OnDrag(PointerEventData& ped) {
  controlHub* hub = outsideControls.get();
  if (!hub) return;
  const int half = Screen::width() / 2;
  // The pointer's present position decides, not where it went down; exactly at the middle neither
  // stick answers.
  if (ped.position.x > half) {
    if (mapStick(bgImgJoyRight.get(), joystickImg.get(), ped, inputVector)) {
      hub->Vertical = inputVector.z;
      hub->Horizontal = inputVector.x;
    }
  }
  if (ped.position.x < half && ped.position.y < kLeftStickMaxY) {
    if (mapStick(bgImgJoyLeft.get(), joystickImgLeft.get(), ped, inputVectorLeft)) {
      hub->VerticalMassShift = inputVectorLeft.z;
      hub->HorizontalMassShift = inputVectorLeft.x;
    }
  }
}

void mobileControls::OnPointerDown(PointerEventData& ped) {
  // Recorded before the early return, so holdsPointer() is true even when the press hits no known
  // control.
  held_.insert(ped.pointerId);
  const GameObject* under = ped.pointerCurrentRaycast.gameObject.get();
  controlHub* hub = outsideControls.get();
  if (!under || !hub) return;
  const std::string& name = under->name();
  if (name == "Stick") OnDrag(ped);  // the stick answers the touch itself, not only its drags
  if (name == "Button_X") hub->rearBrakeOn = true;
  if (name == "Button_R") hub->restartBike = true;
  if (name == "Button_Rf") hub->fullRestartBike = true;
  if (name == "Button_rev") hub->reverse = true;
}

void mobileControls::OnPointerUp(PointerEventData& ped) {
  // Fingers still down stay in held_, but their sticks read zero until their next drag event.
  held_.erase(ped.pointerId);
  releaseAll();
}

void mobileControls::OnDisable() {
  // The event system stops talking to a disabled handler, so no release would ever come.
  if (!held_.empty()) releaseAll();
  // An id left behind would keep holdsPointer() true and the keyboard silenced.
  held_.clear();
}

void mobileControls::releaseAll() {
  inputVector = Vector3{};
  inputVectorLeft = Vector3{};
  centreKnob(joystickImg.get());
  centreKnob(joystickImgLeft.get());
  if (controlHub* hub = outsideControls.get()) hub->clear();
}

void mobileControls::reflect(TypeBuilder<mobileControls>& t) {
  // Only the backgrounds are registered; Start derives the knobs and the record from the scene.
  t.field("bgImgJoyRight", &mobileControls::bgImgJoyRight).field("bgImgJoyLeft", &mobileControls::bgImgJoyLeft);
}

}  // namespace sl
