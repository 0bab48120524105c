#include "platform/engine/ui/UiBatch.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <string>

#include "platform/engine/render/ByteTexture.h"

namespace sl {

namespace {

constexpr int kFloatsPerVertex = 18;  // pos 2, local 2, uv 2, color 4, shape 4, extra 4

const char* kVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aShape;
layout(location = 5) in vec4 aExtra;
uniform vec2 uScreen;
out vec2 vLocal;
out vec2 vUV;
out vec4 vColor;
flat out vec4 vShape;
flat out vec4 vExtra;
flat out vec4 vArcEnds;
void main() {
  vLocal = aLocal;
  vUV = aUV;
  vColor = aColor;
  vShape = aShape;
  vExtra = aExtra;
  // An arc's ends, worked out once per corner rather than once per pixel.
  vArcEnds = vec4(cos(aExtra.z), sin(aExtra.z), cos(aExtra.w), sin(aExtra.w)) * aShape.z;
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// One program for every kind of quad, so the whole UI is one draw state and one compiled shader
// (each program costs the software rasteriser over a megabyte). A software rasteriser works out
// every branch for every pixel, so each kind's distance is kept cheap: the arc's sector is two
// cross products instead of an arctangent. Shapes sample a white texel, text its glyphs'
// coverage. Shape distances after Inigo Quilez's 2D distance functions.
const char* kFragment = R"(
in vec2 vLocal;
in vec2 vUV;
in vec4 vColor;
flat in vec4 vShape;    // half size x, y; radius; thickness
flat in vec4 vExtra;    // kind; edge width (shape units: a pixel plus any softness); arc angles
flat in vec4 vArcEnds;  // arc: the two end points on the ring
uniform sampler2D uTex;
out vec4 fragColor;

float roundBox(vec2 p, vec2 b, float r) {
  r = clamp(r, 0.0, min(b.x, b.y));
  vec2 q = abs(p) - b + r;
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}

float triangle(vec2 p, vec2 p0, vec2 p1, vec2 p2) {
  vec2 e0 = p1 - p0, e1 = p2 - p1, e2 = p0 - p2;
  vec2 v0 = p - p0, v1 = p - p1, v2 = p - p2;
  vec2 pq0 = v0 - e0 * clamp(dot(v0, e0) / dot(e0, e0), 0.0, 1.0);
  vec2 pq1 = v1 - e1 * clamp(dot(v1, e1) / dot(e1, e1), 0.0, 1.0);
  vec2 pq2 = v2 - e2 * clamp(dot(v2, e2) / dot(e2, e2), 0.0, 1.0);
  float s = sign(e0.x * e2.y - e0.y * e2.x);
  vec2 d = min(min(vec2(dot(pq0, pq0), s * (v0.x * e0.y - v0.y * e0.x)),
                   vec2(dot(pq1, pq1), s * (v1.x * e1.y - v1.y * e1.x))),
               vec2(dot(pq2, pq2), s * (v2.x * e2.y - v2.y * e2.x)));
  return -sqrt(d.x) * sign(d.y);
}

// A ring from the first end counter-clockwise to the second, with round ends.
float arc(vec2 p, float radius, float width, float sweep) {
  vec2 e0 = vArcEnds.xy, e1 = vArcEnds.zw;
  float afterStart = e0.x * p.y - e0.y * p.x;  // >= 0: p lies counter-clockwise of the start
  float beforeEnd = p.x * e1.y - p.y * e1.x;   // >= 0: p lies clockwise of the end
  bool inside = sweep >= 6.2831 || (sweep <= 3.14159265 ? afterStart >= 0.0 && beforeEnd >= 0.0
                                                         : afterStart >= 0.0 || beforeEnd >= 0.0);
  if (inside) return abs(length(p) - radius) - width * 0.5;
  return min(length(p - e0), length(p - e1)) - width * 0.5;
}

void main() {
  float kind = vExtra.x;
  float d = roundBox(vLocal, vShape.xy, vShape.z);
  if (vShape.w > 0.0) d = abs(d + vShape.w * 0.5) - vShape.w * 0.5;
  if (kind > 0.5 && kind < 1.5) {
    vec2 h = vShape.xy;
    d = triangle(vLocal, vec2(-h.x, -h.y), vec2(-h.x, h.y), vec2(h.x, 0.0)) - vShape.z;
  } else if (kind > 1.5 && kind < 2.5) {
    d = arc(vLocal, vShape.z, vShape.w, vExtra.w - vExtra.z);
  }
  float cover = kind > 2.5 ? 1.0 : 1.0 - smoothstep(-0.5 * vExtra.y, 0.5 * vExtra.y, d);
  fragColor = vec4(vColor.rgb, vColor.a * cover * texture(uTex, vUV).r);  // text: coverage in red
}
)";

// Shape units per screen pixel: the quad's diagonal in shape units over its length on screen.
// A quad maps affinely, so this holds for every pixel of it (what derivatives would measure).
float unitsPerPixel(const UiQuad& q) {
  const Vector2 local = q.local[2] - q.local[0], screen = q.screen[2] - q.screen[0];
  const float pixels = screen.magnitude();
  return pixels > 1e-6f ? local.magnitude() / pixels : 1.0f;
}

}  // namespace

UiBatch::UiBatch() {
  // Built now, so a UI that cannot draw says so at start-up.
  program_ = ShaderProgram("ui", kVertex, kFragment);
  if (!program_.ok()) error_ = program_.error();
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const GLsizei stride = kFloatsPerVertex * sizeof(float);
  const int sizes[] = {2, 2, 2, 4, 4, 4};
  std::size_t offset = 0;
  for (GLuint i = 0; i < 6; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset * sizeof(float)));
    offset += static_cast<std::size_t>(sizes[i]);
  }
  glBindVertexArray(0);

  // Shapes sample this white texture, so one program serves shapes and text alike. It is made as
  // the glyph textures are (makeByteTexture, sides off powers of two, edges clamped): the
  // software rasteriser compiles a shader variant per kind of texture and of its wrapping, and
  // this way both kinds share one. All white, it looks the same however it wraps.
  const unsigned char white[9] = {255, 255, 255, 255, 255, 255, 255, 255, 255};
  white_ = makeByteTexture(3, 3, white, GL_CLAMP_TO_EDGE);
}

