/*
 * Holds the GLSL text for three kinds of draw: lit meshes, depth-only shadow casters and the sky.
 * The lit vertex body works out the light, and its fragment body adds shadow, fog and display
 * encoding. Both test SHADOW_TAPS, so a define must supply it, and the two stages must agree on
 * whether it is above 0 or their in and out variables stop matching. The depth body reads position
 * and model columns from the same attribute locations as the lit one, so one vertex layout can
 * feed both. The sky pair takes no attributes and blends display colours directly, with no final
 * square root.
 */
#include "platform/engine/render/Shaders.h"

namespace sl::shaders {

// Ambient and emission travel apart from the sun's share, so a shadow dims only the sunlight. The
// ambient mix follows the normal's height: n.y of 1 gives pure sky, 0 an even blend, -1 pure
// ground. The flags in iEmission.w get 0.5 added so that a slightly inexact float still decodes: 3
// becomes 3.5, whose remainder of 1.5 means lit and which passes 2.0, so it receives shadows; 1
// becomes 1.5, lit but no receiver; 2 becomes 2.5, whose remainder of 0.5 means unlit, so its
// shadow share stays 0. vEye stays unnormalised because the fragment stage needs its length.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;     // per instance: object -> world, by column
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec3 iNormal0;    // per instance: normal matrix, by column
layout(location = 7) in vec3 iNormal1;
layout(location = 8) in vec3 iNormal2;
layout(location = 9) in vec4 iColor;      // linear colour, alpha = opacity
layout(location = 10) in vec4 iEmission;  // linear emission; w = 1 lit + 2 receives shadows
uniform mat4 uViewProjection;
uniform vec3 uSunDirection;   // the way the light travels, unit length
uniform vec3 uSunColor;       // linear, intensity included
uniform vec3 uSkyAmbient;     // linear light from above
uniform vec3 uGroundAmbient;  // linear light bounced from below
uniform vec3 uCameraPosition;
// The light is worked out here, at the vertices, and interpolated: it varies slowly over the
// low-poly meshes and 5 m ground cells, while a software rasteriser pays for every operation
// once per pixel. A pixel still makes its shadow lookup and its fog: the fog's distance is not
// linear over a triangle, and the open sea is one plane a kilometre and a half wide.
out vec3 vEye;         // from the camera to the vertex, for the fog and the shadows' fade
#if SHADOW_TAPS > 0
uniform mat4 uShadowMatrix;        // world -> shadow map texture space
uniform float uShadowNormalOffset; // metres along the normal, against self-shadowing
uniform float uShadowStrength;
out vec4 vBase;        // rgb: the colour in ambient light, plus emission; a: opacity
out vec4 vSun;         // rgb: what the sun adds where nothing shadows it; a: the share of it
                       // a full shadow takes (0: not a receiver)
out vec3 vShadowCoord; // a parallel projection: no w
#else
out vec4 vBase;        // rgb: the colour in all its light, plus emission; a: opacity
#endif
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vec3 n = normalize(mat3(iNormal0, iNormal1, iNormal2) * aNormal);
  float flags = iEmission.w + 0.5;
  bool lit = mod(flags, 2.0) >= 1.0;
  vec3 base = iColor.rgb;
  vec3 sun = vec3(0.0);
  if (lit) {
    base *= mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    sun = iColor.rgb * uSunColor * max(dot(n, -uSunDirection), 0.0);
  }
  base += iEmission.rgb;
  vEye = world.xyz - uCameraPosition;
#if SHADOW_TAPS > 0
  vBase = vec4(base, iColor.a);
  vSun = vec4(sun, lit && flags >= 2.0 ? uShadowStrength : 0.0);
  vShadowCoord = (uShadowMatrix * vec4(world.xyz + n * uShadowNormalOffset, 1.0)).xyz;
#else
  vBase = vec4(base + sun, iColor.a);
#endif
  gl_Position = uViewProjection * world;
}
)";

