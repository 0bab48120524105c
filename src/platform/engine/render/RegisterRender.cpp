#include "platform/engine/render/RegisterRender.h"

#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Light.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/RenderSettings.h"
#include "platform/engine/scene/Reflect.h"

namespace sl {

void registerRenderTypes(TypeRegistry& registry) {
  // MeshRenderer's "shading" is a property (it lives in the material), so its names are
  // registered here rather than by TypeBuilder::field.
  registry.addEnum(typeid(Shading), {{"Lit", static_cast<int>(Shading::Lit)}, {"Unlit", static_cast<int>(Shading::Unlit)}});
  registry.add<Camera>("Camera");
  registry.add<Light>("Light");
  registry.add<MeshRenderer>("MeshRenderer");
  registry.add<RenderSettings>("RenderSettings");
}

}  // namespace sl
