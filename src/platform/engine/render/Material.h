#pragma once
// How a mesh's surface looks. Every MeshRenderer owns its own Material (copying an object or
// instantiating a prefab copies it), so changing one renderer's material - a skid mark fading
// out - never touches another's.
#include "platform/engine/math/Color.h"

namespace sl {

enum class Shading {
  Lit,    // sun, sky light and shadows
  Unlit,  // the colour exactly as given (fog still applies): markers, glowing signs
};

struct Material {
  Color color = Color::white();     // display colour; a is the opacity (< 1: drawn blended)
  Color emission = Color::black();  // light the surface gives off itself (a unused)
  Shading shading = Shading::Lit;   // lit by the scene or flat

  float opacity() const { return color.a; }
  bool transparent() const { return color.a < 1.0f; }
  bool operator==(const Material& o) const = default;
};

}  // namespace sl
