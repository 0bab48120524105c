#include "platform/engine/render/Shaders.h"

namespace sl::shaders {

const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;       // inverse transpose of the model's upper 3x3
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;       // world -> shadow map texture space
uniform float uShadowNormalOffset; // metres along the normal, against self-shadowing
out vec3 vWorldPosition;
out vec3 vNormal;
out vec4 vShadowCoord;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vec3 n = normalize(uNormalMatrix * aNormal);
  vWorldPosition = world.xyz;
  vNormal = n;
  vShadowCoord = uShadowMatrix * vec4(world.xyz + n * uShadowNormalOffset, 1.0);
  gl_Position = uViewProjection * world;
}
)";

const char* const kLitFragment = R"(
in vec3 vWorldPosition;
in vec3 vNormal;
in vec4 vShadowCoord;
uniform vec4 uColor;          // sRGB colour, alpha = opacity
uniform vec3 uEmission;       // sRGB, added after lighting
uniform int uLit;             // 0: the colour as it is (plus fog)
uniform int uReceiveShadows;
uniform int uShadows;         // the shadow map holds this frame's casters
uniform float uShadowStrength;
uniform vec2 uShadowTexel;    // 1 / shadow map size
uniform highp sampler2DShadow uShadowMap;
uniform vec3 uSunDirection;   // the way the light travels, unit length
uniform vec3 uSunColor;       // linear, intensity included
uniform vec3 uSkyAmbient;     // linear light from above
uniform vec3 uGroundAmbient;  // linear light bounced from below
uniform float uFaceting;      // 0 smooth normals .. 1 flat facets
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;       // sRGB, the horizon's colour
uniform vec2 uFogRange;       // start and end distance; end <= start: no fog
layout(location = 0) out vec4 fragColor;

vec3 toLinear(vec3 c) { return pow(c, vec3(2.2)); }
vec3 toSrgb(vec3 c) { return pow(max(c, vec3(0.0)), vec3(1.0 / 2.2)); }

// 3x3 taps of hardware-filtered comparisons (each a bilinear 2x2): a soft edge about four
// texels wide without any noise, so frames stay identical from run to run.
float sunVisibility() {
  vec3 c = vShadowCoord.xyz / vShadowCoord.w;
  if (c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;
  float sum = 0.0;
  for (int y = -1; y <= 1; ++y) {
    for (int x = -1; x <= 1; ++x) {
      sum += texture(uShadowMap, vec3(c.xy + vec2(float(x), float(y)) * uShadowTexel * 1.5, c.z));
    }
  }
  return sum / 9.0;
}

void main() {
  vec3 albedo = toLinear(uColor.rgb);
  vec3 color = albedo;
  if (uLit != 0) {
    vec3 n = normalize(vNormal);
    // The facet's own normal from screen-space derivatives, turned to the side the mesh faces.
    vec3 facet = normalize(cross(dFdx(vWorldPosition), dFdy(vWorldPosition)));
    if (dot(facet, n) < 0.0) facet = -facet;
    n = normalize(mix(n, facet, uFaceting));
    float direct = max(dot(n, -uSunDirection), 0.0);
    if (uShadows != 0 && uReceiveShadows != 0 && direct > 0.0) {
      direct *= mix(1.0, sunVisibility(), uShadowStrength);
    }
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    color = albedo * (ambient + uSunColor * direct);
  }
  color += toLinear(uEmission);
  if (uFogRange.y > uFogRange.x) {
    float d = distance(vWorldPosition, uCameraPosition);
    float f = clamp((d - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
    color = mix(color, toLinear(uFogColor), f * f * (3.0 - 2.0 * f));
  }
  fragColor = vec4(toSrgb(color), uColor.a);
}
)";

const char* const kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * (uModel * vec4(aPosition, 1.0)); }
)";

const char* const kDepthFragment = R"(
void main() {}
)";

// One triangle covering the screen; each pixel rebuilds its view ray from the inverse
// view-projection and picks its colour from the ray's height above the horizon.
const char* const kSkyVertex = R"(
out vec2 vNdc;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uZenith;         // sRGB, straight up
uniform vec3 uHorizon;        // sRGB, at eye level (also the fog colour)
uniform vec3 uNadir;          // sRGB, straight down (seen only past the level's edge)
uniform vec3 uSunDirection;   // the way the light travels
uniform vec3 uSunGlow;        // sRGB tint of the halo round the sun; black for none
layout(location = 0) out vec4 fragColor;
void main() {
  vec4 nearPoint = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
  vec4 farPoint = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
  vec3 color = dir.y >= 0.0 ? mix(uHorizon, uZenith, pow(dir.y, 0.6))
                            : mix(uHorizon, uNadir, pow(-dir.y, 0.4));
  float s = max(dot(dir, -uSunDirection), 0.0);
  color += uSunGlow * (0.35 * pow(s, 12.0) + 0.65 * pow(s, 600.0));
  fragColor = vec4(min(color, vec3(1.0)), 1.0);
}
)";

}  // namespace sl::shaders
