/*
 * Flattens the object tree under a canvas into an array, then computes rects and inherited state
 * by index. refresh() has to run before walk(): it collects the nodes again when the tree changed,
 * and redoes only the rects when just a rect field or a size input did. Depth-first order puts a
 * parent before its children, so layoutRects() and walk() find the parent's result ready in one
 * forward pass.
 */
#include "platform/engine/ui/CanvasLayout.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Screen.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiImage.h"

namespace sl {

CanvasLayout::SizeKey CanvasLayout::sizeKeyOf(const Canvas& canvas) {
  SizeKey k;
  k.screenWidth = Screen::width();
  k.screenHeight = Screen::height();
  k.mode = static_cast<int>(canvas.uiScaleMode);
  k.referenceResolution = canvas.referenceResolution;
  k.match = canvas.matchWidthOrHeight;
  k.scaleFactor = canvas.scaleFactor;
  return k;
}

bool CanvasLayout::refresh(Canvas& canvas) {
  const Transform& root = canvas.transform().root();
  const std::uint64_t stamp = root.treeStamp();
  const SizeKey size = sizeKeyOf(canvas);
  // The root's address is compared too, because a canvas moved under another root could meet an
  // equal stamp there.
  const bool shape = !built_ || &root != root_ || stamp != treeStamp_;
  if (!shape && rectStamp_ == UiLayout::rectStamp() && size == size_) return false;
  if (shape) {
    nodes_.clear();
    parts_.clear();
    collect(canvas.gameObject(), -1);
  }
  // Stamps first: a setter called from inside the layout (there is none) would count again.
  root_ = &root;
  treeStamp_ = stamp;
  rectStamp_ = UiLayout::rectStamp();
  size_ = size;
  built_ = true;
  transformsWritten_ = false;
  layoutRects(canvas);
  return true;
}

// For a canvas with children A and C, where A has a child B, the order is canvas, A, B, C at 0 to
// 3 and the ends are 4, 3, 3, 4.
void CanvasLayout::collect(GameObject& object, int parent) {
  const int index = static_cast<int>(nodes_.size());
  CanvasNode n;
  n.object = &object;
  n.transform = &object.transform();
  n.rectTransform = object.getComponent<RectTransform>();
  n.parent = parent;
  // Parts are pushed before the recursion into children, which keeps the parts of one node next to
  // each other.
  n.partsBegin = static_cast<int>(parts_.size());
  for (Component* c : object.components()) {
    if (c->isRemoved()) continue;
    // The first match wins, so a component gives at most one part, and Graphic comes last to take
    // what is neither image nor text.
    if (componentIs<CanvasGroup>(c)) parts_.push_back({c, CanvasPart::Kind::Group});
    else if (componentIs<UiImage>(c)) parts_.push_back({c, CanvasPart::Kind::Image});
    else if (componentIs<Text>(c)) parts_.push_back({c, CanvasPart::Kind::Text});
    else if (componentIs<Graphic>(c)) parts_.push_back({c, CanvasPart::Kind::OtherGraphic});
  }
  n.partsEnd = static_cast<int>(parts_.size());
  nodes_.push_back(n);
  const Transform& t = object.transform();
  for (int i = 0; i < t.childCount(); ++i) collect(t.GetChild(i)->gameObject(), index);
  // Looked up by index again, since the recursive calls may have moved the elements of nodes_.
  nodes_[static_cast<std::size_t>(index)].end = static_cast<int>(nodes_.size());
}

void CanvasLayout::layoutRects(const Canvas& canvas) {
  canvasLayout_ = UiLayout::canvasLayout(canvas);
  for (CanvasNode& n : nodes_) {
    if (n.parent < 0) {
      n.rect = canvasLayout_.rect;
      continue;
    }
    const Rect& parent = nodes_[static_cast<std::size_t>(n.parent)].rect;
    if (n.rectTransform) n.pivotPoint = UiLayout::pivotPoint(parent, *n.transform, n.rectTransform);
    n.rect = UiLayout::childRect(parent, n.rectTransform);
  }
}

void CanvasLayout::walk(const std::function<void(const CanvasNode&, const UiNode&)>& fn) {
  // Values from the last walk survive the resize. A visited node therefore starts from its
  // parent's values, or the alpha product would build up from frame to frame.
  walkState_.resize(nodes_.size());
  const int count = static_cast<int>(nodes_.size());
  for (int i = 0; i < count;) {
    const CanvasNode& n = nodes_[static_cast<std::size_t>(i)];
    UiNode& node = walkState_[static_cast<std::size_t>(i)];
    // The canvas's own active flag is not tested here; Canvas::rootCanvases() filters on it.
    if (n.parent < 0) {
      node = UiNode{};
      node.layout = canvasLayout_;
    } else {
      if (!n.object->activeSelf()) {
        // In the example at collect(), an inactive A jumps from 1 to 3. B's old state stays in
        // walkState_, but no visited node reads it.
        i = n.end;  // the whole subtree is off
        continue;
      }
      const UiNode& parent = walkState_[static_cast<std::size_t>(n.parent)];
      node.alpha = parent.alpha;
      node.blocksRaycasts = parent.blocksRaycasts;
      node.interactable = parent.interactable;
      node.layout.rect = n.rect;
      node.layout.toScreen = UiLayout::childToScreen(parent.layout.toScreen, *n.transform, n.rectTransform, n.pivotPoint);
    }
    for (int p = n.partsBegin; p < n.partsEnd; ++p) {
      const CanvasPart& part = parts_[static_cast<std::size_t>(p)];
      if (part.kind != CanvasPart::Kind::Group) continue;
      const auto* g = static_cast<const CanvasGroup*>(part.component);
      // Read live, because disabling a group takes effect without the nodes being collected again.
      if (g->isRemoved() || !g->isActiveAndEnabled()) continue;
      // A group at 0.5 inside another at 0.5 gives 0.25 for what lies below.
      node.alpha *= g->alpha;
      node.blocksRaycasts = node.blocksRaycasts && g->blocksRaycasts;
      node.interactable = node.interactable && g->interactable;
    }
    fn(n, node);
    ++i;
  }
}

}  // namespace sl
