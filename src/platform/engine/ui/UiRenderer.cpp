/*
 * Collects the quads of every root canvas into one batch and draws them in a second step. prepare
 * sets the screen size, refreshes each canvas's layout and walks its nodes, passing images and
 * texts to drawImage and drawText. Those build a key from their inputs and either replay the quads
 * kept in the geometry cache or have emitImage and emitText paint new ones and store them.
 * drawPrepared has to follow prepare, since it ends the batch that prepare began.
 */
#include "platform/engine/ui/UiRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/World.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Screen.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiIcons.h"
#include "platform/engine/ui/UiImage.h"
#include "platform/engine/ui/UiLayout.h"

namespace sl {

namespace {

constexpr float kShadowDrop = 6;       // canvas units an image's shadow falls below it
constexpr float kShadowBlur = 12;      // canvas units of blur at its edge
constexpr float kShadowAlpha = 0.35f;  // darkness of image shadows
constexpr float kTextShadowOffset = 0.06f;  // of the font size, down and to the right
constexpr float kTextShadowAlpha = 0.5f;

LineAlign lineAlign(TextAnchor a) {
  switch (a) {
    case TextAnchor::UpperLeft:
    case TextAnchor::MiddleLeft:
    case TextAnchor::LowerLeft: return LineAlign::Left;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight: return LineAlign::Right;
    default: return LineAlign::Center;
  }
}

// Relies on TextAnchor listing three anchors per row, upper row first: value 4 gives 4 / 3 = 1,
// the middle row.
int row(TextAnchor a) { return static_cast<int>(a) / 3; }  // 0 upper, 1 middle, 2 lower

}  // namespace

UiRenderer::UiRenderer() = default;

void UiRenderer::draw(World& world, int width, int height) {
  prepare(world, width, height);
  drawPrepared();
}

void UiRenderer::prepare(World& world, int width, int height, FrameSignature* signature) {
  // Held only while the canvases are walked, so drawText can note its strings; it is cleared at
  // the end because the caller owns the signature.
  signature_ = signature;
  coversScreen_ = false;
  // Has to come before the layouts are refreshed and before the batch begins, as both work with
  // this frame's size.
  Screen::setSize(width, height);
  batch_.begin(Screen::width(), Screen::height());
  geometry_.begin();
  Canvas::rootCanvases(world, canvases_);
  for (Canvas* canvas : canvases_) {
    CanvasLayout& layout = canvas->layout();
    layout.refresh(*canvas);
    const std::vector<CanvasPart>& parts = layout.parts();
    layout.walk([&](const CanvasNode& n, const UiNode& node) {
      // Leaves this node's callback only; the walk itself goes on with the next node.
      if (node.alpha <= 0) return;
      for (int p = n.partsBegin; p < n.partsEnd; ++p) {
        const CanvasPart& part = parts[static_cast<std::size_t>(p)];
        if (part.kind != CanvasPart::Kind::Image && part.kind != CanvasPart::Kind::Text) continue;
        // The cast holds because the line above lets only image and text parts through.
        const auto* g = static_cast<const Graphic*>(part.component);
        if (!g->isActiveAndEnabled()) continue;
        if (part.kind == CanvasPart::Kind::Image) drawImage(*static_cast<const UiImage*>(g), node);
        else drawText(*static_cast<const Text*>(g), node);
      }
    });
  }
  geometry_.end();
  if (signature) {
    // The quads say where everything goes; a text's texture is known by what it shows (the
    // texture's name may be reused for other text once the cache lets it go).
    signature->add(batch_.vertices().data(), batch_.vertices().size());
  }
  signature_ = nullptr;
}

void UiRenderer::drawPrepared() {
  // The batch ends before the text cache's frame does, because its quads refer to text textures by
  // name.
  batch_.end();
  text_.endFrame();
}

void UiRenderer::drawImage(const UiImage& image, const UiNode& node) {
  const Rect& r = node.layout.rect;
  if (r.width <= 0 || r.height <= 0) return;
  Color color = image.drawColor();
  color.a *= node.alpha;
  UiGeometryCache::Key key;
  // The key has to hold every input emitImage reads: a field left out could change while the old
  // quads were still replayed. The leading 0 keeps images apart from texts, which start with 1.
  UiGeometryCache::KeyWriter(key)
      .add(0)
      .add(node.layout.toScreen)
      .add(r)
      .add(color)
      .add(static_cast<int>(image.icon))
      .add(static_cast<int>(image.shape))
      .add(image.cornerRadius)
      .add(image.shadow);
  // Tested before the cache lookup, because the flag is reset each frame and an image whose quads
  // are reused must still count. One covering image is enough, so later ones skip the test.
  if (color.a >= 1 && image.icon == UiIcon::None && image.shape == ImageShape::Solid && !coversScreen_) {
    // Two opposite corners bound the rect only while it is upright, and min and max allow for a
    // mirrored scale. On a 1920x1080 screen, corners (0, 0) and (1920, 1080) cover it; (0, 0) and
    // (1919, 1080) do not.
    const Vector3 lo = node.layout.toScreen.MultiplyPoint3x4({r.x, r.y, 0});
    const Vector3 hi = node.layout.toScreen.MultiplyPoint3x4({r.x + r.width, r.y + r.height, 0});
    const Matrix4x4& m = node.layout.toScreen;
    const bool upright = m(0, 1) == 0 && m(1, 0) == 0;
    coversScreen_ = upright && std::min(lo.x, hi.x) <= 0 && std::min(lo.y, hi.y) <= 0 &&
                    std::max(lo.x, hi.x) >= static_cast<float>(Screen::width()) &&
                    std::max(lo.y, hi.y) >= static_cast<float>(Screen::height());
  }
  if (geometry_.reuse(key, batch_)) return;
  // Marks where this graphic's vertices begin, so store can tell them from those already in the
  // batch.
  const std::size_t first = batch_.vertices().size();
  emitImage(image, r, color, node.layout.toScreen);
  geometry_.store(key, batch_, first, 0);
}

void UiRenderer::emitImage(const UiImage& image, const Rect& r, const Color& color, const Matrix4x4& toScreen) {
  painter_.setTransform(toScreen);
  const Vector2 half = r.size() * 0.5f;
  if (image.icon != UiIcon::None) {
    // An icon takes the shorter side and is centred: a 40x20 rect gives size 20. Shape, corner
    // radius and shadow play no part.
    UiIcons::draw(painter_, image.icon, r.center(), std::min(r.width, r.height), color);
    return;
  }
  const float shortHalf = std::min(half.x, half.y);
  // Half the shorter side is the largest radius used. A 36x36 circle gets 18, while a 100x40 one
  // gets 20 and so comes out as a capsule.
  const float radius = image.shape == ImageShape::Solid     ? 0
                       : image.shape == ImageShape::Circle ? shortHalf
                                                           : std::clamp(image.cornerRadius, 0.0f, shortHalf);
  if (image.shadow) {
    // Painted first so the image lies over it. Its alpha follows the image's, so both fade
    // together.
    painter_.box(r.center() + Vector2{0, -kShadowDrop}, half, 0, Color(0, 0, 0, kShadowAlpha * color.a), radius, 0,
                 kShadowBlur);
  }
  painter_.box(r.center(), half, 0, color, radius);
}

void UiRenderer::drawText(const Text& text, const UiNode& node) {
  const Rect& r = node.layout.rect;
  // The height is not tested: text wraps by width alone and may run past the box vertically.
  if (text.text.empty() || r.width <= 0) return;
  Color color = text.drawColor();
  color.a *= node.alpha;
  if (color.a <= 0) return;
  painter_.setTransform(node.layout.toScreen);
  // Depends on the transform set just above, so the two lines must keep their order.
  const float ppu = painter_.pixelsPerUnit();
  // Text is made at its size on screen: font size 20 at 1.5 pixels per unit gives 30 pixels, and a
  // 400-unit box wraps at 600.
  const int pixels = static_cast<int>(std::lround(static_cast<float>(text.fontSize) * ppu));
  const int wrap = static_cast<int>(std::lround(r.width * ppu));
  const TextTexture* tex = text_.get(text.text, pixels, text.bold, wrap, lineAlign(text.alignment));
  if (!tex) return;
  // Noted before the cache lookup, so a text with reused quads still reaches the signature.
  if (signature_) {
    signature_->add(std::string_view(text.text)), signature_->add(pixels), signature_->add(text.bold);
    signature_->add(wrap), signature_->add(lineAlign(text.alignment));
  }
  // The string and weight reach the quads only through the texture (its name and size).
  UiGeometryCache::Key key;
  UiGeometryCache::KeyWriter(key)
      .add(1)
      .add(node.layout.toScreen)
      .add(r)
      .add(color)
      .add(text.fontSize)
      .add(static_cast<int>(text.alignment))
      .add(text.shadow)
      .add(tex->texture)
      .add(tex->width)
      .add(tex->height);
  if (geometry_.reuse(key, batch_)) return;
  const std::size_t first = batch_.vertices().size();
  emitText(text, *tex, r, color, node.layout.toScreen, ppu);
  geometry_.store(key, batch_, first, tex->texture);
}

void UiRenderer::emitText(const Text& text, const TextTexture& tex, const Rect& r, const Color& color, const Matrix4x4& m,
                          float ppu) {
  // Back from pixels to canvas units: 300 pixels at 1.5 per unit are 200 units.
  const float w = static_cast<float>(tex.width) / ppu, h = static_cast<float>(tex.height) / ppu;
  const LineAlign h_align = lineAlign(text.alignment);
  float x = h_align == LineAlign::Left ? r.x : h_align == LineAlign::Right ? r.xMax() - w : r.center().x - w * 0.5f;
  const int v = row(text.alignment);
  // y is the bottom edge of the texture's box, so upper text starts one text height below the
  // rect's top.
  float y = v == 0 ? r.yMax() - h : v == 2 ? r.y : r.center().y - h * 0.5f;
  // Glyphs look sharpest on whole pixels: snap when the object is not turned.
  if (m(0, 1) == 0 && m(1, 0) == 0 && m(0, 0) != 0 && m(1, 1) != 0) {
    // Moves the corner to the nearest whole pixel, then turns that shift back into canvas units.
    // With s.x = 100.4 and a scale of 2, x moves by -0.4 / 2 = -0.2.
    const Vector3 s = m.MultiplyPoint3x4({x, y, 0});
    x += (std::round(s.x) - s.x) / m(0, 0);
    y += (std::round(s.y) - s.y) / m(1, 1);
  }
  // The texture holds only the ink: place it inside the box (rows count from the top, y up).
  const Rect ink{x + static_cast<float>(tex.inkX) / ppu, y + static_cast<float>(tex.height - tex.inkY - tex.inkHeight) / ppu,
                 static_cast<float>(tex.inkWidth) / ppu, static_cast<float>(tex.inkHeight) / ppu};
  if (text.shadow) {
    // At least one pixel, so small text keeps a visible shadow: size 20 gives 1.2 units, while
    // size 10 at one pixel per unit is raised from 0.6 to 1.
    const float d = std::max(1.0f / ppu, static_cast<float>(text.fontSize) * kTextShadowOffset);
    painter_.texture(tex.texture, {ink.x + d, ink.y - d, ink.width, ink.height}, Color(0, 0, 0, kTextShadowAlpha * color.a));
  }
  painter_.texture(tex.texture, ink, color);
}

}  // namespace sl
