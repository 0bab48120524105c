/*
 * Registers the light's fields with the reflection builder by name; the two enum fields also list
 * the text that stands for each value.
 */
#include "platform/engine/render/Light.h"

#include "platform/engine/scene/Reflect.h"

namespace sl {

void Light::reflect(TypeBuilder<Light>& t) {
  t.field("type", &Light::type, {{"Directional", LightType::Directional}})
      .field("color", &Light::color)
      .field("intensity", &Light::intensity)
      .field("shadows", &Light::shadows,
             {{"None", LightShadows::None}, {"Hard", LightShadows::Hard}, {"Soft", LightShadows::Soft}})
      .field("shadowStrength", &Light::shadowStrength);
}

}  // namespace sl
