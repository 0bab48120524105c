#pragma once
// SmoothFollow: the chase camera of "GamePlay". It sits `distance` behind the cycle and `height`
// above it, swings round to the cycle's heading and rises and falls with it at their damping
// rates, and looks at the cycle, so the rider stays in the lower middle of the view with the road
// ahead above. The object tagged "Player" is looked for again every frame until one exists.
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

namespace sl {

class Camera;
class GameObject;
class Transform;
template <class T>
class TypeBuilder;

class SmoothFollow : public Behaviour {
 public:
  Ref<Transform> target;        // what to follow; the object tagged "Player" when unset
  float distance = 10.0f;       // metres behind the target, horizontally
  float height = 5.0f;          // metres above the target
  float heightDamping = 2.0f;   // share of the height gap closed per second
  float rotationDamping = 3.0f; // share of the heading gap closed per second
  Ref<Camera> backCamera;       // designer reference; not used by the follow
  Ref<GameObject> ctrlHub;      // "gameScenario", looked up on activation; not used by the follow

  void OnEnable() override;
  void LateUpdate() override;

  static void reflect(TypeBuilder<SmoothFollow>& t);
};

}  // namespace sl
