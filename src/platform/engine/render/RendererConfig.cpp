#include "platform/engine/render/RendererConfig.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/render/Window.h"
#include "platform/services/settings/Settings.h"

namespace sl {

namespace {
RendererConfig fromSettingsWith(RendererConfig c) {
  c.msaaSamples = static_cast<int>(std::clamp<long long>(Settings::getInt("render.msaa", c.msaaSamples), 0, 16));
  c.shadowMapSize =
      static_cast<int>(std::clamp<long long>(Settings::getInt("render.shadow_map", c.shadowMapSize), 0, 8192));
  const long long taps = Settings::getInt("render.shadow_taps", c.softShadowTaps);
  c.softShadowTaps = taps >= 4 ? 4 : taps == 2 ? 2 : 1;
  c.alternateShadowTaps = Settings::getInt("render.shadow_alternate", c.alternateShadowTaps ? 1 : 0) != 0;
  c.maxFps = static_cast<double>(std::max<long long>(0, Settings::getInt("render.max_fps", 60)));
  c.shadowDistance = static_cast<float>(
      std::clamp<long long>(Settings::getInt("render.shadow_distance", std::lround(c.shadowDistance)), 5, 500));
  const long long percent = std::lround(c.renderScale * 100.0f);
  c.renderScale = static_cast<float>(std::clamp<long long>(Settings::getInt("render.scale", percent), 50, 100)) / 100.0f;
  return c;
}
}  // namespace

RendererConfig RendererConfig::fromSettings() { return fromSettingsWith({}); }

RendererConfig RendererConfig::fromSettings(const Window& window) {
  RendererConfig defaults;
  // Measured on llvmpipe, Level4 at 1280x720: 4x samples cost as much as the rest of the
  // frame; the 1536 map with four taps half of it (1024 and one tap: a third).
  if (window.software()) {
    defaults.msaaSamples = 0;
    defaults.shadowMapSize = 1024;
    // Two comparisons half a texel apart: one left the 8 cm texels' staircase on every
    // shadow's edge, and a bigger map costs more to draw than the second lookup.
    defaults.softShadowTaps = 2;
    // Taken one per pixel in turn: each lookup is about 7 ms of CPU a frame on two cores
    // (Level9, 60 %), and the chequerboard of the two is smoothed by the scaling blit.
    defaults.alternateShadowTaps = true;
    defaults.renderScale = static_cast<float>(kSoftwareRenderScale) / 100.0f;
  }
  return fromSettingsWith(defaults);
}

}  // namespace sl
