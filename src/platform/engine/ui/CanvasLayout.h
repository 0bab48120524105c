#pragma once
// The laid-out tree of one root canvas, kept from frame to frame (each Canvas owns one): every
// object under it in drawing order (depth first, sibling order, the canvas first; inactive ones
// too, which walks skip) with its RectTransform, CanvasGroups and graphics found once, and its
// rect and pivot point worked out.
//
// When it is redone. refresh() compares three stamps and redoes what they cover, nothing more:
//   tree shape   Transform::treeStamp() of the canvas's root: an object joining, leaving,
//                moving, re-ordered or switched on or off, a component added or removed. The
//                objects are collected again and the rects redone.
//   rect fields  UiLayout::rectStamp(), moved on by every RectTransform setter that changes a
//                value. The rects are redone from the collected nodes (no search of objects).
//   canvas size  the Screen size and the canvas's scaling fields. The rects are redone.
// Everything else is read live by every walk: rotation and scale (animations pulse them every
// frame), active and enabled flags, CanvasGroup values, the graphics' own fields. Texts take no
// part in the layout (nothing sizes itself to its text), so changing one never redoes it.
//
// A walk computes each visited node's screen mapping and inherited group values from its
// parent's, skipping inactive subtrees; it must not walk the same canvas again from inside.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/math/Math.h"
#include "platform/engine/ui/Rect.h"
#include "platform/engine/ui/UiLayout.h"

namespace sl {

class Canvas;
class Component;
class GameObject;
class Graphic;
class RectTransform;
class Transform;

// A component of a node that the walks use, in component order.
struct CanvasPart {
  enum class Kind { Group, Image, Text, OtherGraphic };
  Component* component = nullptr;
  Kind kind = Kind::Group;
};

struct CanvasNode {
  GameObject* object = nullptr;
  Transform* transform = nullptr;
  const RectTransform* rectTransform = nullptr;  // null: placed by its Transform, parent's rect
  int parent = -1;          // index of the parent node; -1 for the canvas
  int end = 0;              // one past the last node of its subtree
  int partsBegin = 0;       // its parts: parts()[partsBegin, partsEnd)
  int partsEnd = 0;
  Rect rect;                // in its own local space
  Vector2 pivotPoint;       // in its parent's local space (RectTransform nodes)
};

class CanvasLayout {
 public:
  // Brings the cache up to date with `canvas` (the canvas owning it); true when anything was
  // redone, which also marks the Transforms as not yet written.
  bool refresh(Canvas& canvas);
  const std::vector<CanvasNode>& nodes() const { return nodes_; }
  const std::vector<CanvasPart>& parts() const { return parts_; }
  const RectLayout& canvasLayout() const { return canvasLayout_; }

  // Depth first over the active nodes (after refresh): `fn(node, inherited)`.
  void walk(const std::function<void(const CanvasNode&, const UiNode&)>& fn);

  // Writes the pivot points into the Transforms once per relayout (see UiLayout).
  bool transformsWritten() const { return transformsWritten_; }
  void setTransformsWritten() { transformsWritten_ = true; }

 private:
  // What the canvas's rect depends on besides the tree.
  struct SizeKey {
    int screenWidth = 0, screenHeight = 0;
    int mode = 0;
    Vector2 referenceResolution;
    float match = 0, scaleFactor = 0;
    bool operator==(const SizeKey& o) const {
      return screenWidth == o.screenWidth && screenHeight == o.screenHeight && mode == o.mode &&
             referenceResolution.x == o.referenceResolution.x && referenceResolution.y == o.referenceResolution.y &&
             match == o.match && scaleFactor == o.scaleFactor;
    }
  };
  static SizeKey sizeKeyOf(const Canvas& canvas);
  void collect(GameObject& object, int parent);
  void layoutRects(const Canvas& canvas);

  std::vector<CanvasNode> nodes_;   // drawing order
  std::vector<CanvasPart> parts_;   // the nodes' parts, node after node
  std::vector<UiNode> walkState_;   // per node, during a walk
  RectLayout canvasLayout_;         // the canvas's own rect and screen mapping
  const Transform* root_ = nullptr; // the canvas's root at the last refresh (compared, not read)
  std::uint64_t treeStamp_ = 0;     // its tree stamp then
  std::uint64_t rectStamp_ = 0;     // UiLayout::rectStamp() then
  SizeKey size_;                    // the canvas's size inputs then
  bool built_ = false;              // refreshed at least once
  bool transformsWritten_ = false;  // the current layout is in the Transforms
};

}  // namespace sl
