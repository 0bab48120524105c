#pragma once
// Graphic: what every drawn UI component shares (UiImage, Text): a colour and whether the
// pointer can hit it. Drawn in hierarchy order inside its canvas; hit tests use its rect.
#include "platform/engine/core/Component.h"
#include "platform/engine/math/Color.h"

namespace sl {

template <class T>
class TypeBuilder;
class RectTransform;

class Graphic : public Behaviour {
 public:
  Color color = Color::white();  // multiplied into everything it draws; alpha is opacity
  bool raycastTarget = true;     // hit by pointer events (blocks what lies beneath)
  // Set by a Button (or Slider) that uses this graphic as its target, not by data: multiplied
  // into `color` when drawn, so that the pressed and disabled looks leave `color` alone.
  Color tint = Color::white();

  ~Graphic() override = 0;  // abstract: data adds an Image or a Text, never a bare Graphic
  static void reflect(TypeBuilder<Graphic>& t);

  RectTransform* rectTransform() const;  // null when the object has none
  Color drawColor() const { return color * tint; }
};

}  // namespace sl
