#include "platform/engine/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/math/Mathf.h"
#include "platform/engine/render/Aabb.h"
#include "platform/engine/render/InstanceBuffer.h"
#include "platform/engine/render/MeshBuilder.h"
#include "platform/engine/render/ShadowFit.h"
#include "platform/engine/render/Shaders.h"
#include "platform/services/log/Log.h"

namespace sl {
namespace {

Matrix4x4 projectionOf(const ViewSetup& view, float aspect) {
  if (!view.orthographic) return Matrix4x4::Perspective(view.fieldOfView, aspect, view.nearPlane, view.farPlane);
  const float h = view.orthographicSize, w = h * aspect;
  return Matrix4x4::Ortho(-w, w, -h, h, view.nearPlane, view.farPlane);
}

Renderer* gActive = nullptr;

constexpr int kShadowUnit = 0;

// The six planes of a view-projection's clip volume (a point p is inside when
// dot(plane.xyz, p) + plane.w >= 0 for all six).
struct Frustum {
  Vector4 planes[6];

  explicit Frustum(const Matrix4x4& m) {
    const Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
    planes[0] = r3 + r0, planes[1] = r3 - r0;
    planes[2] = r3 + r1, planes[3] = r3 - r1;
    planes[4] = r3 + r2, planes[5] = r3 - r2;
  }

  bool overlaps(const Aabb& box) const {
    const Vector3 c = box.centre(), e = box.extents();
    for (const Vector4& p : planes) {
      const float reach = std::abs(p.x) * e.x + std::abs(p.y) * e.y + std::abs(p.z) * e.z;
      if (p.x * c.x + p.y * c.y + p.z * c.z + p.w + reach < 0) return false;
    }
    return true;
  }
};

// Inverse transpose of the model's upper 3x3 up to a positive factor (the shader normalises):
// the cofactor matrix, negated for mirrored models so normals keep pointing outwards.
void normalMatrix(const Matrix4x4& m, float out[9]) {
  auto a = [&](int r, int c) { return m(r, c); };
  float cof[3][3];
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      const int r1 = (r + 1) % 3, r2 = (r + 2) % 3, c1 = (c + 1) % 3, c2 = (c + 2) % 3;
      cof[r][c] = a(r1, c1) * a(r2, c2) - a(r1, c2) * a(r2, c1);
    }
  }
  const float det = a(0, 0) * cof[0][0] + a(0, 1) * cof[0][1] + a(0, 2) * cof[0][2];
  const float sign = det < 0 ? -1.0f : 1.0f;
  for (int c = 0; c < 3; ++c) {
    for (int r = 0; r < 3; ++r) out[c * 3 + r] = cof[r][c] * sign;  // column-major
  }
}

bool mirrored(const Matrix4x4& m) {
  const float det = m(0, 0) * (m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1)) -
                    m(0, 1) * (m(1, 0) * m(2, 2) - m(1, 2) * m(2, 0)) +
                    m(0, 2) * (m(1, 0) * m(2, 1) - m(1, 1) * m(2, 0));
  return det < 0;
}

// Display colour to linear light (gamma 2; the shaders encode back with a square root).
float toLinear(float c) { return c * c; }

void setLinear(int location, const Color& c, float scale) {
  glUniform3f(location, toLinear(c.r) * scale, toLinear(c.g) * scale, toLinear(c.b) * scale);
}

struct Visible {
  const DrawItem* item;
  const GpuMesh* mesh;  // the item's mesh or a coarser level of it
  float distance;  // drawing order key, metres from the camera (see drawItems)
  bool mirrored;   // negative determinant: triangles wound the other way round
  int part = -1;   // one tile of the mesh (GpuMesh::parts), or -1 for all of it
};

// Consecutive instances of one mesh drawn by one call.
struct Run {
  const GpuMesh* mesh;
  size_t first;   // index into the instance buffer
  int count;
  bool mirrored;
  int part;
};

