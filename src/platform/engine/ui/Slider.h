#pragma once
// Slider: a value between minValue and maxValue set by pressing or dragging along its track.
//
// The track is the parent rect of the handle (or of the fill when there is no handle). The
// slider drives the anchors of `fillRect` (stretched from the start up to the value) and of
// `handleRect` (at the value), so lay both out with zero offsets and let the anchors move them.
// A change made by the player or by setValue runs onValueChanged; SetValueWithoutNotify and
// scene data do not.
//
//   volume->setValue(0.5f);                       // clamps, rounds, notifies
//   float v = volume->value();
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/ui/SliderEvent.h"
#include "platform/engine/ui/PointerHandlers.h"

namespace sl {

template <class T>
class TypeBuilder;
class Graphic;
class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Behaviour, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
 public:
  bool interactable = true;                               // takes presses and drags
  SliderDirection direction = SliderDirection::LeftToRight;  // where the minimum is
  float minValue = 0;                                     // value at the start of the track
  float maxValue = 1;                                     // value at the end of the track
  bool wholeNumbers = false;                              // values are rounded to integers
  Ref<RectTransform> fillRect;                            // stretched to the value; may be empty
  Ref<RectTransform> handleRect;                          // placed at the value; may be empty
  Ref<Graphic> targetGraphic;                             // tinted while pressed or disabled
  SliderEvent onValueChanged;                             // run with the new value on every notified change

  static void reflect(TypeBuilder<Slider>& t);

  float value() const;                  // clamped to the range (and rounded when wholeNumbers)
  void setValue(float v);               // clamps, rounds; notifies when it changed
  void SetValueWithoutNotify(float v);  // the same without onValueChanged
  float normalizedValue() const;        // 0 at minValue, 1 at maxValue (0 for an empty range)
  void setNormalizedValue(float n);
  bool IsInteractable() const;          // interactable and allowed by every CanvasGroup above

  void OnEnable() override { updateVisuals(); }
  void LateUpdate() override { updateVisuals(); }  // value or range changed by data or code
  void OnPointerDown(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;

 private:
  float clampValue(float v) const;
  void set(float v, bool notify);
  void updateDrag(const PointerEventData& eventData);
  void updateVisuals();
  RectTransform* track() const;

  float value_ = 0;       // as last set; value() clamps and rounds it to the current range
  bool pressed_ = false;  // a pointer is holding the slider
};

}  // namespace sl
