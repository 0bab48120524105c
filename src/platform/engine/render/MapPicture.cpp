/*
 * Keeps a colour and depth texture of the still items and lays it under a map view. stale compares
 * the view and a hash of the contents with what was last recorded, and on a mismatch records the
 * new region at once, before anything is drawn. pictureView and draw both work from that record,
 * so the same region is used for rendering the textures and for sampling them. After stale returns
 * true the caller must therefore render the picture before draw, because the next stale call may
 * already report it as current.
 */
#include "platform/engine/render/MapPicture.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/engine/render/Framebuffers.h"
#include "platform/services/log/Log.h"

namespace sl {
namespace {

// The picture's texels per metre against the view's pixels: a little more, so the bilinear
// lookup of a turned picture does not soften it.
constexpr float kDensity = 1.0f;
constexpr int kMaxSize = 1024;
// Metres the view's camera may climb or fall before the picture is drawn from its new height.
constexpr float kHeightSlack = 2.0f;
// The texture unit of the picture's depth; its colour goes on unit 0.
constexpr int kDepthUnit = 2;

// No vertex buffer is needed: vertex ids 0 to 3 give the corners (0,0), (1,0), (0,1), (1,1) of a
// triangle strip. Each corner is projected twice, once to the screen and once into the picture to
// find its texture coordinate.
const char* const kVertex = R"(
uniform mat4 uViewProjection;     // the view's
uniform mat4 uPictureProjection;  // world -> the picture's clip space
uniform vec4 uArea;               // the picture's square on the ground: x, z min, x, z max
uniform float uHeight;            // world height of the square, inside the view's depth range
out vec2 vUv;
void main() {
  vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1));
  vec4 world = vec4(mix(uArea.x, uArea.z, corner.x), uHeight, mix(uArea.y, uArea.w, corner.y), 1.0);
  vUv = (uPictureProjection * world).xy * 0.5 + 0.5;
  gl_Position = uViewProjection * world;
}
)";

// The stored depth was measured from the picture's camera height, so it is shifted to the view's.
// With a picture height of 100, a view at 101.5 and a depth range of 200 m, everything lies 1.5 /
// 200 = 0.0075 deeper.
const char* const kFragment = R"(
in vec2 vUv;
uniform sampler2D uPicture;
uniform sampler2D uPictureDepth;
uniform float uDepthOffset;  // the view's depth less the picture's: both look straight down
layout(location = 0) out vec4 fragColor;
void main() {
  fragColor = vec4(texture(uPicture, vUv).rgb, 1.0);
  // The still level's depth too, so what moves over it is hidden where it would be (water
  // under its banks, the cycle under a bridge).
  gl_FragDepth = clamp(texture(uPictureDepth, vUv).r + uDepthOffset, 0.0, 1.0);
}
)";

// 64-bit FNV-1a: what the picture holds in one number.
struct Hash {
  std::uint64_t value = 14695981039346656037ull;
  void add(const void* data, std::size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < bytes; ++i) value = (value ^ p[i]) * 1099511628211ull;
  }
  template <typename T>
  void add(const T& v) {
    // Hashes the object's bytes as they lie in memory: a pointer counts by its address, and any
    // padding would count too.
    add(&v, sizeof v);
  }
};

// Shared by the hash and both scene filters, so what stale watches is exactly what stillScene
// hands out.
bool shownIn(const DrawItem& item, const ViewSetup& view) {
  return item.mesh != nullptr && item.color.a > 0 && view.drawsLayer(item.layer);
}

// Width and height are equal because the picture is square; this must match the projection the
// picture was rendered with.
Matrix4x4 projectionOf(const ViewSetup& view) {
  const float h = view.orthographicSize;
  return Matrix4x4::Ortho(-h, h, -h, h, view.nearPlane, view.farPlane) * Matrix4x4::View(view.position, view.rotation);
}

}  // namespace

MapPicture::~MapPicture() { release(); }

