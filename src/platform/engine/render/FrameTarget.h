#pragma once
// Where the 3D and overlay passes draw: a multisampled framebuffer (colour and depth) whose
// samples are resolved into the window at the end of the frame. Reading the frame back
// resolves the same samples into a single-sample buffer first, so a screenshot shows the
// antialiased frame (the window's own framebuffer neither keeps its samples in read-back nor
// its contents after the swap). With `samples` <= 1 the passes draw into the single-sample
// buffer, which is then copied to the window.
//
// The multisampled contents stay valid until the next frame starts drawing, which is what lets
// `read` run after the frame has been shown.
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
  void present(int windowWidth, int windowHeight);  // the frame -> the window's framebuffer
  Image read();                        // the frame, resolved, top row first

  int width() const { return width_; }
  int height() const { return height_; }
  int samples() const { return samples_; }  // after clamping to what the driver offers

 private:
  void release();
  void resolve();  // multisampled -> single-sample buffer, once per frame
  void allocateResolveBuffer(bool withDepth);

  int requestedSamples_ = 0;
  int samples_ = 0;
  bool resolved_ = false;   // the single-sample buffer holds the current frame
  bool allocated_ = false;  // storage exists for width_ x height_
  int width_ = 0;
  int height_ = 0;
  unsigned msaaFbo_ = 0, msaaColor_ = 0, msaaDepth_ = 0;      // zero without multisampling
  unsigned resolveFbo_ = 0, resolveColor_ = 0, resolveDepth_ = 0;  // depth only when drawn into;
                                                                   // with samples, made on first read
};

}  // namespace sl
