#pragma once
// A hidden window with a renderer for render tests. Without an X display (plain `ctest`) the
// tests use SDL's offscreen driver, which gives the same Mesa context through EGL.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/engine/render/RenderScene.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/render/Window.h"

namespace sl::test {

inline WindowConfig hiddenWindow(int width, int height, GlApi api = GlApi::Core33) {
  if (std::getenv("DISPLAY") == nullptr && std::getenv("SDL_VIDEODRIVER") == nullptr) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
  }
  WindowConfig config;
  config.title = "render test";
  config.width = width;
  config.height = height;
  config.hidden = true;
  config.api = api;
  return config;
}

struct RenderRig {
  explicit RenderRig(int width = 320, int height = 180, RendererConfig config = {.maxFps = 0})
      : window(hiddenWindow(width, height)) {
    if (window.ok()) renderer = std::make_unique<Renderer>(window, config);
  }
  // Success, or the window's or the renderer's own error: `ASSERT_TRUE(rig.ready())`.
  ::testing::AssertionResult ready() const {
    if (!window.ok()) return ::testing::AssertionFailure() << "window: " << window.error();
    if (!renderer->ok()) return ::testing::AssertionFailure() << "renderer: " << renderer->error();
    return ::testing::AssertionSuccess();
  }
  Window window;
  std::unique_ptr<Renderer> renderer;
};

// One mesh drawn at `position`, unrotated and unscaled, in `color`.
inline DrawItem item(const GpuMesh& mesh, Vector3 position, Color color) {
  DrawItem d;
  d.mesh = &mesh;
  d.model = Matrix4x4::TRS(position, Quaternion::identity, Vector3::one);
  d.color = color;
  return d;
}

}  // namespace sl::test
