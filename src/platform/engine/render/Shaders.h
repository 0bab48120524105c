#pragma once
// GLSL bodies of the renderer's programs, written in the common subset of GLSL 330 core and
// GLSL ES 300 (ShaderProgram adds the version and precision lines).
//
//   lit      every mesh: sun with filtered shadows, sky/ground ambient, emission, fog
//   depth    shadow casters into the sun's depth map
//   sky      full-screen gradient from the horizon to the zenith, with a glow around the sun
//
// Colours arrive as the designer wrote them (sRGB); lighting happens in linear light and the
// result is encoded back to sRGB on output, so soft light falls off the way the eye expects.
namespace sl::shaders {

extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;

}  // namespace sl::shaders
