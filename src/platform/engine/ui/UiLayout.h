#pragma once
// The layout maths behind RectTransform, shared by the event system's hit tests and the UI
// renderer: a node's rect in its own space and its mapping to screen pixels.
//
// Two ways to a layout. layoutOf() works one object's out from the current values, up its
// chain, every time it is asked (game code, in events). The per-frame users (the event system's
// write into the Transforms, hit tests, drawing) go through each root canvas's CanvasLayout,
// which keeps the tree and its rects and redoes them only when a stamp says something they
// depend on changed; a frame in which nothing changed costs a few comparisons per canvas. The
// rect stamp below is that for RectTransform's fields (its setters move it on).
#include <cstdint>
#include <functional>

#include "platform/engine/math/Math.h"
#include "platform/engine/ui/Rect.h"

namespace sl {

class Canvas;
class GameObject;
class RectTransform;
class Transform;

struct RectLayout {
  Rect rect;                                   // in the node's own local space
  Matrix4x4 toScreen = Matrix4x4::identity;   // node local space -> screen pixels
};

// What a node inherits from the groups above it.
struct UiNode {
  RectLayout layout;            // its rect and screen mapping
  float alpha = 1;              // product of enabled CanvasGroup alphas
  bool blocksRaycasts = true;   // no enabled group above turns raycasts off
  bool interactable = true;     // no enabled group above turns interaction off
};

class UiLayout {
 public:
  // A root canvas: screen / scale canvas units, pivot at the screen's centre.
  static RectLayout canvasLayout(const Canvas& canvas);
  // The whole screen, for RectTransforms under no canvas.
  static RectLayout screenLayout();
  // `child` placed in `parent`: by its RectTransform, or, without one, by its Transform's local
  // pose with the parent's rect.
  static RectLayout childLayout(const RectLayout& parent, const Transform& child);
  // Any transform, worked out from its root canvas (or the screen) down.
  static RectLayout layoutOf(const Transform& t);
  // The pivot point of `child` in its parent's local space (what Transform.localPosition gets).
  static Vector2 pivotPointInParent(const Rect& parentRect, const Transform& child);
  // The same pieces with the child's RectTransform (or null) already looked up: its pivot point,
  // its rect (a child without one shares its parent's), its screen mapping given the pivot point.
  static Vector2 pivotPoint(const Rect& parentRect, const Transform& child, const RectTransform* rt);
  static Rect childRect(const Rect& parentRect, const RectTransform* rt);
  static Matrix4x4 childToScreen(const Matrix4x4& parentToScreen, const Transform& child, const RectTransform* rt,
                                 const Vector2& pivotPoint);

  // Walks a root canvas depth first in sibling order (the drawing order), skipping inactive
  // objects; the canvas object itself comes first. Uses (and refreshes) the canvas's cache.
  static void visit(Canvas& canvas, const std::function<void(GameObject&, const UiNode&)>& fn);
  // Writes each RectTransform's pivot point into its Transform.localPosition (and, for a canvas
  // at the root of the scene, the screen centre and scale into its Transform), so that
  // Transform.position reads screen pixels as game code expects. Only after the canvas's layout
  // was redone: in a frame where nothing it depends on changed, this is a few comparisons.
  static void applyToTransforms(Canvas& canvas);

  // Moves on whenever a RectTransform field changes (any canvas: its rects must be redone).
  static std::uint64_t rectStamp();
  static void rectsChanged();
  // Solves `screenPoint` = toScreen * (x, y, 0) for the local point; false when the node is
  // seen edge-on (or collapsed) and no point maps back.
  static bool screenToLocal(const Matrix4x4& toScreen, const Vector2& screenPoint, Vector2& local);
};

}  // namespace sl
