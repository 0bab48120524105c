#include "platform/engine/render/SunShadows.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/engine/math/Mathf.h"
#include "platform/engine/render/DrawList.h"
#include "platform/engine/render/GpuMesh.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/render/ShaderProgram.h"

namespace sl {
namespace {

Aabb boundsOf(const DrawItem& item) { return Aabb::transformed(item.mesh->bounds(), item.model); }

Aabb inSpace(const Aabb& world, const Matrix4x4& space) {
  const MeshBounds b{{world.min.x, world.min.y, world.min.z}, {world.max.x, world.max.y, world.max.z}};
  return Aabb::transformed(b, space);  // the sun's projection is parallel: affine
}

bool overlaps(const Aabb& a, const Aabb& b) {
  return a.min.x <= b.max.x && a.max.x >= b.min.x && a.min.y <= b.max.y && a.max.y >= b.min.y &&
         a.min.z <= b.max.z && a.max.z >= b.min.z;
}

// 64-bit FNV-1a over 32-bit words: the still map's contents in one number.
struct Hash {
  std::uint64_t value = 14695981039346656037ull;
  void add(const void* data, std::size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < bytes; ++i) value = (value ^ p[i]) * 1099511628211ull;
  }
  void add(float f) { add(&f, sizeof f); }
  void add(const Vector3& v) { add(v.x), add(v.y), add(v.z); }
};

bool casts(const DrawItem& item, const ViewSetup& view) {
  return item.castShadows && item.color.a > 0 && view.drawsLayer(item.layer);
}

// The still map is wider than the view's sphere by the margin: as many more texels keep its
// texels the size a map fitted to the sphere alone would have (for a 60° view out to 40 m).
int stillMapSize(int setting) {
  const float sphere = 51.0f;
  const int size = static_cast<int>(std::lround(static_cast<float>(setting) * (sphere + SunShadows::kRegionMargin) / sphere));
  return (size + 15) / 16 * 16;
}

}  // namespace

ShadowMap* SunShadows::map(std::unique_ptr<ShadowMap>& slot, int size) {
  if (slot && slot->size() != size) slot.reset();  // another scene's size
  if (!slot && !refused_ && size > 0) {
    slot = std::make_unique<ShadowMap>(size);
    if (!slot->ok()) {
      slot.reset();
      refused_ = true;
    }
    if (&slot == &stillMap_) drawn_.valid = false;  // a new still map holds nothing yet
  }
  return slot.get();
}

bool SunShadows::prepare(const RenderScene& scene, const ViewSetup& view, float aspect, const ShaderProgram& depth,
                         InstanceBuffer& instances, RenderStats& stats) {
  still_ = {};
  glDisable(GL_SCISSOR_TEST);
  const ShadowView shadowView{view.position, view.rotation, view.fieldOfView, aspect, view.nearPlane,
                              std::min(config_.shadowDistance, view.farPlane)};
  if (!scene.environment.shadowFitCasters) return prepareSplit(scene, view, shadowView, depth, instances, stats);
  Aabb level, casting;
  for (const DrawItem& item : scene.items) {
    if (!view.drawsLayer(item.layer)) continue;
    const Aabb bounds = boundsOf(item);
    level.add(bounds);
    if (item.castShadows) casting.add(bounds);
  }
  drawn_.valid = false;  // drawn whole every frame, over whatever the region's map held
  return prepareOne(scene, view, shadowView, level, casting, depth, instances, stats);
}

bool SunShadows::prepareOne(const RenderScene& scene, const ViewSetup& view, const ShadowView& shadowView,
                            const Aabb& level, const Aabb& casting, const ShaderProgram& depth,
                            InstanceBuffer& instances, RenderStats& stats) {
  const int sceneSize = scene.environment.shadowMapSize;
  const int size = sceneSize > 0 ? std::min(sceneSize, config_.shadowMapSize) : config_.shadowMapSize;
  if (casting.empty()) return false;
  ShadowMap* target = map(stillMap_, size);
  if (target == nullptr) return false;
  const ShadowFit fit = ShadowFit::compute(scene.sun.direction, shadowView, level, size, &casting);
  if (!fit.valid) return false;
  stats.shadowDraws += drawCasters(scene, view, fit, true, true, view.position, *target, depth, instances, stats,
                                   [&](const DrawItem& item) { return casts(item, view); });
  still_ = {target, fit.shadowMatrix, fit.texelSize};
  return true;
}

