/*
 * Turns anchors, pivots and sizes into a rect in each node's local space and a matrix from that
 * space to screen pixels. Layouts are built downwards, a child's from its parent's rect and
 * matrix, starting at the root canvas or the whole screen. layoutOf does this afresh for one
 * object, while visit and applyToTransforms refresh the canvas's kept layout and read from that.
 * screenToLocal goes the other way, from a pixel to a local point.
 */
#include "platform/engine/ui/UiLayout.h"

#include <cmath>
#include <vector>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasLayout.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Screen.h"

namespace sl {

namespace {

std::uint64_t gRectStamp = 1;  // moved on by RectTransform's setters

// The searches below run for game code's layout queries, so each node's RectTransform is looked
// up once and handed on.
const RectTransform* rectTransformOf(const Transform& t) { return t.gameObject().getComponent<RectTransform>(); }

}  // namespace

Vector2 UiLayout::pivotPoint(const Rect& parent, const Transform& child, const RectTransform* rt) {
  if (!rt) {
    const Vector3 p = child.localPosition();
    return {p.x, p.y};
  }
  // Anchors are fractions of the parent's rect. With a parent from x = -50 to 50, anchors 0 and 1,
  // pivot 0.25 and anchoredPosition 10, the pivot lands at -50 + 25 + 10 = -15.
  const Vector2 boxMin = parent.min() + Vector2::Scale(parent.size(), rt->anchorMin());
  const Vector2 boxMax = parent.min() + Vector2::Scale(parent.size(), rt->anchorMax());
  return boxMin + Vector2::Scale(boxMax - boxMin, rt->pivot()) + rt->anchoredPosition();
}

Rect UiLayout::childRect(const Rect& parent, const RectTransform* rt) {
  if (!rt) return parent;
  const Vector2 box = Vector2::Scale(parent.size(), rt->anchorMax() - rt->anchorMin());
  // sizeDelta adds to the anchor box, so with equal anchors it is the whole size. A parent 100
  // wide, anchors 0 and 1, sizeDelta -20 and pivot 0.5 give a width of 80 starting at x = -40, the
  // pivot being the local origin.
  const Vector2 size = box + rt->sizeDelta();
  return {-rt->pivot().x * size.x, -rt->pivot().y * size.y, size.x, size.y};
}

Matrix4x4 UiLayout::childToScreen(const Matrix4x4& parent, const Transform& child, const RectTransform* rt,
                                  const Vector2& at) {
  if (!rt) return parent * Matrix4x4::TRS(child.localPosition(), child.localRotation(), child.localScale());
  // The pivot point stands in for localPosition, which applyToTransforms overwrites with that same
  // point; multiplying both in would count the offset twice.
  return parent * Matrix4x4::Translate({at.x, at.y, 0}) *
         Matrix4x4::TRS(Vector3::zero, child.localRotation(), child.localScale());
}

std::uint64_t UiLayout::rectStamp() { return gRectStamp; }
void UiLayout::rectsChanged() { ++gRectStamp; }

RectLayout UiLayout::canvasLayout(const Canvas& canvas) {
  const Vector2 screen = Screen::size();
  const float s = canvas.scaleFactorFor(screen);
  const Vector2 size = screen / s;
  RectLayout l;
  // A 1920x1080 screen at scale 1.5 gives 1280x720 units from (-640, -360); toScreen scales first
  // and then moves the origin to pixel (960, 540).
  l.rect = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
  l.toScreen = Matrix4x4::Translate({screen.x * 0.5f, screen.y * 0.5f, 0}) * Matrix4x4::Scale({s, s, 1});
  return l;
}

RectLayout UiLayout::screenLayout() {
  const Vector2 screen = Screen::size();
  return {{0, 0, screen.x, screen.y}, Matrix4x4::identity};
}

Vector2 UiLayout::pivotPointInParent(const Rect& parent, const Transform& child) {
  return pivotPoint(parent, child, rectTransformOf(child));
}

RectLayout UiLayout::childLayout(const RectLayout& parent, const Transform& child) {
  const RectTransform* rt = rectTransformOf(child);
  RectLayout l;
  l.rect = childRect(parent.rect, rt);
  l.toScreen = childToScreen(parent.toScreen, child, rt, rt ? pivotPoint(parent.rect, child, rt) : Vector2{});
  return l;
}

RectLayout UiLayout::layoutOf(const Transform& t) {
  // The chain from the root down; the layout starts at the topmost canvas on it.
  std::vector<const Transform*> chain;
  for (const Transform* p = &t; p; p = p->parent()) chain.push_back(p);
  std::size_t start = chain.size();  // index of the root canvas in `chain`, if any
  // The chain runs from the object up to the root, so the last match is the topmost canvas; a
  // canvas nested below it is laid out like any other child.
  for (std::size_t i = 0; i < chain.size(); ++i)
    if (chain[i]->gameObject().getComponent<Canvas>()) start = i;
  RectLayout l;
  std::size_t next;
  if (start < chain.size()) {
    l = canvasLayout(*chain[start]->gameObject().getComponent<Canvas>());
    next = start;  // children of the canvas come next
  } else {
    l = screenLayout();
    // Without a canvas the root object is itself laid out, as a child of the screen.
    next = chain.size();
  }
  while (next-- > 0) l = childLayout(l, *chain[next]);
  return l;
}

void UiLayout::visit(Canvas& canvas, const std::function<void(GameObject&, const UiNode&)>& fn) {
  CanvasLayout& layout = canvas.layout();
  layout.refresh(canvas);
  layout.walk([&](const CanvasNode& n, const UiNode& node) { fn(*n.object, node); });
}

void UiLayout::applyToTransforms(Canvas& canvas) {
  CanvasLayout& layout = canvas.layout();
  layout.refresh(canvas);
  if (layout.transformsWritten()) return;
  layout.setTransformsWritten();
  Transform& t = canvas.transform();
  if (!t.parent()) {
    const Vector2 screen = Screen::size();
    const float s = canvas.currentScaleFactor();
    t.setLocalPosition({screen.x * 0.5f, screen.y * 0.5f, 0});
    t.setLocalRotation(Quaternion::identity);
    t.setLocalScale({s, s, 1});
  }
  const std::vector<CanvasNode>& nodes = layout.nodes();
  for (std::size_t i = 1; i < nodes.size(); ++i) {  // the canvas's own rect is not a child's
    const CanvasNode& n = nodes[i];
    if (!n.rectTransform) continue;
    // The layout is flat, so the z that was set on the Transform is kept.
    n.transform->setLocalPosition({n.pivotPoint.x, n.pivotPoint.y, n.transform->localPosition().z});
  }
}

bool UiLayout::screenToLocal(const Matrix4x4& m, const Vector2& screenPoint, Vector2& local) {
  // screen.xy = origin.xy + u * axisX.xy + v * axisY.xy: a 2x2 system (Cramer's rule).
  const float a = m(0, 0), b = m(0, 1), c = m(1, 0), d = m(1, 1);
  const float det = a * d - b * c;
  const float scale = std::abs(a) + std::abs(b) + std::abs(c) + std::abs(d);
  // The limit grows with the matrix's own size, so a small even scale still passes: at 0.001 det
  // is 1e-6 against a limit of 4e-12. The negated test also turns down NaN and an all-zero matrix,
  // and local is then left unwritten.
  if (!(std::abs(det) > 1e-6f * scale * scale)) return false;
  const float px = screenPoint.x - m(0, 3), py = screenPoint.y - m(1, 3);
  local = {(d * px - b * py) / det, (a * py - c * px) / det};
  return true;
}

}  // namespace sl