InstanceData instanceOf(const DrawItem& item) {
  InstanceData d;
  std::copy(item.model.m, item.model.m + 16, d.model);
  normalMatrix(item.model, d.normal);
  const Color& c = item.color;
  const Color& e = item.emission;
  const float color[4] = {toLinear(c.r), toLinear(c.g), toLinear(c.b), c.a};
  const float emission[3] = {toLinear(e.r), toLinear(e.g), toLinear(e.b)};
  std::copy(color, color + 4, d.color);
  std::copy(emission, emission + 3, d.emission);
  d.emission[3] = (item.lit ? kInstanceLit : 0.0f) + (item.receiveShadows ? kInstanceReceivesShadows : 0.0f);
  return d;
}

// Appends `items` (already in drawing order) to the instance list, merging neighbours that
// share a mesh and winding into one run.
void appendRuns(const std::vector<Visible>& items, std::vector<InstanceData>& instances, std::vector<Run>& runs) {
  for (const Visible& v : items) {
    if (!runs.empty() && runs.back().mesh == v.mesh && runs.back().mirrored == v.mirrored &&
        runs.back().part == v.part && runs.back().first + static_cast<size_t>(runs.back().count) == instances.size()) {
      runs.back().count++;
    } else {
      runs.push_back({v.mesh, instances.size(), 1, v.mirrored, v.part});
    }
    instances.push_back(instanceOf(*v.item));
  }
}

// Opaque meshes grouped by mesh (one call each), groups ordered by their nearest member and
// members front to back, so the depth test rejects most hidden pixels before shading.
std::vector<Visible> groupByMesh(std::vector<Visible> items) {
  std::stable_sort(items.begin(), items.end(), [](const Visible& a, const Visible& b) { return a.distance < b.distance; });
  std::vector<std::pair<const GpuMesh*, bool>> order;
  for (const Visible& v : items) {
    const std::pair<const GpuMesh*, bool> key{v.mesh, v.mirrored};
    if (std::find(order.begin(), order.end(), key) == order.end()) order.push_back(key);
  }
  std::stable_sort(items.begin(), items.end(), [&](const Visible& a, const Visible& b) {
    const auto ia = std::find(order.begin(), order.end(), std::make_pair(a.mesh, a.mirrored));
    const auto ib = std::find(order.begin(), order.end(), std::make_pair(b.mesh, b.mirrored));
    return ia < ib;
  });
  return items;
}

// The mesh level for a draw whose bounds span `size` of the view's height (1: all of it): a
// level down for each halving below a twentieth of the screen.
const GpuMesh* levelFor(const GpuMesh* mesh, float size) {
  for (float limit = 0.05f; mesh->coarser() != nullptr && size < limit; limit *= 0.5f) mesh = mesh->coarser();
  return mesh;
}

// The tiles of a tiled mesh that lie in the view, as draws of their own sorted like any other
// (opaque ones by their far side, transparent ones by their centre).
void addParts(const DrawItem& item, const GpuMesh& mesh, const Frustum& frustum, const ViewSetup& view,
              std::vector<Visible>& out) {
  const bool flipped = mirrored(item.model);
  const std::vector<MeshPart>& parts = mesh.parts();
  for (size_t i = 0; i < parts.size(); ++i) {
    const Aabb bounds = Aabb::transformed(parts[i].bounds, item.model);
    if (!frustum.overlaps(bounds)) continue;
    const float centre = (bounds.centre() - view.position).magnitude();
    const float key = item.color.a < 1 ? centre : centre + bounds.extents().magnitude();
    out.push_back({&item, &mesh, key, flipped, static_cast<int>(i)});
  }
}

void drawRuns(const std::vector<Run>& runs, const InstanceBuffer& buffer) {
  for (const Run& run : runs) {
    glFrontFace(run.mirrored ? GL_CCW : GL_CW);
    run.mesh->bind();
    buffer.bindTo(run.first);
    run.mesh->drawPartInstanced(run.part, run.count);
  }
  glFrontFace(GL_CW);
}

}  // namespace

