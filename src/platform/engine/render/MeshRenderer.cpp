/*
 * Describes the renderer to the reflection builder by name. Colour, emission and shading go
 * through getters and setters, while the mesh and the two shadow flags are reached directly as
 * members.
 */
#include "platform/engine/render/MeshRenderer.h"

#include "platform/engine/render/PrimitiveShapeCodec.h"
#include "platform/engine/scene/Reflect.h"

namespace sl {

void MeshRenderer::reflect(TypeBuilder<MeshRenderer>& t) {
  t.field("mesh", &MeshRenderer::mesh)
      .property("color", &MeshRenderer::color, &MeshRenderer::setColor)
      .property("emission", &MeshRenderer::emission, &MeshRenderer::setEmission)
      .property("shading", &MeshRenderer::shading, &MeshRenderer::setShading)
      .field("castShadows", &MeshRenderer::castShadows)
      .field("receiveShadows", &MeshRenderer::receiveShadows);
}

}  // namespace sl
