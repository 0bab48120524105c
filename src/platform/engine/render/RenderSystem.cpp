/*
 * Turns the world's components into plain draw data once a frame and decides whether that data
 * needs drawing at all. render calls collect, which fills the scene and returns the views, then
 * sign, which writes them and the overlays' content into a signature. A match with the last drawn
 * signature only paces the frame; otherwise views and then overlays are drawn. The body list, the
 * cached parent and the motion tracks are state that collect's helpers share, so they work only in
 * the order collect calls them.
 */
#include "platform/engine/render/RenderSystem.h"

#include <algorithm>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/core/World.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Light.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/RenderSettings.h"
#include "platform/engine/render/Renderer.h"

namespace sl {
namespace {

ClearMode clearModeOf(CameraClearFlags flags) {
  switch (flags) {
    case CameraClearFlags::Skybox: return ClearMode::Sky;
    case CameraClearFlags::SolidColor: return ClearMode::SolidColor;
    case CameraClearFlags::Depth: return ClearMode::DepthOnly;
    case CameraClearFlags::Nothing: return ClearMode::Nothing;
  }
  // Reached only by a value outside the named flags, which then gets the sky.
  return ClearMode::Sky;
}

// Where `t` is drawn: its world matrix, moved with the interpolated pose of the rigid body it
// rides on (on its own object or a parent) so motion stays smooth between physics steps.
Matrix4x4 drawnMatrix(const Transform& t, const PhysicsWorld* physics, const Rigidbody* body) {
  const Matrix4x4 world = t.localToWorldMatrix();
  if (physics == nullptr || body == nullptr) return world;
  const std::optional<Pose> pose = physics->renderPose(body->transform());
  if (!pose) return world;
  const Transform& bodyTransform = body->transform();
  // The pose carries position and rotation only, so the scale comes from the body's transform.
  const Matrix4x4 drawnBody = Matrix4x4::TRS(pose->position, pose->rotation, bodyTransform.lossyScale());
  if (&bodyTransform == &t) return drawnBody;
  // Takes the object's offset from the body at the last step and reapplies it to the interpolated
  // pose. With the body at x = 10, a child at x = 12 and a pose at x = 9.5 (no rotation, scale 1),
  // the child is drawn at 11.5.
  return drawnBody * bodyTransform.localToWorldMatrix().inverse() * world;
}

ViewSetup viewOf(const Camera& cam, const PhysicsWorld* physics) {
  ViewSetup v;
  const Matrix4x4 pose = drawnMatrix(cam.transform(), physics, cam.gameObject().getComponentInParent<Rigidbody>());
  v.position = pose.GetPosition();
  v.rotation = pose.rotation();
  v.fieldOfView = std::clamp(cam.fieldOfView, 1.0f, 179.0f);
  v.nearPlane = std::max(cam.nearClipPlane, 0.001f);
  // Keeps the depth range from collapsing: near 0 and far 0 become 0.001 and 0.011, so the
  // projection has two distinct planes.
  v.farPlane = std::max(cam.farClipPlane, v.nearPlane + 0.01f);
  v.rect[0] = cam.rect.x, v.rect[1] = cam.rect.y, v.rect[2] = cam.rect.z, v.rect[3] = cam.rect.w;
  v.clear = clearModeOf(cam.clearFlags);
  v.background = cam.backgroundColor;
  v.orthographic = cam.orthographic;
  v.orthographicSize = std::max(cam.orthographicSize, 0.01f);
  v.cullingMask = cam.cullingMask;
  v.shadows = cam.renderShadows;
  v.stillPicture = cam.orthographic && cam.stillPicture;
  return v;
}

}  // namespace

RenderSystem::RenderSystem(Renderer& renderer) : renderer_(renderer) {}

RenderSystem::RenderSystem(Renderer& renderer, World& world) : renderer_(renderer), world_(&world) {
  world.addSystem(this);
}

RenderSystem::~RenderSystem() {
  // world_ is set only by the constructor that joined the world, which must still exist here;
  // otherwise removal is the owner's task.
  if (world_ != nullptr) world_->removeSystem(this);
}

int RenderSystem::addOverlay(OverlayDrawer draw, int order, OverlayPrepare prepare, OverlayCovers covers) {
  const int id = nextOverlayId_++;
  overlays_.push_back({id, order, std::move(draw), std::move(prepare), std::move(covers)});
  // The new overlay enters at the back and the sort is stable, so equal orders stay in
  // registration order.
  std::stable_sort(overlays_.begin(), overlays_.end(), [](const Overlay& a, const Overlay& b) { return a.order < b.order; });
  invalidate();
  return id;
}

void RenderSystem::removeOverlay(int id) {
  std::erase_if(overlays_, [id](const Overlay& o) { return o.id == id; });
  invalidate();
}

std::vector<ViewSetup> RenderSystem::collect(World& world, RenderScene& scene) {
  scene.items.clear();
  // Sun and environment start from their defaults each time, so a light or settings object that
  // was disabled or removed leaves nothing behind.
  scene.sun = SunLight{};
  scene.environment = Environment{};

  for (RenderSettings* settings : world.FindObjectsOfType<RenderSettings>()) {
    if (!settings->enabled()) continue;
    settings->apply(scene.environment);
    break;
  }
  for (Light* light : world.FindObjectsOfType<Light>()) {
    if (!light->enabled()) continue;
    scene.sun.enabled = true;
    scene.sun.direction = light->transform().forward();
    scene.sun.color = light->color;
    scene.sun.intensity = std::max(0.0f, light->intensity);
    scene.sun.shadows = light->shadows != LightShadows::None;
    scene.sun.softShadows = light->shadows == LightShadows::Soft;
    scene.sun.shadowStrength = std::clamp(light->shadowStrength, 0.0f, 1.0f);
    break;
  }
  const PhysicsWorld* physics = PhysicsWorld::of(world);
  // Must advance before the renderer loop: motionOf stamps each track with this number, and the
  // sweep after the loop drops tracks with an older one.
  ++collectCount_;
  listBodies(world);
  size_t drawn = 0;
  for (MeshRenderer* r : world.FindObjectsOfType<MeshRenderer>()) {
    if (!r->enabled()) continue;
    DrawItem item;
    // The first use of a shape builds its mesh in the renderer's cache, so this may create GPU
    // buffers.
    item.mesh = &renderer_.mesh(r->mesh);
    const Rigidbody* body = bodyOf(r->transform());
    ++drawn;
    item.model = drawnMatrix(r->transform(), physics, body);
    item.motion = motionOf(r, item, body != nullptr);
    const Material& m = r->material();
    item.color = m.color;
    item.emission = m.emission;
    item.lit = m.shading == Shading::Lit;
    item.castShadows = r->castShadows;
    item.receiveShadows = r->receiveShadows;
    item.layer = r->gameObject().layer();
    scene.items.push_back(item);
  }
  // Each renderer drawn has exactly one track, so a surplus means stale ones: 5 tracks against 4
  // drawn starts the sweep, while equal counts skip it.
  if (tracks_.size() > drawn) {  // renderers gone since the last frame drop out
    std::erase_if(tracks_, [&](const auto& entry) { return entry.second.frame != collectCount_; });
  }

  std::vector<const Camera*> cameras;
  for (Camera* cam : world.FindObjectsOfType<Camera>()) {
    if (cam->enabled()) cameras.push_back(cam);
  }
  // Lower depth draws first, and cameras of equal depth keep the order they were found in.
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  std::vector<ViewSetup> views;
  for (const Camera* cam : cameras) views.push_back(viewOf(*cam, physics));
  return views;
}

// Counts the frames a pose has held. A renderer first seen on a body starts at 0 and reports Body
// until its pose has repeated 30 times, then Still. One first seen without a body starts at 30, so
// it is Still at once and turns Animated on its first change.
Motion RenderSystem::motionOf(const void* renderer, const DrawItem& item, bool onBody) {
  const auto [it, isNew] = tracks_.try_emplace(renderer);
  Track& track = it->second;
  if (!isNew) {
    // The comparison is exact, so the smallest change in any of the 16 values restarts the count.
    const bool held = std::equal(item.model.m, item.model.m + 16, track.model.m);
    track.stillFor = held ? std::min(track.stillFor + 1, kSettleFrames) : 0;
  } else {
    // A new cycle or rag doll is about to move; new scenery is still.
    track.stillFor = onBody ? 0 : kSettleFrames;
  }
  track.model = item.model;
  track.frame = collectCount_;
  if (track.stillFor >= kSettleFrames) return Motion::Still;
  return onBody ? Motion::Body : Motion::Animated;
}

void RenderSystem::listBodies(const World& world) {
  bodies_.clear();
  for (Component* c : world.componentsOfType(&componentIs<Rigidbody>)) {
    const GameObject& go = c->gameObject();
    // What getComponentInParent sees: active objects, and on each the first body still there.
    if (c->isRemoved() || !go.activeInHierarchy()) continue;
    // Two bodies on one object both store the object's first body, giving equal pairs that the
    // unique step below reduces to one.
    bodies_.emplace_back(&go.transform(), go.getComponent<Rigidbody>());
  }
  // bodyHeldBy searches by halves, so the list must be sorted by transform address.
  std::sort(bodies_.begin(), bodies_.end());
  bodies_.erase(std::unique(bodies_.begin(), bodies_.end()), bodies_.end());
  // The parent cached from the previous collect may have lost its body or be gone, so its answer
  // is not reused.
  parentKnown_ = false;
}

const Rigidbody* RenderSystem::bodyHeldBy(const Transform* t) const {
  const auto found = std::lower_bound(bodies_.begin(), bodies_.end(), t,
                                      [](const auto& entry, const Transform* key) { return entry.first < key; });
  return found != bodies_.end() && found->first == t ? found->second : nullptr;
}

const Rigidbody* RenderSystem::bodyOf(const Transform& t) {
  if (bodies_.empty()) return nullptr;
  // A body on the object itself wins over one on a parent, and the walk below stops at the nearest
  // parent that has one.
  if (const Rigidbody* own = bodyHeldBy(&t)) return own;
  // Renderers come in the order their objects were made, so siblings follow each other: the
  // walk up from their common parent is done once for all of them.
  const Transform* parent = t.parent();
  // The flag is needed besides the pointer: a root object's null parent would otherwise match a
  // null lastParent_ that was never looked up.
  if (!parentKnown_ || parent != lastParent_) {
    lastParent_ = parent;
    lastParentBody_ = nullptr;
    parentKnown_ = true;
    for (const Transform* at = parent; at != nullptr && lastParentBody_ == nullptr; at = at->parent())
      lastParentBody_ = bodyHeldBy(at);
  }
  return lastParentBody_;
}

// Fills next_ and covered_ for this frame. Values must be added in the same order every time,
// since render compares the result with the last drawn signature.
bool RenderSystem::sign(const std::vector<ViewSetup>& views, Size size) {
  FrameSignature& s = next_;
  s.clear();
  s.add(size.width), s.add(size.height);
  const SunLight& sun = scene_.sun;
  s.add(sun.enabled), s.add(sun.direction), s.add(sun.color), s.add(sun.intensity), s.add(sun.shadows);
  s.add(sun.softShadows), s.add(sun.shadowStrength);
  const Environment& e = scene_.environment;
  s.add(e.zenith), s.add(e.horizon), s.add(e.nadir), s.add(e.skyAmbient), s.add(e.groundAmbient);
  s.add(e.ambientIntensity), s.add(e.sunGlow), s.add(e.fog), s.add(e.fogStart), s.add(e.fogEnd);
  s.add(e.sunSize), s.add(e.clouds), s.add(e.cloudColor);
  // The item and view counts go in ahead of their lists, which marks where each list ends.
  s.add(scene_.items.size());
  for (const DrawItem& item : scene_.items) {
    s.add(item.mesh), s.add(item.model), s.add(item.color), s.add(item.emission);
    s.add(item.lit), s.add(item.castShadows), s.add(item.receiveShadows), s.add(item.layer);
  }
  s.add(views.size());
  for (const ViewSetup& v : views) {
    s.add(v.position), s.add(v.rotation), s.add(v.fieldOfView), s.add(v.nearPlane), s.add(v.farPlane);
    s.add(v.rect, 4), s.add(v.clear), s.add(v.background);
    s.add(v.orthographic), s.add(v.orthographicSize), s.add(v.cullingMask), s.add(v.shadows);
    s.add(v.stillPicture);
  }
  bool known = true;
  covered_ = false;
  for (const Overlay& overlay : overlays_) {
    // Every overlay is prepared even once known is false, because prepare also readies the content
    // that draw will show; covers is asked only after that.
    if (overlay.prepare) overlay.prepare(size.width, size.height, s);
    else known = false;
    if (overlay.covers && overlay.covers()) covered_ = true;
  }
  return known;
}

void RenderSystem::render(World& world) {
  const std::vector<ViewSetup> views = collect(world, scene_);
  cameras_ = static_cast<int>(views.size());
  const bool known = sign(views, renderer_.drawableSize());
  // Repeating needs all three: every overlay could describe itself, nothing called invalidate
  // since the last drawing, and the signatures match.
  if (known && drawnValid_ && next_ == drawn_) {
    ++framesRepeated_;
    renderer_.repeatFrame();
    return;
  }
  // Swapping keeps the storage of both signatures; sign clears next_ before filling it again.
  drawn_.swap(next_);
  // A frame with an overlay that cannot describe itself is never taken as a basis for repeating.
  drawnValid_ = known;
  ++framesDrawn_;
  renderer_.beginFrame();
  // With no camera the frame is black, as a stale picture would suggest the game still runs.
  if (views.empty()) renderer_.clearFrame(Color::black());
  // Under a cover the views are not seen: the first frame (the start cover) comes sooner
  // without them, and the one after draws them once unseen to have their shaders made.
  const bool hidden = covered_ && (framesDrawn_ == 1 || viewsWarm_);
  // Counting drawn frames under a lasting cover: frame 1 skips the views, frame 2 draws them and
  // sets viewsWarm_, and frame 3 onwards skips them again.
  if (!hidden) {
    for (const ViewSetup& view : views) renderer_.drawView(scene_, view);
    viewsWarm_ = viewsWarm_ || framesDrawn_ > 1;
  }
  const Size size = renderer_.frameSize();
  // Has to follow the last view: it first scales any views drawn into a separate buffer into the
  // frame, which would otherwise overwrite the overlays.
  renderer_.beginOverlay();
  for (const Overlay& overlay : overlays_) overlay.draw(size.width, size.height);
  renderer_.endFrame();
}

}  // namespace sl
