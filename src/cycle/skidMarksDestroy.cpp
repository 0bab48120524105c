/*
 * Dims one decal and schedules its removal. Start finds the renderer and books the delayed
 * Destroy, so the removal does not wait for the fade, which Update applies to that renderer's
 * material.
 */
#include "cycle/skidMarksDestroy.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/World.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/scene/Reflect.h"

namespace sl {

Material* skidMarksDestroy::skidMat() const {
  MeshRenderer* renderer = skidRenderer_.get();
  return renderer ? &renderer->material() : nullptr;
}

void skidMarksDestroy::Start() {
  skidRenderer_ = getComponentInChildren<MeshRenderer>();
  gameObject().world().Destroy(&gameObject(), static_cast<float>(destoryThisTime));
}

void skidMarksDestroy::Update() {
  Material* mat = skidMat();
  if (!mat) return;
  // Held at 0 so that a long-lived decal never reaches a negative opacity.
  mat->color.a = Mathf::Max(mat->color.a - alphaFade, 0.0f);
}

void skidMarksDestroy::reflect(TypeBuilder<skidMarksDestroy>& t) {
  t.field("destoryThisTime", &skidMarksDestroy::destoryThisTime).field("alphaFade", &skidMarksDestroy::alphaFade);
}

}  // namespace sl
