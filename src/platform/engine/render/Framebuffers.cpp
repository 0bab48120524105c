/*
 * Creates the GL objects that render targets share and hands back raw names, which the caller must
 * delete. A target is built in order: clamp the sample count, make the colour and depth
 * renderbuffers, attach them to a framebuffer, then clear while it is still bound.
 */
#include "platform/engine/render/Framebuffers.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace sl {

unsigned makeRenderbuffer(unsigned format, int samples, int width, int height) {
  GLuint rb = 0;
  glGenRenderbuffers(1, &rb);
  glBindRenderbuffer(GL_RENDERBUFFER, rb);
  if (samples > 1) glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
  else glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
  return rb;
}

unsigned makeFramebuffer(unsigned colorRenderbuffer, unsigned depthRenderbuffer) {
  GLuint fbo = 0;
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRenderbuffer);
  if (depthRenderbuffer != 0)
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRenderbuffer);
  return fbo;
}

void clearToBlack() {
  // Scissor and write masks also limit glClear, so state left by an earlier pass could leave part
  // of the buffer uncleared. The changed state stays set afterwards.
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

unsigned makeTexture(unsigned internalFormat, int width, int height, unsigned format, unsigned type, int filter) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internalFormat), width, height, 0, format, type, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);  // no mipmaps: complete as it is
  glBindTexture(GL_TEXTURE_2D, 0);
  return texture;
}

int supportedSamples(int requested) {
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // With a limit of 4, asking for 8 gives 4; asking for 1, 0 or less gives 0, which
  // makeRenderbuffer takes as single-sampled.
  const int samples = std::min(requested, static_cast<int>(maxSamples));
  return samples > 1 ? samples : 0;
}

}  // namespace sl
