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

// The searches below run for every UI node every frame, so each node's RectTransform is looked
// up once and handed to these.
const RectTransform* rectTransformOf(const Transform& t) { return t.gameObject().getComponent<RectTransform>(); }

Vector2 pivotPoint(const Rect& parent, const Transform& child, const RectTransform* rt) {
  if (!rt) {
    const Vector3 p = child.localPosition();
    return {p.x, p.y};
  }
  const Vector2 boxMin = parent.min() + Vector2::Scale(parent.size(), rt->anchorMin);
  const Vector2 boxMax = parent.min() + Vector2::Scale(parent.size(), rt->anchorMax);
  return boxMin + Vector2::Scale(boxMax - boxMin, rt->pivot) + rt->anchoredPosition;
}

// The child's rect in its own space (a child without a RectTransform shares its parent's).
Rect childRect(const Rect& parent, const RectTransform* rt) {
  if (!rt) return parent;
  const Vector2 box = Vector2::Scale(parent.size(), rt->anchorMax - rt->anchorMin);
  const Vector2 size = box + rt->sizeDelta;
  return {-rt->pivot.x * size.x, -rt->pivot.y * size.y, size.x, size.y};
}

RectLayout childLayoutWith(const RectLayout& parent, const Transform& child, const RectTransform* rt) {
  RectLayout l;
  l.rect = childRect(parent.rect, rt);
  if (!rt) {
    l.toScreen = parent.toScreen * Matrix4x4::TRS(child.localPosition(), child.localRotation(), child.localScale());
    return l;
  }
  const Vector2 at = pivotPoint(parent.rect, child, rt);
  l.toScreen = parent.toScreen * Matrix4x4::Translate({at.x, at.y, 0}) * rotationScale(child);
  return l;
}

void visitNode(GameObject& go, UiNode node, const std::function<void(GameObject&, const UiNode&)>& fn) {
  for (const Component* c : go.components()) {
    const auto* g = dynamic_cast<const CanvasGroup*>(c);
    if (!g || g->isRemoved() || !g->isActiveAndEnabled()) continue;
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
    c.layout = childLayoutWith(node.layout, child.transform(), rectTransformOf(child.transform()));
    visitNode(child, c, fn);
  }
}

// Only rects are needed here (the screen mappings are for drawing and hits).
void applyNode(const Transform& t, const Rect& rect) {
  for (int i = 0; i < t.childCount(); ++i) {
    Transform& child = *t.GetChild(i);
    const RectTransform* rt = rectTransformOf(child);
    if (rt) {
      const Vector2 p = pivotPoint(rect, child, rt);
      child.setLocalPosition({p.x, p.y, child.localPosition().z});
    }
    applyNode(child, childRect(rect, rt));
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
  return pivotPoint(parent, child, rectTransformOf(child));
}

RectLayout UiLayout::childLayout(const RectLayout& parent, const Transform& child) {
  return childLayoutWith(parent, child, rectTransformOf(child));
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