// The lit program for one shadow variant, with its uniform locations looked up once.
struct Renderer::LitProgram {
  ShaderProgram program;
  int viewProjection, shadowMatrix, shadowNormalOffset, shadowStrength, shadowFade, shadowTexel, shadowMap;
  int sunDirection, sunColor, skyAmbient, groundAmbient, cameraPosition, fogColor, fogRange;

  explicit LitProgram(int shadowTaps)
      : program("lit", shaders::kLitVertex, shaders::kLitFragment,
                "#define SHADOW_TAPS " + std::to_string(shadowTaps) + "\n") {
    const ShaderProgram& p = program;
    viewProjection = p.uniform("uViewProjection");
    shadowMatrix = p.uniform("uShadowMatrix");
    shadowNormalOffset = p.uniform("uShadowNormalOffset");
    shadowStrength = p.uniform("uShadowStrength");
    shadowFade = p.uniform("uShadowFade");
    shadowTexel = p.uniform("uShadowTexel");
    shadowMap = p.uniform("uShadowMap");
    sunDirection = p.uniform("uSunDirection");
    sunColor = p.uniform("uSunColor");
    skyAmbient = p.uniform("uSkyAmbient");
    groundAmbient = p.uniform("uGroundAmbient");
    cameraPosition = p.uniform("uCameraPosition");
    fogColor = p.uniform("uFogColor");
    fogRange = p.uniform("uFogRange");
  }
};

Renderer::Renderer(Window& window, const RendererConfig& config)
    : window_(window),
      config_(config),
      target_(config.renderScale < 1 ? 0 : config.msaaSamples, config.drawIntoWindow && window.software()),
      pacer_(config.maxFps) {
  window_.makeCurrent();
  // Scaled views take the samples: the frame they are scaled into then has one, which is what
  // a scaling blit needs, and the UI over them is antialiased by its own shapes anyway.
  config_.renderScale = std::clamp(config_.renderScale, 0.5f, 1.0f);
  if (config_.renderScale < 1) scaled_ = std::make_unique<SceneTarget>(config_.renderScale, config_.msaaSamples);
  // Programs, the shadow map and the scaled views' buffer are made when a frame first needs
  // them: a screen of UI alone (the first scene) draws no 3D, and a view whose sun casts no
  // shadow never uses the depth pass. Each program costs tens of milliseconds on a software
  // rasteriser and 1-4 MB of the driver's memory for as long as it lives.
  config_.softShadowTaps = config_.softShadowTaps >= 4 ? 4 : config_.softShadowTaps == 2 ? 2 : 1;
  glGenVertexArrays(1, &emptyVao_);
  instances_ = std::make_unique<InstanceBuffer>();
  gActive = this;
}

Renderer::~Renderer() {
  if (gActive == this) gActive = nullptr;
  window_.makeCurrent();
  if (emptyVao_ != 0) glDeleteVertexArrays(1, &emptyVao_);
  scaled_.reset();
  instances_.reset();
  meshes_.clear();
}

Renderer* Renderer::active() { return gActive; }

Renderer::LitProgram& Renderer::litProgram(int shadowTaps) {
  std::unique_ptr<LitProgram>& slot = lit_[shadowTaps];
  if (!slot) {
    slot = std::make_unique<LitProgram>(shadowTaps);
    noteFailure(slot->program);
  }
  return *slot;
}

int Renderer::shadowedVariantBuilt() const {
  for (const auto& [taps, lit] : lit_) {
    if (taps > 0 && lit->program.ok()) return taps;
  }
  return 0;
}

const ShaderProgram& Renderer::program(ShaderProgram& slot, const char* name, const char* vertex, const char* fragment) {
  if (!slot.ok() && slot.error().empty()) {
    slot = ShaderProgram(name, vertex, fragment);
    noteFailure(slot);
  }
  return slot;
}

