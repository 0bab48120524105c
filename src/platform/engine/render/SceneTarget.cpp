#include "platform/engine/render/SceneTarget.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/render/Framebuffers.h"

namespace sl {
namespace {

// A quad over the whole target from four vertex ids, as a strip (x from bit 0, y from bit 1).
// Two triangles rather than one oversized one: on llvmpipe the quad measured a little faster.
const char* kCopyVertex = R"(
out vec2 vUV;
void main() {
  vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1));
  vUV = corner;
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Nothing but the texture's filtered colour: what the fast path recognises.
const char* kCopyFragment = R"(
in vec2 vUV;
uniform sampler2D uScene;
out vec4 fragColor;
void main() { fragColor = texture(uScene, vUV); }
)";

unsigned makeColorTexture(int width, int height) {
  // Stored in the window's byte order where the API lets us ask for it (desktop GL picks the
  // storage of an unsized format by the order of the data given): that is the texture the
  // software rasteriser's quick copy reads.
  if (epoxy_is_desktop_gl()) return makeTexture(GL_RGBA, width, height, GL_BGRA, GL_UNSIGNED_BYTE, GL_LINEAR);
  return makeTexture(GL_RGBA8, width, height, GL_RGBA, GL_UNSIGNED_BYTE, GL_LINEAR);
}

unsigned makeTextureFramebuffer(unsigned colorTexture, unsigned depthRenderbuffer) {
  GLuint fbo = 0;
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture, 0);
  if (depthRenderbuffer != 0)
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRenderbuffer);
  return fbo;
}

}  // namespace

SceneTarget::SceneTarget(float scale, int samples) : scale_(scale), requestedSamples_(samples) {}

SceneTarget::~SceneTarget() {
  release();
  if (vao_ != 0) glDeleteVertexArrays(1, &vao_);
}

int SceneTarget::scaled(int frame, float scale) {
  return std::max(1, static_cast<int>(std::lround(static_cast<float>(frame) * scale)));
}

void SceneTarget::release() {
  for (GLuint f : {fbo_, resolveFbo_}) {
    if (f != 0) glDeleteFramebuffers(1, &f);
  }
  if (depth_ != 0) glDeleteRenderbuffers(1, &depth_);
  if (samples_ > 0) {
    if (color_ != 0) glDeleteRenderbuffers(1, &color_);
  } else if (color_ != 0) {
    glDeleteTextures(1, &color_);
  }
  if (resolveColor_ != 0) glDeleteTextures(1, &resolveColor_);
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
  depth_ = makeRenderbuffer(GL_DEPTH_COMPONENT24, samples_, width_, height_);
  if (samples_ > 0) {
    color_ = makeRenderbuffer(GL_RGBA8, samples_, width_, height_);
    resolveColor_ = makeColorTexture(width_, height_);
    resolveFbo_ = makeTextureFramebuffer(resolveColor_, 0);
    fbo_ = makeFramebuffer(color_, depth_);
  } else {
    color_ = makeColorTexture(width_, height_);
    fbo_ = makeTextureFramebuffer(color_, depth_);
  }
  clearToBlack();
}

void SceneTarget::bindForDrawing() {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, width_, height_);
}

bool SceneTarget::drawScaleUp(unsigned texture, int frameWidth, int frameHeight) {
  if (!copy_.ok()) {
    if (!copy_.error().empty()) return false;  // it did not build: the blit stands in
    copy_ = ShaderProgram("scale-up", kCopyVertex, kCopyFragment);
    if (!copy_.ok()) return false;
    glGenVertexArrays(1, &vao_);
  }
  glViewport(0, 0, frameWidth, frameHeight);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  copy_.use();
  glUniform1i(copy_.uniform("uScene"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  glBindVertexArray(0);
  // Unbound, so the views of the next frame never draw into a texture a program could sample.
  glBindTexture(GL_TEXTURE_2D, 0);
  return true;
}

void SceneTarget::scaleInto(unsigned framebuffer, int frameWidth, int frameHeight) {
  glDisable(GL_SCISSOR_TEST);
  GLuint source = fbo_, texture = color_;
  if (samples_ > 0) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    source = resolveFbo_;
    texture = resolveColor_;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  if (drawScaleUp(texture, frameWidth, frameHeight)) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, frameWidth, frameHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

}  // namespace sl
