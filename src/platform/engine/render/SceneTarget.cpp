#include "platform/engine/render/SceneTarget.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

namespace sl {
namespace {

GLuint renderbuffer(GLenum format, int samples, int width, int height) {
  GLuint rb = 0;
  glGenRenderbuffers(1, &rb);
  glBindRenderbuffer(GL_RENDERBUFFER, rb);
  if (samples > 1) glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
  else glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
  return rb;
}

GLuint framebufferWith(GLuint color, GLuint depth) {
  GLuint fbo = 0;
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
  if (depth != 0) glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
  return fbo;
}

}  // namespace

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
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  samples_ = std::min(requestedSamples_, static_cast<int>(maxSamples));
  if (samples_ <= 1) samples_ = 0;
  color_ = renderbuffer(GL_RGBA8, samples_, width_, height_);
  depth_ = renderbuffer(GL_DEPTH_COMPONENT24, samples_, width_, height_);
  fbo_ = framebufferWith(color_, depth_);
  if (samples_ > 0) {
    resolveColor_ = renderbuffer(GL_RGBA8, 0, width_, height_);
    resolveFbo_ = framebufferWith(resolveColor_, 0);
  }
  // Fresh storage holds no picture yet: black, not whatever the memory held.
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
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
