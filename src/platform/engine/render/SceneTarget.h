#pragma once
// The 3D views' own buffer when they draw at a fraction of the frame's resolution (the render
// scale): colour and depth at the scaled size, multisampled when asked, scaled up into the
// frame with bilinear filtering once every view has drawn. The overlays (the UI) then draw into
// the frame at its full resolution, so text and icons stay sharp.
//
//   SceneTarget scene(0.75f, samples);
//   scene.resize(frameWidth, frameHeight);  // once per frame: storage follows the frame's size
//   scene.bindForDrawing();                 // the views draw here
//   scene.scaleInto(frameFramebuffer, frameWidth, frameHeight);
//
// The scale-up is a full-screen quad that samples the colour as a filtered texture, not a
// scaling blit: a draw whose fragment program only reads one texture, with no depth test and no
// blending, from a texture in the window's byte order into a window without a depth buffer,
// takes a software rasteriser's quick path for plain texture copies (docs/design/render.md has
// the figures). A multisampled buffer cannot be sampled that way, so its samples are first
// resolved into a single-sample texture of the scaled size. At scale 1 it is the buffer with
// depth that views get when the window has none.
#include "platform/engine/render/ShaderProgram.h"

namespace sl {

class SceneTarget {
 public:
  SceneTarget(float scale, int samples);
  ~SceneTarget();
  SceneTarget(const SceneTarget&) = delete;
  SceneTarget& operator=(const SceneTarget&) = delete;

  // Sizes the storage for a frame of frameWidth x frameHeight pixels (no-op when unchanged).
  void resize(int frameWidth, int frameHeight);
  void bindForDrawing();  // binds the buffer, viewport = all of it
  // Scales the views' picture up over all of `framebuffer` (0: the window), which must be
  // single-sampled and frameWidth x frameHeight. Leaves `framebuffer` bound with its whole
  // viewport, no depth test, blending or culling, and no texture on unit 0.
  void scaleInto(unsigned framebuffer, int frameWidth, int frameHeight);

  float scale() const { return scale_; }
  int width() const { return width_; }
  int height() const { return height_; }
  int samples() const { return samples_; }

  // Pixels of the scaled buffer for a frame dimension (at least one).
  static int scaled(int frame, float scale);

 private:
  void release();
  bool drawScaleUp(unsigned texture, int frameWidth, int frameHeight);  // false: no program

  float scale_;
  int requestedSamples_;
  int samples_ = 0;
  int width_ = 0, height_ = 0;
  int frameWidth_ = 0, frameHeight_ = 0;
  unsigned fbo_ = 0, color_ = 0, depth_ = 0;    // what the views draw into (color_: a texture
                                                // without samples, else a renderbuffer)
  unsigned resolveFbo_ = 0, resolveColor_ = 0;  // single-sample texture, only with samples
  ShaderProgram copy_;                          // the scale-up's program, made on first use
  unsigned vao_ = 0;
};

}  // namespace sl
