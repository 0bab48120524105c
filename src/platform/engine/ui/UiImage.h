#pragma once
// UiImage (registered as "Image"): a filled shape or a procedural icon covering its rect.
//
//   shape Solid     the rect itself
//         Rounded   corners rounded by cornerRadius (canvas units, clamped to half the short side)
//         Circle    ends fully rounded: a circle in a square rect, a pill in a long one
//   icon  when not None the image draws that icon instead of its shape, centred in the rect at
//         the largest square that fits, in `color` (put it on a child of the button's background)
//
// The class is not called Image because the renderer's frame read-back type has that name; data,
// the state dump and animation paths ("Image.color.a") use "Image".
#include "platform/engine/ui/Graphic.h"

namespace sl {

enum class ImageShape { Solid, Rounded, Circle };
enum class UiIcon { None, Play, Pause, Home, Restart, Next, Lock, Coin, Clock, ArrowLeft, ArrowRight, Close, Flag, ToStart, Hop, Flip };

class UiImage : public Graphic {
 public:
  ImageShape shape = ImageShape::Solid;  // outline of the filled area
  float cornerRadius = 16;               // canvas units, Rounded only
  UiIcon icon = UiIcon::None;            // a procedural icon drawn instead of the shape
  bool shadow = false;                   // a soft dark drop shadow under the shape

  static void reflect(TypeBuilder<UiImage>& t);
};

const char* toString(UiIcon icon);  // "Play", "ArrowLeft", ...

}  // namespace sl
