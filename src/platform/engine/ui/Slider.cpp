/*
 * Turns pointer positions into a value within a range and shows that value by moving anchors. A
 * press or drag is mapped into the track's local space, becomes a fraction from 0 to 1, and goes
 * through setNormalizedValue and setValue into set. There the raw value is stored, the visuals are
 * redone and listeners are told, in that order, so a listener sees the slider already updated.
 */
#include "platform/engine/ui/Slider.h"

#include <cmath>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/scene/Reflect.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/PointerEventData.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/RectTransformUtility.h"

namespace sl {

namespace {
const Color kPressedTint{0.78f, 0.78f, 0.78f, 1};
const Color kDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};
}  // namespace

// The "value" property uses the silent setter, so loading data never fires onValueChanged; the
// "SetValue" method does notify.
void Slider::reflect(TypeBuilder<Slider>& t) {
  t.field("interactable", &Slider::interactable)
      .field("direction", &Slider::direction,
             {{"LeftToRight", SliderDirection::LeftToRight}, {"RightToLeft", SliderDirection::RightToLeft},
              {"BottomToTop", SliderDirection::BottomToTop}, {"TopToBottom", SliderDirection::TopToBottom}})
      .field("minValue", &Slider::minValue)
      .field("maxValue", &Slider::maxValue)
      .field("wholeNumbers", &Slider::wholeNumbers)
      .property("value", &Slider::value, &Slider::SetValueWithoutNotify)
      .field("fillRect", &Slider::fillRect)
      .field("handleRect", &Slider::handleRect)
      .field("targetGraphic", &Slider::targetGraphic)
      .field("onValueChanged", &Slider::onValueChanged)
      .method("SetValue", &Slider::setValue);
}

// Sorting the limits first lets minValue be larger than maxValue.
float Slider::clampValue(float v) const {
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = Mathf::Clamp(v, lo, hi);
  if (wholeNumbers) v = static_cast<float>(Mathf::RoundToInt(v));
  return v;
}

float Slider::value() const { return clampValue(value_); }

void Slider::setValue(float v) { set(v, true); }

void Slider::SetValueWithoutNotify(float v) { set(v, false); }

void Slider::set(float v, bool notify) {
  const float before = value();
  // Kept as given and clamped when read: scene data may set the value before the range.
  value_ = v;
  updateVisuals();
  // Compares clamped values: with range 0 to 1 and value 1, setting 5 stores 5 but notifies
  // nobody.
  if (notify && value() != before) onValueChanged.invoke(value());
}

float Slider::normalizedValue() const {
  // An empty range has no meaningful fraction, so the slider shows as at its start.
  if (Mathf::Approximately(minValue, maxValue)) return 0;
  return Mathf::InverseLerp(minValue, maxValue, value());
}

void Slider::setNormalizedValue(float n) { setValue(Mathf::Lerp(minValue, maxValue, n)); }

bool Slider::IsInteractable() const { return interactable && CanvasGroup::allowsInteraction(*this); }

// The track is the parent rect of the handle, or of the fill without a handle, because their
// anchors are fractions of that parent.
RectTransform* Slider::track() const {
  const RectTransform* part = handleRect ? handleRect.get() : fillRect.get();
  if (!part || !part->transform().parent()) return nullptr;
  return part->transform().parent()->gameObject().getComponent<RectTransform>();
}

void Slider::OnPointerDown(PointerEventData& eventData) {
  if (!IsInteractable()) return;
  // Set before updateDrag, so the visuals it refreshes already use the pressed tint.
  pressed_ = true;
  updateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
  if (IsInteractable()) updateDrag(eventData);
}

// Not gated by IsInteractable, so a slider disabled while held still drops its pressed state.
void Slider::OnPointerUp(PointerEventData&) {
  pressed_ = false;
  updateVisuals();
}

void Slider::updateDrag(const PointerEventData& eventData) {
  const RectTransform* area = track();
  if (!area) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, eventData.position, eventData.pressEventCamera, local))
    return;
  const Rect r = area->rect();
  const bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
  const float extent = horizontal ? r.width : r.height;
  if (extent <= 0) return;
  // Subtracting r.x moves the origin from the pivot to the left edge. With width 200 and a centred
  // pivot, r.x is -100, so local.x 50 gives 0.75, or 0.25 once flipped for RightToLeft.
  float n = Mathf::Clamp01(horizontal ? (local.x - r.x) / r.width : (local.y - r.y) / r.height);
  if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) n = 1 - n;
  setNormalizedValue(n);
}

void Slider::updateVisuals() {
  const float n = normalizedValue();
  const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  const int axis = (direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft) ? 0 : 1;
  if (RectTransform* fill = fillRect.get()) {
    Vector2 lo{0, 0}, hi{1, 1};
    // The fill grows from the starting edge: at n 0.25 it spans 0 to 0.25, or 0.75 to 1 when
    // reversed.
    if (reversed) lo[axis] = 1 - n;
    else hi[axis] = n;
    fill->setAnchors(lo, hi);
  }
  if (RectTransform* handle = handleRect.get()) {
    Vector2 lo{0, 0}, hi{1, 1};
    // Equal anchors on this axis pin the handle to a point, leaving its length there to sizeDelta;
    // across the axis it stretches with the track.
    lo[axis] = hi[axis] = reversed ? 1 - n : n;
    handle->setAnchors(lo, hi);
  }
  // Disabled wins over pressed.
  if (Graphic* g = targetGraphic.get()) g->tint = !IsInteractable() ? kDisabledTint : pressed_ ? kPressedTint : Color::white();
}

}  // namespace sl
