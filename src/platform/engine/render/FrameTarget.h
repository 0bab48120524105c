#pragma once
// Where the 3D and overlay passes draw, in one of three ways:
//
//  - multisampled: a framebuffer with colour and depth samples, resolved straight into the
//    window when the frame is shown. Reading the frame back resolves the same samples into a
//    single-sample buffer first, so a screenshot shows the antialiased frame (the window's own
//    framebuffer neither keeps its samples in read-back nor its contents after the swap);
//  - offscreen: one sample, a single-sample framebuffer copied to the window when shown;
//  - window: one sample, straight into the window's back buffer, for windows whose swap keeps
//    that buffer as it was (software rasterisers copy it to the screen). No copy per frame and
//    no buffer of our own: on a software rasteriser the copy costs as much as a layer of the
//    scene, and the buffer a frame's worth of memory.
//
// Whichever it is, the frame stays readable until the next frame starts drawing, which is what
// lets `read` run after the frame has been shown.
#include "platform/engine/render/Image.h"

namespace sl {

class FrameTarget {
 public:
  // `intoWindow`: with one sample, draw into the window (its swap must keep the back buffer).
  explicit FrameTarget(int samples, bool intoWindow = false);
  ~FrameTarget();
  FrameTarget(const FrameTarget&) = delete;
  FrameTarget& operator=(const FrameTarget&) = delete;

  void resize(int width, int height);  // no-op when unchanged; reallocates storage otherwise
  void bindForDrawing();               // binds the (multisampled) buffer, viewport = whole target
  void present(int windowWidth, int windowHeight);  // the frame -> the window's framebuffer
  Image read();                        // the frame, resolved, top row first

  int width() const { return width_; }
  int height() const { return height_; }
  unsigned framebuffer() const { return samples_ > 0 ? msaaFbo_ : resolveFbo_; }  // what draws bind; 0: the window
  int samples() const { return samples_; }  // after clamping to what the driver offers
  bool drawsIntoWindow() const { return samples_ == 0 && intoWindow_; }

 private:
  void release();
  void resolve();  // multisampled -> single-sample buffer, once per frame
  void allocateResolveBuffer(bool withDepth);

  int requestedSamples_ = 0;
  bool intoWindow_ = false;
  int samples_ = 0;
  bool resolved_ = false;   // the single-sample buffer (or the window) holds the current frame
  bool allocated_ = false;  // storage exists for width_ x height_
  int width_ = 0;
  int height_ = 0;
  unsigned msaaFbo_ = 0, msaaColor_ = 0, msaaDepth_ = 0;      // zero without multisampling
  unsigned resolveFbo_ = 0, resolveColor_ = 0, resolveDepth_ = 0;  // depth only when drawn into;
                                                                   // with samples, made on first read
};

}  // namespace sl
