#pragma once
// Canvas: the root of a screen-space UI tree. Everything below it with a RectTransform is laid
// out in canvas units and drawn over the 3D frame.
//
// Scaling. A canvas is designed at `referenceResolution` (in canvas units). With
// ScaleWithScreenSize the canvas is scaled so that it fits the real screen, blending between
// matching the width (matchWidthOrHeight = 0) and the height (1) in log space, so a screen twice
// as wide and half as high as the reference, matched 0.5, keeps scale 1:
//   scale = 2 ^ lerp(log2(screenW / refW), log2(screenH / refH), match)
// With ConstantPixelSize one canvas unit is `scaleFactor` pixels whatever the screen.
// The canvas rect is then screen / scale canvas units, its pivot at the centre of the screen.
//
// Only root canvases (no Canvas above them) draw and take events; a Canvas nested in another is
// laid out as a plain RectTransform of its parent.
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/ui/CanvasLayout.h"

namespace sl {

template <class T>
class TypeBuilder;
class World;

enum class RenderMode { ScreenSpaceOverlay };
enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class Canvas : public Behaviour {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;  // drawn over every camera
  int sortingOrder = 0;                         // higher draws later (on top) and is hit first
  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;  // how canvas units map to pixels
  Vector2 referenceResolution{1920, 1080};      // design size in canvas units (ScaleWithScreenSize)
  float matchWidthOrHeight = 0.5f;              // 0 match width, 1 match height, between: blend
  float scaleFactor = 1;                        // pixels per canvas unit (ConstantPixelSize)

  static void reflect(TypeBuilder<Canvas>& t);

  // Pixels per canvas unit on a screen of `screen` pixels (always > 0).
  float scaleFactorFor(const Vector2& screen) const;
  float currentScaleFactor() const;  // on the current Screen
  Vector2 canvasSize() const;        // the canvas rect's size in canvas units on the current Screen
  bool isRootCanvas() const;         // no Canvas on any ancestor
  // The root canvas above (or on) `c`'s object, or null when it is not under a canvas.
  static Canvas* rootCanvasOf(const Component& c);
  // Active, enabled root canvases, in drawing order: sortingOrder, then creation order.
  static std::vector<Canvas*> rootCanvases(World& world);
  static void rootCanvases(World& world, std::vector<Canvas*>& out);  // the same into `out`

  // This canvas's laid-out tree, as of its last refresh (see CanvasLayout); used as a root canvas.
  CanvasLayout& layout() { return layout_; }

 private:
  CanvasLayout layout_;  // kept from frame to frame, redone when its stamps move
};

}  // namespace sl
