#pragma once
// The layout maths behind RectTransform, shared by the event system's hit tests and the UI
// renderer: a node's rect in its own space and its mapping to screen pixels.
//
// Layouts are worked out from the current state every time they are asked for (a tree is a few
// levels deep), so a value set by game code counts at once, with nothing to invalidate. No dirty
// flags: RectTransform's fields are plain data (scene data and animations write them), so finding
// out that nothing changed would visit every node anyway, and the visit, not the arithmetic, is
// what a frame pays (about 2 us for the 70 nodes of "GamePlay").
#include <functional>

#include "platform/engine/math/Math.h"
#include "platform/engine/ui/Rect.h"

namespace sl {

class Canvas;
class GameObject;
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

  // Walks a root canvas depth first in sibling order (the drawing order), skipping inactive
  // objects; the canvas object itself comes first.
  static void visit(Canvas& canvas, const std::function<void(GameObject&, const UiNode&)>& fn);
  // Writes each RectTransform's pivot point into its Transform.localPosition (and, for a canvas
  // at the root of the scene, the screen centre and scale into its Transform), so that
  // Transform.position reads screen pixels as game code expects.
  static void applyToTransforms(Canvas& canvas);
  // Solves `screenPoint` = toScreen * (x, y, 0) for the local point; false when the node is
  // seen edge-on (or collapsed) and no point maps back.
  static bool screenToLocal(const Matrix4x4& toScreen, const Vector2& screenPoint, Vector2& local);
};

}  // namespace sl
