#include "platform/engine/render/SceneTarget.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/render/Framebuffers.h"

namespace sl {
SceneTarget::SceneTarget(float scale, int samples) : scale_(scale), requestedSamples_(samples) {}

SceneTarget::~SceneTarget() { release(); }

int SceneTarget::scaled(int frame, float scale) {
  return std::max(1, static_cast<int>(std::lround(static_cast<float>(frame) * scale)));
}

void SceneTarget::release() {
  for (GLuint f : {fbo_, resolveFbo_}) {
    if (f != 0) glDeleteFramebuffers(1, &f);
  }
  for (GLuint r : {color_, depth_, resolveColor_}) {
    if (r != 0) glDeleteRenderbuffers(1, &r);
  }
  fbo_ = color_ = depth_ = resolveFbo_ = resolveColor_ = 0;
}

void SceneTarget::resize(int frameWidth, int frameHeight) {
  if (frameWidth == frameWidth_ && frameHeight == frameHeight_ && fbo_ != 0) return;
  release();
  frameWidth_ = frameWidth;
  frameHeight_ = frameHeight;
  width_ = scaled(frameWidth, scale_);
  height_ = scaled(frameHeight, scale_);
  samples_ = supportedSamples(requestedSamples_);
  color_ = makeRenderbuffer(GL_RGBA8, samples_, width_, height_);
  depth_ = makeRenderbuffer(GL_DEPTH_COMPONENT24, samples_, width_, height_);
  if (samples_ > 0) {
    resolveColor_ = makeRenderbuffer(GL_RGBA8, 0, width_, height_);
    resolveFbo_ = makeFramebuffer(resolveColor_, 0);
  }
  fbo_ = makeFramebuffer(color_, depth_);
  clearToBlack();
}

void SceneTarget::bindForDrawing() {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, width_, height_);
}

void SceneTarget::scaleInto(unsigned framebuffer, int frameWidth, int frameHeight) {
  glDisable(GL_SCISSOR_TEST);
  GLuint source = fbo_;
  if (samples_ > 0) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    source = resolveFbo_;
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, frameWidth, frameHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

}  // namespace sl