UiBatch::~UiBatch() {
  if (white_) glDeleteTextures(1, &white_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

void UiBatch::begin(int screenWidth, int screenHeight) {
  width_ = screenWidth > 0 ? screenWidth : 1;
  height_ = screenHeight > 0 ? screenHeight : 1;
  vertices_.clear();
  runs_.clear();
}

void UiBatch::extendRuns(unsigned texture, int quads) {
  const int first = static_cast<int>(vertices_.size() / kFloatsPerVertex);
  if (runs_.empty() || runs_.back().texture != texture) runs_.push_back({texture, first, 0});
  runs_.back().count += 6 * quads;
}

void UiBatch::addVertices(const float* vertices, std::size_t floats, unsigned texture) {
  constexpr std::size_t kQuad = 6 * kFloatsPerVertex;
  const std::size_t quads = floats / kQuad;
  if (quads == 0) return;
  extendRuns(texture, static_cast<int>(quads));
  vertices_.insert(vertices_.end(), vertices, vertices + quads * kQuad);
}

void UiBatch::add(const UiQuad& q, unsigned texture) {
  extendRuns(texture, 1);
  const float edge = std::max(unitsPerPixel(q), 1e-5f) + q.softness;
  static const int kCorners[6] = {0, 1, 2, 0, 2, 3};  // two triangles
  for (int i : kCorners) {
    const float v[kFloatsPerVertex] = {q.screen[i].x, q.screen[i].y, q.local[i].x, q.local[i].y,
                                       q.uv[i].x,     q.uv[i].y,     q.color.r,    q.color.g,
                                       q.color.b,     q.color.a,     q.half.x,     q.half.y,
                                       q.radius,      q.thickness,   static_cast<float>(q.kind),
                                       edge,          q.angle0,      q.angle1};
    vertices_.insert(vertices_.end(), v, v + kFloatsPerVertex);
  }
}

void UiBatch::end() {
  drawCalls_ = 0;
  if (vertices_.empty() || !ok()) return;
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // One upload for the frame; each run then draws its slice.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)), vertices_.data(), GL_STREAM_DRAW);
  program_.use();
  glUniform2f(program_.uniform("uScreen"), static_cast<float>(width_), static_cast<float>(height_));
  glUniform1i(program_.uniform("uTex"), 0);
  for (const Run& run : runs_) {
    glBindTexture(GL_TEXTURE_2D, run.texture ? run.texture : white_);
    glDrawArrays(GL_TRIANGLES, run.first, run.count);
    ++drawCalls_;
  }
  glBindVertexArray(0);
}

}  // namespace sl