// Zeroing the names makes a second call harmless, and fbo_ == 0 is how the other methods recognise
// that there is no storage.
void MapPicture::release() {
  if (fbo_ != 0) glDeleteFramebuffers(1, &fbo_);
  if (depth_ != 0) glDeleteTextures(1, &depth_);
  if (texture_ != 0) glDeleteTextures(1, &texture_);
  if (vao_ != 0) glDeleteVertexArrays(1, &vao_);
  fbo_ = depth_ = texture_ = vao_ = 0;
}

// Forward must point down to within about 0.8 degrees, since the cosine of that angle is 0.9999.
bool MapPicture::fits(const ViewSetup& view) {
  return view.orthographic && (view.rotation * Vector3::forward).y < -0.9999f;
}

bool MapPicture::stale(const RenderScene& scene, const ViewSetup& view, float aspect, int heightPixels) {
  // The view turned any way stays inside a circle of this radius round its centre.
  const float reach = view.orthographicSize * std::sqrt(1 + aspect * aspect);
  // The view's centre may drift this far along x or z and its circle still ends inside the square,
  // as half is reach plus margin.
  const float margin = reach * 0.5f;
  const float half = reach + margin;
  const float perMetre = static_cast<float>(heightPixels) / (2 * view.orthographicSize);
  // Rounded up to a multiple of 16 texels. An orthographicSize of 40 at aspect 1 gives half =
  // 84.85 m; at 200 pixels high that is 2.5 per metre, so 424.3 texels become 432. Past kMaxSize
  // the picture gets coarser instead of larger.
  const int wanted = static_cast<int>(std::ceil(2 * half * perMetre * kDensity / 16)) * 16;
  const int size = std::clamp(wanted, 64, kMaxSize);

  // Items are added in scene order, so the same items in another order also cause a redraw. Fog is
  // left out because stillScene turns it off.
  Hash contents;
  for (const DrawItem& item : scene.items) {
    if (item.motion != Motion::Still || !shownIn(item, view)) continue;
    contents.add(item.mesh), contents.add(item.model.m), contents.add(item.color), contents.add(item.emission);
    contents.add(item.lit), contents.add(item.receiveShadows);
  }
  const SunLight& sun = scene.sun;
  contents.add(sun.enabled), contents.add(sun.direction), contents.add(sun.color), contents.add(sun.intensity);
  const Environment& env = scene.environment;
  contents.add(env.skyAmbient), contents.add(env.groundAmbient), contents.add(env.ambientIntensity);
  contents.add(view.background);

  const bool inRegion = std::abs(view.position.x - centreX_) <= margin &&
                        std::abs(view.position.z - centreZ_) <= margin &&
                        std::abs(view.position.y - height_) <= kHeightSlack;
  if (valid_ && inRegion && size == size_ && half == half_ && view.cullingMask == mask_ &&
      view.nearPlane == near_ && view.farPlane == far_ && contents.value == contents_)
    return false;
  // If the storage cannot be made, valid_ becomes false and so does the result: the caller skips
  // rendering, draw refuses, and the next call tries again.
  valid_ = makeStorage(size);
  // On whole texels of the world: a thin line (a road's edge line, under a texel wide) then
  // falls on the same texels in every picture instead of coming and going at each redraw.
  const float texel = 2 * half / static_cast<float>(size);
  // With 84.85 m and 432 texels a texel is 0.393 m, so a view at x = 10 gets its centre at 25
  // texels, 9.82 m.
  centreX_ = std::round(view.position.x / texel) * texel, centreZ_ = std::round(view.position.z / texel) * texel;
  height_ = view.position.y;
  half_ = half, near_ = view.nearPlane, far_ = view.farPlane;
  mask_ = view.cullingMask;
  contents_ = contents.value;
  redraws_++;
  return valid_;
}

// Call it after stale, which sets the region used here. The near and far planes and the layers
// stay those of the view.
ViewSetup MapPicture::pictureView(const ViewSetup& view) const {
  ViewSetup top = view;
  top.position = {centreX_, height_, centreZ_};
  top.rotation = Quaternion::Euler(90, 0, 0);  // straight down, +Z at the top
  top.orthographic = true;
  top.orthographicSize = half_;
  // The whole square buffer is the target, not the part of the screen the view occupies.
  top.rect[0] = 0, top.rect[1] = 0, top.rect[2] = 1, top.rect[3] = 1;
  top.clear = ClearMode::SolidColor;
  top.shadows = false;
  top.stillPicture = false;
  return top;
}