// A lookup outside the map, or past its far depth, counts as fully sunlit. Elsewhere the sun's
// share is scaled by 1 - strength * reach * (1 - visibility): strength 0.6 in full shadow leaves
// 0.4 of it up close and 0.7 where reach has faded to 0.5. With uShadowFade at (40, 0.1), that
// half-way point lies at 45 metres. Fog eases in and out, so f of 0.25 blends about 0.16 of the
// fog colour and 0.5 blends half. It is mixed before the square root because uFogColor is linear;
// the max keeps negative values out of sqrt, whose result for them is undefined.
const char* const kLitFragment = R"(
in vec3 vEye;
in vec4 vBase;
#if SHADOW_TAPS > 0
in vec4 vSun;
in vec3 vShadowCoord;
uniform vec2 uShadowFade;     // distance where shadows start fading and 1 / fade length
uniform vec2 uShadowTexel;    // 1 / shadow map size
uniform highp sampler2DShadow uShadowMap;
#endif
uniform vec3 uFogColor;       // linear, the horizon's colour
uniform vec2 uFogRange;       // start and 1 / length; length 0: no fog
layout(location = 0) out vec4 fragColor;

// SHADOW_TAPS picks the variant: 0 (no shadow map this frame), 1 (hard: one hardware-filtered
// comparison, a bilinear 2x2), 2 (two of them on a diagonal) or 4 (soft: four of them spread
// over three texels). Separate programs rather than a branch, because a software rasteriser
// pays for a branch's texture lookups even where it skips them.
#if SHADOW_TAPS > 0
float sunVisibility() {
  vec3 c = vShadowCoord;
  if (c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;
#if SHADOW_TAPS == 1
  return texture(uShadowMap, c);
#elif SHADOW_TAPS == 2
  // Two comparisons half a texel apart on the diagonal: the bilinear steps of one fall between
  // those of the other, so a shadow's edge comes out as a ramp instead of a staircase.
  vec2 o = uShadowTexel * 0.5;
#ifdef SHADOW_ALTERNATE
  // One of the two per pixel, in a chequerboard: half the lookups, the same ramp on average.
  float side = mod(floor(gl_FragCoord.x) + floor(gl_FragCoord.y), 2.0) * 2.0 - 1.0;
  return texture(uShadowMap, vec3(c.xy + o * side, c.z));
#else
  return 0.5 * (texture(uShadowMap, vec3(c.xy - o, c.z)) + texture(uShadowMap, vec3(c.xy + o, c.z)));
#endif
#else
  vec2 o = uShadowTexel * 0.9;
  float sum = texture(uShadowMap, vec3(c.xy + vec2(-o.x, -o.y), c.z));
  sum += texture(uShadowMap, vec3(c.xy + vec2(o.x, -o.y), c.z));
  sum += texture(uShadowMap, vec3(c.xy + vec2(-o.x, o.y), c.z));
  sum += texture(uShadowMap, vec3(c.xy + vec2(o.x, o.y), c.z));
  return sum * 0.25;
#endif
}
#endif

void main() {
  float d = length(vEye);
#if SHADOW_TAPS > 0
  // Shadows fade out before the shadow map's reach ends, so there is no line where they stop.
  float reach = clamp(1.0 - (d - uShadowFade.x) * uShadowFade.y, 0.0, 1.0);
  vec3 color = vBase.rgb + vSun.rgb * (1.0 - vSun.a * reach * (1.0 - sunVisibility()));
#else
  vec3 color = vBase.rgb;
#endif
  // Without fog the range's 1 / length is 0, and so is f.
  float f = clamp((d - uFogRange.x) * uFogRange.y, 0.0, 1.0);
  color = mix(color, uFogColor, f * f * (3.0 - 2.0 * f));
  // Back to display encoding (gamma 2, close to sRGB and far cheaper than a power).
  fragColor = vec4(sqrt(max(color, vec3(0.0))), vBase.a);
}
)";

// Shares the lit pass's per-instance model columns, so a caster lands in the map where the lit
// pass places it in the world. uLightViewProjection and the lit pass's uShadowMatrix must describe
// the same light box, or lookups land on the wrong texels; ShadowFit derives the second from the
// first by mapping clip -1..1 to 0..1. The brackets make this two matrix-by-vector products, 32
// multiplications, where working left to right would multiply the matrices first and take 80.
const char* const kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 iModel0;  // per instance: object -> world, by column
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
uniform mat4 uLightViewProjection;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  gl_Position = uLightViewProjection * (model * vec4(aPosition, 1.0));
}
)";

