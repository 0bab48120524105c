#pragma once
// Draws every root canvas over the frame: called in the renderer's overlay pass (after
// Renderer::beginOverlay, GL context current) with the frame's size in pixels.
//
//   UiRenderer ui;                                   // after the GL context exists
//   renderer.beginOverlay();
//   ui.draw(world, frame.width, frame.height);
//
// or in two steps, so the frame can be skipped when nothing changed (RenderSystem overlays):
//   ui.prepare(world, width, height, &signature);    // layout and quads, no drawing
//   ... ui.drawPrepared();                           // in the overlay pass
//
// Order: canvases by sortingOrder (then creation), each depth first in sibling order, so a
// child covers its parent and a later sibling an earlier one. Per object its images, then its
// texts. Opacity multiplies down through CanvasGroups. The frame size also becomes the Screen
// size, so layout and hit tests match what is drawn.
#include <vector>

#include "platform/engine/render/FrameSignature.h"
#include "platform/engine/ui/TextCache.h"
#include "platform/engine/ui/UiBatch.h"
#include "platform/engine/ui/UiGeometryCache.h"
#include "platform/engine/ui/UiPainter.h"

namespace sl {

class Canvas;
class World;
class UiImage;
class Text;
struct UiNode;

class UiRenderer {
 public:
  UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  bool ok() const { return batch_.ok(); }
  const std::string& error() const { return batch_.error(); }  // why the UI shader failed

  void draw(World& world, int width, int height);  // prepare + drawPrepared
  // Lays out every canvas and collects this frame's quads (text textures are made here);
  // adds all that will be drawn to `signature` when given.
  void prepare(World& world, int width, int height, FrameSignature* signature = nullptr);
  void drawPrepared();  // draws what prepare collected (overlay pass state)
  // Whether what prepare collected hides the whole screen behind an opaque rectangle (a cover
  // fully faded in): the 3D views under it need not be drawn.
  bool coversScreen() const { return coversScreen_; }
  int drawCalls() const { return batch_.drawCalls(); }  // in the last draw
  const UiGeometryCache& geometry() const { return geometry_; }  // what the last prepare reused
  TextCache& textCache() { return text_; }

 private:
  // Each graphic's quads come from the geometry cache when its inputs are last frame's at its
  // place, else they are made (emit*) and kept.
  void drawImage(const UiImage& image, const UiNode& node);
  void drawText(const Text& text, const UiNode& node);
  void emitImage(const UiImage& image, const Rect& r, const Color& color, const Matrix4x4& toScreen);
  void emitText(const Text& text, const TextTexture& texture, const Rect& r, const Color& color, const Matrix4x4& toScreen,
                float pixelsPerUnit);

  UiBatch batch_;
  UiPainter painter_{batch_};
  TextCache text_;
  UiGeometryCache geometry_;       // last frame's quads per drawn graphic
  std::vector<Canvas*> canvases_;  // this frame's root canvases (kept: no allocation)
  bool coversScreen_ = false;
  FrameSignature* signature_ = nullptr;  // during prepare: where the texts drawn are noted
};

}  // namespace sl