bool SunShadows::prepareSplit(const RenderScene& scene, const ViewSetup& view, const ShadowView& shadowView,
                              const ShaderProgram& depth, InstanceBuffer& instances, RenderStats& stats) {
  // What stands still, what moves on a body, and the world's box round everything.
  Aabb level, all, bodies;
  bool anyCaster = false;
  for (const DrawItem& item : scene.items) {
    if (!view.drawsLayer(item.layer)) continue;
    const Aabb bounds = boundsOf(item);
    all.add(bounds);
    if (item.motion == Motion::Still) level.add(bounds);  // what turns in place stays inside it
    if (!casts(item, view)) continue;
    anyCaster = true;
    if (item.motion == Motion::Body) bodies.add(bounds);
  }
  if (!anyCaster) return false;
  if (level.empty()) level = all;
  // Spinning pickups near the cycle are drawn every frame with it; further off they keep the
  // shadow of the moment the map was drawn, which at that distance cannot be told from a
  // turning one.
  Aabb near = bodies;
  if (!near.empty()) {
    const Vector3 reach{kRegionMargin, kRegionMargin, kRegionMargin};
    near.min = near.min - reach, near.max = near.max + reach;
  }
  auto isMoving = [&](const DrawItem& item) {
    if (item.motion == Motion::Body) return true;
    return item.motion == Motion::Animated && !near.empty() && overlaps(near, boundsOf(item));
  };

  // The map is drawn whole again only when its still casters or where it lies have changed.
  const int stillSize = stillMapSize(config_.shadowMapSize);
  ShadowMap* stillTarget = map(stillMap_, stillSize);
  if (stillTarget == nullptr) return false;
  Hash contents;
  contents.add(level.min), contents.add(level.max);
  Aabb moving;
  for (const DrawItem& item : scene.items) {
    if (!casts(item, view)) continue;
    if (isMoving(item)) {
      moving.add(boundsOf(item));
      continue;
    }
    contents.add(&item.mesh, sizeof item.mesh);
    // A spinning pickup (or its clock's hands, turning round its middle) counts by being
    // there: its turning does not redraw the map, the next redraw brings its shadow up to date.
    if (item.motion != Motion::Animated) contents.add(item.model.m, sizeof item.model.m);
  }
  const Vector3 sun = scene.sun.direction;
  const SliceSphere sphere = ShadowFit::sphere(sun, shadowView);
  const bool inRegion = std::abs(sphere.centre.x - drawn_.region.centre.x) <= kRegionMargin &&
                        std::abs(sphere.centre.y - drawn_.region.centre.y) <= kRegionMargin;
  if (!drawn_.valid || !inRegion || sphere.radius != drawn_.radius || !(sun == drawn_.sun) ||
      view.cullingMask != drawn_.mask || contents.value != drawn_.casters) {
    // Centred on the sphere, on a whole metre: the map's texel snap does the rest.
    const ShadowRegion region{{std::round(sphere.centre.x), std::round(sphere.centre.y), sphere.centre.z},
                              kRegionMargin};
    const ShadowFit fit = ShadowFit::compute(sun, shadowView, level, stillSize, nullptr, &region);
    if (!fit.valid) return false;
    stats.shadowDraws += drawCasters(scene, view, fit, false, true, view.position, *stillTarget, depth, instances, stats,
                                     [&](const DrawItem& item) { return casts(item, view) && !isMoving(item); });
    drawn_ = {true, region, sphere.radius, sun, view.cullingMask, contents.value};
    stillFit_ = fit;
    stillEye_ = view.position;
    dirty_[0] = dirty_[2] = 0;  // nothing moving in it yet
    ++stillRedraws_;
  }
  still_ = {stillTarget, stillFit_.shadowMatrix, stillFit_.texelSize};
  const Matrix4x4& space = stillFit_.lightViewProjection;

  // Where the moving casters were drawn last frame: cleared and filled again with the still
  // casters that reach into it.
  if (dirty_[2] > dirty_[0] && dirty_[3] > dirty_[1]) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(dirty_[0], dirty_[1], dirty_[2] - dirty_[0], dirty_[3] - dirty_[1]);
    const float texel = 2.0f / static_cast<float>(stillSize);  // in clip space
    Aabb patch;
    patch.add(Vector3{-1 + dirty_[0] * texel, -1 + dirty_[1] * texel, -1});
    patch.add(Vector3{-1 + dirty_[2] * texel, -1 + dirty_[3] * texel, 1});
    stats.shadowDraws += drawCasters(scene, view, stillFit_, false, true, stillEye_, *stillTarget, depth, instances, stats,
                                     [&](const DrawItem& item) {
                                       if (!casts(item, view) || isMoving(item)) return false;
                                       const Aabb c = inSpace(boundsOf(item), space);
                                       return c.min.x <= patch.max.x && c.max.x >= patch.min.x &&
                                              c.min.y <= patch.max.y && c.max.y >= patch.min.y;
                                     });
    glDisable(GL_SCISSOR_TEST);
    dirty_[0] = dirty_[2] = 0;
  }
  if (moving.empty()) return true;
  stats.shadowDraws += drawCasters(scene, view, stillFit_, false, false, view.position, *stillTarget, depth, instances, stats,
                                   [&](const DrawItem& item) { return casts(item, view) && isMoving(item); });
  // The texels they cover, with two of slack for the slope-scaled offset's rounding.
  const Aabb c = inSpace(moving, space);
  const float half = static_cast<float>(stillSize) * 0.5f;
  auto below = [&](float clip) { return std::clamp(static_cast<int>(std::floor((clip + 1) * half)) - 2, 0, stillSize); };
  auto above = [&](float clip) { return std::clamp(static_cast<int>(std::ceil((clip + 1) * half)) + 2, 0, stillSize); };
  dirty_[0] = below(c.min.x), dirty_[1] = below(c.min.y);
  dirty_[2] = above(c.max.x), dirty_[3] = above(c.max.y);
  return true;
}

