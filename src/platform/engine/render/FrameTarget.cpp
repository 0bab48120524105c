#include "platform/engine/render/FrameTarget.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>

#include "platform/engine/render/Framebuffers.h"

namespace sl {
FrameTarget::FrameTarget(int samples, bool intoWindow)
    : requestedSamples_(samples), intoWindow_(intoWindow), samples_(samples > 1 ? samples : 0) {}

FrameTarget::~FrameTarget() { release(); }

void FrameTarget::release() {
  const GLuint fbos[] = {msaaFbo_, resolveFbo_};
  const GLuint rbs[] = {msaaColor_, msaaDepth_, resolveColor_, resolveDepth_};
  for (GLuint f : fbos) {
    if (f != 0) glDeleteFramebuffers(1, &f);
  }
  for (GLuint r : rbs) {
    if (r != 0) glDeleteRenderbuffers(1, &r);
  }
  msaaFbo_ = msaaColor_ = msaaDepth_ = resolveFbo_ = resolveColor_ = resolveDepth_ = 0;
  allocated_ = false;
}

void FrameTarget::resize(int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  if (width == width_ && height == height_ && allocated_) return;
  release();
  width_ = width;
  height_ = height;
  allocated_ = true;

  samples_ = supportedSamples(requestedSamples_);

  if (drawsIntoWindow()) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  } else if (samples_ == 0) {
    allocateResolveBuffer(true);
  } else {
    msaaColor_ = makeRenderbuffer(GL_RGBA8, samples_, width, height);
    msaaDepth_ = makeRenderbuffer(GL_DEPTH_COMPONENT24, samples_, width, height);
    msaaFbo_ = makeFramebuffer(msaaColor_, msaaDepth_);
  }
  clearToBlack();
}

void FrameTarget::allocateResolveBuffer(bool withDepth) {
  resolveColor_ = makeRenderbuffer(GL_RGBA8, 0, width_, height_);
  if (withDepth) resolveDepth_ = makeRenderbuffer(GL_DEPTH_COMPONENT24, 0, width_, height_);
  resolveFbo_ = makeFramebuffer(resolveColor_, resolveDepth_);
}

void FrameTarget::bindForDrawing() {
  resolved_ = samples_ == 0;
  glBindFramebuffer(GL_FRAMEBUFFER, samples_ > 0 ? msaaFbo_ : resolveFbo_);  // 0: the window
  glViewport(0, 0, width_, height_);
}

void FrameTarget::resolve() {
  if (resolved_) return;
  // With multisampling the single-sample buffer is only needed for read-back (and where the
  // window cannot take the samples directly), so it is made on first use.
  if (resolveFbo_ == 0) allocateResolveBuffer(false);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  resolved_ = true;
}

void FrameTarget::present(int windowWidth, int windowHeight) {
  if (drawsIntoWindow()) return;  // the frame is there already
  const bool sameSize = windowWidth == width_ && windowHeight == height_;
  // Desktop GL resolves samples straight into the window, saving a full-screen copy. GLES
  // insists on identical formats for that, which the window's may not be, so it goes through
  // the single-sample buffer, as does a window whose size differs (the blit scales).
  if (samples_ > 0 && (!sameSize || !epoxy_is_desktop_gl())) resolve();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved_ ? resolveFbo_ : msaaFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT,
                    sameSize ? GL_NEAREST : GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

Image FrameTarget::read() {
  Image image;
  if (!allocated_) return image;
  resolve();
  image.width = width_;
  image.height = height_;
  image.pixels.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
  // The window's read buffer is its back buffer, which a software swap leaves as it was.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // GL's rows start at the bottom; image files start at the top.
  const size_t row = static_cast<size_t>(width_) * 4;
  std::vector<uint8_t> swap(row);
  for (int y = 0; y < height_ / 2; ++y) {
    uint8_t* top = image.pixels.data() + static_cast<size_t>(y) * row;
    uint8_t* bottom = image.pixels.data() + static_cast<size_t>(height_ - 1 - y) * row;
    std::memcpy(swap.data(), top, row);
    std::memcpy(top, bottom, row);
    std::memcpy(bottom, swap.data(), row);
  }
  // A frame on screen is opaque whatever blending left in the alpha channel.
  for (size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
  return image;
}

}  // namespace sl