RenderScene MapPicture::stillScene(const RenderScene& scene, const ViewSetup& view) {
  RenderScene out{{}, scene.sun, scene.environment};
  out.environment.fog = false;
  for (const DrawItem& item : scene.items)
    if (item.motion == Motion::Still && shownIn(item, view)) out.items.push_back(item);
  return out;
}

RenderScene MapPicture::movingScene(const RenderScene& scene, const ViewSetup& view) {
  RenderScene out{{}, scene.sun, scene.environment};
  for (const DrawItem& item : scene.items)
    if (item.motion != Motion::Still && shownIn(item, view)) out.items.push_back(item);
  return out;
}

bool MapPicture::makeStorage(int size) {
  // Redraws at an unchanged size reuse the textures.
  if (size == size_ && fbo_ != 0) return true;
  release();
  size_ = size;
  texture_ = makeTexture(GL_RGBA8, size, size, GL_RGBA, GL_UNSIGNED_BYTE, GL_LINEAR);
  // Depths do not blend across edges.
  depth_ = makeTexture(GL_DEPTH_COMPONENT24, size, size, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, GL_NEAREST);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glGenVertexArrays(1, &vao_);
  // A half-made set is freed at once, so fbo_ is nonzero only when the framebuffer is complete.
  if (!complete) release();
  return complete;
}

bool MapPicture::bindForDrawing() {
  if (fbo_ == 0) return false;
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, size_, size_);
  // A scissor left on by an earlier view would also limit the clear, leaving old texels in the
  // picture.
  glDisable(GL_SCISSOR_TEST);
  return true;
}

bool MapPicture::draw(const ViewSetup& view, const Matrix4x4& viewProjection) {
  if (!valid_ || fbo_ == 0) return false;
  // The program is built on first use and only tried once, so a failure is logged once and not
  // every frame.
  if (!programTried_) {
    programTried_ = true;
    program_ = ShaderProgram("map picture", kVertex, kFragment);
    if (!program_.ok()) Log::warning("the minimap is drawn whole every frame: " + program_.error());
  }
  if (!program_.ok()) return false;
  // Rebuilt from the recorded region, not from the view, which may have moved within the margin
  // since the picture was rendered.
  ViewSetup top;
  top.position = {centreX_, height_, centreZ_};
  top.rotation = Quaternion::Euler(90, 0, 0);
  top.orthographicSize = half_;
  top.nearPlane = near_, top.farPlane = far_;
  const Matrix4x4 picture = projectionOf(top);
  program_.use();
  glUniformMatrix4fv(program_.uniform("uViewProjection"), 1, GL_FALSE, viewProjection.data());
  glUniformMatrix4fv(program_.uniform("uPictureProjection"), 1, GL_FALSE, picture.data());
  glUniform4f(program_.uniform("uArea"), centreX_ - half_, centreZ_ - half_, centreX_ + half_, centreZ_ + half_);
  // Halfway between the recorded planes, to stay clear of clipping: height 100 with planes 1 and
  // 201 gives -1. In a parallel view from above the height does not move the square on screen.
  glUniform1f(program_.uniform("uHeight"), height_ - (near_ + far_) / 2);
  // A parallel view's depth is its distance below the camera over the depth range.
  glUniform1f(program_.uniform("uDepthOffset"), (view.position.y - height_) / (far_ - near_));
  glActiveTexture(GL_TEXTURE0 + kDepthUnit);
  glBindTexture(GL_TEXTURE_2D, depth_);
  glUniform1i(program_.uniform("uPictureDepth"), kDepthUnit);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glUniform1i(program_.uniform("uPicture"), 0);
  // Depth is written only while the depth test is enabled, so the test stays on and GL_ALWAYS lets
  // every fragment through.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_ALWAYS);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  // The vertex array has no attributes, but a core profile context needs one bound to draw.
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0 + kDepthUnit);
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0);
  // Only the depth function is put back; blending and culling stay off for whatever draws next.
  glDepthFunc(GL_LEQUAL);
  return true;
}

}  // namespace sl
