#pragma once
// Transform: the pose of a GameObject and its place in the hierarchy. Every GameObject has
// exactly one, first among its components.
//
// The pose is stored local to the parent (position, rotation, scale); world values are composed
// up the parent chain on demand: world = parent.localToWorld * T(localPosition) *
// R(localRotation) * S(localScale). Euler angles follow the shared convention (applied Z, X, Y;
// read back in [0, 360)). Non-uniform scale under a rotated child is composed exactly for points
// and vectors; lossyScale and the scale kept by setParent(.., true) ignore the resulting shear.
//
//   transform().setParent(&rider->transform(), false);     // keep the local pose
//   Transform* wheel = transform().Find("Frame/FrontWheel");
//   transform().Rotate(0, 90 * Time::deltaTime(), 0);       // yaw about own Y
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Math.h"

namespace sl {

enum class Space { World, Self };  // frame of reference for Rotate and Translate

class Transform : public Component {
 public:
  // --- hierarchy ---------------------------------------------------------------------------------
  Transform* parent() const { return parent_; }
  // Moves under `parent` (nullptr: to the root), last among its children. With
  // worldPositionStays the world pose is kept, otherwise the local one. A parent inside this
  // object's own subtree, or in another world, is refused with an error line.
  void setParent(Transform* parent, bool worldPositionStays = true);
  Transform& root();
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;  // nullptr and an error line when out of range
  // Descendant by path of names below this transform ("a/b/c"); inactive ones included.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;  // true for itself, as the classic engine
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);  // clamped to the sibling range
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // A stamp that moves on whenever this transform's tree (everything under its root) changes
  // shape: an object joins, leaves, moves or is re-ordered in it, is switched on or off, or gains
  // or loses a component. Caches built from a tree keep the stamp they were built at (the UI
  // layout does). Stamps are unique in the process, so an old one never comes back.
  std::uint64_t treeStamp() const;
  void touchTree();  // the tree changed shape (called by the engine's own classes)

  // --- local pose ----------------------------------------------------------------------------------
  Vector3 localPosition() const { return localPosition_; }
  void setLocalPosition(const Vector3& p) { localPosition_ = p; }
  Quaternion localRotation() const { return localRotation_; }
  void setLocalRotation(const Quaternion& q) { localRotation_ = q.normalized(); }
  Vector3 localScale() const { return localScale_; }
  void setLocalScale(const Vector3& s) { localScale_ = s; }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void setLocalEulerAngles(const Vector3& e) { localRotation_ = Quaternion::Euler(e); }
  void SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q);

  // --- world pose ----------------------------------------------------------------------------------
  Vector3 position() const;
  void setPosition(const Vector3& p);
  Quaternion rotation() const;
  void setRotation(const Quaternion& q);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void setEulerAngles(const Vector3& e) { setRotation(Quaternion::Euler(e)); }
  Vector3 lossyScale() const;
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

  Vector3 forward() const { return rotation() * Vector3::forward; }
  Vector3 right() const { return rotation() * Vector3::right; }
  Vector3 up() const { return rotation() * Vector3::up; }
  void setForward(const Vector3& f) { setRotation(Quaternion::LookRotation(f)); }
  void setUp(const Vector3& u) { setRotation(Quaternion::FromToRotation(Vector3::up, u)); }
  void setRight(const Vector3& r) { setRotation(Quaternion::FromToRotation(Vector3::right, r)); }

  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

  // --- conversions ---------------------------------------------------------------------------------
  Vector3 TransformPoint(const Vector3& p) const;      // local point -> world (full TRS chain)
  Vector3 TransformDirection(const Vector3& d) const;  // rotation only
  Vector3 TransformVector(const Vector3& v) const;     // rotation and scale, no translation
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 InverseTransformDirection(const Vector3& d) const;
  Vector3 InverseTransformVector(const Vector3& v) const;

  // --- motion --------------------------------------------------------------------------------------
  // Turns by Euler angles (Z, X, Y order) about the own axes (Self) or the world axes (World).
  void Rotate(const Vector3& eulers, Space relativeTo = Space::Self);
  void Rotate(float x, float y, float z, Space relativeTo = Space::Self) { Rotate(Vector3{x, y, z}, relativeTo); }
  void Rotate(const Vector3& axis, float angle, Space relativeTo = Space::Self);
  void RotateAround(const Vector3& point, const Vector3& axis, float angle);  // world axis
  void Translate(const Vector3& translation, Space relativeTo = Space::Self);
  // Turns so that forward points at `target` and up leans towards `worldUp`.
  void LookAt(const Vector3& target, const Vector3& worldUp = Vector3::up);
  void LookAt(const Transform& target, const Vector3& worldUp = Vector3::up) { LookAt(target.position(), worldUp); }

 private:
  friend class World;
  void detachFromParent();

  Vector3 localPosition_;                        // relative to the parent, metres
  Quaternion localRotation_;                     // relative to the parent, unit length
  Vector3 localScale_ = Vector3::one;            // relative to the parent
  Transform* parent_ = nullptr;                  // null at the root
  std::vector<Transform*> children_;             // in sibling order; owned by the World
  std::uint64_t treeStamp_ = 0;                  // at a root: its tree's last change of shape
};

}  // namespace sl
