#pragma once
// Draws a primitive mesh with this object's pose and its own material.
//
//   {"type": "MeshRenderer", "fields": {"mesh": {"type": "box", "size": [2, 0.5, 4]},
//     "color": [0.9, 0.3, 0.2, 1], "castShadows": true}}
//
//   renderer->material().color.a -= 0.01f;   // fades this renderer only
//
// A renderer on a rigid body (or below one) is drawn at the body's interpolated pose once the
// physics module provides it; otherwise at the Transform's pose.
#include "platform/engine/core/Component.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/PrimitiveShape.h"

namespace sl {

template <class T>
class TypeBuilder;

class MeshRenderer : public Behaviour {
 public:
  PrimitiveShape mesh;          // what is drawn: a primitive type and its dimensions
  bool castShadows = true;      // drawn into the sun's shadow map
  bool receiveShadows = true;   // darkened where other meshes block the sun

  Material& material() { return material_; }  // this renderer's own material
  const Material& material() const { return material_; }
  void setMaterial(const Material& material) { material_ = material; }

  // The material's parts as scene data names them (fields "color", "emission", "shading").
  Color color() const { return material_.color; }
  void setColor(Color color) { material_.color = color; }
  Color emission() const { return material_.emission; }
  void setEmission(Color emission) { material_.emission = emission; }
  Shading shading() const { return material_.shading; }
  void setShading(Shading shading) { material_.shading = shading; }

  static void reflect(TypeBuilder<MeshRenderer>& t);

 private:
  Material material_;  // owned; never shared with another renderer
};

}  // namespace sl