// The body is empty because the depth value comes from gl_Position through the rasteriser, not
// from the shader. The stage still has to exist: ShaderProgram compiles both, and GLES does not
// draw without one. With no colour output declared, the pass has nothing meaningful to give a
// colour attachment. Opacity is not read here either, so a translucent instance drawn with it
// casts as solid a shadow as an opaque one.
const char* const kDepthFragment = R"(
void main() {}
)";

// One triangle covering the screen. Each corner carries its view ray (the camera's basis scaled
// by the field of view), which interpolates exactly across the screen; the pixel picks its
// colour from the ray's height above the horizon.
const char* const kSkyVertex = R"(
uniform mat3 uRayBasis;  // columns: camera right * tan(half fov x), up * tan(half fov y), forward
out vec3 vRay;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vRay = uRayBasis * vec3(p, 1.0);
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The sky: a gradient, the sun as a disc with a halo, and clouds. Clouds are two octaves of
// value noise on a flat layer overhead (the ray's ground-plane direction over its height), cut
// at a threshold set by the cover; they thin out towards the horizon, where the layer would be
// seen edge-on and the noise would shimmer. The noise is baked (CloudNoise): two bilinear
// lookups cost a software rasteriser far less than hashing eight lattice corners per pixel;
// there the sky only shades what the level leaves uncovered.
const char* const kSkyFragment = R"(
in vec3 vRay;
uniform vec3 uZenith;         // display colour straight up
uniform vec3 uHorizon;        // display colour at eye level (also the fog colour)
uniform vec3 uNadir;          // display colour straight down (seen only past the level's edge)
uniform vec3 uSunDirection;   // the way the light travels
uniform vec3 uSunGlow;        // tint of the halo round the sun; black for none
uniform vec3 uSunDisc;        // display colour of the disc; black for none
uniform vec2 uSunEdge;        // cosines of the disc's outer and inner edge
uniform vec3 uCloudColor;     // display colour of the clouds' lit tops
uniform float uCloudCut;      // noise level above which there is cloud (1: none)
uniform sampler2D uCloudNoise; // value noise, repeating every 1 / uCloudPeriod lattice cells
uniform float uCloudPeriod;
layout(location = 0) out vec4 fragColor;

float valueNoise(vec2 p) {
  return texture(uCloudNoise, p * uCloudPeriod).r;
}

void main() {
  vec3 dir = normalize(vRay);
  // sqrt lifts the gradient quickly off the horizon, leaving a pale band at eye level.
  vec3 color = dir.y >= 0.0 ? mix(uHorizon, uZenith, sqrt(dir.y)) : mix(uHorizon, uNadir, sqrt(-dir.y));
  float s = max(dot(dir, -uSunDirection), 0.0);
  float s2 = s * s, s4 = s2 * s2, s8 = s4 * s4;
  color += uSunGlow * (0.4 * s8 * s4 + 0.35 * s8 * s8 * s8 * s8);
  color = mix(color, uSunDisc, smoothstep(uSunEdge.x, uSunEdge.y, s));
  if (uCloudCut < 1.0 && dir.y > 0.0) {
    vec2 p = dir.xz / (dir.y + 0.15) * 1.7;
    float n = valueNoise(p) * 0.68 + valueNoise(p * 2.6 + vec2(7.3, 2.9)) * 0.32;
    float cover = smoothstep(uCloudCut, uCloudCut + 0.16, n) * smoothstep(0.03, 0.22, dir.y);
    // Thick parts are greyer underneath; the side towards the sun is brighter.
    vec3 cloud = uCloudColor * (1.03 - 0.2 * smoothstep(uCloudCut + 0.1, uCloudCut + 0.45, n)) + uSunGlow * s4 * 0.3;
    color = mix(color, cloud, cover * 0.92);
  }
  fragColor = vec4(min(color, vec3(1.0)), 1.0);
}
)";

}  // namespace sl::shaders
