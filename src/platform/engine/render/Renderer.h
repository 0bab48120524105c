#pragma once
// The rendering server: owns every GL resource (programs, meshes, shadow map, frame target)
// and draws RenderScene data. One per window.
//
//   Renderer renderer(window);
//   renderer.beginFrame();
//   renderer.drawView(scene, view);     // once per camera, in depth order
//   renderer.beginOverlay();            // 2D passes (UI) draw over the frame here
//   renderer.endFrame();                // resolve the samples, show the frame, pace to 60 fps
//   renderer.lastFrame().savePNG("shot.png");
//
// Per view: the sun's shadow map is fitted to this camera's view of the level and drawn; then
// opaque meshes, one instanced call per mesh, nearest first (cheap depth rejection matters on
// software rasterisers); the sky gradient behind them, shaded only where nothing covers it;
// then transparent meshes back to front with blending and without depth writes.
#include <map>
#include <unordered_map>
#include <memory>
#include <string>

#include "platform/engine/render/FramePacer.h"
#include "platform/engine/render/FrameTarget.h"
#include "platform/engine/render/GpuMesh.h"
#include "platform/engine/render/PrimitiveShape.h"
#include "platform/engine/render/RenderScene.h"
#include "platform/engine/render/RendererConfig.h"
#include "platform/engine/render/SceneTarget.h"
#include "platform/engine/render/ShaderProgram.h"
#include "platform/engine/render/Window.h"

namespace sl {

class CloudNoise;
class InstanceBuffer;
class MapPicture;
class SunShadows;

struct RenderStats {
  int views = 0;        // drawView calls this frame
  int draws = 0;        // meshes drawn in colour passes
  int shadowDraws = 0;  // meshes drawn into shadow maps
  int culled = 0;       // meshes skipped outside a view
  size_t triangles = 0;        // submitted by colour passes (each instance counted)
  size_t shadowTriangles = 0;  // submitted into shadow maps
};

class Renderer {
 public:
  explicit Renderer(Window& window, const RendererConfig& config = {});
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  bool ok() const { return error_.empty(); }
  // Why a program could not be built (they are built when a frame first needs them).
  const std::string& error() const { return error_; }
  static Renderer* active();  // the renderer alive in this program, or null

  void beginFrame();
  void drawView(const RenderScene& scene, const ViewSetup& view);
  void beginOverlay();  // binds the frame, full viewport, no depth, alpha blending
  void endFrame();
  // The last frame stays on screen as it is (nothing changed): only paces, like endFrame.
  void repeatFrame();

  Size frameSize() const;   // pixels of the frame being drawn (the window's drawable)
  Size drawableSize() const { return window_.drawableSize(); }  // what the next frame will be
  Image lastFrame();        // the last finished frame, overlays included
  void clearFrame(const Color& color);  // fills the whole frame (no camera drew this frame)
  const GpuMesh& mesh(const PrimitiveShape& shape);  // built on first use, then shared
  FramePacer& pacer() { return pacer_; }
  const RenderStats& stats() const { return stats_; }  // counts for the last frame
  const RendererConfig& config() const { return config_; }
  long stillShadowRedraws() const;  // times the still casters' shadow map has been drawn
  long mapPictureRedraws() const;   // times a map view's picture has been drawn

 private:
  void drawShadows(const RenderScene& scene, const ViewSetup& view, float aspect);
  void clear(const ViewSetup& view);
  void drawSky(const RenderScene& scene, const ViewSetup& view, float aspect);
  void drawItems(const RenderScene& scene, const ViewSetup& view, const Matrix4x4& viewProjection, float aspect);
  // A map view from its kept picture of what stands still (MapPicture), what moves over it;
  // false when the picture cannot be had (the view then draws everything itself).
  bool drawFromPicture(const RenderScene& scene, const ViewSetup& view, const Matrix4x4& viewProjection, float aspect,
                       const int viewport[4]);
  struct LitProgram;
  void setLitUniforms(LitProgram& program, const RenderScene& scene, const ViewSetup& view,
                      const Matrix4x4& viewProjection);
  void bindViews();    // the buffer the 3D views draw into: scaled_, full_ or the frame
  Size viewsSize() const;
  void finishViews();  // scales the views' picture into the frame, once, before overlays

  Window& window_;
  RendererConfig config_;
  std::string error_;
  LitProgram& litProgram(int shadowTaps);  // built on first use
  // `slot` built from the sources on first use; a failure is kept in error_ and logged once.
  const ShaderProgram& program(ShaderProgram& slot, const char* name, const char* vertex, const char* fragment);
  void noteFailure(const ShaderProgram& built);
  ShaderProgram depth_, sky_;
  std::map<int, std::unique_ptr<LitProgram>> lit_;  // by shadow taps: 0, 1, 2, 4
  std::unique_ptr<SunShadows> shadows_;  // the sun's map and what is in it
  std::unique_ptr<CloudNoise> clouds_;          // the sky's baked noise, made with the sky
  std::unique_ptr<InstanceBuffer> instances_;  // per-instance data of the draw in flight
  FrameTarget target_;
  std::unique_ptr<MapPicture> mapPicture_;  // the minimap's still level, made on first use
  std::unique_ptr<SceneTarget> scaled_;     // the views' buffer below render scale 1, else null
  // The views' buffer at the frame's size, for views that would draw straight into a window
  // without a depth buffer (a scene at full resolution, or render scale 1); made when needed.
  std::unique_ptr<SceneTarget> full_;
  bool fullResolution_ = false;             // this scene's views skip scaled_ (Environment)
  SceneTarget* viewsPending_ = nullptr;     // what the views drew into, not in the frame yet
  FramePacer pacer_;
  std::unordered_map<PrimitiveShape, GpuMesh, PrimitiveShapeHash> meshes_;  // built on first use
  unsigned emptyVao_ = 0;                  // core profile draws need a vertex array bound
  bool shadowsReady_ = false;              // the shadow maps hold the current view's casters
  int shadowTaps_ = 4;                     // of the sun this frame: 1 hard, 4 soft
  RenderStats stats_;
  RenderStats frameStats_;
};

}  // namespace sl
