/*
 * Finds the graphics under a screen point, frontmost first. RaycastAll refreshes and walks each
 * root canvas's layout, maps the point into a graphic's local space, tests it against the rect and
 * sorts the hits; Raycast keeps the first.
 */
#include "platform/engine/ui/UiRaycaster.h"

#include <algorithm>

#include "platform/engine/core/World.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/UiLayout.h"

namespace sl {

std::vector<RaycastResult> UiRaycaster::RaycastAll(World& world, const Vector2& screenPoint) {
  struct Hit {
    RaycastResult result;
    int canvasIndex;  // position of its canvas in drawing order
  };
  std::vector<Hit> hits;
  const std::vector<Canvas*> canvases = Canvas::rootCanvases(world);
  for (int ci = 0; ci < static_cast<int>(canvases.size()); ++ci) {
    int depth = 0;
    CanvasLayout& layout = canvases[ci]->layout();
    layout.refresh(*canvases[ci]);
    const std::vector<CanvasPart>& parts = layout.parts();
    layout.walk([&](const CanvasNode& n, const UiNode& node) {
      for (int p = n.partsBegin; p < n.partsEnd; ++p) {
        if (parts[static_cast<std::size_t>(p)].kind == CanvasPart::Kind::Group) continue;
        // The cast relies on each part that is not a Group being a Graphic.
        auto* g = static_cast<Graphic*>(parts[static_cast<std::size_t>(p)].component);
        // Counted before the filters, so depth is a place among all the canvas's graphics: if the
        // second of three takes no raycasts, the others still get 1 and 3.
        ++depth;
        if (!g->raycastTarget || !node.blocksRaycasts || !g->isActiveAndEnabled()) continue;
        Vector2 local;
        if (!UiLayout::screenToLocal(node.layout.toScreen, screenPoint, local) || !node.layout.rect.Contains(local)) continue;
        RaycastResult r;
        r.gameObject = n.object;
        r.graphic = g;
        r.screenPosition = screenPoint;
        r.sortingOrder = canvases[ci]->sortingOrder;
        r.depth = depth;
        hits.push_back({r, ci});
      }
    });
  }
  std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
    // The canvas outranks depth: depth 1 on canvas 1 comes before depth 9 on canvas 0.
    if (a.canvasIndex != b.canvasIndex) return a.canvasIndex > b.canvasIndex;
    return a.result.depth > b.result.depth;
  });
  std::vector<RaycastResult> out;
  out.reserve(hits.size());
  for (Hit& h : hits) out.push_back(std::move(h.result));
  return out;
}

RaycastResult UiRaycaster::Raycast(World& world, const Vector2& screenPoint) {
  std::vector<RaycastResult> all = RaycastAll(world, screenPoint);
  // With no hit the caller gets a default RaycastResult.
  return all.empty() ? RaycastResult{} : all.front();
}

}  // namespace sl
