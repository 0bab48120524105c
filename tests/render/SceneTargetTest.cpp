// The scaled views' buffer scaled up into the frame: the whole frame covered, edge to edge, with
// the picture a bilinear filter makes of the buffer (texel centres mapped onto pixel centres,
// the edge texels held at the border), single-sampled or resolved from samples, on either API.
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/render/Framebuffers.h"
#include "platform/engine/render/SceneTarget.h"
#include "platform/engine/render/Window.h"
#include "render/RenderTestWindow.h"

namespace sl {
namespace {

struct Texel {
  float r, g, b;
};

// A pattern whose every texel differs from its neighbours: ramps in red and green, and a
// chequerboard in blue that nearest-neighbour scaling would leave hard.
Texel pattern(int x, int y) {
  return {static_cast<float>(x * 7 % 256), static_cast<float>(y * 13 % 256), (x + y) % 2 == 0 ? 255.0f : 0.0f};
}

// What bilinear filtering of the pattern (width x height) gives at pixel (px, py) of a frame
// of frameWidth x frameHeight.
Texel filtered(int px, int py, int width, int height, int frameWidth, int frameHeight) {
  const float u = (static_cast<float>(px) + 0.5f) * static_cast<float>(width) / static_cast<float>(frameWidth) - 0.5f;
  const float v = (static_cast<float>(py) + 0.5f) * static_cast<float>(height) / static_cast<float>(frameHeight) - 0.5f;
  const int x0 = static_cast<int>(std::floor(u)), y0 = static_cast<int>(std::floor(v));
  const float fx = u - static_cast<float>(x0), fy = v - static_cast<float>(y0);
  auto at = [&](int x, int y) { return pattern(std::clamp(x, 0, width - 1), std::clamp(y, 0, height - 1)); };
  auto mix = [](Texel a, Texel b, float t) {
    return Texel{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
  };
  return mix(mix(at(x0, y0), at(x0 + 1, y0), fx), mix(at(x0, y0 + 1), at(x0 + 1, y0 + 1), fx), fy);
}

void paintPattern(int width, int height) {
  glEnable(GL_SCISSOR_TEST);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Texel t = pattern(x, y);
      glScissor(x, y, 1, 1);
      glClearColor(t.r / 255.0f, t.g / 255.0f, t.b / 255.0f, 1);
      glClear(GL_COLOR_BUFFER_BIT);
    }
  }
  glDisable(GL_SCISSOR_TEST);
}

TEST(SceneTargetScaleUp, FillsTheFrameWithTheFilteredPicture) {
  const struct {
    GlApi api;
    int samples;
    float scale;
  } cases[] = {{GlApi::Core33, 0, 0.5f}, {GlApi::Core33, 4, 0.5f}, {GlApi::Core33, 0, 0.75f}, {GlApi::Gles30, 0, 0.5f}};
  constexpr int kFrameWidth = 64, kFrameHeight = 36;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.api == GlApi::Gles30 ? "GLES 3.0" : "GL 3.3") << ", " << c.samples
                                    << " samples, scale " << c.scale);
    Window window(test::hiddenWindow(kFrameWidth, kFrameHeight, c.api));
    if (!window.ok()) GTEST_SKIP() << window.error();
    const unsigned color = makeRenderbuffer(GL_RGBA8, 0, kFrameWidth, kFrameHeight);
    const unsigned frame = makeFramebuffer(color, 0);
    clearToBlack();
    {
      SceneTarget scene(c.scale, c.samples);
      scene.resize(kFrameWidth, kFrameHeight);
      scene.bindForDrawing();
      paintPattern(scene.width(), scene.height());
      // State a view may leave behind, which the scale-up must not inherit.
      glEnable(GL_DEPTH_TEST);
      glEnable(GL_BLEND);
      glBlendFunc(GL_ZERO, GL_ONE);
      glEnable(GL_SCISSOR_TEST);
      glScissor(0, 0, 1, 1);
      glViewport(0, 0, 1, 1);
      scene.scaleInto(frame, kFrameWidth, kFrameHeight);
      glDisable(GL_BLEND);

      std::vector<unsigned char> pixels(static_cast<size_t>(kFrameWidth) * kFrameHeight * 4);
      glBindFramebuffer(GL_READ_FRAMEBUFFER, frame);
      glPixelStorei(GL_PACK_ALIGNMENT, 1);
      glReadPixels(0, 0, kFrameWidth, kFrameHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
      float worst = 0;
      int worstX = 0, worstY = 0;
      for (int y = 0; y < kFrameHeight; ++y) {
        for (int x = 0; x < kFrameWidth; ++x) {
          const unsigned char* p = &pixels[(static_cast<size_t>(y) * kFrameWidth + x) * 4];
          const Texel want = filtered(x, y, scene.width(), scene.height(), kFrameWidth, kFrameHeight);
          const float d = std::max({std::abs(p[0] - want.r), std::abs(p[1] - want.g), std::abs(p[2] - want.b)});
          if (d > worst) worst = d, worstX = x, worstY = y;
        }
      }
      EXPECT_LE(worst, 3.0f) << "worst at " << worstX << "," << worstY;
    }
    glDeleteFramebuffers(1, &frame);
    glDeleteRenderbuffers(1, &color);
  }
}

}  // namespace
}  // namespace sl
