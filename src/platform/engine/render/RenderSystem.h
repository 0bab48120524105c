#pragma once
// The frame's render pass: each frame (World's render hook, after LateUpdate) it reads the
// scene's cameras, sun, render settings and mesh renderers into a RenderScene, draws every
// enabled camera in depth order, then the 2D overlays, and shows the frame.
//
//   Window window;
//   Renderer renderer(window, RendererConfig::fromSettings());
//   RenderSystem render(renderer, world);   // joins the world's systems, leaves when destroyed
//   (or RenderSystem render(renderer) and world.addSystem / removeSystem by its owner)
//   int id = render.addOverlay([&](int w, int h) { ui.draw(world, w, h); });
//
// Renderers and cameras riding on an interpolating Rigidbody (on their object or a parent) are
// drawn at the body's interpolated pose between physics steps, not at the last step's.
//
// Overlays run after every camera, in order of `order` (then registration), with the frame
// bound, its full size as viewport, depth testing off and alpha blending on
// (Renderer::beginOverlay); they receive the frame's size in pixels.
//
// A frame that would look exactly like the last one drawn is not drawn again: the render system
// writes the collected scene, the views and the frame size into a FrameSignature, and each
// overlay's `prepare` adds what it is about to draw (the UI's quads and texts). Equal
// signatures: the picture on screen stands and the frame is only paced. An overlay without a
// `prepare` cannot tell, so while one is registered every frame is drawn. `invalidate()` forces
// the next frame (the window lost its contents).
#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/engine/core/EngineSystem.h"
#include "platform/engine/render/FrameSignature.h"
#include "platform/engine/render/RenderScene.h"
#include "platform/engine/render/Window.h"

namespace sl {

class Renderer;
class Rigidbody;
class Transform;
class World;

class RenderSystem : public EngineSystem {
 public:
  using OverlayDrawer = std::function<void(int width, int height)>;
  // Before the frame: makes the overlay's content for this frame ready and adds all of it to
  // `signature` (the same content must draw the same pixels).
  using OverlayPrepare = std::function<void(int width, int height, FrameSignature& signature)>;

  explicit RenderSystem(Renderer& renderer);       // the owner adds and removes it
  RenderSystem(Renderer& renderer, World& world);  // adds itself to the world's systems
  ~RenderSystem() override;                        // taking itself out if it added itself
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  void render(World& world) override;  // one frame: collect, draw, overlays, show

  // Returns an id for removeOverlay. Without `prepare`, every frame is drawn (see above).
  // `covers`, asked after `prepare`, says the overlay hides the whole frame (an opaque cover):
  // the views are then left out, except once after the first frame, so that the shaders and
  // meshes they need are made while nothing shows rather than when the cover lifts.
  using OverlayCovers = std::function<bool()>;
  int addOverlay(OverlayDrawer draw, int order = 0, OverlayPrepare prepare = {}, OverlayCovers covers = {});
  void removeOverlay(int id);
  void invalidate() { drawnValid_ = false; }  // the next frame is drawn whatever it shows

  long framesDrawn() const { return framesDrawn_; }      // frames drawn so far
  long framesRepeated() const { return framesRepeated_; } // frames left as the last one drawn

  Renderer& renderer() { return renderer_; }
  const RenderScene& lastScene() const { return scene_; }  // what the last frame drew
  int lastCameraCount() const { return cameras_; }          // cameras drawn in the last frame

  // Fills `scene` from the world's enabled components (no GL needed but mesh lookup), and
  // returns the views of the enabled cameras in drawing order.
  std::vector<ViewSetup> collect(World& world, RenderScene& scene);

 private:
  struct Overlay {
    int id;
    int order;
    OverlayDrawer draw;
    OverlayPrepare prepare;  // empty: cannot tell whether it changed
    OverlayCovers covers;    // empty: never hides the views
  };

  // This frame's signature into next_; false when some overlay cannot tell what it will draw.
  bool sign(const std::vector<ViewSetup>& views, Size size);

  // How `item` (drawn for `renderer`) has been moving, from its pose in the frames before.
  Motion motionOf(const void* renderer, const DrawItem& item, bool onBody);
  // The rigid body `t` rides on (on its object or a parent), as getComponentInParent finds
  // it, from the bodies listed for this frame by listBodies.
  void listBodies(const World& world);
  const Rigidbody* bodyOf(const Transform& t);
  const Rigidbody* bodyHeldBy(const Transform* t) const;  // on t's own object, or null

  // A mesh counts as moving until its pose has held for this many frames (half a second), so
  // a cycle pausing for a moment does not flip between the two shadow maps.
  static constexpr int kSettleFrames = 30;
  struct Track {
    Matrix4x4 model;
    int stillFor = 0;  // frames its pose has held
    long frame = -1;   // the last frame that drew it (collectCount_)
  };

  Renderer& renderer_;
  World* world_ = nullptr;        // the world it added itself to, or null
  RenderScene scene_;             // reused from frame to frame (keeps its storage)
  std::vector<Overlay> overlays_; // sorted by order, then id
  int nextOverlayId_ = 1;
  int cameras_ = 0;
  // By mesh renderer, updated in place: a renderer missing from a frame drops out at its end.
  std::unordered_map<const void*, Track> tracks_;
  long collectCount_ = 0;
  // This frame's objects holding a rigid body (sorted by transform): a few, against the
  // thousands of renderers that would each look up their parents for one.
  std::vector<std::pair<const Transform*, const Rigidbody*>> bodies_;
  const Transform* lastParent_ = nullptr;     // the parent bodyOf last walked up from,
  const Rigidbody* lastParentBody_ = nullptr; // what it found there
  bool parentKnown_ = false;                  // lastParent_ holds for this frame
  FrameSignature next_;       // the frame about to be drawn
  FrameSignature drawn_;      // the last frame drawn
  bool drawnValid_ = false;   // drawn_ describes what is on screen
  bool covered_ = false;      // an overlay hides this frame's views
  bool viewsWarm_ = false;    // the views were drawn once after the first frame
  long framesDrawn_ = 0;
  long framesRepeated_ = 0;
};

}  // namespace sl
