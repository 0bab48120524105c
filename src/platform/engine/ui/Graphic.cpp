/*
 * Ties the shared graphic fields to reflection; tint stays out.
 */
#include "platform/engine/ui/Graphic.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/scene/Reflect.h"
#include "platform/engine/ui/RectTransform.h"

namespace sl {

void Graphic::reflect(TypeBuilder<Graphic>& t) {
  t.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
}

// A pure virtual destructor still needs this body, because derived destructors call it.
Graphic::~Graphic() = default;

RectTransform* Graphic::rectTransform() const { return getComponent<RectTransform>(); }

}  // namespace sl
