#pragma once
// The few GL calls every offscreen buffer of the renderer is made of (FrameTarget, SceneTarget,
// MapPicture, ShadowMap): a renderbuffer of a format and sample count, a texture to draw into,
// a framebuffer over a colour and a depth buffer, and the first clear that fresh storage needs.
//
//   unsigned color = makeRenderbuffer(GL_RGBA8, samples, w, h);
//   unsigned depth = makeRenderbuffer(GL_DEPTH_COMPONENT24, samples, w, h);
//   unsigned fbo = makeFramebuffer(color, depth);   // left bound
//   clearToBlack();
namespace sl {

// `samples` 0 or 1: single-sampled storage. Leaves the renderbuffer bound.
unsigned makeRenderbuffer(unsigned format, int samples, int width, int height);
// Colour attachment 0 and, unless 0, the depth attachment; leaves the framebuffer bound.
unsigned makeFramebuffer(unsigned colorRenderbuffer, unsigned depthRenderbuffer);
// Clears all of the bound framebuffer's colour (to opaque black) and depth: fresh storage holds
// no picture yet, not whatever the memory held.
void clearToBlack();
// The sample count a buffer gets when `requested` are asked for: what the driver offers at most,
// and 0 for one sample or none.
int supportedSamples(int requested);
// Storage for a 2D texture that is drawn into and sampled (no data, no mipmaps, clamped at its
// edges, `filter` both ways); left unbound.
unsigned makeTexture(unsigned internalFormat, int width, int height, unsigned format, unsigned type, int filter);

}  // namespace sl
