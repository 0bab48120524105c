#pragma once
// Text: a string drawn in DejaVu Sans inside its rect. Lines wrap at the rect's width and may
// run past its top or bottom (nothing is cut off); `alignment` places the block in the rect.
//
//   timerTxt->text = fmt::format("{}:{}", minutes, seconds);
#include <string>

#include "platform/engine/ui/Graphic.h"

namespace sl {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

class Text : public Graphic {
 public:
  std::string text;                                 // UTF-8; "\n" breaks a line
  int fontSize = 40;                                // canvas units (pixels at scale 1)
  TextAnchor alignment = TextAnchor::MiddleCenter;  // where the block sits in the rect
  bool bold = false;                                // DejaVu Sans Bold instead of Book
  bool shadow = true;                               // a soft dark shadow under the glyphs

  Text() { raycastTarget = false; }  // labels let presses through to their button
  static void reflect(TypeBuilder<Text>& t);
};

}  // namespace sl
