/*
 * Works out how many pixels a canvas unit covers and which canvases are roots. The size of a
 * canvas follows from its scale factor and the current screen, while root queries climb the
 * Transform parents, so nothing here is cached and each call sees the present fields and
 * hierarchy.
 */
#include "platform/engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"
#include "platform/engine/scene/Reflect.h"
#include "platform/engine/ui/Screen.h"

namespace sl {

void Canvas::reflect(TypeBuilder<Canvas>& t) {
  t.field("renderMode", &Canvas::renderMode, {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay}})
      .field("sortingOrder", &Canvas::sortingOrder)
      .field("uiScaleMode", &Canvas::uiScaleMode,
             {{"ConstantPixelSize", ScaleMode::ConstantPixelSize},
              {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize}})
      .field("referenceResolution", &Canvas::referenceResolution)
      .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .field("scaleFactor", &Canvas::scaleFactor);
}

float Canvas::scaleFactorFor(const Vector2& screen) const {
  float s = scaleFactor;
  // A reference size that is not positive cannot be divided by, so such a canvas falls back to
  // scaleFactor.
  if (uiScaleMode == ScaleMode::ScaleWithScreenSize && referenceResolution.x > 0 && referenceResolution.y > 0) {
    // With a 1920x1080 reference on a 3840x1080 screen, logW is 1 and logH is 0, so a match of 0.5
    // gives 2^0.5, about 1.41. A zero screen width makes the blend NaN, which the finite test at
    // the end turns into 1e-4.
    const float logW = std::log2(screen.x / referenceResolution.x);
    const float logH = std::log2(screen.y / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    s = std::exp2(logW + (logH - logW) * match);
  }
  // A zero or negative factor would collapse the canvas and break every inverse mapping.
  return (std::isfinite(s) && s > 1e-4f) ? s : 1e-4f;
}

float Canvas::currentScaleFactor() const { return scaleFactorFor(Screen::size()); }

Vector2 Canvas::canvasSize() const { return Screen::size() / currentScaleFactor(); }

bool Canvas::isRootCanvas() const {
  for (const Transform* p = transform().parent(); p; p = p->parent())
    if (p->gameObject().getComponent<Canvas>()) return false;
  return true;
}

Canvas* Canvas::rootCanvasOf(const Component& c) {
  Canvas* root = nullptr;
  // Climbs to the top and overwrites root on the way, so the outermost canvas wins over nearer
  // ones.
  for (const Transform* t = &c.transform(); t; t = t->parent())
    if (Canvas* canvas = t->gameObject().getComponent<Canvas>()) root = canvas;
  return root;
}

std::vector<Canvas*> Canvas::rootCanvases(World& world) {
  std::vector<Canvas*> out;
  rootCanvases(world, out);
  return out;
}

// The strict comparison in the sort leaves equal orders alone: canvases A, B, C, D with orders 2,
// 0, 2, 1 come out as B, D, A, C.
void Canvas::rootCanvases(World& world, std::vector<Canvas*>& out) {
  world.FindObjectsOfType(out);
  std::erase_if(out, [](const Canvas* c) { return !c->isActiveAndEnabled() || !c->isRootCanvas(); });
  // FindObjectsOfType lists in creation order; a stable insertion sort (a scene has a handful of
  // canvases, and it allocates nothing, unlike stable_sort) keeps it among equal orders.
  for (std::size_t i = 1; i < out.size(); ++i)
    for (std::size_t j = i; j > 0 && out[j]->sortingOrder < out[j - 1]->sortingOrder; --j) std::swap(out[j], out[j - 1]);
}

}  // namespace sl
