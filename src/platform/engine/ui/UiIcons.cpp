#include "platform/engine/ui/UiIcons.h"

#include <cmath>

#include "platform/engine/ui/UiPainter.h"

namespace sl {

namespace {

// A chevron with its tip at `tip`, arms reaching back by `depth` and up/down by `spread`.
void chevron(UiPainter& p, Vector2 tip, float depth, float spread, float width, const Color& c) {
  p.segment(tip, tip + Vector2{-depth, spread}, width, c);
  p.segment(tip, tip + Vector2{-depth, -spread}, width, c);
}

Color darker(const Color& c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

}  // namespace

void UiIcons::draw(UiPainter& p, UiIcon icon, const Vector2& o, float s, const Color& c) {
  // Coordinates below are fractions of the icon square, from its centre.
  auto at = [&](float x, float y) { return o + Vector2{x * s, y * s}; };
  switch (icon) {
    case UiIcon::None: break;
    case UiIcon::Play: p.triangle(at(0.06f, 0), {0.36f * s, 0.4f * s}, 0, c, 0.05f * s); break;
    case UiIcon::Pause:
      p.box(at(-0.16f, 0), {0.09f * s, 0.34f * s}, 0, c, 0.05f * s);
      p.box(at(0.16f, 0), {0.09f * s, 0.34f * s}, 0, c, 0.05f * s);
      break;
    case UiIcon::Home:
      p.triangle(at(0, 0.17f), {0.21f * s, 0.44f * s}, 90, c, 0.04f * s);  // roof
      p.box(at(0, -0.17f), {0.28f * s, 0.21f * s}, 0, c, 0.04f * s);      // walls
      p.box(at(0.23f, 0.26f), {0.05f * s, 0.1f * s}, 0, c, 0.02f * s);     // chimney
      break;
    case UiIcon::Restart: {
      const float r = 0.3f * s, w = 0.1f * s, start = 50;
      p.arc(o, r, w, start, start + 285, c);
      const float a = start * 0.017453292f;
      // Arrow head at the ring's start, pointing along the ring the clockwise way.
      const float heading = start - 90;
      p.triangle(o + Vector2{std::cos(a) * r, std::sin(a) * r}, {0.13f * s, 0.16f * s}, heading, c, 0.02f * s);
      break;
    }
    case UiIcon::Next:
      p.triangle(at(-0.08f, 0), {0.27f * s, 0.36f * s}, 0, c, 0.04f * s);
      p.box(at(0.28f, 0), {0.07f * s, 0.36f * s}, 0, c, 0.04f * s);
      break;
    case UiIcon::Lock:
      p.arc(at(0, 0.1f), 0.19f * s, 0.09f * s, 0, 180, c);                  // shackle
      p.box(at(-0.19f, 0.03f), {0.045f * s, 0.08f * s}, 0, c);
      p.box(at(0.19f, 0.03f), {0.045f * s, 0.08f * s}, 0, c);
      p.box(at(0, -0.17f), {0.31f * s, 0.24f * s}, 0, c, 0.07f * s);       // body
      p.box(at(0, -0.15f), {0.045f * s, 0.09f * s}, 0, darker(c, 0.55f), 0.045f * s);  // key hole
      break;
    case UiIcon::Coin:
      p.box(o, {0.42f * s, 0.42f * s}, 0, darker(c, 0.8f), 0.42f * s);     // rim
      p.box(o, {0.36f * s, 0.36f * s}, 0, c, 0.36f * s);                    // face
      p.box(o, {0.26f * s, 0.26f * s}, 0, darker(c, 0.8f), 0.26f * s, 0.04f * s);
      p.box(o, {0.05f * s, 0.15f * s}, 0, darker(c, 0.8f), 0.05f * s);      // mark
      break;
    case UiIcon::Clock:
      p.box(o, {0.42f * s, 0.42f * s}, 0, c, 0.42f * s, 0.08f * s);         // dial
      p.segment(o, at(0, 0.24f), 0.08f * s, c);                              // minute hand
      p.segment(o, at(0.17f, 0), 0.08f * s, c);                              // hour hand
      break;
    case UiIcon::ArrowLeft: chevron(p, at(-0.14f, 0), -0.28f * s, 0.3f * s, 0.12f * s, c); break;
    case UiIcon::ArrowRight: chevron(p, at(0.14f, 0), 0.28f * s, 0.3f * s, 0.12f * s, c); break;
    case UiIcon::Close:
      p.segment(at(-0.28f, -0.28f), at(0.28f, 0.28f), 0.12f * s, c);
      p.segment(at(-0.28f, 0.28f), at(0.28f, -0.28f), 0.12f * s, c);
      break;
    case UiIcon::Flag:  // back to the checkpoint
      p.segment(at(-0.2f, -0.38f), at(-0.2f, 0.36f), 0.08f * s, c);        // pole
      p.triangle(at(0.04f, 0.17f), {0.24f * s, 0.19f * s}, 0, c, 0.02f * s);  // pennant
      break;
    case UiIcon::ToStart:  // back to the start: a bar and a triangle pointing at it
      p.box(at(-0.25f, 0), {0.05f * s, 0.3f * s}, 0, c, 0.03f * s);
      p.triangle(at(0.05f, 0), {0.27f * s, 0.32f * s}, 180, c, 0.04f * s);
      break;
    case UiIcon::Hop:  // an arrow leaving the ground
      p.triangle(at(0, 0.16f), {0.24f * s, 0.3f * s}, 90, c, 0.04f * s);
      p.box(at(0, -0.32f), {0.3f * s, 0.05f * s}, 0, c, 0.04f * s);
      break;
    case UiIcon::Flip: {  // a turn backwards, over the top, round a dot
      const float r = 0.3f * s, w = 0.1f * s, end = 235;
      p.arc(o, r, w, -55, end - 10, c);
      const float a = end * 0.017453292f;
      p.triangle(o + Vector2{std::cos(a) * r, std::sin(a) * r}, {0.14f * s, 0.17f * s}, end + 90, c, 0.02f * s);
      p.box(o, {0.07f * s, 0.07f * s}, 0, c, 0.07f * s);
      break;
    }
  }
}

}  // namespace sl
