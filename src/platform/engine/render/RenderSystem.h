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
#include <functional>
#include <vector>

#include "platform/engine/core/EngineSystem.h"
#include "platform/engine/render/RenderScene.h"

namespace sl {

class Renderer;
class World;

class RenderSystem : public EngineSystem {
 public:
  using OverlayDrawer = std::function<void(int width, int height)>;

  explicit RenderSystem(Renderer& renderer);       // the owner adds and removes it
  RenderSystem(Renderer& renderer, World& world);  // adds itself to the world's systems
  ~RenderSystem() override;                        // taking itself out if it added itself
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  void render(World& world) override;  // one frame: collect, draw, overlays, show

  int addOverlay(OverlayDrawer draw, int order = 0);  // returns an id for removeOverlay
  void removeOverlay(int id);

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
  };

  Renderer& renderer_;
  World* world_ = nullptr;        // the world it added itself to, or null
  RenderScene scene_;             // reused from frame to frame (keeps its storage)
  std::vector<Overlay> overlays_; // sorted by order, then id
  int nextOverlayId_ = 1;
  int cameras_ = 0;
};

}  // namespace sl
