#pragma once
// The sun: a directional light shining along its object's forward (+Z). The first enabled
// light on an active object lights the scene; its soft shadows come from a shadow map fitted
// to each camera's view.
#include "platform/engine/core/Component.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/render/RenderScene.h"

namespace sl {

template <class T>
class TypeBuilder;

enum class LightType { Directional };
enum class LightShadows {
  None,  // no shadows
  Hard,  // one filtered lookup: crisp edges
  Soft,  // four filtered lookups: a soft edge a few centimetres wide
};

class Light : public Behaviour {
 public:
  LightType type = LightType::Directional;   // only directional lights exist
  Color color = SunLight{}.color;            // display colour of the light (a unused)
  float intensity = SunLight{}.intensity;    // multiplies the colour, >= 0
  LightShadows shadows = LightShadows::Soft; // shadow kind
  float shadowStrength = SunLight{}.shadowStrength;  // 0 invisible .. 1 black shadows

  static void reflect(TypeBuilder<Light>& t);
};

}  // namespace sl
