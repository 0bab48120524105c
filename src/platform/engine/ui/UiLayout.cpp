#include "platform/engine/ui/UiLayout.h"

#include <cmath>
#include <vector>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Screen.h"

namespace sl {

namespace {

Matrix4x4 rotationScale(const Transform& t) {
  return Matrix4x4::TRS(Vector3::zero, t.localRotation(), t.localScale());
}

void visitNode(GameObject& go, UiNode node, const std::function<void(GameObject&, const UiNode&)>& fn) {
  for (const CanvasGroup* g : go.getComponents<CanvasGroup>()) {
    if (!g->isActiveAndEnabled()) continue;
    node.alpha *= g->alpha;
    node.blocksRaycasts = node.blocksRaycasts && g->blocksRaycasts;
    node.interactable = node.interactable && g->interactable;
  }
  fn(go, node);
  const Transform& t = go.transform();
  for (int i = 0; i < t.childCount(); ++i) {
    GameObject& child = t.GetChild(i)->gameObject();
    if (!child.activeSelf()) continue;
    UiNode c = node;
    c.layout = UiLayout::childLayout(node.layout, child.transform());
    visitNode(child, c, fn);
  }
}

void applyNode(const Transform& t, const Rect& rect) {
  for (int i = 0; i < t.childCount(); ++i) {
    Transform& child = *t.GetChild(i);
    const RectLayout l = UiLayout::childLayout({rect, Matrix4x4::identity}, child);
    if (child.gameObject().getComponent<RectTransform>()) {
      const Vector2 p = UiLayout::pivotPointInParent(rect, child);
      child.setLocalPosition({p.x, p.y, child.localPosition().z});
    }
    applyNode(child, l.rect);
  }
}

}  // namespace

RectLayout UiLayout::canvasLayout(const Canvas& canvas) {
  const Vector2 screen = Screen::size();
  const float s = canvas.scaleFactorFor(screen);
  const Vector2 size = screen / s;
  RectLayout l;
  l.rect = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
  l.toScreen = Matrix4x4::Translate({screen.x * 0.5f, screen.y * 0.5f, 0}) * Matrix4x4::Scale({s, s, 1});
  return l;
}

RectLayout UiLayout::screenLayout() {
  const Vector2 screen = Screen::size();
  return {{0, 0, screen.x, screen.y}, Matrix4x4::identity};
}

Vector2 UiLayout::pivotPointInParent(const Rect& parent, const Transform& child) {
  const RectTransform* rt = child.gameObject().getComponent<RectTransform>();
  if (!rt) {
    const Vector3 p = child.localPosition();
    return {p.x, p.y};
  }
  const Vector2 boxMin = parent.min() + Vector2::Scale(parent.size(), rt->anchorMin);
  const Vector2 boxMax = parent.min() + Vector2::Scale(parent.size(), rt->anchorMax);
  return boxMin + Vector2::Scale(boxMax - boxMin, rt->pivot) + rt->anchoredPosition;
}

RectLayout UiLayout::childLayout(const RectLayout& parent, const Transform& child) {
  RectLayout l;
  const RectTransform* rt = child.gameObject().getComponent<RectTransform>();
  if (!rt) {
    l.rect = parent.rect;
    l.toScreen = parent.toScreen * Matrix4x4::TRS(child.localPosition(), child.localRotation(), child.localScale());
    return l;
  }
  const Rect& p = parent.rect;
  const Vector2 box = Vector2::Scale(p.size(), rt->anchorMax - rt->anchorMin);
  const Vector2 size = box + rt->sizeDelta;
  l.rect = {-rt->pivot.x * size.x, -rt->pivot.y * size.y, size.x, size.y};
  const Vector2 at = pivotPointInParent(p, child);
  l.toScreen = parent.toScreen * Matrix4x4::Translate({at.x, at.y, 0}) * rotationScale(child);
  return l;
}

RectLayout UiLayout::layoutOf(const Transform& t) {
  // The chain from the root down; the layout starts at the topmost canvas on it.
  std::vector<const Transform*> chain;
  for (const Transform* p = &t; p; p = p->parent()) chain.push_back(p);
  std::size_t start = chain.size();  // index of the root canvas in `chain`, if any
  for (std::size_t i = 0; i < chain.size(); ++i)
    if (chain[i]->gameObject().getComponent<Canvas>()) start = i;
  RectLayout l;
  std::size_t next;
  if (start < chain.size()) {
    l = canvasLayout(*chain[start]->gameObject().getComponent<Canvas>());
    next = start;  // children of the canvas come next
  } else {
    l = screenLayout();
    next = chain.size();
  }
  while (next-- > 0) l = childLayout(l, *chain[next]);
  return l;
}

void UiLayout::visit(Canvas& canvas, const std::function<void(GameObject&, const UiNode&)>& fn) {
  UiNode root;
  root.layout = canvasLayout(canvas);
  visitNode(canvas.gameObject(), root, fn);
}

void UiLayout::applyToTransforms(Canvas& canvas) {
  Transform& t = canvas.transform();
  const RectLayout l = canvasLayout(canvas);
  if (!t.parent()) {
    const Vector2 screen = Screen::size();
    const float s = canvas.currentScaleFactor();
    t.setLocalPosition({screen.x * 0.5f, screen.y * 0.5f, 0});
    t.setLocalRotation(Quaternion::identity);
    t.setLocalScale({s, s, 1});
  }
  applyNode(t, l.rect);
}

bool UiLayout::screenToLocal(const Matrix4x4& m, const Vector2& screenPoint, Vector2& local) {
  // screen.xy = origin.xy + u * axisX.xy + v * axisY.xy: a 2x2 system (Cramer's rule).
  const float a = m(0, 0), b = m(0, 1), c = m(1, 0), d = m(1, 1);
  const float det = a * d - b * c;
  const float scale = std::abs(a) + std::abs(b) + std::abs(c) + std::abs(d);
  if (!(std::abs(det) > 1e-6f * scale * scale)) return false;
  const float px = screenPoint.x - m(0, 3), py = screenPoint.y - m(1, 3);
  local = {(d * px - b * py) / det, (a * py - c * px) / det};
  return true;
}

}  // namespace sl
