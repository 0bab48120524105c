#pragma once
// skidMarksDestroy: one skid-mark decal's life. The decal fades out frame by frame on its own
// copy of its renderer's material (other decals keep their opacity) and is destroyed after a
// fixed lifetime, so however long a ride skids only a few seconds' worth of decals exist.
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

namespace sl {

class MeshRenderer;
struct Material;
template <class T>
class TypeBuilder;

class skidMarksDestroy : public Behaviour {
 public:
  int destoryThisTime = 3;   // lifetime of the decal, seconds of game time
  float alphaFade = 0.001f;  // opacity lost per frame

  // The decal's own material: that of the first mesh renderer on the decal or below it, taken
  // at Start; null before, or when the decal has no renderer.
  Material* skidMat() const;

  void Start() override;
  void Update() override;

  static void reflect(TypeBuilder<skidMarksDestroy>& t);

 private:
  Ref<MeshRenderer> skidRenderer_;  // owner of skidMat (every renderer owns its material)
};

}  // namespace sl
