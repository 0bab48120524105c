#include "platform/engine/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/math/Mathf.h"
#include "platform/engine/render/Aabb.h"
#include "platform/engine/render/CloudNoise.h"
#include "platform/engine/render/DrawList.h"
#include "platform/engine/render/InstanceBuffer.h"
#include "platform/engine/render/MapPicture.h"
#include "platform/engine/render/MeshBuilder.h"
#include "platform/engine/render/PlanarShadow.h"
#include "platform/engine/render/ShadowFit.h"
#include "platform/engine/render/Shaders.h"
#include "platform/engine/render/SunShadows.h"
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
constexpr int kCloudUnit = 1;

void setLinear(int location, const Color& c, float scale) {
  glUniform3f(location, toLinear(c.r) * scale, toLinear(c.g) * scale, toLinear(c.b) * scale);
}

}  // namespace

// The lit program for one shadow variant, with its uniform locations looked up once.
struct Renderer::LitProgram {
  ShaderProgram program;
  int viewProjection, shadowMatrix, shadowNormalOffset, shadowStrength, shadowFade, shadowTexel, shadowMap;
  int sunDirection, sunColor, skyAmbient, groundAmbient, cameraPosition, fogColor, fogRange;

  LitProgram(int shadowTaps, bool alternate)
      : program("lit", shaders::kLitVertex, shaders::kLitFragment,
                "#define SHADOW_TAPS " + std::to_string(shadowTaps) + "\n" +
                    (alternate && shadowTaps == 2 ? "#define SHADOW_ALTERNATE 1\n" : "")) {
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
  shadows_ = std::make_unique<SunShadows>(config_);
  gActive = this;
}

Renderer::~Renderer() {
  if (gActive == this) gActive = nullptr;
  window_.makeCurrent();
  if (emptyVao_ != 0) glDeleteVertexArrays(1, &emptyVao_);
  scaled_.reset();
  mapPicture_.reset();
  clouds_.reset();
  shadows_.reset();
  instances_.reset();
  meshes_.clear();
}

Renderer* Renderer::active() { return gActive; }

Renderer::LitProgram& Renderer::litProgram(int shadowTaps) {
  std::unique_ptr<LitProgram>& slot = lit_[shadowTaps];
  if (!slot) {
    slot = std::make_unique<LitProgram>(shadowTaps, config_.alternateShadowTaps);
    noteFailure(slot->program);
  }
  return *slot;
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

long Renderer::stillShadowRedraws() const { return shadows_ ? shadows_->stillRedraws() : 0; }

long Renderer::mapPictureRedraws() const { return mapPicture_ ? mapPicture_->redraws() : 0; }

Size Renderer::frameSize() const { return {target_.width(), target_.height()}; }

Image Renderer::lastFrame() { return target_.read(); }

const GpuMesh& Renderer::mesh(const PrimitiveShape& shape) {
  auto it = meshes_.find(shape);
  if (it != meshes_.end()) return it->second;
  GpuMesh& built = meshes_.emplace(shape, GpuMesh(MeshBuilder::build(shape))).first->second;
  // Round shapes get a level with half the divisions each way down to 6 around, then one of 3
  // for the distance: a palm's trunk past 60 m or a coin past 100 m is a few pixels wide, where
  // a prism cannot be told from a round one (references into the cache stay valid as it grows).
  if (shape.round() && shape.segments > 3) {
    PrimitiveShape coarse = shape;
    coarse.segments = shape.segments > 6 ? std::max(6, shape.segments / 2) : 3;
    coarse.rings = shape.segments > 6 ? std::max(4, shape.rings / 2) : std::max(3, shape.rings / 2);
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
  viewsPending_ = nullptr;
  target_.bindForDrawing();
  frameStats_ = {};
  // No clear here: each view clears what it covers, and a full-screen clear costs as much as
  // drawing a layer on a software rasteriser.
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void Renderer::clearFrame(const Color& color) {
  viewsPending_ = nullptr;
  target_.bindForDrawing();
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(color.r, color.g, color.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

Size Renderer::viewsSize() const {
  if (!scaled_ || fullResolution_) return {target_.width(), target_.height()};
  return {SceneTarget::scaled(target_.width(), scaled_->scale()), SceneTarget::scaled(target_.height(), scaled_->scale())};
}

void Renderer::bindViews() {
  SceneTarget* into = nullptr;
  if (scaled_ && !fullResolution_) {
    into = scaled_.get();
    full_.reset();  // a scene at full resolution has gone
  } else if (target_.drawsIntoWindow() && !window_.hasDepth()) {
    if (!full_) full_ = std::make_unique<SceneTarget>(1.0f, 0);
    into = full_.get();
  }
  if (into == nullptr) {
    target_.bindForDrawing();
    return;
  }
  into->resize(target_.width(), target_.height());  // storage on the first view that draws
  into->bindForDrawing();
  viewsPending_ = into;
}

void Renderer::finishViews() {
  if (viewsPending_ == nullptr) return;
  SceneTarget* drawn = viewsPending_;
  viewsPending_ = nullptr;
  drawn->scaleInto(target_.framebuffer(), target_.width(), target_.height());
}

void Renderer::drawView(const RenderScene& scene, const ViewSetup& view) {
  if (!ok()) return;
  frameStats_.views++;
  fullResolution_ = scene.environment.fullResolution;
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
  const int viewport[4] = {x, y, w, h};
  if (view.stillPicture && drawFromPicture(scene, view, viewProjection, aspect, viewport)) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  clear(view);
  // The sky goes in after the opaque meshes, behind them in depth, so it is shaded only where
  // nothing covers it.
  drawItems(scene, view, viewProjection, aspect);
  glDisable(GL_SCISSOR_TEST);
}

bool Renderer::drawFromPicture(const RenderScene& scene, const ViewSetup& view, const Matrix4x4& viewProjection,
                               float aspect, const int viewport[4]) {
  if (!MapPicture::fits(view)) return false;
  if (!mapPicture_) mapPicture_ = std::make_unique<MapPicture>();
  MapPicture& picture = *mapPicture_;
  if (picture.stale(scene, view, aspect, viewport[3]) && picture.bindForDrawing()) {
    const ViewSetup top = picture.pictureView(view);
    const RenderScene still = MapPicture::stillScene(scene, view);
    clear(top);
    drawItems(still, top, projectionOf(top, 1) * Matrix4x4::View(top.position, top.rotation), 1);
    bindViews();
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glScissor(viewport[0], viewport[1], viewport[2], viewport[3]);
    glEnable(GL_SCISSOR_TEST);
  }
  if (!picture.valid()) return false;
  clear(view);
  if (!picture.draw(view, viewProjection)) return false;
  drawItems(MapPicture::movingScene(scene, view), view, viewProjection, aspect);
  return true;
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
  if (scene.environment.planarShadows) return;  // drawn flat onto their floor instead (PlanarShadow)
  if (config_.shadowMapSize <= 0 || !scene.sun.enabled || !scene.sun.shadows || scene.sun.shadowStrength <= 0) return;
  const bool anyCaster = std::any_of(scene.items.begin(), scene.items.end(), [&](const DrawItem& item) {
    return item.castShadows && view.drawsLayer(item.layer);
  });
  if (!anyCaster) return;
  const ShaderProgram& depth = program(depth_, "depth", shaders::kDepthVertex, shaders::kDepthFragment);
  if (!depth.ok()) return;
  shadowsReady_ = shadows_->prepare(scene, view, aspect, depth, *instances_, frameStats_);
  shadowTaps_ = scene.sun.softShadows ? config_.softShadowTaps : 1;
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
  if (!clouds_) clouds_ = std::make_unique<CloudNoise>();
  clouds_->bindTexture(kCloudUnit);
  glActiveTexture(GL_TEXTURE0);  // what the other passes bind on
  glUniform1i(sky.uniform("uCloudNoise"), kCloudUnit);
  glUniform1f(sky.uniform("uCloudPeriod"), 1.0f / static_cast<float>(CloudNoise::kPeriod));
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
}

void Renderer::drawItems(const RenderScene& scene, const ViewSetup& view, const Matrix4x4& viewProjection,
                         float aspect) {
  const Frustum frustum(viewProjection);
  const float tanHalfFov = std::tan(view.fieldOfView * 0.5f * Mathf::Deg2Rad);
  const float shadowReach = shadowsReady_ ? std::min(config_.shadowDistance, view.farPlane) : 0.0f;
  // Past the fog's far end everything is the fog's colour: leaving it out spares its vertices
  // and pixels.
  const float fogHides = fogHidesBeyond(scene.environment);
  std::vector<Visible> opaque, transparent;
  for (const DrawItem& item : scene.items) {
    if (item.mesh == nullptr || item.color.a <= 0 || !view.drawsLayer(item.layer)) continue;
    const Aabb bounds = Aabb::transformed(item.mesh->bounds(), item.model);
    if (!frustum.overlaps(bounds) || distanceTo(bounds, view.position) > fogHides) {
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
      addParts(item, *mesh, frustum, view, shadowReach, fogHides, item.color.a < 1 ? transparent : opaque);
      continue;
    }
    const bool shadowed = receivesShadow(item, bounds, view.position, shadowReach);
    if (item.color.a < 1) {
      transparent.push_back({&item, mesh, centre, mirrored(item.model), -1, shadowed});
    } else {
      opaque.push_back({&item, mesh, centre + radius, mirrored(item.model), -1, shadowed});
    }
  }
  std::stable_sort(transparent.begin(), transparent.end(),
                   [](const Visible& a, const Visible& b) { return a.distance > b.distance; });
  // Opaque draws in the shadows' reach first, then the rest with the program that makes no
  // lookups: one switch, and near things still go in before what they hide.
  opaque = groupByMesh(std::move(opaque));
  std::stable_partition(opaque.begin(), opaque.end(), [](const Visible& v) { return v.shadowed; });
  std::vector<InstanceData> instances;
  std::vector<Run> opaqueRuns, transparentRuns;
  appendRuns(opaque, instances, opaqueRuns);
  appendRuns(transparent, instances, transparentRuns);
  PlanarShadow planar(scene, view);
  std::vector<Run> planarRuns;  // drawn with the unlit path of the program without lookups
  planar.append(frustum, instances, planarRuns);
  instances_->upload(instances);
  frameStats_.draws += static_cast<int>(instances.size());

  // Only the variants this frame's runs use are built and set up: a scene whose every draw
  // receives shadows (the garage) never pays the 2-3 MB of the driver's memory for the other.
  auto uses = [&](bool shadowedRun) {
    auto match = [&](const Run& run) { return run.shadowed == shadowedRun; };
    return std::any_of(opaqueRuns.begin(), opaqueRuns.end(), match) ||
           std::any_of(transparentRuns.begin(), transparentRuns.end(), match) ||
           std::any_of(planarRuns.begin(), planarRuns.end(), match);
  };
  LitProgram* shadowed = nullptr;
  LitProgram* plain = nullptr;
  if (uses(true)) shadowed = &litProgram(shadowsReady_ ? shadowTaps_ : 0);
  if (uses(false)) plain = &litProgram(0);
  if (shadowed) setLitUniforms(*shadowed, scene, view, viewProjection);
  if (plain && plain != shadowed) setLitUniforms(*plain, scene, view, viewProjection);
  if (const ShadowMap* still = shadows_->still().map) still->bindTexture(kShadowUnit);
  // Draws runs [first, last) of `runs`, each with the program its shadowing asks for.
  const LitProgram* current = nullptr;
  auto draw = [&](const std::vector<Run>& runs) {
    for (size_t first = 0; first < runs.size();) {
      size_t last = first + 1;
      while (last < runs.size() && runs[last].shadowed == runs[first].shadowed) ++last;
      const LitProgram* wanted = runs[first].shadowed ? shadowed : plain;
      if (wanted != current) wanted->program.use(), current = wanted;
      frameStats_.triangles += drawRuns(runs, first, last, *instances_);
      first = last;
    }
  };

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  draw(opaqueRuns);
  if (!planarRuns.empty()) {
    if (current != plain) plain->program.use(), current = plain;
    frameStats_.triangles += PlanarShadow::draw(planarRuns, *instances_);
  }

  if (view.clear == ClearMode::Sky) {
    drawSky(scene, view, aspect);
    current = nullptr;
    glEnable(GL_CULL_FACE);
  }

  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  draw(transparentRuns);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void Renderer::setLitUniforms(LitProgram& u, const RenderScene& scene, const ViewSetup& view,
                              const Matrix4x4& viewProjection) {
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
  glUniform1f(u.shadowStrength, sun.shadowStrength);
  const float reach = std::min(config_.shadowDistance, view.farPlane);
  glUniform2f(u.shadowFade, reach * 0.75f, 1.0f / (reach * 0.25f));
  const ShadowLookup& still = shadows_->still();
  glUniformMatrix4fv(u.shadowMatrix, 1, GL_FALSE, still.matrix.data());
  const float texel = 1.0f / static_cast<float>(still.map ? still.map->size() : 1);
  glUniform2f(u.shadowTexel, texel, texel);
  glUniform1f(u.shadowNormalOffset, still.texel * 1.5f);
  glUniform1i(u.shadowMap, kShadowUnit);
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