void Renderer::noteFailure(const ShaderProgram& built) {
  if (built.ok() || !error_.empty()) return;
  error_ = built.error();
  Log::error("the 3D views cannot be drawn: " + error_);
}

ShadowMap* Renderer::shadowMap() {
  if (!shadowMap_ && !refusedShadowMap_ && config_.shadowMapSize > 0) {
    shadowMap_ = std::make_unique<ShadowMap>(config_.shadowMapSize);
    if (!shadowMap_->ok()) {
      shadowMap_.reset();
      refusedShadowMap_ = true;
    }
  }
  return shadowMap_.get();
}

Size Renderer::frameSize() const { return {target_.width(), target_.height()}; }

Image Renderer::lastFrame() { return target_.read(); }

const GpuMesh& Renderer::mesh(const PrimitiveShape& shape) {
  auto it = meshes_.find(shape);
  if (it != meshes_.end()) return it->second;
  GpuMesh& built = meshes_.emplace(shape, GpuMesh(MeshBuilder::build(shape))).first->second;
  // Round shapes get a level with half the divisions each way (references into the cache stay
  // valid as it grows).
  if (shape.round() && shape.segments > 8) {
    PrimitiveShape coarse = shape;
    coarse.segments = std::max(6, shape.segments / 2);
    coarse.rings = std::max(4, shape.rings / 2);
    built.setCoarser(&mesh(coarse));
  }
  return built;
}

