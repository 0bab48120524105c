#pragma once
// A texture of one byte per texel (coverage, noise, plain white), linearly filtered, made from
// tightly packed rows. The UI's glyphs and its white texel share this one format and filtering on
// purpose: the software rasteriser compiles a shader variant per kind of texture sampled.
//
//   unsigned tex = makeByteTexture(w, h, bytes.data(), GL_CLAMP_TO_EDGE);  // left unbound
//   ...
//   glDeleteTextures(1, &tex);
namespace sl {

// `wrap` is the GL wrap mode on both axes (GL_REPEAT, GL_CLAMP_TO_EDGE).
unsigned makeByteTexture(int width, int height, const unsigned char* texels, int wrap);

}  // namespace sl
