/*
 * Joins the contact points of skidding wheels into a trail of stretched decal copies. Start
 * settles the template and measures it once; FixedUpdate then tests the rear wheel before the
 * front and passes a contact point and a width to layMark. What links one step to the next is
 * lastSkidMarkPos, so a new skid reaches back towards the old one, up to the stretch limit.
 */
#include "cycle/skidMarks.h"

#include "cycle/bicycle_code.h"
#include "cycle/skidMarksDestroy.h"
#include "platform/engine/core/ComponentLog.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Resources.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/physics/WheelCollider.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/scene/ObjectCloner.h"
#include "platform/engine/scene/Reflect.h"
#include "platform/services/log/Log.h"

namespace sl {

void skidMarks::Start() {
  linkToBike = getComponent<bicycle_code>();
  if (!skidMarkDecal) {
    if (GameObject* made = Resources::Instantiate(kDecalPrefab, &transform())) {
      made->setName(kDecalPrefab);
      skidMarkDecal = made;
    }
  }
  GameObject* decal = skidMarkDecal.get();
  if (!decal) return;
  // A template left active would be drawn where it stands and, with its skidMarksDestroy
  // running, remove itself after a few seconds, ending every later mark.
  decal->SetActive(false);
  decalFades_ = decal->getComponent<skidMarksDestroy>() != nullptr;
  if (const MeshRenderer* strip = decal->getComponentInChildren<MeshRenderer>(true)) {
    const PrimitiveShape& shape = strip->mesh;
    // Index 2 is z, the axis LookRotation turns towards the previous mark. Any other shape leaves
    // the length at 0, and layMark then skips the stretching.
    if (shape.type == PrimitiveType::Plane || shape.type == PrimitiveType::Box) decalLength_ = shape.size[2];
  }
  if (!decalFades_)
    componentWarning(*this, "decal template \"{}\" has no skidMarksDestroy; each mark gets one so that marks do not pile up",
                   decal->path());
}

void skidMarks::FixedUpdate() {
  const bicycle_code* bike = linkToBike.get();
  if (!bike) return;
  const float speed = bike->bikeSpeed;
  WheelHit hit;
  if (const WheelCollider* rear = bike->coll_rearWheel.get()) {
    // GetGroundHit stands last, so hit is read just after this wheel has filled it and the front
    // wheel can reuse the variable.
    if (rear->sidewaysFriction.stiffness < kRearSkidStiffness && speed > kMinSkidSpeed && rear->GetGroundHit(hit))
      layMark(hit.point, kRearScale);
  }
  if (const WheelCollider* front = bike->coll_frontWheel.get()) {
    if (front->brakeTorque >= bike->frontBrakePower && speed > kMinSkidSpeed && front->GetGroundHit(hit))
      layMark(hit.point, kFrontScale);
  }
}

void skidMarks::layMark(const Vector3& contact, float scale) {
  skidMarkPos = contact + Vector3::up * kLift;
  GameObject* decal = skidMarkDecal.get();
  if (decal) decal->transform().setLocalScale(Vector3::one * scale);  // the copy inherits it
  if (decal && lastSkidMarkPos != Vector3::zero) {
    relativePos = lastSkidMarkPos - skidMarkPos;
    if (decalLength_ > 0) {
      // With a 0.5 m template and the last mark 0.4 m away, the rear scale gives 0.4 / 0.5 = 0.8.
      // The front scale 0.6 gives 0.4 / 0.3 = 1.33, and 0.6 * 1.33 is again 0.8, so both copies
      // cover the 0.4 m.
      const float stretch = Mathf::Clamp(relativePos.magnitude() / (decalLength_ * scale), kMinStretch, kMaxStretch);
      decal->transform().setLocalScale({scale, scale, scale * stretch});
    }
    rotationToLastSkidmark = Quaternion::LookRotation(relativePos, Vector3::up);
    if (GameObject* mark = Instantiate(*decal, skidMarkPos, rotationToLastSkidmark)) {
      // The copy is still inactive like its template, so it has its fading component before it is
      // switched on.
      if (!decalFades_) mark->addComponent<skidMarksDestroy>();
      mark->SetActive(true);
    }
  }
  lastSkidMarkPos = skidMarkPos;
}

void skidMarks::reflect(TypeBuilder<skidMarks>& t) {
  t.field("linkToBike", &skidMarks::linkToBike).field("skidMarkDecal", &skidMarks::skidMarkDecal);
}

}  // namespace sl