void Renderer::beginFrame() {
  const Size size = window_.drawableSize();
  // A software window takes a new size at its next swap (Mesa asks X then): show the last frame
  // once more first, or this one would be drawn into buffers of the old size.
  if (target_.drawsIntoWindow() && target_.width() > 0 &&
      (size.width != target_.width() || size.height != target_.height()))
    window_.swap();
  target_.resize(size.width, size.height);
  viewsPending_ = false;
  target_.bindForDrawing();
  frameStats_ = {};
  // No clear here: each view clears what it covers, and a full-screen clear costs as much as
  // drawing a layer on a software rasteriser.
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void Renderer::clearFrame(const Color& color) {
  viewsPending_ = false;
  target_.bindForDrawing();
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(color.r, color.g, color.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

Size Renderer::viewsSize() const {
  if (!scaled_) return {target_.width(), target_.height()};
  return {SceneTarget::scaled(target_.width(), scaled_->scale()), SceneTarget::scaled(target_.height(), scaled_->scale())};
}

void Renderer::bindViews() {
  if (scaled_) {
    scaled_->resize(target_.width(), target_.height());  // storage on the first view that draws
    scaled_->bindForDrawing();
    viewsPending_ = true;
  } else {
    target_.bindForDrawing();
  }
}

void Renderer::finishViews() {
  if (!viewsPending_) return;
  viewsPending_ = false;
  scaled_->scaleInto(target_.framebuffer(), target_.width(), target_.height());
}

void Renderer::drawView(const RenderScene& scene, const ViewSetup& view) {
  if (!ok()) return;
  frameStats_.views++;
  const Size size = viewsSize();
  const int x = static_cast<int>(std::lround(view.rect[0] * static_cast<float>(size.width)));
  const int y = static_cast<int>(std::lround(view.rect[1] * static_cast<float>(size.height)));
  const int w = static_cast<int>(std::lround(view.rect[2] * static_cast<float>(size.width)));
  const int h = static_cast<int>(std::lround(view.rect[3] * static_cast<float>(size.height)));
  if (w <= 0 || h <= 0) return;
  const float aspect = static_cast<float>(w) / static_cast<float>(h);

  drawShadows(scene, view, aspect);

  bindViews();
  glViewport(x, y, w, h);
  glScissor(x, y, w, h);
  glEnable(GL_SCISSOR_TEST);
  const Matrix4x4 viewProjection = projectionOf(view, aspect) * Matrix4x4::View(view.position, view.rotation);
  clear(view);
  // The sky goes in after the opaque meshes, behind them in depth, so it is shaded only where
  // nothing covers it.
  drawItems(scene, view, viewProjection, aspect);
  glDisable(GL_SCISSOR_TEST);
}

void Renderer::clear(const ViewSetup& view) {
  glDepthMask(GL_TRUE);
  switch (view.clear) {
    case ClearMode::Nothing: break;
    case ClearMode::Sky:  // every uncovered pixel gets sky, so colour needs no clearing
    case ClearMode::DepthOnly: glClear(GL_DEPTH_BUFFER_BIT); break;
    case ClearMode::SolidColor:
      glClearColor(view.background.r, view.background.g, view.background.b, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
  }
}

void Renderer::drawShadows(const RenderScene& scene, const ViewSetup& view, float aspect) {
  shadowsReady_ = false;
  if (!view.shadows) return;  // a map view from above has no use for them
  if (view.orthographic) return;  // the fit follows a perspective frustum
  if (config_.shadowMapSize <= 0 || !scene.sun.enabled || !scene.sun.shadows || scene.sun.shadowStrength <= 0) return;
  Aabb level;
  bool anyCaster = false;
  for (const DrawItem& item : scene.items) {
    if (!view.drawsLayer(item.layer)) continue;
    level.add(Aabb::transformed(item.mesh->bounds(), item.model));
    anyCaster = anyCaster || item.castShadows;
  }
  if (!anyCaster || shadowMap() == nullptr) return;
  const ShadowView shadowView{view.position, view.rotation, view.fieldOfView, aspect, view.nearPlane,
                              std::min(config_.shadowDistance, view.farPlane)};
  const ShadowFit fit = ShadowFit::compute(scene.sun.direction, shadowView, level, shadowMap_->size());
  if (!fit.valid) return;

  shadowMap_->bindForDrawing();
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Only faces turned to the sun go in (half the triangles); a closed mesh casts the same
  // shadow that way. The slope-scaled offset plus the receivers' normal offset keep lit faces
  // from shadowing themselves.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(2.0f, 4.0f);
  const ShaderProgram& depth = program(depth_, "depth", shaders::kDepthVertex, shaders::kDepthFragment);
  depth.use();
  glUniformMatrix4fv(depth.uniform("uLightViewProjection"), 1, GL_FALSE, fit.lightViewProjection.data());
  const Frustum light(fit.lightViewProjection);
  const float tanHalfFov = std::tan(view.fieldOfView * 0.5f * Mathf::Deg2Rad);
  std::vector<Visible> casters;
  for (const DrawItem& item : scene.items) {
    if (!item.castShadows || item.color.a <= 0 || !view.drawsLayer(item.layer)) continue;
    const Aabb bounds = Aabb::transformed(item.mesh->bounds(), item.model);
    if (!light.overlaps(bounds)) continue;
    // Soft shadows hide facets: casters use a level coarser than they would on screen.
    const float size = bounds.extents().magnitude() /
                       (std::max((bounds.centre() - view.position).magnitude(), 0.01f) * tanHalfFov);
    casters.push_back({&item, levelFor(item.mesh, size * 0.5f), 0.0f, mirrored(item.model)});
  }
  std::stable_sort(casters.begin(), casters.end(), [](const Visible& a, const Visible& b) { return a.mesh < b.mesh; });
  std::vector<InstanceData> instances;
  std::vector<Run> runs;
  appendRuns(casters, instances, runs);
  instances_->upload(instances);
  drawRuns(runs, *instances_);
  glDisable(GL_CULL_FACE);
  frameStats_.shadowDraws += static_cast<int>(casters.size());
  glDisable(GL_POLYGON_OFFSET_FILL);
  shadowsReady_ = true;
  shadowTaps_ = scene.sun.softShadows ? config_.softShadowTaps : 1;
  shadowMatrix_ = fit.shadowMatrix;
  shadowTexel_ = fit.texelSize;
}

void Renderer::drawSky(const RenderScene& scene, const ViewSetup& view, float aspect) {
  const Environment& env = scene.environment;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  const ShaderProgram& sky = program(sky_, "sky", shaders::kSkyVertex, shaders::kSkyFragment);
  sky.use();
  // A parallel view looks along one direction: every pixel sees the sky straight ahead.
  const float tanY = view.orthographic ? 0.0f : std::tan(view.fieldOfView * 0.5f * Mathf::Deg2Rad);
  const float tanX = tanY * aspect;
  const Vector3 right = view.rotation * Vector3::right * tanX, up = view.rotation * Vector3::up * tanY,
                forward = view.rotation * Vector3::forward;
  const float basis[9] = {right.x, right.y, right.z, up.x, up.y, up.z, forward.x, forward.y, forward.z};
  glUniformMatrix3fv(sky.uniform("uRayBasis"), 1, GL_FALSE, basis);
  glUniform3f(sky.uniform("uZenith"), env.zenith.r, env.zenith.g, env.zenith.b);
  glUniform3f(sky.uniform("uHorizon"), env.horizon.r, env.horizon.g, env.horizon.b);
  glUniform3f(sky.uniform("uNadir"), env.nadir.r, env.nadir.g, env.nadir.b);
  const Vector3 sun = scene.sun.direction.normalized();
  glUniform3f(sky.uniform("uSunDirection"), sun.x, sun.y, sun.z);
  const float glow = scene.sun.enabled ? env.sunGlow * scene.sun.intensity : 0.0f;
  glUniform3f(sky.uniform("uSunGlow"), scene.sun.color.r * glow, scene.sun.color.g * glow,
              scene.sun.color.b * glow);
  // The disc: the sun's colour lifted towards white, its edge a tenth of its radius wide.
  const bool disc = scene.sun.enabled && env.sunSize > 0 && scene.sun.intensity > 0;
  const Color& sc = scene.sun.color;
  const float lift = 0.6f;
  glUniform3f(sky.uniform("uSunDisc"), sc.r + (1 - sc.r) * lift, sc.g + (1 - sc.g) * lift, sc.b + (1 - sc.b) * lift);
  const float radius = env.sunSize * Mathf::Deg2Rad;
  glUniform2f(sky.uniform("uSunEdge"), disc ? std::cos(radius) : 2.0f, disc ? std::cos(radius * 0.85f) : 3.0f);
  glUniform3f(sky.uniform("uCloudColor"), env.cloudColor.r, env.cloudColor.g, env.cloudColor.b);
  // Cover 0 puts the cut above any noise value; full cover below all of them.
  glUniform1f(sky.uniform("uCloudCut"), env.clouds <= 0 ? 1.0f : 0.78f - 0.72f * env.clouds);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
}

void Renderer::drawItems(const RenderScene& scene, const ViewSetup& view, const Matrix4x4& viewProjection,
                         float aspect) {
  const Frustum frustum(viewProjection);
  const float tanHalfFov = std::tan(view.fieldOfView * 0.5f * Mathf::Deg2Rad);
  std::vector<Visible> opaque, transparent;
  for (const DrawItem& item : scene.items) {
    if (item.mesh == nullptr || item.color.a <= 0 || !view.drawsLayer(item.layer)) continue;
    const Aabb bounds = Aabb::transformed(item.mesh->bounds(), item.model);
    if (!frustum.overlaps(bounds)) {
      frameStats_.culled++;
      continue;
    }
    // Opaque meshes go by the far side of their bounds: a ground plane under everything comes
    // after the props standing on it, so the depth test spares the ground pixels they hide.
    // Transparent ones go by their centre, the usual back-to-front order.
    const float centre = (bounds.centre() - view.position).magnitude();
    const float radius = bounds.extents().magnitude();
    // The share of the view's height the mesh covers picks its level of detail.
    const float share = view.orthographic ? radius / view.orthographicSize
                                          : radius / (std::max(centre, 0.01f) * tanHalfFov);
    const GpuMesh* mesh = levelFor(item.mesh, share);
    if (!mesh->parts().empty()) {  // a tiled ground: only the tiles in view, each by its own distance
      addParts(item, *mesh, frustum, view, item.color.a < 1 ? transparent : opaque);
      continue;
    }
    if (item.color.a < 1) {
      transparent.push_back({&item, mesh, centre, mirrored(item.model)});
    } else {
      opaque.push_back({&item, mesh, centre + radius, mirrored(item.model)});
    }
  }
  std::stable_sort(transparent.begin(), transparent.end(),
                   [](const Visible& a, const Visible& b) { return a.distance > b.distance; });
  std::vector<InstanceData> instances;
  std::vector<Run> opaqueRuns, transparentRuns;
  appendRuns(groupByMesh(std::move(opaque)), instances, opaqueRuns);
  appendRuns(transparent, instances, transparentRuns);
  instances_->upload(instances);
  frameStats_.draws += static_cast<int>(instances.size());

  // A view without shadows (the minimap, or a sun that casts none) takes a shadowed variant
  // already built, with its shadows faded out before they start, rather than building the
  // shadowless one: one program less (2-3 MB of the driver's) for the same pixels.
  const int taps = shadowsReady_ ? shadowTaps_ : shadowedVariantBuilt();
  const bool shadowsOn = shadowsReady_ && taps > 0;
  const LitProgram& u = litProgram(taps);
  const Environment& env = scene.environment;
  const SunLight& sun = scene.sun;
  u.program.use();
  glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, viewProjection.data());
  glUniform3f(u.cameraPosition, view.position.x, view.position.y, view.position.z);
  const Vector3 sunDir = sun.direction.normalized();
  glUniform3f(u.sunDirection, sunDir.x, sunDir.y, sunDir.z);
  const float sunScale = sun.enabled ? sun.intensity : 0.0f;
  setLinear(u.sunColor, sun.color, sunScale);
  setLinear(u.skyAmbient, env.skyAmbient, env.ambientIntensity);
  setLinear(u.groundAmbient, env.groundAmbient, env.ambientIntensity);
  setLinear(u.fogColor, env.horizon, 1.0f);
  const bool fog = env.fog && env.fogEnd > env.fogStart;
  glUniform2f(u.fogRange, env.fogStart, fog ? 1.0f / (env.fogEnd - env.fogStart) : 0.0f);
  glUniform1f(u.shadowStrength, shadowsOn ? sun.shadowStrength : 0.0f);
  const float reach = std::min(config_.shadowDistance, view.farPlane);
  if (shadowsOn) glUniform2f(u.shadowFade, reach * 0.75f, 1.0f / (reach * 0.25f));
  else glUniform2f(u.shadowFade, -1.0f, 1e6f);  // faded out from the camera on: no lookups
  glUniformMatrix4fv(u.shadowMatrix, 1, GL_FALSE, shadowMatrix_.data());
  const float texel = 1.0f / static_cast<float>(shadowMap_ ? shadowMap_->size() : 1);
  glUniform2f(u.shadowTexel, texel, texel);
  glUniform1f(u.shadowNormalOffset, shadowTexel_ * 1.5f);
  glUniform1i(u.shadowMap, kShadowUnit);
  if (shadowMap_) shadowMap_->bindTexture(kShadowUnit);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  drawRuns(opaqueRuns, *instances_);

  if (view.clear == ClearMode::Sky) {
    drawSky(scene, view, aspect);
    u.program.use();
    glEnable(GL_CULL_FACE);
  }

  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  drawRuns(transparentRuns, *instances_);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void Renderer::beginOverlay() {
  finishViews();
  target_.bindForDrawing();
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void Renderer::endFrame() {
  finishViews();
  const Size window = window_.drawableSize();
  target_.present(window.width, window.height);
  window_.swap();
  stats_ = frameStats_;
  pacer_.wait();
}

void Renderer::repeatFrame() { pacer_.wait(); }

}  // namespace sl
