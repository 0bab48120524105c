#pragma once
// Where the 3D and overlay passes draw: a multisampled framebuffer (colour and depth) that is
// resolved into a single-sample one at the end of the frame. The resolved copy is what reaches
// the window and what screenshots read, so a screenshot shows the antialiased frame (samples of
// the window's own framebuffer never show in read-back). With `samples` <= 1 the passes draw
// straight into the single-sample buffer.
#include "platform/engine/render/Image.h"

namespace sl {

class FrameTarget {
 public:
  explicit FrameTarget(int samples);
  ~FrameTarget();
  FrameTarget(const FrameTarget&) = delete;
  FrameTarget& operator=(const FrameTarget&) = delete;

  void resize(int width, int height);  // no-op when unchanged; reallocates storage otherwise
  void bindForDrawing();               // binds the (multisampled) buffer, viewport = whole target
  void resolve();                      // multisampled -> single-sample copy
  void present(int windowWidth, int windowHeight);  // single-sample copy -> window framebuffer
  Image read() const;                  // the resolved frame, top row first

  int width() const { return width_; }
  int height() const { return height_; }
  int samples() const { return samples_; }  // after clamping to what the driver offers

 private:
  void release();

  int requestedSamples_ = 0;
  int samples_ = 0;
  int width_ = 0;
  int height_ = 0;
  unsigned msaaFbo_ = 0, msaaColor_ = 0, msaaDepth_ = 0;      // zero without multisampling
  unsigned resolveFbo_ = 0, resolveColor_ = 0, resolveDepth_ = 0;  // depth only when drawn into
};

}  // namespace sl