template <typename Wanted>
int SunShadows::drawCasters(const RenderScene& scene, const ViewSetup& view, const ShadowFit& fit, bool sliceOnly,
                            bool clear, const Vector3& eye, ShadowMap& target, const ShaderProgram& depth, InstanceBuffer& instances,
                            RenderStats& stats, Wanted wanted) {
  target.bindForDrawing(clear);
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
  depth.use();
  glUniformMatrix4fv(depth.uniform("uLightViewProjection"), 1, GL_FALSE, fit.lightViewProjection.data());
  const Frustum light(fit.lightViewProjection);
  const float tanHalfFov = std::tan(view.fieldOfView * 0.5f * Mathf::Deg2Rad);
  // Lookups are made a texel and a half off the receiver (the normal offset) and reach a texel
  // and a half round it (the filter): four texels of slack round the view's slice. A map kept
  // for a region takes whatever lies in it, as the camera roams there.
  const float slack = 8.0f / static_cast<float>(target.size());
  auto shadowsTheSlice = [&](const Aabb& bounds) {
    if (!sliceOnly) return true;
    const Aabb c = inSpace(bounds, fit.lightViewProjection);
    const Aabb& s = fit.slice;
    return c.min.x <= s.max.x + slack && c.max.x >= s.min.x - slack && c.min.y <= s.max.y + slack &&
           c.max.y >= s.min.y - slack && c.min.z <= s.max.z + slack;
  };
  std::vector<Visible> casters;
  for (const DrawItem& item : scene.items) {
    if (!wanted(item)) continue;
    const Aabb bounds = boundsOf(item);
    if (!light.overlaps(bounds) || !shadowsTheSlice(bounds)) continue;
    // Soft shadows hide facets: casters use a level coarser than they would on screen.
    const float size = bounds.extents().magnitude() /
                       (std::max((bounds.centre() - eye).magnitude(), 0.01f) * tanHalfFov);
    casters.push_back({&item, levelFor(item.mesh, size * 0.5f), 0.0f, mirrored(item.model)});
  }
  std::stable_sort(casters.begin(), casters.end(), [](const Visible& a, const Visible& b) { return a.mesh < b.mesh; });
  std::vector<InstanceData> data;
  std::vector<Run> runs;
  appendRuns(casters, data, runs);
  instances.upload(data);
  stats.shadowTriangles += drawRuns(runs, 0, runs.size(), instances);
  glDisable(GL_CULL_FACE);
  glDisable(GL_POLYGON_OFFSET_FILL);
  return static_cast<int>(casters.size());
}

}  // namespace sl
