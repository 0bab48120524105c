#pragma once
// How the renderer draws: samples, shadows, the 3D views' resolution and the frame cap, from the
// defaults for the window's driver and the player's settings.
namespace sl {

class Window;

struct RendererConfig {
  int msaaSamples = 4;          // 0 or 1: no multisampling
  int shadowMapSize = 1536;     // texels per side; 0: no shadows at all
  int softShadowTaps = 4;       // filtered comparisons per pixel for soft shadows: 4, 2 or 1
  float shadowDistance = 40.0f; // metres from the camera that shadows cover (fading out)
  // Two taps, one per pixel: neighbouring pixels take the two comparisons in turn (a
  // chequerboard), so an edge is the same ramp on average for half the lookups.
  bool alternateShadowTaps = false;
  double maxFps = 60.0;         // frame cap applied in endFrame; 0: uncapped
  // The 3D views' resolution as a share of the frame's, 0.5..1; below 1 they draw into a
  // buffer of their own that is scaled up (bilinear) before the overlays draw at full size.
  float renderScale = 1.0f;
  // Without multisampling, on a window whose swap keeps its back buffer (a software
  // rasteriser), draw straight into the window instead of an offscreen copy (FrameTarget).
  bool drawIntoWindow = true;

  // The defaults above, overridden by --set render.msaa=N (samples), render.shadow_map=N
  // (texels per side, 0 for none), render.shadow_taps=N (4, 2 or 1), render.shadow_alternate=0|1
  // (two taps taken one per pixel in turn), render.shadow_distance=N
  // (metres), render.max_fps=N (0 for uncapped) and render.scale=N (per cent of the frame's
  // resolution for the 3D views, 50..100).
  static RendererConfig fromSettings();
  // The same for drawing in `window`: on a software rasteriser, where every sample and texel
  // costs CPU, the defaults are no multisampling, a 1024 shadow map, two soft-shadow taps taken
  // in turn and the 3D views at kSoftwareRenderScale.
  static RendererConfig fromSettings(const Window& window);
  static constexpr int kSoftwareRenderScale = 50;  // per cent, see fromSettings(window)
};

}  // namespace sl
